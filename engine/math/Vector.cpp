/*
 * Builds, combines and takes apart rotations, turns float colours into bytes, composes and inverts
 * affine matrices, and formats values as text. Euler() and eulerAngles() form a pair that must
 * share one axis order, or angles would not survive a round trip. TRS() uses the quaternion's
 * vector rotation to make matrix columns, and inverse() undoes such a matrix by way of
 * MultiplyVector(). The functions keep no state between calls.
 */
#include "engine/math/Vector.h"

#include <cstdio>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation order Z, then X, then Y: q = qy * qx * qz.
    const float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts on a vector first, hence qz at the end. Reordering this product
    // would break the formulas in eulerAngles().
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Hamilton product: the result rotates by `o` first and then by this quaternion, so swapping the
// operands generally gives another rotation.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // For a unit quaternion this equals q * v * q^-1 with two cross products; another length would
    // give a wrong result.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

static float WrapDegrees(float d) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; snapping to 0 keeps the result below
    // 360.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() for the Z, X, Y order.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of X = +-90 the Y and Z turns share one axis and only their
    // combination is known. Z is set to 0 and Y takes it all: Euler(90, 30, 10) reads back as (90,
    // 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * -1.0f;
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

bool Quaternion::operator==(const Quaternion& o) const {
    const float dot = x * o.x + y * o.y + z * o.z + w * o.w;
    // The dot product is the cosine of half the angle between the rotations, so those less than
    // about 0.16 degrees apart count as equal.
    return std::fabs(dot) > 1.0f - 1e-6f;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (dot < 0) { b = {-b.x, -b.y, -b.z, -b.w}; dot = -dot; }
    float wa, wb;
    // For nearly equal rotations sin(th) approaches 0, so plain linear weights avoid the division.
    // This branch also keeps a dot rounded above 1 away from acos.
    if (dot > 0.9995f) {
        wa = 1 - t; wb = t;
    } else {
        const float th = std::acos(dot), s = std::sin(th);
        wa = std::sin((1 - t) * th) / s; wb = std::sin(t * th) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    // Linear weights shorten the result slightly, so it is brought back to unit length.
    const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / n, r.y / n, r.z / n, r.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

// Clamping first keeps channels beyond 0 to 1 from wrapping round in the byte. Rounding is to
// nearest: 0.5 * 255 = 127.5 becomes 128.
Color32::Color32(const Color& c)
    : r(static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255))),
      g(static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255))),
      b(static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255))),
      a(static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255))) {}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // Each column is where a scaled unit axis lands after rotation, so scale applies first, then
    // rotation, then translation.
    const Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
    out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
    out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
    out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
    return out;
}

// The product applies `o` first, then this matrix; in a transform chain the parent stands on the
// left.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so it suits directions and offsets, while MultiplyPoint()
// suits positions.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Inverse of the 3x3 part, then of the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0),
                h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // r is still the identity here. The test is on the determinant, so very small scales count as
    // singular too: 0.00005 on all axes gives 1.25e-13.
    if (std::fabs(det) < 1e-12f) return r;
    const float inv = 1.0f / det;
    r.at(0, 0) = A * inv; r.at(0, 1) = -(b * i - c * h) * inv; r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv; r.at(1, 1) = (a * i - c * g) * inv; r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv; r.at(2, 1) = -(a * h - b * g) * inv; r.at(2, 2) = (a * e - b * d) * inv;
    const Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // r has no translation yet; the inverse one is the original translation taken through the
    // inverted 3x3 part and negated.
    const Vector3 it = r.MultiplyVector(t);
    r.at(0, 3) = -it.x; r.at(1, 3) = -it.y; r.at(2, 3) = -it.z;
    return r;
}

std::string ToString(Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}
std::string ToString(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
std::string ToString(const Color& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace engine
