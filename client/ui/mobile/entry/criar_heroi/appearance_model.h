#pragma once
// The appearance step's rules without widgets: the category tabs for a
// race and sex ("Expressão" for humans only), each field's options and
// their labels, stepping with wrap-around, the dice, and the re-roll only
// when the race-and-sex key changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_customization.h"
#include "engine/core/random.h"

namespace client {

class AppearanceModel {
 public:
  static constexpr const char* DICE_TIP = "Rosto aleatório";
  static constexpr const char* PREVIOUS = "Anterior";
  static constexpr const char* NEXT = "Seguinte";

  struct Field {
    const char* label;
    std::string LPCCustomization::*key;
    std::vector<std::string> options;
    const char* context;  // "ears" labels through ear_label
  };
  struct Tab {
    const char* text;
    std::vector<Field> fields;
  };

  static std::vector<Tab> tabs_for(std::string_view sex, std::string_view race_name);
  static std::string option_label(std::string_view context, std::string_view id);
  static std::string key_for(std::string_view race_name, std::string_view sex);

  // Entering the step: a new look when there is none or the key changed;
  // the tabs rebuilt and the current one clamped. True when it rolled.
  bool enter(std::string_view race_name, std::string_view sex, engine::Rng* gen = nullptr);
  void roll(engine::Rng* gen = nullptr);

  const std::vector<Tab>& tabs() const { return _tabs; }
  int tab() const { return _tab; }
  // Ignores an index outside the tabs.
  void set_tab(int index);
  const std::vector<Field>& fields() const;

  bool has_look() const { return _look.has_value(); }
  const LPCCustomization& look() const { return *_look; }
  const std::optional<LPCCustomization>& look_opt() const { return _look; }
  // The field's current option's place in its list, -1 when not in it.
  int current(size_t field) const;
  void choose(size_t field, size_t option);
  // -1 "Anterior", +1 "Seguinte", wrapping both ways.
  void step(size_t field, int by);
  // "%s · %s": the field's label and its current option's label.
  std::string head(size_t field) const;

 private:
  std::vector<Tab> _tabs;
  int _tab = 0;
  std::optional<LPCCustomization> _look;
  std::string _key, _race, _sex;
};

}  // namespace client
