// The upload body the server reads, byte for byte, and the run's one boundary.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestServices.h"
#include "farm/network/UploadPostHelper.h"
#include "platform/Services.h"

namespace farm {
namespace {

// Gives the draws it was made with, in order.
class ScriptedRandom final : public platform::Random {
  public:
    // The list must hold at least one draw, since the position is taken modulo its size; after the
    // last draw it starts over.
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override { return draws_.at(next_++ % draws_.size()); }

  private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

class UploadPostTest : public ::testing::Test {
  protected:
    // A new fixture is built for each test, so the random numbers start from the same seed
    // whichever tests ran before.
    test::TestServices services{false};
};

// Seed 1 of the test services.
constexpr std::string_view SEEDED_BOUNDARY = "ddlaiwlbopcntfkghulghslhiccbrqtj";

TEST_F(UploadPostTest, TheBodyByteForByteWithTheSeededBoundary) {
    const std::string b(UploadPostHelper::getBoundary());
    ASSERT_EQ(b, SEEDED_BOUNDARY);
    // The content holds +, / and = and a field value ends in a line feed, to show that both go
    // into the body unescaped.
    const std::string body = UploadPostHelper::getPostData(
        "tolvemarsave.dat",
        "QUJD+/8=", {{"device_id", "3a1b2c3d4e5f6a7b"}, {"log_data", "[1] 1;\n"}});
    // The order is fixed: the file name, the given fields in their order, the file, the Upload
    // field. The file's content is followed by two line ends where a field's value has one, and
    // the closing boundary has two more dashes and no line end after it.
    const std::string expected =
        "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"Filename\"\r\n"
        "\r\n"
        "tolvemarsave.dat\r\n" +
        "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"device_id\"\r\n"
        "\r\n"
        "3a1b2c3d4e5f6a7b\r\n" +
        "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"log_data\"\r\n"
        "\r\n"
        "[1] 1;\n\r\n" +
        "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"uploaded_file\"; filename=\"tolvemarsave.dat\"\r\n"
        "Content-Type: application/octet-stream\r\n"
        "\r\n"
        "QUJD+/8=\r\n\r\n" +
        "--" + b + "\r\n" +
        "Content-Disposition: form-data; name=\"Upload\"\r\n"
        "\r\n"
        "Submit Query\r\n" +
        "--" + b + "--";
    EXPECT_EQ(body, expected);
}

TEST_F(UploadPostTest, WithoutFieldsOnlyTheFileNameFieldPrecedesTheFile) {
    const std::string body = UploadPostHelper::getPostData("a.dat", "");
    const std::string b = UploadPostHelper::getBoundary();
    EXPECT_TRUE(body.starts_with("--" + b +
                                 "\r\nContent-Disposition: form-data; name=\"Filename\"\r\n\r\n"
                                 "a.dat\r\n--" +
                                 b + "\r\nContent-Disposition: form-data; name=\"uploaded_file\""))
        << body;
    // With empty content the blank line after the headers meets the two line ends that follow the
    // file, which makes four in a row before the next boundary.
    EXPECT_NE(body.find("application/octet-stream\r\n\r\n\r\n\r\n--"), std::string::npos) << body;
}

TEST_F(UploadPostTest, TheBoundaryIsDrawnOnceARunFromAToY) {
    // Each draw picks one of 25 equal shares of [0, 1).
    const std::vector<std::pair<double, char>> draws = {{0.0, 'a'},    {0.0399, 'a'}, {0.04, 'b'},
                                                        {0.5, 'm'},    {0.9599, 'x'}, {0.96, 'y'},
                                                        {0.99999, 'y'}};
    // A draw times 25, rounded down, counts on from a: 0.0399 gives 0.9975 and so a, 0.04 gives 1
    // and so b, 0.5 gives 12.5 and so m. Even 0.99999 stays at 24, which is y, so z cannot come
    // up.
    std::vector<double> values;
    std::string letters;
    for (const auto& [value, letter] : draws) {
        values.push_back(value);
        letters.push_back(letter);
    }
    ScriptedRandom random(values);
    // A copy of the installed services with just the random source exchanged, so everything else
    // keeps working as before.
    platform::Services scripted = platform::services();
    scripted.random = &random;
    platform::installServices(scripted);

    const std::string first = UploadPostHelper::getBoundary();
    ASSERT_EQ(first.size(), UploadPostHelper::BOUNDARY_LENGTH);
    // The boundary is longer than the seven draws, so the expected letters wrap around as the
    // script does.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], letters[i % letters.size()]) << i;
    EXPECT_EQ(UploadPostHelper::getBoundary(), first);
    UploadPostHelper::getPostData("x", "y");
    EXPECT_EQ(UploadPostHelper::getBoundary(), first) << "an upload draws no new one";

    // A new run draws again, from where the random numbers are now.
    UploadPostHelper::reset();
    // The first boundary used 32 draws, and 32 modulo 7 is 4, so the new one starts at the fifth
    // draw with x instead of a.
    EXPECT_NE(UploadPostHelper::getBoundary(), first);
}

}  // namespace
}  // namespace farm
