/*
 * Defines small value types for 2D work: vectors, rectangles and an affine transform, plus plain
 * three- and four-component records. Rect2 is a corner and a size in Vector2, Transform2D three
 * Vector2 columns, so mapping, composing and bounding all come down to a few vector formulas.
 * Operations return new values, apart from the compound assignments, which change their object.
 * The defaulted == is exact; results of float arithmetic are better compared with is_equal_approx.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float PI = 3.14159265358979323846f;
constexpr float TAU = 2.0f * PI;

// t is not clamped, so values outside 0 to 1 extrapolate: lerp(10, 20, 1.5) is 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// there the default eps accepts equal values only; large coordinates need a larger eps. NaN
// compares false.
inline bool is_equal_approx(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float length_squared() const { return x * x + y * y; }
  // Zero stays zero rather than becoming NaN.
  Vector2 normalized() const {
    float l = length();
    return l > 0 ? Vector2(x / l, y / l) : Vector2();
  }
  constexpr float dot(Vector2 o) const { return x * o.x + y * o.y; }
  // Signed area of the parallelogram the two span: (1, 0) cross (0, 1) is 1, the swapped order
  // gives -1, and parallel vectors give 0.
  constexpr float cross(Vector2 o) const { return x * o.y - y * o.x; }
  float distance_to(Vector2 o) const { return (o - *this).length(); }
  Vector2 lerp(Vector2 to, float t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
  // Counter-clockwise in a y-up frame; clockwise on screen (y down).
  Vector2 rotated(float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
  // From -PI to PI; atan2 gives 0 for (0, 0), so no guard is needed.
  float angle() const { return std::atan2(y, x); }
  float angle_to_point(Vector2 to) const { return (to - *this).angle(); }
  Vector2 abs() const { return {std::fabs(x), std::fabs(y)}; }
  Vector2 floor() const { return {std::floor(x), std::floor(y)}; }
  Vector2 round() const { return {std::round(x), std::round(y)}; }
  // A quarter turn the opposite way to rotated(PI / 2): (1, 0) becomes (0, -1), not (0, 1).
  constexpr Vector2 orthogonal() const { return {y, -x}; }
  bool is_equal_approx(Vector2 o, float eps = 1e-4f) const {
    // The engine:: prefix is needed, because inside the struct the member of the same name hides
    // the free function.
    return engine::is_equal_approx(x, o.x, eps) && engine::is_equal_approx(y, o.y, eps);
  }
  static Vector2 from_angle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
inline Vector2 lerp(Vector2 a, Vector2 b, float t) { return a.lerp(b, t); }

struct Vector2i {
  int x = 0, y = 0;
  constexpr Vector2i() = default;
  constexpr Vector2i(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2i operator*(int s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2i&) const = default;
  constexpr Vector2 to_float() const { return {float(x), float(y)}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// Axis-aligned rectangle. Operations expect a non-negative size; `abs()`
// turns a rect with negative extents into the same area with positive ones.
struct Rect2 {
  Vector2 position;
  Vector2 size;

  constexpr Rect2() = default;
  constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
  constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}
  constexpr bool operator==(const Rect2&) const = default;

  constexpr Vector2 end() const { return position + size; }
  constexpr Vector2 center() const { return position + size * 0.5f; }
  constexpr float area() const { return size.x * size.y; }
  // Tests both extents, because area() is also positive when both are negative: -2 by -3 gives 6.
  constexpr bool has_area() const { return size.x > 0 && size.y > 0; }
  // Half-open: the end edge is outside.
  constexpr bool has_point(Vector2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
  }
  // Touching edges do not count as intersecting.
  constexpr bool intersects(const Rect2& o) const {
    return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
           position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
  }
  // Shared edges count as inside, so a rect encloses itself, although has_point() leaves out the
  // end edge.
  constexpr bool encloses(const Rect2& o) const {
    return o.position.x >= position.x && o.position.y >= position.y && o.end().x <= end().x && o.end().y <= end().y;
  }
  // Empty (zero size at the clamped corner) when they do not overlap.
  Rect2 intersection(const Rect2& o) const {
    float x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
    float x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
    if (x1 <= x0 || y1 <= y0) return Rect2(x0, y0, 0, 0);
    return Rect2(x0, y0, x1 - x0, y1 - y0);
  }
  // Smallest rect around both. An empty rect still counts by its position: merging Rect2() with
  // (10, 10, 5, 5) gives (0, 0, 15, 15).
  Rect2 merge(const Rect2& o) const {
    float x0 = std::min(position.x, o.position.x), y0 = std::min(position.y, o.position.y);
    float x1 = std::max(end().x, o.end().x), y1 = std::max(end().y, o.end().y);
    return Rect2(x0, y0, x1 - x0, y1 - y0);
  }
  Rect2 expand(Vector2 p) const {
    float x0 = std::min(position.x, p.x), y0 = std::min(position.y, p.y);
    float x1 = std::max(end().x, p.x), y1 = std::max(end().y, p.y);
    return Rect2(x0, y0, x1 - x0, y1 - y0);
  }
  // A negative amount shrinks, and can turn the size negative: width 4 grown by -3 is -2.
  constexpr Rect2 grow(float by) const { return Rect2(position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by); }
  constexpr Rect2 grow_sides(float left, float top, float right, float bottom) const {
    return Rect2(position.x - left, position.y - top, size.x + left + right, size.y + top + bottom);
  }
  Rect2 abs() const {
    return Rect2(std::min(position.x, position.x + size.x), std::min(position.y, position.y + size.y), std::fabs(size.x),
                 std::fabs(size.y));
  }
};

struct Rect2i {
  Vector2i position;
  Vector2i size;
  constexpr Rect2i() = default;
  constexpr Rect2i(int x, int y, int w, int h) : position(x, y), size(w, h) {}
  constexpr bool operator==(const Rect2i&) const = default;
  constexpr Vector2i end() const { return position + size; }
  constexpr Rect2 to_float() const { return Rect2(position.to_float(), size.to_float()); }
};

// 2D affine transform as two basis columns and an origin:
//   xform(p) = x * p.x + y * p.y + origin.
// Composition reads right to left like matrices: (a * b).xform(p) ==
// a.xform(b.xform(p)), so `parent * child` maps child space to parent space.
struct Transform2D {
  Vector2 x{1, 0};
  Vector2 y{0, 1};
  Vector2 origin{0, 0};

  constexpr Transform2D() = default;
  constexpr Transform2D(Vector2 x_, Vector2 y_, Vector2 o) : x(x_), y(y_), origin(o) {}
  constexpr Transform2D(float xx, float xy, float yx, float yy, float ox, float oy) : x(xx, xy), y(yx, yy), origin(ox, oy) {}

  static constexpr Transform2D identity() { return Transform2D(); }
  static constexpr Transform2D translation(Vector2 offset) { return Transform2D({1, 0}, {0, 1}, offset); }
  static constexpr Transform2D scaling(Vector2 scale) { return Transform2D({scale.x, 0}, {0, scale.y}, {0, 0}); }
  static Transform2D rotation(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return Transform2D({c, s}, {-s, c}, {0, 0});
  }
  // Scale first, then rotate, then translate (what a 2D node does).
  static Transform2D from_parts(Vector2 position, float radians, Vector2 scale) {
    float c = std::cos(radians), s = std::sin(radians);
    // Each column carries one scale factor, so an uneven scale stretches along the node's own axes
    // and the rotation adds no skew.
    return Transform2D({c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position);
  }

  constexpr Vector2 xform(Vector2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
  // The linear part only (directions, sizes).
  constexpr Vector2 basis_xform(Vector2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  // Factor by which areas grow; negative when the transform mirrors, zero when it flattens the
  // plane.
  constexpr float determinant() const { return x.x * y.y - x.y * y.x; }

  constexpr Transform2D operator*(const Transform2D& o) const {
    // The columns are directions and skip the translation; the origin is a point and takes the
    // full transform.
    return Transform2D(basis_xform(o.x), basis_xform(o.y), xform(o.origin));
  }
  Transform2D& operator*=(const Transform2D& o) { return *this = *this * o; }
  constexpr bool operator==(const Transform2D&) const = default;

  // A singular transform inverts to identity rather than to infinities.
  Transform2D affine_inverse() const {
    float det = determinant();
    if (det == 0) return Transform2D();
    // Inverse of the 2x2 part, then the origin that sends the old origin back to zero. With scale
    // 2 and origin (10, 0), det is 4, the new diagonal 2 * 0.25 = 0.5 and the new origin (-5, 0),
    // so x 14 maps back to 2.
    float id = 1.0f / det;
    Transform2D inv({y.y * id, -x.y * id}, {-y.x * id, x.x * id}, {0, 0});
    inv.origin = -inv.basis_xform(origin);
    return inv;
  }
  Vector2 get_scale() const {
    // A mirror is charged to y, since the columns cannot tell which axis was flipped: a scale of
    // (-1, 1) reads back as (1, -1) with a rotation of PI, which is the same matrix.
    float sign = determinant() < 0 ? -1.0f : 1.0f;
    return {x.length(), sign * y.length()};
  }
  float get_rotation() const { return std::atan2(x.y, x.x); }
  // The offset is in parent units here and in the transform's own axes in translated_local():
  // under a scale of 2, an offset of 3 moves the origin by 3 or by 6.
  Transform2D translated(Vector2 offset) const { return translation(offset) * *this; }
  Transform2D translated_local(Vector2 offset) const { return *this * translation(offset); }
  bool is_equal_approx(const Transform2D& o, float eps = 1e-4f) const {
    return x.is_equal_approx(o.x, eps) && y.is_equal_approx(o.y, eps) && origin.is_equal_approx(o.origin, eps);
  }
  // Bounding box of a transformed rect.
  Rect2 xform_rect(const Rect2& r) const {
    // Under rotation or mirroring any corner may become an extreme, so all four are folded in.
    // Starting from a mapped corner rather than an empty rect keeps (0, 0) out of the box.
    Vector2 a = xform(r.position);
    Rect2 out(a, {0, 0});
    out = out.expand(xform({r.position.x + r.size.x, r.position.y}));
    out = out.expand(xform({r.position.x, r.position.y + r.size.y}));
    return out.expand(xform(r.end()));
  }
};

}  // namespace engine
