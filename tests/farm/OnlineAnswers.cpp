/*
 * Plays one online request from start to answer against the scripted HTTP service, reading the
 * shared yes/no box at each stage.
 */
#include "OnlineAnswers.h"

#include <gtest/gtest.h>

#include "farm/FarmGame.h"
#include "farm/network/OnlineMessages.h"

namespace farm::test {

void OnlineAnswers::expectWaitThenMessage(const std::function<void()>& start,
                                          const std::string& url, const Answer& answer) {
    start();
    frames();
    ASSERT_EQ(shownMessage(), OnlineMessages::WAIT);
    // The reference is used again after the answer, so the flow is expected to change this same
    // box from notice to message: new text, new font size and no second button.
    const auto& box = *FarmGame::yesNoDialog();
    EXPECT_EQ(box.message()->fontSize(), OnlineMessages::WAIT_FONT_SIZE);
    EXPECT_FALSE(box.yesButton()->visible());
    tapBox();
    // Delivering after the tap gives a wrongly accepted close time to take effect before the text
    // is checked.
    deliver();
    EXPECT_EQ(shownMessage(), OnlineMessages::WAIT) << "a tap cannot close the wait notice";

    respond(url, answer);
    deliver();
    EXPECT_EQ(shownMessage(), answer.message);
    EXPECT_EQ(box.message()->fontSize(), OnlineMessages::MESSAGE_FONT_SIZE);
    EXPECT_FALSE(box.noButton()->visible());
}

void OnlineAnswers::respond(const std::string& url, const Answer& answer) {
    if (answer.status == 0)
        services.http.fail(url, "could not connect");
    else
        services.http.answer(url, answer.body, answer.status);
}

void OnlineAnswers::expectTapClosesMessage() {
    tapBox();
    EXPECT_EQ(shownMessage(), u"(no box)") << "a tap closes the message";
}

}  // namespace farm::test
