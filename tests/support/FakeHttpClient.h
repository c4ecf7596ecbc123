#pragma once
// A scripted HTTP client for game tests: answers are queued per URL, every request is kept
// for inspection, and a request without a scripted answer waits until one is given.

#include <deque>
#include <map>
#include <vector>

#include "platform/HttpClient.h"

namespace test_support {

class FakeHttpClient final : public platform::HttpClient {
  public:
    // Queues one answer for the next request of `url`; answers to one URL are used in order.
    void answer(const std::string& url, std::string body, int status = 200);
    void fail(const std::string& url, std::string error);

    void send(platform::HttpRequest request, Done done) override;
    // Delivers every waiting request whose URL has an answer queued.
    void poll() override;
    int pending() const override { return static_cast<int>(waiting_.size()); }

    const std::vector<platform::HttpRequest>& requests() const { return requests_; }

  private:
    struct Waiting {
        platform::HttpRequest request;
        Done done;
    };

    std::map<std::string, std::deque<platform::HttpResponse>> scripted_;
    std::deque<Waiting> waiting_;
    std::vector<platform::HttpRequest> requests_;
};

}  // namespace test_support
