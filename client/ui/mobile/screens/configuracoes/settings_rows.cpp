/*
 * Holds the one table of settings rows and the pure functions that turn stored values into what a
 * control shows. The table is built on first use and never changes afterwards, so section() can
 * hand out pointers into it that stay valid for the rest of the program. Choices are compared as
 * text, while switches and sliders check the stored type and fall back to the default from
 * SettingsStore.
 */
#include "client/ui/mobile/screens/configuracoes/settings_rows.h"

#include <algorithm>
#include <cmath>

#include "client/util/settings_store.h"
#include "engine/core/format.h"

namespace client {

using K = TouchSettingRow::Kind;
using O = TouchSettingRow::Only;

const std::vector<TouchSettingRow>& SettingsRows::all() {
  // Filled by a lambda that runs once. Rows appear on screen in the order they are pushed here,
  // and each section number is an index into SECTIONS.
  static const std::vector<TouchSettingRow> rows = [] {
    std::vector<TouchSettingRow> r;
    auto seg = [&](int s, const char* title, const char* store, const char* key, std::vector<TouchSettingChoice> c,
                   O only = O::ALWAYS) {
      TouchSettingRow row;
      row.section = s, row.title = title, row.kind = K::SEGMENTED, row.store = store, row.key = key;
      row.choices = std::move(c), row.only = only;
      r.push_back(std::move(row));
    };
    auto sw = [&](int s, const char* title, const char* store, const char* key, O only = O::ALWAYS) {
      TouchSettingRow row;
      row.section = s, row.title = title, row.kind = K::SWITCH, row.store = store, row.key = key, row.only = only;
      r.push_back(std::move(row));
    };
    auto slider = [&](int s, const char* title, const char* store, const char* key) {
      TouchSettingRow row;
      row.section = s, row.title = title, row.kind = K::SLIDER, row.store = store, row.key = key;
      r.push_back(std::move(row));
    };
    auto act = [&](const char* title, const char* button, bool danger, const char* action) {
      TouchSettingRow row;
      row.section = ACCOUNT, row.title = title, row.kind = K::ACTION;
      row.button = button, row.danger = danger, row.action = action;
      r.push_back(std::move(row));
    };
    seg(0, "Mão do combate", "ui", "touch_left", {{false, "Destro"}, {true, "Canhoto"}});
    slider(0, "Tamanho dos botões", "ui", "touch_scale");
    seg(1, "Tamanho da interface", "video", "ui_size", {{0, "P"}, {1, "M"}, {2, "G"}});
    sw(1, "Números de dano", "ui", "damage_numbers");
    seg(1, "Mostrar dano de", "ui", "damage_mode",
        {{"all", "Todos"}, {"mine", "Meu"}, {"allies", "Aliados"}, {"none", "Nenhum"}});
    sw(1, "Nomes sobre os personagens", "ui", "names");
    sw(1, "Reduzir movimento", "ui", "reduce_motion");
    seg(1, "HUD do celular (teste)", "ui", "mobile_hud", {{"old", "Antigo"}, {"new", "Novo"}}, O::MOBILE);
    seg(1, "Modo da interface", "ui", "ui_mode", {{"auto", "Auto"}, {"mobile", "Toque"}, {"desktop", "PC"}},
        O::NOT_PHONE);
    sw(2, "Tela cheia", "video", "fullscreen", O::NOT_PHONE);
    sw(2, "Sincronia vertical (VSync)", "video", "vsync");
    seg(2, "Qualidade", "video", "quality", {{"auto", "Auto"}, {"low", "Baixa"}, {"medium", "Média"}, {"high", "Alta"}});
    // Numeric choices are stored as numbers, not as their labels: "Livre" writes 0.
    seg(2, "Limite de FPS", "video", "fps_cap", {{0, "Livre"}, {60, "60"}, {30, "30"}});
    seg(2, "Efeitos de impacto", "ui", "impact_fx",
        {{"off", "Não"}, {"low", "Baixo"}, {"normal", "Normal"}, {"high", "Alto"}});
    sw(2, "Clima", "ui", "weather");
    sw(2, "Ciclo dia e noite", "ui", "daynight");
    sw(2, "Tom do bioma", "ui", "biome_tone");
    sw(2, "Vinheta", "ui", "vignette");
    slider(3, "Volume geral", "audio", "master");
    slider(3, "Música", "audio", "music");
    slider(3, "Efeitos", "audio", "sfx");
    slider(3, "Ambiente", "audio", "ambient");
    sw(3, "Mudo com o jogo em segundo plano", "audio", "mute_unfocused");
    act("Trocar de herói", "Trocar", false, "switch_char");
    act("Sair da conta", "Sair…", true, "logout");
    return r;
  }();
  return rows;
}

// Returns the rows in table order. Section 1 has seven rows: with mobile false and phone true,
// both the mobile_hud and the ui_mode rows drop out and five remain. An index with no rows gives
// an empty list.
std::vector<const TouchSettingRow*> SettingsRows::section(int index, bool mobile, bool phone) {
  std::vector<const TouchSettingRow*> out;
  for (const TouchSettingRow& r : all()) {
    if (r.section != index) continue;
    if (r.only == O::MOBILE && !mobile) continue;
    if (r.only == O::NOT_PHONE && phone) continue;
    out.push_back(&r);
  }
  return out;
}

std::string SettingsRows::text_of(const engine::ConfigValue& v) {
  using T = engine::ConfigValue::Type;
  switch (v.type()) {
    case T::Bool: return v.as_bool() ? "true" : "false";
    case T::Int: return std::to_string(v.as_int());
    case T::Float: {
      // The bound keeps the cast to int64_t in range, and the finite check keeps out infinity and
      // NaN. Other reals go through std::to_string with six decimals, so 0.5 reads "0.500000".
      const double d = v.as_float();
      // A whole real reads as the whole number it holds (ui_size=2.0 is "2").
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(int64_t(d));
      return std::to_string(d);
    }
    case T::String: return v.as_string();
    case T::List: break;
  }
  // A list has no text form here and reads as an empty string.
  return {};
}

int SettingsRows::choice_index(const TouchSettingRow& row, const std::optional<engine::ConfigValue>& stored) {
  // With nothing stored the first choice is shown, without asking default_of, so the order of the
  // choices matters.
  if (!stored) return 0;
  // Comparing text lets a value match across number types: a stored 60.0 for fps_cap becomes "60"
  // and selects index 1.
  const std::string s = text_of(*stored);
  for (size_t i = 0; i < row.choices.size(); ++i)
    if (text_of(row.choices[i].value) == s) return int(i);
  return 0;
}

engine::ConfigValue SettingsRows::default_of(const TouchSettingRow& row) {
  const SettingDefault* d = SettingsStore::find_default(row.store, row.key);
  return d ? d->value() : engine::ConfigValue();
}

bool SettingsRows::switch_on(const TouchSettingRow& row, const std::optional<engine::ConfigValue>& stored) {
  // Only a real bool counts; a stored number or the string "true" gives way to the default.
  if (stored && stored->is_bool()) return stored->as_bool();
  return default_of(row).as_bool();
}

double SettingsRows::slider_value(const TouchSettingRow& row, const std::optional<engine::ConfigValue>& stored) {
  const double v = stored && stored->is_number() ? stored->as_float() : default_of(row).as_float();
  // The finite check must come before the clamp, because std::clamp would let NaN through. A
  // stored 1.7 shows as 1, while infinity shows as 0.
  return std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
}

// Rounds to the nearest step: 0.37 / 0.05 is 7.4, which rounds to 7 and gives 0.35. The clamp
// keeps the result within 0 to 1.
double SettingsRows::snap(double v) { return std::clamp(std::round(v / STEP) * STEP, 0.0, 1.0); }

// Rounded rather than cut off, since 0.29 * 100 comes out just below 29 in floating point and
// would otherwise read 28%.
std::string SettingsRows::percent(double v) { return engine::format("%d%%", {int(std::lround(v * 100))}); }

}  // namespace client
