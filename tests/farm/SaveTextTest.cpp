/*
 * Checks SaveText::parse on plain, unciphered texts, without a farm or storage. One test covers
 * worker counts at the edges of their range, the other the shape a text needs to count as a save.
 * A refused text gives no save and a filled problem, an accepted one leaves the problem empty.
 */
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "farm/SaveText.h"
#include "farm/TextCodec.h"

namespace farm {
namespace {

std::u16string withWorkers(std::u16string_view workers) {
    // Ends in ## so that the quest and character sections are there but empty, which makes four
    // sections.
    return test::SaveFixture::header(u"2", 1, 2, u"Sara", u"180", workers) + u"#0;0;0;0;##";
}

TEST(SaveText, WorkerCountsUpToOnePerCellAreKept) {
    // 22500 is the highest count kept. Numbers outside the range are marked as damaged and handed
    // on as "0", while text that is no number is not marked and goes on unchanged.
    const struct {
        std::u16string_view workers;
        bool damaged;
    } cases[] = {{u"0", false}, {u"22500", false},     {u"22501", true},
                 {u"-1", true}, {u"4294967295", true}, {u"many", false}};
    for (const auto& c : cases) {
        std::string problem;
        const auto save = SaveText::parse(withWorkers(c.workers), problem);
        ASSERT_TRUE(save) << problem;
        EXPECT_EQ(save->workersDamaged(), c.damaged) << TextCodec::toUtf8(c.workers);
        const std::u16string state = save->gameStateFields();
        const auto fields = SaveText::fields(state);
        ASSERT_EQ(fields.size(), SaveText::HEADER_FIELDS - 4);
        // The game state leaves out the first four header fields, so the worker count, header
        // field 10, is found at 6.
        EXPECT_EQ(fields[6], c.damaged ? u"0" : c.workers);
    }
}

// Built by appending: gcc's restrict warning misfires on `literal + string`.
std::u16string joined(std::u16string_view first, std::u16string_view rest) {
    std::u16string text(first);
    text.append(rest);
    return text;
}

TEST(SaveText, TheStructureThatMakesASave) {
    const std::u16string good = withWorkers(u"1");
    // The version is a single character, so substr(1) takes it off and leaves the semicolon for
    // another version to go in front. Cutting behind the first semicolon removes a whole field
    // instead, 29 down to 28.
    const struct {
        const char* what;
        std::u16string text;
        bool whole;
    } cases[] = {
        {"a save", good, true},
        {"version 1 loads the rest", joined(u"1", good.substr(1)), true},
        {"version 17 likewise", joined(u"17", good.substr(1)), true},
        {"a version that is no number", joined(u"2a", good.substr(1)), false},
        {"an empty version", good.substr(1), false},
        {"five sections", joined(good, u"#"), false},
        {"three sections", good.substr(0, good.size() - 1), false},
        {"28 header fields", good.substr(good.find(u';') + 1), false},
        {"empty", u"", false},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto save = SaveText::parse(c.text, problem);
        EXPECT_EQ(save.has_value(), c.whole) << c.what << ": " << problem;
        EXPECT_EQ(problem.empty(), c.whole) << c.what;
    }
    std::string problem;
    const auto save = SaveText::parse(good, problem);
    ASSERT_TRUE(save);
    // The three values differ from one another, so a mix-up of version and times would show.
    EXPECT_EQ(save->version, 2);
    EXPECT_EQ(save->saveTime, 1);
    EXPECT_EQ(save->lastLogTime, 2);
}

}  // namespace
}  // namespace farm
