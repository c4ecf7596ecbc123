#pragma once
// The layout the cancel-crop and delete-building questions share: a dim layer over the whole
// screen (it also keeps touches from the farm), the question box, the question, yes and no.

#include <functional>
#include <memory>
#include <string>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm {

class QuestionDialog : public scene::Sprite {
  public:
    const scene::ButtonPtr& yesButton() const { return yes_; }
    const scene::ButtonPtr& noButton() const { return no_; }
    const std::shared_ptr<scene::Image>& box() const { return box_; }
    const std::shared_ptr<scene::TextField>& question() const { return question_; }

  protected:
    // Builds the layout for a visible height of `maxY`; the answers run when their button is
    // released over it.
    QuestionDialog(double maxY, std::u16string question);
    // Adds the layout's pieces; the subclasses' `create` calls it.
    void build();
    void onAnswers(std::function<void()> yes, std::function<void()> no);

  private:
    std::shared_ptr<scene::Quad> shade_;
    std::shared_ptr<scene::Image> box_;
    std::shared_ptr<scene::TextField> question_;
    scene::ButtonPtr yes_;
    scene::ButtonPtr no_;
};

}  // namespace farm
