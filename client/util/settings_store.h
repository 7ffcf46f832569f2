#pragma once
// The player's preferences: one file, settings.cfg in the per-user folder,
// and the table of defaults that is the vocabulary of every setting. Class-
// wide: one store per run, loaded on first use, usable before any scene.
//
//   if (SettingsStore::get_bool("ui", "vignette")) ...
//   SettingsStore::set_value("ui", "server", id);
//   SettingsStore::save();   // writers save themselves
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/config_file.h"
#include "engine/io/config_value.h"

namespace client {

class AudioBuses;
class WindowSettings;

// One row of the defaults table.
struct SettingDefault {
  std::string_view section;
  std::string_view key;
  engine::ConfigValue::Type type;
  bool b = false;
  int64_t i = 0;
  double f = 0.0;
  std::string_view s;

  engine::ConfigValue value() const;
};

class SettingsStore {
 public:
  static constexpr const char* FILE_NAME = "settings.cfg";
  static constexpr const char* KEYS_SECTION = "keys";
  static constexpr int FPS_CAP_PHONE_LOW = 30;

  static const std::array<SettingDefault, 43> DEFAULTS;
  // Setting → bus name.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> BUSES = {{
      {"master", "Master"}, {"music", "Music"}, {"sfx", "SFX"}, {"ambient", "Ambient"}}};

  static bool has_default(std::string_view section, std::string_view key);
  static const SettingDefault* find_default(std::string_view section, std::string_view key);

  // The stored value, else the default. A key the table lacks has no
  // default: nothing comes back and one warning per key is logged.
  static std::optional<engine::ConfigValue> get_value(std::string_view section, std::string_view key);
  // Typed reads that convert as readers do (a number as a bool, an int as a
  // real, a number as text...); an unknown key reads as false / 0 / "".
  static bool get_bool(std::string_view section, std::string_view key);
  static int64_t get_int(std::string_view section, std::string_view key);
  static double get_float(std::string_view section, std::string_view key);
  static std::string get_string(std::string_view section, std::string_view key);

  // In memory only; any section and key.
  static void set_value(std::string_view section, std::string_view key, engine::ConfigValue value);
  // Writes the whole store; false when the file could not be written (the
  // values stay in memory for the run).
  static bool save();
  // Empty store, saved (an empty file), then applied.
  static void reset();
  static void apply();
  static void load_and_apply() { apply(); }
  // Stores the code under `keys` and applies every stored binding; no save.
  static void set_key(std::string_view action, int keycode);
  // Every stored key binding in place of its action's events (after
  // defaults are registered).
  static void apply_key_bindings();
  // 0, 1 or 2.
  static int quality();
  static void apply_quality();
  // The loaded store itself (loads on first use): "is this key in the file?"
  static engine::ConfigFile& _ensure();

  // ---- the rules, as plain functions
  // 20·log10(v), v kept within 0.0001 .. 1 (NaN counts as 0): 0 → −80 dB.
  static double linear_to_db(double v);
  static int auto_quality_level(std::string_view adapter_name, int cpu_count, bool phone);
  static bool is_weak_adapter(std::string_view adapter_name);
  // The frame-rate cap for a level; 0 = none.
  static int fps_cap_for(int level, int64_t fps_cap_setting, bool phone);
  // touch_scale 0..1 → 0.8..1.4.
  static double touch_ui_scale(double touch_scale);

  // What apply reaches are services, each a small interface of this folder
  // (none installed: that step is skipped): WindowSettings, AudioBuses,
  // UiSizeTarget, StaffTagsTarget; the touch controls are found by name.

  // Forgets the store and the automatic level, so the next use loads the
  // file again (tests).
  static void unload();
};

}  // namespace client
