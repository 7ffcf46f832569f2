#pragma once
#include <vector>

#include "engine/ui/control.h"

namespace engine {

// A control that places its children itself. Sorting is queued (deferred to
// the end of the frame) whenever the container resizes or a child's minimum
// size, size flags or visibility change, so many changes cost one sort.
class Container : public Control {
 public:
  explicit Container(std::string name = {});
  std::string_view get_class() const override { return "Container"; }
  bool is_plain_layout_container() const override { return true; }

  void queue_sort();
  bool is_sort_queued() const { return _sort_queued; }
  // Sorts now (tests, benchmarks, code that reads rects right away).
  void sort_now();
  // Places `child` in `rect` (this container's space) by its size flags:
  // with FILL it takes the whole axis, otherwise its minimum size at the
  // begin, centre or end.
  void fit_child_in_rect(Control* child, Rect2 rect);
  // Visible child controls that are laid out (top-level ones are not).
  std::vector<Control*> get_sortable_children() const;

  Signal<> pre_sort_children;
  Signal<> sort_children;

  // A bare container lays every child over its whole rect.
  Vector2 _get_minimum_size() const override;

 protected:
  virtual void _sort_children();
  void _resized() override;
  virtual void _child_minimum_size_changed(Control* child);
  friend class Control;

  void _internal_enter() override;

 private:
  bool _sort_queued = false;
  bool _min_update_queued = false;
};

}  // namespace engine
