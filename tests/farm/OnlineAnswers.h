#pragma once
// The online flows' common path: a request started from the settings panel shows the wait
// notice, which no tap closes, until the server's answer replaces it with a message.

#include <functional>
#include <string>
#include <string_view>

#include "OnlineFixture.h"

namespace farm::test {

class OnlineAnswers : public OnlineFixture {
  protected:
    struct Answer {
        const char* what;
        std::string body;
        int status;  // 0: no connection at all
        std::u16string_view message;
    };

    // Starts the flow, checks the wait notice against a tap, answers `url` and checks the
    // message that follows; the message is left shown.
    void expectWaitThenMessage(const std::function<void()>& start, const std::string& url,
                               const Answer& answer);
    // The server answers `url` as `answer` says, or cannot be reached.
    void respond(const std::string& url, const Answer& answer);
    // A tap closes the shown message.
    void expectTapClosesMessage();
};

}  // namespace farm::test
