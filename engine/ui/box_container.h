#pragma once
#include "engine/ui/container.h"

namespace engine {

enum class BoxAlignment : uint8_t { Begin, Center, End };

// Children in a row (or column) with "separation" between them. Space left
// over goes to children with the EXPAND flag in proportion to their stretch
// ratios; a child whose share would be below its minimum keeps its minimum
// and leaves the sharing. Without expanding children the row sits at the
// begin, centre or end.
class BoxContainer : public Container {
 public:
  explicit BoxContainer(bool vertical = false, std::string name = {});
  std::string_view get_class() const override { return "BoxContainer"; }

  bool is_vertical() const { return _vertical; }
  void set_vertical(bool v);
  BoxAlignment get_alignment() const { return _alignment; }
  void set_alignment(BoxAlignment a);
  // Theme constant "separation" (override with add_theme_constant_override).
  int get_separation() const { return get_theme_constant("separation"); }

  Vector2 _get_minimum_size() const override;

 protected:
  void _sort_children() override;

 private:
  bool _vertical;
  BoxAlignment _alignment = BoxAlignment::Begin;
};

class HBoxContainer : public BoxContainer {
 public:
  explicit HBoxContainer(std::string name = {}) : BoxContainer(false, std::move(name)) {}
  std::string_view get_class() const override { return "HBoxContainer"; }
};

class VBoxContainer : public BoxContainer {
 public:
  explicit VBoxContainer(std::string name = {}) : BoxContainer(true, std::move(name)) {}
  std::string_view get_class() const override { return "VBoxContainer"; }
};

}  // namespace engine
