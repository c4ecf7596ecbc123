/*
 * Wires the two answers of a question dialog to the ground: each plays its sound, settles the
 * lifted building and only then runs `close`, which both answers hold as their own copy.
 */
#include "farm/hud/DeleteBuildingDialog.h"

#include "farm/Ground.h"
#include "farm/Sounds.h"
#include "farm/gameplay/StringsData.h"

namespace farm {

DeleteBuildingDialog::DeleteBuildingDialog(double maxY, std::function<void()> close)
    : QuestionDialog(maxY, std::u16string(StringsData::DELETE_MESSAGE)) {
    onAnswers(
        [close] {
            Sounds::playEffect(Sounds::BACK);
            Ground::instance().deleteCurrentSelectedBuilding();
            close();
        },
        [close] {
            Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
            Ground::instance().cancelBuildingDeletion();
            close();
        });
}

}  // namespace farm
