// 3D affine transforms for scene objects. The game is 2D seen from the front, but objects
// may turn about x and y (a card flip): drawing projects the full 3D transform onto the
// screen plane, which gives the foreshortening of such a turn.
#pragma once
#include <cmath>

#include "platform/core/math.h"

namespace engine {

struct LocalTransform {
    Vec3 position;
    Vec3 euler;            // degrees; applied about z, then x, then y
    Vec3 scale{1, 1, 1};
};

struct Mat34 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Vec3 apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    friend Mat34 operator*(const Mat34& a, const Mat34& b) {
        Mat34 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = j == 3 ? a.m[i][3] : 0.0f;
                for (int k = 0; k < 3; ++k) s += a.m[i][k] * b.m[k][j];
                r.m[i][j] = s;
            }
        return r;
    }
    static Mat34 trs(const LocalTransform& t) {
        // Most objects are not turned: skip the trigonometry for zero angles.
        const auto cos_sin = [](float deg, float& c, float& s) {
            if (deg == 0.0f) { c = 1.0f; s = 0.0f; return; }
            c = std::cos(deg * kDegToRad);
            s = std::sin(deg * kDegToRad);
        };
        float cx, sx, cy, sy, cz, sz;
        cos_sin(t.euler.x, cx, sx);
        cos_sin(t.euler.y, cy, sy);
        cos_sin(t.euler.z, cz, sz);
        // R = Ry * Rx * Rz
        const float r[3][3] = {
            {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
            {cx * sz, cx * cz, -sx},
            {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
        Mat34 out;
        const float s[3] = {t.scale.x, t.scale.y, t.scale.z};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * s[j];
        }
        out.m[0][3] = t.position.x;
        out.m[1][3] = t.position.y;
        out.m[2][3] = t.position.z;
        return out;
    }
    // Inverse of the affine map; a degenerate (zero-scale) matrix gives the identity.
    Mat34 inverse() const {
        const float a = m[0][0], b = m[0][1], c = m[0][2];
        const float d = m[1][0], e = m[1][1], f = m[1][2];
        const float g = m[2][0], h = m[2][1], i = m[2][2];
        const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        const float det = a * A + b * B + c * C;
        Mat34 r;
        if (std::abs(det) < 1e-12f) return r;
        const float inv = 1.0f / det;
        const float n[3][3] = {{A * inv, -(b * i - c * h) * inv, (b * f - c * e) * inv},
                               {B * inv, (a * i - c * g) * inv, -(a * f - c * d) * inv},
                               {C * inv, -(a * h - b * g) * inv, (a * e - b * d) * inv}};
        for (int r0 = 0; r0 < 3; ++r0) {
            for (int c0 = 0; c0 < 3; ++c0) r.m[r0][c0] = n[r0][c0];
            r.m[r0][3] = -(n[r0][0] * m[0][3] + n[r0][1] * m[1][3] + n[r0][2] * m[2][3]);
        }
        return r;
    }
    // The screen-plane part: how the object's local x,y map to world x,y.
    Affine2 to_affine2() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }
    Vec3 column_length() const {
        auto len = [&](int j) { return std::sqrt(m[0][j] * m[0][j] + m[1][j] * m[1][j] + m[2][j] * m[2][j]); };
        return {len(0), len(1), len(2)};
    }
};

}  // namespace engine
