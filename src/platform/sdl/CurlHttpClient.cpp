#include "platform/sdl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace platform::sdl {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

}  // namespace

struct CurlHttpClient::Transfer {
    HttpRequest request;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

    Transfer(HttpRequest r, Done d) : request(std::move(r)), done(std::move(d)) {}
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpResponse response(CURLcode result) const {
        HttpResponse r;
        if (result != CURLE_OK) {
            r.error = request.method + " " + request.url + " failed: " +
                      (error[0] ? std::string(error) : std::string(curl_easy_strerror(result)));
            return r;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.ok = status >= 200 && status < 300;
        if (r.ok) {
            r.body = body;
        } else {
            r.error = request.method + " " + request.url + " answered with status " +
                      std::to_string(status);
        }
        return r;
    }
};

CurlHttpClient::CurlHttpClient() {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_)
        throw std::runtime_error("libcurl could not create a transfer set");
}

CurlHttpClient::~CurlHttpClient() {
    for (const auto& t : running_)
        curl_multi_remove_handle(multi_, t->easy);
    running_.clear();
    curl_multi_cleanup(multi_);
}

void CurlHttpClient::send(HttpRequest request, Done done) {
    if (request.method != "GET" && request.method != "POST") {
        throw std::invalid_argument("unsupported HTTP method " + request.method + " for " +
                                    request.url);
    }
    auto t = std::make_unique<Transfer>(std::move(request), std::move(done));
    t->easy = curl_easy_init();
    if (!t->easy)
        throw std::runtime_error("libcurl could not create a transfer for " + t->request.url);
    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // Addresses come partly from the server's own texts: nothing but the web is reached.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Without this curl waits for a "100 Continue" that small servers never send.
        t->headers = curl_slist_append(t->headers, "Expect:");
    }
    for (const auto& [name, value] : r.headers) {
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
        throw std::runtime_error("libcurl could not start " + r.url);
    }
    running_.push_back(std::move(t));
}

void CurlHttpClient::collectFinished() {
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& t) {
            return t->easy == message->easy_handle;
        });
        if (it == running_.end())
            continue;
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, (*it)->easy);
        finished_.push_back({std::move((*it)->done), (*it)->response(result)});
        running_.erase(it);
    }
}

void CurlHttpClient::poll() {
    collectFinished();
    // One at a time, so that a callback that throws leaves the others for the next frame.
    while (!finished_.empty()) {
        Finished f = std::move(finished_.front());
        finished_.pop_front();
        if (f.done)
            f.done(f.response);
    }
}

int CurlHttpClient::pending() const {
    return static_cast<int>(running_.size() + finished_.size());
}

}  // namespace platform::sdl
