#pragma once
// A long list shown through a pool of rows: one screen of rows plus three
// exist, re-bound to the stretch in view on every scroll, resize or change
// of the list. The pool grows as the area grows and never shrinks. No
// widgets: the owner makes and binds its rows through the two hooks.
#include <cstddef>
#include <functional>
#include <optional>

namespace client {

class VirtualList {
 public:
  static constexpr float MIN_VISIBLE = 240.0f;
  static constexpr size_t SPARE_ROWS = 3;

  explicit VirtualList(float row_height) : _row_height(row_height > 0 ? row_height : 1.0f) {}

  static size_t pool_needed(float area_height, float row_height);

  // Makes pool row `slot` (called once per slot, in order).
  std::function<void(size_t slot)> make_row;
  // Shows pool row `slot` for list position `position` at `y` (content
  // coordinates), or hides it when `position` is none.
  std::function<void(size_t slot, std::optional<size_t> position, float y)> bind;

  void layout(float scroll_offset, float area_height, size_t count);

  float row_height() const { return _row_height; }
  float content_height(size_t count) const { return static_cast<float>(count) * _row_height; }
  size_t pool_size() const { return _pool; }
  size_t first() const { return _first; }

 private:
  float _row_height;
  size_t _pool = 0;
  size_t _first = 0;
};

}  // namespace client
