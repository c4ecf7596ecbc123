#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

namespace scene {

struct Point {
    float x = 0, y = 0;
};

struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    // The transform of a display object: translate(-pivot), scale, rotate (radians, clockwise
    // on a y-down screen), translate(x, y).
    static Matrix compose(float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                          float rotation);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other).apply(p) == this->apply(other.apply(p)).
    Matrix operator*(const Matrix& other) const;
    // The identity when the transform cannot be inverted (a zero scale).
    Matrix inverted() const;
    bool invertible() const;
};

}  // namespace scene
