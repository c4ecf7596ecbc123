#pragma once
// HTTP over libcurl's multi interface: transfers advance only inside poll(), on the game
// thread, which never blocks; poll() also hands over finished answers and failures.

#include <curl/curl.h>

#include <deque>
#include <memory>
#include <vector>

#include "platform/HttpClient.h"

namespace platform::sdl {

class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient();
    // Abandons unfinished requests without calling their callbacks.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Throws std::invalid_argument for a method other than GET or POST.
    void send(HttpRequest request, Done done) override;
    void poll() override;
    int pending() const override;

  private:
    struct Transfer;
    struct Finished {
        Done done;
        HttpResponse response;
    };

    void collectFinished();

    CURLM* multi_;
    std::vector<std::unique_ptr<Transfer>> running_;
    std::deque<Finished> finished_;
};

}  // namespace platform::sdl
