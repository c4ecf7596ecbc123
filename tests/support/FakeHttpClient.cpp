/*
 * send only records a request and parks it; poll later pairs parked requests with the responses
 * queued by answer or fail and runs their callbacks. Matching happens in poll alone, so an answer
 * may be queued before or after its request is sent.
 */
#include "support/FakeHttpClient.h"

namespace test_support {

void FakeHttpClient::answer(const std::string& url, std::string body, int status) {
    platform::HttpResponse r;
    r.status = status;
    r.ok = status >= 200 && status < 300;
    if (r.ok) {
        r.body = std::move(body);
    } else {
        r.error = url + " answered with status " + std::to_string(status);
    }
    scripted_[url].push_back(std::move(r));
}

void FakeHttpClient::fail(const std::string& url, std::string error) {
    platform::HttpResponse r;
    r.error = std::move(error);
    scripted_[url].push_back(std::move(r));
}

void FakeHttpClient::send(platform::HttpRequest request, Done done) {
    requests_.push_back(request);
    waiting_.push_back({std::move(request), std::move(done)});
}

void FakeHttpClient::poll() {
    // One at a time, so that a callback that throws leaves the others for the next poll.
    while (true) {
        auto w = waiting_.begin();
        auto answers = scripted_.end();
        for (; w != waiting_.end(); ++w) {
            answers = scripted_.find(w->request.url);
            if (answers != scripted_.end() && !answers->second.empty())
                break;
        }
        if (w == waiting_.end())
            return;
        Done done = std::move(w->done);
        platform::HttpResponse response = std::move(answers->second.front());
        answers->second.pop_front();
        // The entry is erased before its callback runs, so the callback may send requests or queue
        // answers: no iterator is used afterwards, and the next pass searches from the front
        // again.
        waiting_.erase(w);
        if (done)
            done(response);
    }
}

}  // namespace test_support
