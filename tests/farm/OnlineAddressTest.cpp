// The web server's address: a final "/" always, only http and https, and `farm --server`.

#include <gtest/gtest.h>

#include <stdexcept>

#include "TestServices.h"
#include "app/CommandLine.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/WebServer.h"

namespace farm {
namespace {

class OnlineAddressTest : public ::testing::Test {
  protected:
    test::TestServices services{false};
};

TEST_F(OnlineAddressTest, AddressesGetOneFinalSlashAndOnlyWebAddressesAreTaken) {
    // A slash is added only where the address lacks one, also after a path: "/golzar" becomes
    // "/golzar/".
    const std::pair<const char*, const char*> taken[] = {
        {"http://127.0.0.1:8417", "http://127.0.0.1:8417/"},
        {"http://127.0.0.1:8417/", "http://127.0.0.1:8417/"},
        {"https://farm.example/golzar", "https://farm.example/golzar/"},
    };
    for (const auto& [given, kept] : taken)
        EXPECT_EQ(WebServer::checkedAddress(given), kept) << given;
    // Covers an empty address, a missing scheme, schemes other than http and https, a missing host
    // with and without a path, and a blank inside the host.
    for (const char* refused : {"", "127.0.0.1:8417", "ftp://farm.example/", "file:///etc/",
                                "http://", "https:///path", "http://farm example/"})
        EXPECT_THROW(WebServer::checkedAddress(refused), std::invalid_argument) << refused;
}

TEST_F(OnlineAddressTest, RequestsGoToTheBaseAddressAndServerSetsBothSettings) {
    EXPECT_EQ(WebServer::url("game/update_feed.php"), "http://127.0.0.1:8417/game/update_feed.php");
    // A base set by hand without its slash still makes whole addresses.
    OnlineHooks::baseAddress = "http://10.0.0.2";
    // Assigning baseAddress directly bypasses checkedAddress(), so url() itself has to put the
    // slash between base and path.
    EXPECT_EQ(WebServer::url("game/save_list.php"), "http://10.0.0.2/game/save_list.php");

    const std::vector<std::string_view> args = {"--server", "https://farm.example"};
    const auto options = app::CommandLine::parse(args);
    ASSERT_TRUE(options.server);
    // One address sets both the base for requests and the site, each with the final slash added.
    WebServer::setAddress(*options.server);
    EXPECT_EQ(OnlineHooks::baseAddress, "https://farm.example/");
    EXPECT_EQ(OnlineHooks::siteAddress, "https://farm.example/");

    const std::vector<std::string_view> bad = {"--server", "farm.example"};
    // A try block rather than EXPECT_THROW, because the message is checked too: it must begin with
    // the option's name. parse() rejects the address itself, before setAddress() could store it.
    try {
        app::CommandLine::parse(bad);
        ADD_FAILURE() << "an address without a scheme was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("--server: ")) << e.what();
    }
}

}  // namespace
}  // namespace farm
