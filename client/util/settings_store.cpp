/*
 * Keeps the player's settings in one ConfigFile, loaded by _ensure() on first use, and pushes them
 * to the window, audio, touch, interface size and input services. Reads go through get_value(),
 * which takes the stored value or else the row of DEFAULTS; the typed getters convert what it
 * returns. Writes stay in memory until save(), and set_value() applies nothing, so a caller that
 * wants the effect at once calls apply() or one of the narrower apply functions. The store, the
 * automatic quality level and the mark for an unreadable file share one State, so unload() drops
 * them together.
 */
#include "client/util/settings_store.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

#include "client/util/audio_buses.h"
#include "client/util/staff_tags_target.h"
#include "client/util/touch_layout_target.h"
#include "client/util/ui_size_target.h"
#include "client/util/window_settings.h"
#include "engine/core/log.h"
#include "engine/core/rounding.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/input/input_map.h"
#include "engine/io/user_dir.h"
#include "engine/os/platform.h"

namespace client {

using engine::ConfigValue;
using Type = ConfigValue::Type;

namespace {

// These four builders fill SettingDefault by position, so their values must follow the order of
// its fields: section, key, type, b, i, f, s.
constexpr SettingDefault B(std::string_view sec, std::string_view key, bool v) { return {sec, key, Type::Bool, v, 0, 0.0, {}}; }
constexpr SettingDefault I(std::string_view sec, std::string_view key, int64_t v) { return {sec, key, Type::Int, false, v, 0.0, {}}; }
constexpr SettingDefault F(std::string_view sec, std::string_view key, double v) { return {sec, key, Type::Float, false, 0, v, {}}; }
constexpr SettingDefault S(std::string_view sec, std::string_view key, std::string_view v) { return {sec, key, Type::String, false, 0, 0.0, v}; }

struct State {
  std::unique_ptr<engine::ConfigFile> store;
  // Filled by the first quality() call that finds no fixed level; later calls reuse it.
  std::optional<int> auto_level;
  std::string unreadable;  // why the file could not be read; empty when it was
  // Set by the first refused save(), so the warning comes once and not at every write.
  bool unsaved_warned = false;
};
// The run's store: state of the tree, so a fresh tree reads the file anew.
State& state() { return engine::services::state<State>(); }

// An empty path means there is nowhere to keep the file: load_into() leaves the store empty and
// save() returns false.
std::string file_path() { return engine::user_dir::path(SettingsStore::FILE_NAME); }

std::string key_text(std::string_view section, std::string_view key) { return fmt::format("{}/{}", section, key); }

// Can the reader of a setting of type `want` make sense of `v`? A value is
// kept with the type it was written with (ui_size=2.0 stays a real, read
// as 2); only what no reader can convert gives way to the default.
bool readable_as(const ConfigValue& v, Type want) {
  switch (v.type()) {
    case Type::Bool:
    case Type::Int: return true;
    // NaN and infinity are refused whatever type is wanted, even for a text setting.
    case Type::Float: return std::isfinite(v.as_float());
    case Type::String: {
      if (want == Type::String) return true;
      const std::string t = engine::trim(v.as_string());
      if (want == Type::Bool && (t == "true" || t == "false" || t == "1" || t == "0")) return true;
      if (want == Type::Bool) return false;
      // A real such as "2.5" passes for an Int setting too, because get_int() falls back to
      // parsing a real.
      const auto f = engine::parse_double(t);
      return engine::parse_int64(t).has_value() || (f && std::isfinite(*f));
    }
    default: return false;
  }
}

// Runs after a successful load. Erasing a bad value is enough to bring the default back, since
// get_value() falls through to the table; the file itself changes only at the next save(). Keys
// that have no row in the table are left alone.
void check_types(engine::ConfigFile& cfg) {
  for (const std::string& section : cfg.sections()) {
    for (const std::string& key : cfg.keys(section)) {
      const ConfigValue* v = cfg.find(section, key);
      if (!v) continue;
      bool ok = true;
      if (section == SettingsStore::KEYS_SECTION) {
        // Key codes must be stored as an Int that fits in an int, because apply_keys() narrows
        // them. Text such as "65" is dropped, not converted.
        ok = v->is_int() && v->as_int() >= 0 && v->as_int() <= INT32_MAX;
      } else if (const SettingDefault* d = SettingsStore::find_default(section, key)) {
        ok = readable_as(*v, d->type);
      }
      if (!ok) {
        engine::log_warning(fmt::format("[Settings] valor inválido em {}; usando o padrão", key_text(section, key)));
        cfg.erase(section, key);
      }
    }
  }
}

void load_into(engine::ConfigFile& cfg) {
  const std::string path = file_path();
  if (path.empty()) return;
  // A missing file is the normal first run: the store stays empty and the defaults answer.
  if (!engine::files::exists(path)) return;
  const auto r = cfg.load(path);  // a damaged line is skipped and logged there
  if (r.status == engine::ConfigFile::LoadStatus::Unreadable) {
    // Saving would put the defaults over the player's file.
    state().unreadable = r.error;
    engine::log_warning(fmt::format("[Settings] {} não pôde ser lido ({}); nada será gravado por cima dele nesta execução",
                                    path, r.error));
    return;
  }
  check_types(cfg);
}

void apply_audio() {
  AudioBuses* buses = engine::services::get<AudioBuses>();
  if (!buses) return;
  for (const auto& [key, bus] : SettingsStore::BUSES) {
    if (!buses->has_bus(bus)) continue;
    // The default music value 0.5 goes out as 20·log10(0.5), about −6 dB.
    buses->set_bus_volume_db(bus, SettingsStore::linear_to_db(SettingsStore::get_float("audio", key)));
  }
}

void apply_window() {
  WindowSettings* w = engine::services::get<WindowSettings>();
  if (!w) return;
  const bool fullscreen = SettingsStore::get_bool("video", "fullscreen");
  // The mode is set only when it differs, so applying again does not switch the window needlessly;
  // vsync is sent every time.
  if (w->is_fullscreen() != fullscreen) w->set_fullscreen(fullscreen);
  w->set_vsync(SettingsStore::get_bool("video", "vsync"));
}

void apply_touch_layout() {
  // Settings can be applied before any scene exists; this step then ends before the service is
  // asked for.
  if (!engine::SceneTree::main()) return;
  auto* touch = engine::services::get<TouchLayoutTarget>();
  if (!touch) return;
  touch->set_ui_scale(SettingsStore::touch_ui_scale(SettingsStore::get_float("ui", "touch_scale")));
  touch->set_mirror_layout(SettingsStore::get_bool("ui", "touch_left"));
}

void apply_keys() {
  engine::ConfigFile& cfg = SettingsStore::_ensure();
  if (!cfg.has_section(SettingsStore::KEYS_SECTION)) return;
  engine::InputMap& map = engine::input_map();
  for (const std::string& action : cfg.keys(SettingsStore::KEYS_SECTION)) {
    const ConfigValue* v = cfg.find(SettingsStore::KEYS_SECTION, action);
    if (!v || !v->is_int() || !map.has_action(action)) continue;  // kept in the file for a later run
    // Erasing comes first so that the stored key replaces the action's events instead of joining
    // them. Actions with no stored key are not touched.
    map.action_erase_events(action);
    map.action_add_event(action, engine::InputBinding::key(static_cast<int>(v->as_int())));
  }
}

}  // namespace

// Only the field that `type` selects is read; the builders leave the others at false, zero or
// empty.
ConfigValue SettingDefault::value() const {
  switch (type) {
    case Type::Bool: return ConfigValue(b);
    case Type::Int: return ConfigValue(static_cast<long long>(i));
    case Type::Float: return ConfigValue(f);
    default: return ConfigValue(std::string(s));
  }
}

// The row count is part of the type, so a new row also needs the 43 in the header raised. Too many
// rows fail to compile, while too few compile and leave blank rows at the end. A row's type also
// decides which stored values survive check_types().
const std::array<SettingDefault, 43> SettingsStore::DEFAULTS = {{
    B("video", "fullscreen", false),
    B("video", "vsync", true),
    I("video", "ui_size", 1),
    S("video", "zoom", "auto"),
    S("video", "quality", "auto"),
    I("video", "fps_cap", 0),
    F("audio", "master", 0.8),
    F("audio", "music", 0.5),
    F("audio", "sfx", 0.7),
    F("audio", "ambient", 0.4),
    B("audio", "mute_unfocused", true),
    F("ui", "chat_opacity", 0.9),
    B("ui", "damage_numbers", true),
    S("ui", "damage_mode", "all"),
    B("ui", "combat_party", true),
    B("ui", "combat_all", false),
    S("ui", "impact_fx", "normal"),
    B("ui", "biome_tone", true),
    B("ui", "names", true),
    B("ui", "hide_other_pets", false),
    B("ui", "topbar_open", true),
    S("ui", "map_cats_off", "house,tree"),
    B("ui", "vignette", true),
    S("ui", "hotbar_seen", ""),
    S("ui", "server", ""),
    F("ui", "vignette_pct", 1.0),
    B("ui", "weather", true),
    B("ui", "daynight", false),
    S("ui", "panel_quest", ""),
    S("ui", "quest_hidden_sig", ""),
    S("ui", "panel_loot", ""),
    F("ui", "touch_scale", 0.33),
    B("ui", "touch_left", false),
    F("ui", "chat_w", 0.0),
    F("ui", "chat_h", 0.0),
    B("ui", "chat_feed_collapsed", false),
    S("ui", "panel_chatfeed", ""),
    S("ui", "chat_hidden", "battle"),
    S("ui", "chat_colors", ""),
    S("ui", "ui_mode", "auto"),
    S("ui", "mobile_hud", "new"),
    B("ui", "reduce_motion", false),
    B("ui", "quest_track_used", false),
}};

// Compares section and key exactly, case included. The pointer leads into the static table, so
// callers must not free it.
const SettingDefault* SettingsStore::find_default(std::string_view section, std::string_view key) {
  for (const SettingDefault& d : DEFAULTS)
    if (d.section == section && d.key == key) return &d;
  return nullptr;
}

bool SettingsStore::has_default(std::string_view section, std::string_view key) {
  return find_default(section, key) != nullptr;
}

// Other methods reach the store through here, so the file is read once per State. The reference
// ends with that State and must not be kept across unload().
engine::ConfigFile& SettingsStore::_ensure() {
  State& s = state();
  if (!s.store) {
    s.store = std::make_unique<engine::ConfigFile>();
    load_into(*s.store);
  }
  return *s.store;
}

std::optional<ConfigValue> SettingsStore::get_value(std::string_view section, std::string_view key) {
  engine::ConfigFile& cfg = _ensure();
  const SettingDefault* d = find_default(section, key);
  // The table is asked before the store, so a key that is stored but has no row still reads as
  // nothing. Key bindings are such keys, which is why apply_keys() reads the store directly.
  if (!d) {
    const std::string k = key_text(section, key);
    engine::log_warning_once("settings:" + k, fmt::format("[Settings] chave sem padrão pedida: {}", k));
    return std::nullopt;
  }
  if (const ConfigValue* v = cfg.find(section, key)) return *v;
  return d->value();
}

bool SettingsStore::get_bool(std::string_view section, std::string_view key) {
  const auto v = get_value(section, key);
  if (!v) return false;
  switch (v->type()) {
    case Type::Bool: return v->as_bool();
    case Type::Int: return v->as_int() != 0;
    case Type::Float: return v->as_float() != 0.0;
    case Type::String: return v->as_string() == "true" || v->as_string() == "1";
    default: return false;
  }
}

int64_t SettingsStore::get_int(std::string_view section, std::string_view key) {
  const auto v = get_value(section, key);
  if (!v) return 0;
  switch (v->type()) {
    case Type::Bool: return v->as_bool() ? 1 : 0;
    case Type::Int: return v->as_int();
    case Type::Float: return engine::to_int64_clamped(v->as_float(), 0);
    case Type::String: {
      // Whole numbers are tried first because a double holds every integer exactly only up to
      // 2^53; other text goes on to the real parser.
      if (auto i = engine::parse_int64(engine::trim(v->as_string()))) return *i;
      if (auto f = engine::parse_double(engine::trim(v->as_string()))) return engine::to_int64_clamped(*f, 0);
      return 0;
    }
    default: return 0;
  }
}

double SettingsStore::get_float(std::string_view section, std::string_view key) {
  const auto v = get_value(section, key);
  if (!v) return 0.0;
  switch (v->type()) {
    case Type::Bool: return v->as_bool() ? 1.0 : 0.0;
    case Type::Int:
    case Type::Float: return v->as_float();
    case Type::String: return engine::parse_double(engine::trim(v->as_string())).value_or(0.0);
    default: return 0.0;
  }
}

std::string SettingsStore::get_string(std::string_view section, std::string_view key) {
  const auto v = get_value(section, key);
  if (!v) return {};
  switch (v->type()) {
    case Type::Bool: return v->as_bool() ? "true" : "false";
    case Type::Int: return std::to_string(v->as_int());
    // The shortest text that reads back as the same double: 0.33 gives "0.33".
    case Type::Float: return fmt::format("{}", v->as_float());
    case Type::String: return v->as_string();
    default: return {};
  }
}

// The value is stored with the type it is given, without a look at the table; check_types() sees
// it only when a later run loads the file.
void SettingsStore::set_value(std::string_view section, std::string_view key, ConfigValue value) {
  _ensure().set(section, key, std::move(value));
}

bool SettingsStore::save() {
  const std::string path = file_path();
  if (path.empty()) return false;
  // The store must be loaded before `unreadable` is tested, because loading is what sets it.
  // Otherwise a save() made as the first call would write an empty store over a file that could
  // not be read.
  engine::ConfigFile& cfg = _ensure();
  State& s = state();
  if (!s.unreadable.empty()) {
    if (!s.unsaved_warned)
      engine::log_warning(fmt::format("[Settings] mudança mantida só nesta execução: {} não pôde ser lido ({})", path,
                                      s.unreadable));
    s.unsaved_warned = true;
    return false;
  }
  const auto r = cfg.save(path);
  if (!r.ok) engine::log_warning("[Settings] não foi possível gravar " + std::string(FILE_NAME) + ": " + r.error);
  return r.ok;
}

// The result of save() does not stop apply(), so the table's defaults are sent out in this run
// even if the file could not be written.
void SettingsStore::reset() {
  _ensure().clear();
  save();
  apply();
}

void SettingsStore::apply() {
  _ensure();
  apply_quality();
  apply_audio();
  apply_window();
  // The setting is one above the step the target takes: the default 1 becomes step 0, and 2
  // becomes +1.
  if (auto* target = engine::services::get<UiSizeTarget>())
    target->set_ui_size(static_cast<int>(get_int("video", "ui_size")) - 1);
  apply_touch_layout();
  apply_keys();
}

void SettingsStore::apply_key_bindings() { apply_keys(); }

// The code should be 0 or more, since check_types() drops a negative one at the next load.
void SettingsStore::set_key(std::string_view action, int keycode) {
  _ensure().set(KEYS_SECTION, action, ConfigValue(keycode));
  apply_keys();
}

int SettingsStore::quality() {
  const std::string q = get_string("video", "quality");
  if (q == "low") return 0;
  if (q == "medium") return 1;
  if (q == "high") return 2;
  State& s = state();
  // Reached for "auto" and for any text other than the three names above. A fixed level leaves the
  // remembered one alone, so going back to "auto" does not ask the platform again.
  if (!s.auto_level) {
    const engine::Platform& p = engine::platform();
    s.auto_level = auto_quality_level(p.gpu_adapter_name(), p.cpu_count(), p.is_phone());
  }
  return *s.auto_level;
}

void SettingsStore::apply_quality() {
  const int level = quality();
  // Level 2 is the highest that quality() returns, so tags move only there.
  if (auto* tags = engine::services::get<StaffTagsTarget>()) tags->set_animated(level == 2);
  if (WindowSettings* w = engine::services::get<WindowSettings>())
    w->set_max_fps(fps_cap_for(level, get_int("video", "fps_cap"), engine::platform().is_phone()));
}

double SettingsStore::linear_to_db(double v) {
  // The floor keeps log10 away from 0, where it would give minus infinity, and the ceiling of 1
  // means a bus is never raised above 0 dB.
  if (!(v >= 0.0001)) v = 0.0001;  // NaN too
  if (v > 1.0) v = 1.0;
  return 20.0 * std::log10(v);
}

// Looks for each entry anywhere in the lower-cased name, so entries must be written in lower case.
// A short entry covers a whole range: "gtx 10" also matches "gtx 1060". An empty name matches none
// and counts as not weak.
bool SettingsStore::is_weak_adapter(std::string_view adapter_name) {
  static constexpr std::string_view WEAK[] = {
      "intel", "uhd", "iris", "microsoft basic", "llvmpipe", "swiftshader", "mali",
      "adreno", "powervr", "gtx 10", "gtx 16", "radeon(tm) graphics", "radeon graphics", "vega"};
  const std::string name = engine::to_lower_ascii(adapter_name);
  return std::any_of(std::begin(WEAK), std::end(WEAK), [&](std::string_view w) { return name.find(w) != std::string::npos; });
}

// Each sign of a slow machine adds a point: none gives level 2, one gives 1, two or three give 0.
// A phone with 8 cores and a listed adapter scores 2 and gets level 0; a desktop with 4 cores and
// an unlisted adapter scores 1 and gets level 1.
int SettingsStore::auto_quality_level(std::string_view adapter_name, int cpu_count, bool phone) {
  int score = 0;
  if (is_weak_adapter(adapter_name)) ++score;
  if (cpu_count <= 4) ++score;
  if (phone) ++score;
  return score == 0 ? 2 : score == 1 ? 1 : 0;
}

int SettingsStore::fps_cap_for(int level, int64_t fps_cap_setting, bool phone) {
  // A cap chosen by the player wins over the phone rule, so 60 stays 60 on a phone at level 0,
  // where a setting of 0 would give 30. The limit keeps the narrowing to int from overflowing.
  if (fps_cap_setting > 0) return static_cast<int>(std::min<int64_t>(fps_cap_setting, INT32_MAX));
  if (phone && level == 0) return FPS_CAP_PHONE_LOW;
  return 0;
}

double SettingsStore::touch_ui_scale(double touch_scale) {
  // Written as a negated test so that NaN becomes 0 as well. The default 0.33 gives 0.8 + 0.198 =
  // 0.998, close to natural size.
  if (!(touch_scale >= 0.0)) touch_scale = 0.0;
  if (touch_scale > 1.0) touch_scale = 1.0;
  return 0.8 + touch_scale * 0.6;
}

// Writes nothing, so changes not yet saved are lost. A file that could not be read is tried again
// at the next use.
void SettingsStore::unload() { state() = State{}; }

}  // namespace client
