/*
 * Shows a body picture with an optional label and children, and turns a press and release into a
 * TRIGGERED event. onTouch follows one finger and changes down_ through setDown; refreshLook then
 * chooses the body's texture and alpha, and render scales everything by pressedMatrix while the
 * button is down. The body and label are held apart from the child list, so render draws them
 * itself, and the bounds and hit test add the body explicitly.
 */
#include "scene/Button.h"

#include <stdexcept>

#include "scene/RenderSupport.h"

namespace scene {

namespace {
// How far (stage units) a finger may slide off the button and still release it over it.
constexpr float RELEASE_MARGIN = 40;
constexpr float DISABLED_ALPHA = 0.5f;
}  // namespace

Button::Button(TexturePtr upTexture, std::u16string text, TexturePtr downTexture)
    : up_(std::move(upTexture)), downLook_(std::move(downTexture)) {
    if (!up_)
        throw std::invalid_argument("Button: no up texture");
    body_ = Image::create(up_);
    addEventListener<TouchEvent>(Event::TOUCH, [this](TouchEvent& e) { onTouch(e); });
    if (!text.empty())
        setText(std::move(text));
}

void Button::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!enabled_) {
        // Forgetting the finger means its later release triggers nothing, and a button enabled
        // again waits for a new press.
        tracking_.reset();
        down_ = false;
    }
    refreshLook();
}

void Button::setUpTexture(TexturePtr texture) {
    if (!texture)
        throw std::invalid_argument("Button: no up texture");
    up_ = std::move(texture);
    // The up texture goes on first so that readjustSize measures it even while another look is
    // showing; refreshLook then restores that look.
    body_->setTexture(up_);
    body_->readjustSize();
    if (label_)
        label_->setBoxSize(body_->width(), body_->height());
    refreshLook();
}

void Button::setDownTexture(TexturePtr texture) {
    downLook_ = std::move(texture);
    refreshLook();
}

void Button::setDisabledTexture(TexturePtr texture) {
    disabled_ = std::move(texture);
    refreshLook();
}

TextField& Button::textField() {
    // The label is made on first request, with a box the size of the body, so even asking for the
    // field creates it.
    if (!label_) {
        label_ = TextField::create(body_->width(), body_->height());
        label_->redrawOwner_ = weak_from_this();
        setRequiresRedraw();
    }
    return *label_;
}

void Button::setText(std::u16string text) {
    textField().setText(std::move(text));
}

std::u16string Button::text() const {
    return label_ ? label_->text() : std::u16string{};
}

void Button::setScaleWhenDown(float scale) {
    scaleWhenDown_ = scale;
    setRequiresRedraw();
}

void Button::refreshLook() {
    body_->redrawOwner_ = weak_from_this();
    if (!enabled_ && disabled_)
        body_->setTexture(disabled_);
    else if (down_ && downLook_)
        body_->setTexture(downLook_);
    else
        body_->setTexture(up_);
    // Dimming stands in for a missing disabled texture; with one, the body stays at full alpha.
    body_->setAlpha(!enabled_ && !disabled_ ? DISABLED_ALPHA : 1);
    setRequiresRedraw();
}

void Button::setDown(bool down) {
    if (down_ == down)
        return;
    down_ = down;
    refreshLook();
}

bool Button::isOver(const Touch& touch) const {
    // The bounds leave out pressedMatrix, so the pressed look does not shrink the release area. A
    // button 100 wide at x = 50 accepts 10 to 190.
    Rect r = getBounds(nullptr);
    r = {r.x - RELEASE_MARGIN, r.y - RELEASE_MARGIN, r.width + 2 * RELEASE_MARGIN,
         r.height + 2 * RELEASE_MARGIN};
    return r.contains({touch.globalX, touch.globalY});
}

void Button::onTouch(TouchEvent& event) {
    if (!enabled_)
        return;
    // Only the finger that began the press is followed; others are ignored until it ends or is
    // cancelled.
    if (!tracking_) {
        const Touch* began = event.getTouch(this, TouchPhase::Began);
        if (!began)
            return;
        tracking_ = began->id;
        setDown(true);
        return;
    }
    const Touch* touch = nullptr;
    for (const Touch* t : event.getTouches(this))
        if (t->id == *tracking_)
            touch = t;
    if (!touch)
        return;
    switch (touch->phase) {
        case TouchPhase::Moved:
            // Sliding off only lifts the look. The finger stays tracked, so sliding back presses
            // the button again.
            setDown(isOver(*touch));
            break;
        case TouchPhase::Ended: {
            // The state is cleared before the event goes out, so a listener finds the button up
            // and ready for a new press.
            const bool over = isOver(*touch);
            tracking_.reset();
            setDown(false);
            if (over)
                dispatchEventWith(Event::TRIGGERED, true);
            break;
        }
        case TouchPhase::Cancelled:
            tracking_.reset();
            setDown(false);
            break;
        case TouchPhase::Began:
        case TouchPhase::Stationary:
            break;
    }
}

Matrix Button::pressedMatrix() const {
    if (!down_)
        return {};
    // Position and pivot are both the centre, so the button shrinks evenly: at width 100 and scale
    // 0.9 the left edge moves to 5.
    const float cx = body_->width() / 2, cy = body_->height() / 2;
    return Matrix::compose(cx, cy, cx, cy, scaleWhenDown_, scaleWhenDown_, 0);
}

Rect Button::boundsIn(const Matrix& toTarget) const {
    const Rect look = body_->boundsIn(toTarget * body_->transformationMatrix());
    if (numChildren() == 0)
        return look;
    return look.united(DisplayObjectContainer::boundsIn(toTarget));
}

// The whole button takes the touch, its children included: a label or an icon on it must
// not swallow the press.
DisplayObject* Button::hitTest(Point local) {
    if (Rect{0, 0, body_->width(), body_->height()}.contains(local))
        return this;
    // Children reaching beyond the body extend the touch area, but the button is still the one
    // reported.
    return hitTestChildren(local) ? this : nullptr;
}

void Button::render(RenderSupport& support, const RenderState& parentState) {
    RenderState own = stateUnder(parentState);
    own.matrix = own.matrix * pressedMatrix();
    body_->render(support, own);
    if (label_) {
        // weak_from_this is empty during construction, so a label made from the constructor's text
        // gets its owner here.
        label_->redrawOwner_ = weak_from_this();
        if (enabled_ || disabled_) {
            label_->render(support, own);
        } else {
            // The body's own alpha does not reach the label, so it is dimmed separately: 0.8
            // becomes 0.4. The children drawn below keep own.alpha.
            label_->render(support, {own.matrix, own.alpha * DISABLED_ALPHA, own.blend});
        }
    }
    renderChildren(support, own);
}

}  // namespace scene
