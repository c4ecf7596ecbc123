// Review sheets: every picture of a generated group on a checkered ground with its name, one
// sheet per family, plus any extra sheets a group registers (e.g. a sample scene).
#pragma once

#include <functional>
#include <string>

#include "core/Registry.h"

namespace artgen {

using SheetExtra = std::function<void(const std::string& inDir, const std::string& outDir,
                                      const Context& context)>;

struct SheetExtraRegistrar {
    SheetExtraRegistrar(const char* group, SheetExtra extra);
};

// Reads `inDir`/manifest.tsv of `group` and writes the sheets into `outDir`.
void writeContactSheets(const std::string& group, const std::string& inDir,
                        const std::string& outDir, const Context& context);

}  // namespace artgen
