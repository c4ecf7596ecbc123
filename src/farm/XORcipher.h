#pragma once
// The save file's cipher: the text XORed unit by unit with a repeating key, as UTF-8 bytes in
// one line of padded Base64. Saves and backups can only be read with the key they were
// written with.

#include <optional>
#include <string>
#include <string_view>

namespace farm {

class XORcipher {
  public:
    static constexpr std::u16string_view DEFAULT_KEY =
        u"Qw7rTzb2PkLmYh4NcVd9GsXfJo1ReBu6HaWq3ZiKeMn8UyOtCpS";
    // Read by every encode and decode.
    static std::u16string KEY;

    static std::string encode(std::u16string_view plain);
    // Never fails: bad Base64 or UTF-8 give a wrong text, as the maintenance tools expect.
    static std::u16string decode(std::string_view ciphered);
    // nullopt unless the text is Base64 of strict UTF-8: what the loader trusts.
    static std::optional<std::u16string> decodeStrict(std::string_view ciphered);

    static void reset();
};

}  // namespace farm
