#pragma once
// The settings window without its widgets: which rows each tab shows, when
// a change reaches the settings store and the file, and key rebinding.
// The window builds its controls from `tabs` and forwards every widget
// change here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/io/config_value.h"

namespace engine {
class InputMap;
}

namespace client {

enum class SettingsRowKind { Check, Slider, Choice, SizeButtons, KeyBinding };

struct SettingsChoice {
  std::string label;
  engine::ConfigValue value;
};

struct SettingsRow {
  SettingsRowKind kind = SettingsRowKind::Check;
  std::string caption;
  std::string section;
  std::string key;  // the action for a key row
  std::vector<SettingsChoice> choices;
};

struct SettingsTab {
  std::string title;
  std::vector<SettingsRow> rows;
};

// What decides which rows exist.
struct SettingsContext {
  bool touch = false;   // touch sizing: phone platform, --touch=1 or a touch screen
  bool mobile = false;  // the mobile interface is in use
  bool phone = false;   // phone or tablet platform
  const engine::InputMap* input_map = nullptr;  // null: the program's
};

// The settings the window reads and writes, handed in by its view (the
// player's store in the program, a store of the test's own in tests).
class SettingsWindowStore {
 public:
  virtual ~SettingsWindowStore() = default;
  virtual bool get_bool(std::string_view section, std::string_view key) = 0;
  virtual int64_t get_int(std::string_view section, std::string_view key) = 0;
  virtual double get_float(std::string_view section, std::string_view key) = 0;
  virtual std::string get_string(std::string_view section, std::string_view key) = 0;
  virtual void set_value(std::string_view section, std::string_view key, engine::ConfigValue value) = 0;
  // Stores the binding and applies it; saved with the next save.
  virtual void set_key(std::string_view action, int keycode) = 0;
  virtual void save() = 0;
  virtual void apply() = 0;
  virtual void apply_quality() = 0;
  // Empty store, saved, then applied.
  virtual void reset() = 0;
};

class SettingsWindowModel {
 public:
  static constexpr int KEY_ESCAPE = 27;  // layout keycode of Escape
  static constexpr double SLIDER_STEP = 0.05;
  static constexpr const char* WAITING_TEXT = "Pressione uma tecla...";

  struct ActionLabel {
    std::string_view action;
    std::string_view label;
  };
  static const std::vector<ActionLabel>& rebindable_actions();

  explicit SettingsWindowModel(SettingsWindowStore& store, SettingsContext ctx = {});

  const std::vector<SettingsTab>& tabs() const { return _tabs; }

  // ---- widget values as the window shows them
  // Reads every slider, check box, choice and the size step from the store.
  void load();
  double slider(std::string_view section, std::string_view key) const;
  bool check(std::string_view section, std::string_view key) const;
  // The index of the pressed choice button, −1 when the stored value is
  // none of the choices.
  int choice_index(std::string_view section, std::string_view key) const;
  int size_index() const { return _size; }
  // round(value × 100) of a slider.
  static std::string slider_text(double value);
  // Snaps to the slider's range and step.
  static double snap(double value);

  // ---- changes from the widgets
  // Held until "Aplicar".
  void set_slider(std::string_view section, std::string_view key, double value);
  void set_check(std::string_view section, std::string_view key, bool on);
  // Takes effect and is saved at once (quality and frame cap applied too).
  void choose(std::string_view section, std::string_view key, int choice);
  // Stored and applied at once; written by the next save.
  void choose_size(int index);
  // Stores every slider and check box, applies, then saves.
  void apply_pressed();
  // Empty store with the defaults applied, then the widgets reloaded.
  void default_pressed();

  // ---- key rebinding
  std::string key_text(std::string_view action) const;
  void begin_rebind(std::string_view action);
  const std::string& rebinding() const { return _rebinding; }
  // A key event while rebinding: takes it (Escape cancels) and returns true
  // when it must go no further.
  bool key_input(const engine::InputEvent& event);

 private:
  static std::string _id(std::string_view section, std::string_view key);
  const SettingsRow* _row(std::string_view section, std::string_view key) const;
  const engine::InputMap& _map() const;

  SettingsWindowStore& _store;
  SettingsContext _ctx;
  std::vector<SettingsTab> _tabs;
  std::map<std::string, double, std::less<>> _sliders;
  std::map<std::string, bool, std::less<>> _checks;
  std::map<std::string, int, std::less<>> _choices;
  int _size = 1;
  std::string _rebinding;
};

}  // namespace client
