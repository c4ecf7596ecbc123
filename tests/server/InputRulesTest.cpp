// The forms of device ids, save ids and backed-up saves.

#include <gtest/gtest.h>

#include "InputRules.h"

namespace server {
namespace {

// An accepted id has sixteen lower-case hex digits, the first no higher than 3. The other rows
// break one part of that: a digit too many or too few, upper case, a letter past f, or a line end
// in the last place.
TEST(InputRules, DeviceIds) {
    const struct {
        const char* id;
        bool valid;
    } rows[] = {
        {"0123456789abcdef", true},   {"3fffffffffffffff", true},
        {"4123456789abcdef", false},  {"0123456789ABCDEF", false},
        {"0123456789abcde", false},   {"0123456789abcdef0", false},
        {"0123456789abcdeg", false},  {"1 OR 1=1", false},
        {"../../../etc/pass", false}, {"", false},
        {"0123456789abcde\n", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(isDeviceId(row.id), row.valid) << row.id;
    // Sixteen hex digits are 64 bits. With the first digit at most 3 the two highest bits stay
    // clear, so the largest key is 2^62 - 1 and fits a signed 64-bit integer without turning
    // negative.
    EXPECT_EQ(deviceKey("0000000000000001"), 1);
    EXPECT_EQ(deviceKey("3fffffffffffffff"), (std::int64_t{1} << 62) - 1);
}

// Up to ten digits without sign, space or leading zero. 9999999999 does not fit in 32 bits, so the
// id needs a 64-bit type.
TEST(InputRules, SaveIds) {
    EXPECT_EQ(parseSaveId("1"), 1);
    EXPECT_EQ(parseSaveId("1718000000"), 1718000000);
    EXPECT_EQ(parseSaveId("9999999999"), 9999999999);
    for (const char* bad : {"", "0", "01", "12345678901", "-1", "+1", "1 OR 1=1", "17e9", " 1"})
        EXPECT_EQ(parseSaveId(bad), std::nullopt) << bad;
}

// Fill may be left out whole but not in part: 14 characters pass, and so do the same 14 with "==",
// while with a single "=" they fail. Thirteen fail because one character over a group of four
// carries six bits, less than a byte.
TEST(InputRules, BackupTexts) {
    const struct {
        const char* text;
        bool valid;
    } rows[] = {
        {"QUJDREVGR0hJSktM", true},   {"QUJDREVGR0hJSks=", true},    {"QUJDREVGR0hJSg==", true},
        {"QUJDREVGR0hJSg", true},     {"QUJDREVGR0hJSkt", true},     {"QUJDREVGR0hJS", false},
        {"QUJDREVGR0hJSg=", false},   {"QUJDREVGR0hJ===", false},    {"QUJD=REVGR0hJSktM", false},
        {"QUJDREVG R0hJSktM", false}, {"QUJDREVG\nR0hJSktM", false}, {"QUJDREVG-0hJSktM", false},
        {"QUJDREVG", false},          {"a+b/c+d/e+f/", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(isBackupText(row.text), row.valid) << row.text;
}

}  // namespace
}  // namespace server
