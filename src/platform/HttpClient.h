#pragma once
// Asynchronous HTTP. Answers and failures are delivered on the game thread by poll().

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
};

struct HttpResponse {
    bool ok = false;    // true only for a 2xx status
    int status = 0;     // 0 when no answer came
    std::string body;   // the answer's text; empty for a failure
    std::string error;  // what went wrong, naming the address, for a failure
};

class HttpClient {
  public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, Done done) = 0;
    // Advances the transfers without blocking and calls `done` of each finished one. A `done`
    // that throws is reported on stderr and ends only itself.
    virtual void poll() = 0;
    // Requests whose `done` has not been called yet.
    virtual int pending() const = 0;
};

}  // namespace platform
