#pragma once
// Money held in copper shown as gold, silver and copper with their coin
// icons, from the first to the last non-zero unit. The split, grouping and
// wording rules are CoinRules'; MCoin's statics are the same ones.
#include <cstdint>
#include <vector>
#include <string>
#include <utility>

#include "client/ui/mobile/kit/coin_rules.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
}

namespace client {

class MCoin : public engine::HBoxContainer {
 public:
  static constexpr int ICON_BP = 12;

  MCoin();
  std::string_view get_class() const override { return "MCoin"; }

  // A negative amount is 0.
  void set_copper(int64_t copper);
  int64_t copper() const { return _copper; }

  static std::array<int64_t, 3> split(int64_t copper) { return CoinRules::split(copper); }
  static std::string group_thousands(int64_t n) { return CoinRules::group_thousands(n); }
  static std::string describe(int64_t copper) { return CoinRules::describe(copper); }

  // The shown parts as their labels read, in unit order (tests, screens).
  std::vector<std::string> shown_parts() const;

 private:
  void _rebuild();
  int64_t _copper = 0;
  // Each shown group's name and amount, as built.
  std::vector<std::pair<std::string, engine::Label*>> _amounts;
};

}  // namespace client
