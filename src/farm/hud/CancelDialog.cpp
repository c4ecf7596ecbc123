/*
 * Puts the cancel-crop question and wires its two answers: the first gives up the crop and then
 * closes, the second only closes.
 */
#include "farm/hud/CancelDialog.h"

#include "farm/Sounds.h"
#include "farm/gameplay/StringsData.h"

namespace farm {

CancelDialog::CancelDialog(double maxY, std::function<void()> cancelCrop,
                           std::function<void()> close)
    : QuestionDialog(maxY, std::u16string(StringsData::CANCEL_CROP_MESSAGE)) {
    // The first answer copies close, as the second needs it too.
    onAnswers(
        [cancelCrop = std::move(cancelCrop), close] {
            Sounds::playEffect(Sounds::BACK);
            cancelCrop();
            close();
        },
        [close] {
            Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
            close();
        });
}

}  // namespace farm
