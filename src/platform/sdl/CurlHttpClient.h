#pragma once
// HTTP over libcurl's multi interface: transfers advance only inside poll(), on the game
// thread, which never blocks; poll() also hands over finished answers and failures.

#include <curl/curl.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace platform::sdl {

class CurlHttpClient final : public HttpClient {
  public:
    // Longer answers fail: the largest the game asks for is a restored save, which the server
    // caps at 4 MiB.
    static constexpr std::size_t MAX_ANSWER_BYTES = 8 << 20;
    // More redirects than this fail the request.
    static constexpr long MAX_REDIRECTS = 5;

    CurlHttpClient();
    // Abandons unfinished requests without calling their callbacks.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Throws std::invalid_argument for a method other than GET or POST.
    void send(HttpRequest request, Done done) override;
    // A callback that throws is reported on stderr and ends only itself.
    void poll() override;
    int pending() const override;

  private:
    struct Transfer;
    struct Finished {
        Done done;
        HttpResponse response;
        std::string url;
    };

    void collectFinished();

    CURLM* multi_;
    std::vector<std::unique_ptr<Transfer>> running_;
    std::deque<Finished> finished_;
};

}  // namespace platform::sdl
