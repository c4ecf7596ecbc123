/*
 * Builds, multiplies and inverts 2D affine transforms, folding pivot and position into tx and ty.
 */
#include "scene/Matrix.h"

#include <cmath>

namespace scene {

Matrix Matrix::compose(float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                       float rotation) {
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    Matrix m;
    m.a = cs * scaleX;
    m.b = sn * scaleX;
    m.c = -sn * scaleY;
    m.d = cs * scaleY;
    // Puts the pivot at (x, y): pivotX = 10, scale 2, no rotation and x = 100 give tx = 80, and
    // the pivot lands on 2 * 10 + 80 = 100.
    m.tx = x - (m.a * pivotX + m.c * pivotY);
    m.ty = y - (m.b * pivotX + m.d * pivotY);
    return m;
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool Matrix::invertible() const {
    return std::fabs(a * d - b * c) > 1e-12f;
}

Matrix Matrix::inverted() const {
    const float det = a * d - b * c;
    // The same limit as in invertible(), so the two agree on which matrices fall back to the
    // identity.
    if (std::fabs(det) <= 1e-12f)
        return {};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted a to d just computed, so that (tx, ty) maps back to the origin.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace scene
