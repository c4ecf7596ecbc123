#pragma once
// Asks whether to delete the building lifted in edit mode: yes deletes it, no puts it back
// where it stood; both return to edit mode.

#include <functional>
#include <memory>

#include "farm/hud/QuestionDialog.h"

namespace farm {

class DeleteBuildingDialog : public QuestionDialog {
  public:
    // `close` takes the dialog away (the HUD's `exitDeleteDialog`).
    DeleteBuildingDialog(double maxY, std::function<void()> close);
    static std::shared_ptr<DeleteBuildingDialog> create(double maxY, std::function<void()> close) {
        auto dialog = std::make_shared<DeleteBuildingDialog>(maxY, std::move(close));
        dialog->build();
        return dialog;
    }
};

}  // namespace farm
