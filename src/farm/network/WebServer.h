#pragma once
// The game's own web server: its address settings and the requests sent to it. Answers and
// failures arrive on the game thread; a failure is no answer at all or a status outside 2xx.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace farm {

class WebServer {
  public:
    using Answered = std::function<void(const std::string& answer)>;
    using Failed = std::function<void()>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // `url` with one final "/" added when it has none. Throws std::invalid_argument unless it
    // is an http or https address with a host.
    static std::string checkedAddress(std::string_view url);
    // Points the game at another server: the base address and the site address the player
    // sees both become the checked `url`.
    static void setAddress(std::string_view url);
    // The base address, always ending in "/", followed by `pathAndQuery`.
    static std::string url(std::string_view pathAndQuery);

    // Either callback may be empty.
    static void get(std::string_view pathAndQuery, Answered answered, Failed failed);
    static void post(std::string_view path, Headers headers, std::string body, Answered answered,
                     Failed failed);
};

}  // namespace farm
