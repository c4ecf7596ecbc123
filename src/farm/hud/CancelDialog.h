#pragma once
// Asks whether to give up the growing crop of the selected garden.

#include <functional>
#include <memory>

#include "farm/hud/QuestionDialog.h"

namespace farm {

class CancelDialog : public QuestionDialog {
  public:
    // `cancelCrop` gives the crop up (the ground's `cancelCurrentCrop`); `close` takes the
    // dialog away (the HUD's `exitCancelDialog`).
    CancelDialog(double maxY, std::function<void()> cancelCrop, std::function<void()> close);
    static std::shared_ptr<CancelDialog> create(double maxY, std::function<void()> cancelCrop,
                                                std::function<void()> close) {
        auto dialog = std::make_shared<CancelDialog>(maxY, std::move(cancelCrop), std::move(close));
        dialog->build();
        return dialog;
    }
};

}  // namespace farm
