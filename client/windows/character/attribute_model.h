#pragma once
// The attribute window's rules with no widget: points laid out as pending
// first (in the order the attributes entered), each costing what the
// presenter's scale says at the value it raises, and every stats record
// starting over. Values, costs and sums are 64-bit.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class AttributeModel {
 public:
  struct Attribute {
    std::string_view key;
    std::string_view short_name;
    std::string_view name;
    engine::Color chip;
  };
  static const std::array<Attribute, 6> ATTRIBUTES;

  struct Bar {
    int64_t value = 0, max = 1;
    std::string text;
  };
  struct Card {
    std::string value;
    engine::Color value_color;
    std::string effect;
    bool plus_enabled = false;
    bool minus_enabled = false;
  };
  enum class Tab : uint8_t { ATTRIBUTES, COMBAT };

  // The cost of raising an attribute from `value` by one point.
  static int64_t point_cost(int64_t value);

  void set_stats(const engine::Dict& stats);
  void set_character(const engine::Dict& character) { _character = character; }
  const engine::Dict& stats() const { return _stats; }

  int64_t base(std::string_view key) const;
  int64_t pending(std::string_view key) const;
  int64_t free_points() const;
  bool has_pending() const { return !_pending.empty(); }

  // False when the next point is not affordable (nothing changes).
  bool plus(std::string_view key);
  void minus(std::string_view key);
  void undo() { _pending.clear(); }
  // One key per point, attribute by attribute in entry order; clears the pending.
  std::vector<std::string> apply();

  std::string name() const;
  std::string class_line() const;
  Bar hp() const;
  Bar mp() const;
  Bar xp() const;
  std::string points_text() const;
  Card card(std::string_view key) const;
  std::string combat_summary() const;

  // Shows a tab; true when the combat sheet should be asked for.
  bool show_tab(Tab tab) {
    _tab = tab;
    return tab == Tab::COMBAT;
  }
  bool opened() const { return _tab == Tab::COMBAT; }
  Tab tab() const { return _tab; }

 private:
  int64_t first_int(std::initializer_list<const char*> keys, int64_t def) const;
  double first_float(std::initializer_list<const char*> keys, double def) const;
  int64_t cost_of(std::string_view key, int64_t from, int64_t count) const;

  engine::Dict _stats = engine::Dict::object();
  engine::Dict _character = engine::Dict::object();
  std::vector<std::pair<std::string, int64_t>> _pending;
  Tab _tab = Tab::ATTRIBUTES;
};

}  // namespace client
