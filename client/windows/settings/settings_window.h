#pragma once
// The desktop settings window "Configurações": four tabs over the settings
// store, "Padrão", "Aplicar" and key rebinding. Every rule of when a change
// reaches the store lives in SettingsWindowModel; this builds the controls
// and forwards to it.
#include <map>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/settings/settings_window_model.h"

namespace engine {
class Button;
class CheckBox;
class HSlider;
class Label;
class TabContainer;
}  // namespace engine

namespace client {

// The player's settings store (client/util/settings_store.h) as the window
// sees it.
class PlayerSettingsStore : public SettingsWindowStore {
 public:
  bool get_bool(std::string_view section, std::string_view key) override;
  int64_t get_int(std::string_view section, std::string_view key) override;
  double get_float(std::string_view section, std::string_view key) override;
  std::string get_string(std::string_view section, std::string_view key) override;
  void set_value(std::string_view section, std::string_view key, engine::ConfigValue value) override;
  void set_key(std::string_view action, int keycode) override;
  void save() override;
  void apply() override;
  void apply_quality() override;
  void reset() override;
};

class SettingsWindow : public DraggableWindow {
 public:
  static constexpr const char* TITLE = "Configurações";
  static constexpr engine::Vector2 SIZE{640, 560};

  // The running program's context: touch sizing on a phone platform (web
  // builds on Android or iOS too), with the switch --touch=1 or a touch
  // screen; the router's interface mode; the platform kind.
  static SettingsContext program_context();

  explicit SettingsWindow(SettingsContext ctx = program_context());
  std::string_view get_class() const override { return "SettingsWindow"; }

  SettingsWindowModel& model() { return _model; }
  engine::TabContainer* tabs() const { return _tabs; }
  // Widgets by section and key ("audio/master"); null when the row is absent.
  engine::HSlider* slider(const std::string& section, const std::string& key) const;
  engine::Label* slider_value(const std::string& section, const std::string& key) const;
  engine::CheckBox* check(const std::string& section, const std::string& key) const;
  const std::vector<engine::Button*>& choice_buttons(const std::string& section, const std::string& key) const;
  const std::vector<engine::Button*>& size_buttons() const { return _size_buttons; }
  engine::Button* key_button(const std::string& action) const;
  engine::Button* default_button() const { return _default; }
  engine::Button* apply_button() const { return _apply; }

  // Takes every widget's value from the store.
  void load_widgets();
  void refresh_keys();

  void _ready() override;
  void _input(engine::InputEvent& event) override;

 private:
  void _build();
  engine::Control* _build_row(engine::Control* column, const SettingsRow& row);

  PlayerSettingsStore _store;
  SettingsWindowModel _model;
  bool _touch = false;
  engine::TabContainer* _tabs = nullptr;
  engine::Button* _default = nullptr;
  engine::Button* _apply = nullptr;
  std::map<std::string, engine::HSlider*> _sliders;
  std::map<std::string, engine::Label*> _slider_values;
  std::map<std::string, engine::CheckBox*> _checks;
  std::map<std::string, std::vector<engine::Button*>> _choices;
  std::vector<engine::Button*> _size_buttons;
  std::map<std::string, engine::Button*> _keys;
};

}  // namespace client
