#pragma once
// The settings screen's table without widgets: the five sections, each
// row's title, kind, store key, choices and the mode it needs; which choice
// a stored value shows (matched by text), what a switch or slider shows of
// a stored value, and the slider's snapping and percentage.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/config_value.h"

namespace client {

struct TouchSettingChoice {
  engine::ConfigValue value;
  const char* text;
};

struct TouchSettingRow {
  enum class Kind { SEGMENTED, SWITCH, SLIDER, ACTION };
  enum class Only { ALWAYS, MOBILE, NOT_PHONE };
  int section = 0;
  const char* title = "";
  Kind kind = Kind::SWITCH;
  const char* store = "";  // the store's section
  const char* key = "";
  std::vector<TouchSettingChoice> choices;
  Only only = Only::ALWAYS;
  // Actions: the button's text, its look and what it asks the menu.
  const char* button = "";
  bool danger = false;
  const char* action = "";
};

class SettingsRows {
 public:
  static constexpr std::array<const char*, 5> SECTIONS = {"Controles", "Interface", "Gráficos", "Áudio", "Conta"};
  static constexpr int ACCOUNT = 4;
  static constexpr double STEP = 0.05;

  static const std::vector<TouchSettingRow>& all();
  // The rows the section shows in this mode.
  static std::vector<const TouchSettingRow*> section(int index, bool mobile, bool phone);
  // The value as text, the way choices are matched.
  static std::string text_of(const engine::ConfigValue& v);
  // The first choice whose value reads as the stored one, else 0.
  static int choice_index(const TouchSettingRow& row, const std::optional<engine::ConfigValue>& stored);
  // A stored value of the wrong kind shows the row's default.
  static bool switch_on(const TouchSettingRow& row, const std::optional<engine::ConfigValue>& stored);
  static double slider_value(const TouchSettingRow& row, const std::optional<engine::ConfigValue>& stored);
  static double snap(double v);
  static std::string percent(double v);
  static engine::ConfigValue default_of(const TouchSettingRow& row);
};

}  // namespace client
