/*
 * Runs each HTTP request as a curl easy handle attached to one shared multi handle. A request
 * becomes a Transfer that waits in running_ while curl fills it through raw pointers. When curl
 * reports the end, collectFinished() turns it into a response in finished_, and poll() then calls
 * the callbacks from that queue. Without further calls to poll() a sent request neither advances
 * nor answers.
 */
#include "platform/sdl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <iostream>
#include <mutex>
#include <stdexcept>

namespace platform::sdl {

namespace {

// A call that throws leaves the flag unset, so the next client constructed tries the
// initialisation again.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

// Shifting by 20 divides by 1048576 and rounds down: the limit of 8 << 20 bytes reads "8 MiB".
std::string megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

// One request with all that curl needs while it runs. Curl keeps pointers to the URL, the POST
// body, the error buffer and the object itself, so a Transfer must stay at one address until its
// handle is gone; running_ therefore holds pointers, which may move freely.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // An answer that grows past the limit stops the transfer (curl then fails it).
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // Tested before appending, so the body never passes the limit; an answer of exactly
        // 8388608 bytes still fits. The flag is kept because curl reports the short return only as
        // a general write error.
        if (t.body.size() + n > MAX_ANSWER_BYTES) {
            t.tooLarge = true;
            return 0;
        }
        t.body.append(data, n);
        return n;
    }

    Transfer(HttpRequest r, Done d) : request(std::move(r)), done(std::move(d)) {}
    ~Transfer() {
        // The handle goes first, since it still refers to the header list.
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Size failures are tested first so that they get their own message, then other curl failures,
    // and only then the HTTP status, which means something only after a completed transfer.
    HttpResponse response(CURLcode result) const {
        HttpResponse r;
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            r.error = request.method + " " + request.url + " failed: the answer is larger than " +
                      megabytes(MAX_ANSWER_BYTES);
            return r;
        }
        if (result != CURLE_OK) {
            // The buffer holds curl's detailed message when it wrote one; if it is still empty,
            // the general text for the code is used.
            r.error = request.method + " " + request.url + " failed: " +
                      (error[0] ? std::string(error) : std::string(curl_easy_strerror(result)));
            return r;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        // Only 200 to 299 counts as success. A 404 gives ok false, status 404 and an error text,
        // and its body is not passed on.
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

// Handles must leave the multi handle before they are cleaned up, and the multi handle itself goes
// last.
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
    // Moved to its final place before any option is set, because the options below store pointers
    // into it.
    auto t = std::make_unique<Transfer>(std::move(request), std::move(done));
    t->easy = curl_easy_init();
    if (!t->easy)
        throw std::runtime_error("libcurl could not create a transfer for " + t->request.url);
    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // An announced size over the limit is refused before anything is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_ANSWER_BYTES));
    // Addresses come partly from the server's own texts: nothing but the web is reached.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
    // Covers the whole transfer, the connecting included.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Transfer::collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy these bytes; they stay in the Transfer. The explicit size lets a body
        // contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Without this curl waits for a "100 Continue" that small servers never send.
        t->headers = curl_slist_append(t->headers, "Expect:");
    }
    for (const auto& [name, value] : r.headers) {
        // Curl copies the string, so the temporary may go at once.
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    // The Transfer joins running_ only after curl has accepted it; on a throw it is destroyed here
    // and its callback is never called.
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
        // Messages name only the easy handle, so the Transfer is found by comparing handles.
        const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& t) {
            return t->easy == message->easy_handle;
        });
        if (it == running_.end())
            continue;
        // Copied out first: removing the handle invalidates the message.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, (*it)->easy);
        // The response is built while the Transfer lives, since it reads the status from the easy
        // handle; erasing it afterwards frees that handle.
        finished_.push_back({std::move((*it)->done), (*it)->response(result), (*it)->request.url});
        running_.erase(it);
    }
}

void CurlHttpClient::poll() {
    collectFinished();
    while (!finished_.empty()) {
        // Taken off the queue before the call, so a callback may itself call send(): the new
        // request goes to running_ and advances at the next poll().
        Finished f = std::move(finished_.front());
        finished_.pop_front();
        if (!f.done)
            continue;
        // One answer's handler failing must not keep the others from theirs.
        try {
            f.done(f.response);
        } catch (const std::exception& e) {
            std::cerr << "error: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "error: unknown exception answering " << f.url << '\n';
        }
    }
}

// Answers waiting for their callback count too; one whose callback is running no longer does.
int CurlHttpClient::pending() const {
    return static_cast<int>(running_.size() + finished_.size());
}

}  // namespace platform::sdl
