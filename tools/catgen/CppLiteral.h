// C++ literals for the generated tables. A cell's text reaches the generated source only
// through here: texts escaped unit by unit, names only when they are plain identifiers.
#pragma once

#include <string>
#include <string_view>

namespace catgen {

// A u"..." literal of UTF-8 text in the glyph code; `where` starts the error message.
std::string textLiteral(const std::string& utf8, const std::string& where);
// A "..." literal of a name made of letters, digits and '_' (a key, a flag, a picture name).
std::string nameLiteral(std::string_view name, const std::string& where);

}  // namespace catgen
