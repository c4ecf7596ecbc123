#pragma once
// The row of three buttons under the placement preview: accept, mirror and cancel. The camera
// attaches their touch handlers and places and scales the row.

#include <memory>

#include "scene/Image.h"
#include "scene/Sprite.h"

namespace farm {

class BuildToolBox : public scene::Sprite {
  public:
    BuildToolBox();
    static std::shared_ptr<BuildToolBox> create();

    // Worker houses cannot be deleted: their cancel button goes while one is moved.
    void hideDeleteButton();
    void showDeleteButton();

    std::shared_ptr<scene::Image> acceptButton;
    std::shared_ptr<scene::Image> flipButton;
    std::shared_ptr<scene::Image> cancelButton;
};

}  // namespace farm
