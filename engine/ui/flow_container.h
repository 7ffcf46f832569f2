#pragma once
#include "engine/ui/container.h"

namespace engine {

enum class FlowAlignment : uint8_t { Begin, Center, End };

// Children in lines that wrap when the next child would pass the edge:
// rows (horizontal) or columns (vertical). In a line, EXPAND children share
// the line's spare space by stretch ratio; otherwise the line sits at the
// begin, centre or end. Separations: "h_separation", "v_separation".
class FlowContainer : public Container {
 public:
  explicit FlowContainer(bool vertical = false, std::string name = {});
  std::string_view get_class() const override { return "FlowContainer"; }

  bool is_vertical() const { return _vertical; }
  FlowAlignment get_alignment() const { return _alignment; }
  void set_alignment(FlowAlignment a);
  int get_line_count() const { return _line_count; }

  // Across the lines: the widest child; along: what the last sort needed.
  Vector2 _get_minimum_size() const override;

 protected:
  void _sort_children() override;

 private:
  bool _vertical;
  FlowAlignment _alignment = FlowAlignment::Begin;
  int _line_count = 0;
  float _cached_extent = 0;  // total size across the lines at the last sort
};

class HFlowContainer : public FlowContainer {
 public:
  explicit HFlowContainer(std::string name = {}) : FlowContainer(false, std::move(name)) {}
  std::string_view get_class() const override { return "HFlowContainer"; }
};

class VFlowContainer : public FlowContainer {
 public:
  explicit VFlowContainer(std::string name = {}) : FlowContainer(true, std::move(name)) {}
  std::string_view get_class() const override { return "VFlowContainer"; }
};

}  // namespace engine
