/*
 * Defines the settings rows and decides when a change reaches the store. The constructor picks the
 * rows for the context and loads them; loading and applying then walk those rows, so a setting
 * without a row is passed over. Sliders and checks are kept as pending values until apply_pressed,
 * while options, the interface size and key bindings are written as soon as they are chosen. A
 * rebind takes two steps: begin_rebind names the action, and key_input gives it the next real key
 * press.
 */
#include "client/windows/settings/settings_window_model.h"

#include <algorithm>
#include <cmath>

#include "client/util/settings_store.h"
#include "engine/input/input_map.h"

namespace client {

using engine::ConfigValue;

namespace {

SettingsRow check_row(std::string caption, std::string section, std::string key) {
  return {SettingsRowKind::Check, std::move(caption), std::move(section), std::move(key), {}};
}
SettingsRow slider_row(std::string caption, std::string section, std::string key) {
  return {SettingsRowKind::Slider, std::move(caption), std::move(section), std::move(key), {}};
}
SettingsRow choice_row(std::string caption, std::string section, std::string key, std::vector<SettingsChoice> c) {
  return {SettingsRowKind::Choice, std::move(caption), std::move(section), std::move(key), std::move(c)};
}

// Puts an option's value in the same form as the text read from the store, so that 60 and "60"
// compare equal in load. Other types give an empty text.
std::string value_text(const ConfigValue& v) {
  switch (v.type()) {
    case ConfigValue::Type::Int: return std::to_string(v.as_int());
    case ConfigValue::Type::Bool: return v.as_bool() ? "true" : "false";
    case ConfigValue::Type::String: return v.as_string();
    default: return {};
  }
}

std::string cut_before(std::string s, std::string_view mark) {
  const size_t at = s.find(mark);
  if (at != std::string::npos) s.resize(at);
  return s;
}

}  // namespace

const std::vector<SettingsWindowModel::ActionLabel>& SettingsWindowModel::rebindable_actions() {
  static const std::vector<ActionLabel> list = {
      {"move_up", "Andar para cima"},     {"move_down", "Andar para baixo"},
      {"move_left", "Andar para esquerda"}, {"move_right", "Andar para direita"},
      {"attack", "Ataque"},               {"shoot", "Disparo"},
      {"toggle_inventory", "Inventário"}, {"target_next", "Próximo alvo"},
      {"target_prev", "Alvo anterior"},   {"target_nearest", "Alvo mais próximo"},
      {"skill_1", "Skill 1"},             {"skill_2", "Skill 2"},
      {"skill_3", "Skill 3"},             {"skill_4", "Skill 4"},
      {"skill_5", "Skill 5"},             {"skill_6", "Skill 6"},
  };
  return list;
}

// Calls load at the end, after _tabs is set, because load walks the rows; the store must therefore
// be usable before the model is constructed.
SettingsWindowModel::SettingsWindowModel(SettingsWindowStore& store, SettingsContext ctx) : _store(store), _ctx(ctx) {
  SettingsTab video{"Vídeo", {}};
  // With touch these two rows do not exist, so apply_pressed does not write their keys either.
  if (!_ctx.touch) {
    video.rows.push_back(check_row("Tela cheia", "video", "fullscreen"));
    video.rows.push_back(check_row("Sincronia vertical", "video", "vsync"));
  }
  // choose_size stores the position of the button, so the values must stay 0, 1 and 2 in this
  // order.
  video.rows.push_back({SettingsRowKind::SizeButtons, "Tamanho da interface", "video", "ui_size",
                        {{"Pequena", ConfigValue(0)}, {"Normal", ConfigValue(1)}, {"Grande", ConfigValue(2)}}});

  SettingsTab audio{"Áudio",
                    {slider_row("Geral", "audio", "master"), slider_row("Música", "audio", "music"),
                     slider_row("Efeitos", "audio", "sfx"), slider_row("Ambiente", "audio", "ambient"),
                     check_row("Silenciar ao minimizar", "audio", "mute_unfocused")}};

  SettingsTab keys{"Controles", {}};
  for (const ActionLabel& a : rebindable_actions())
    if (_map().has_action(a.action))
      keys.rows.push_back({SettingsRowKind::KeyBinding, std::string(a.label), SettingsStore::KEYS_SECTION,
                           std::string(a.action), {}});

  SettingsTab ui{"Interface", {}};
  auto& r = ui.rows;
  r.push_back(slider_row("Opacidade do chat", "ui", "chat_opacity"));
  r.push_back(choice_row("Números de dano", "ui", "damage_mode",
                     {{"Nenhum", "none"}, {"Só meus", "mine"}, {"Meus e do grupo", "allies"}, {"De todos", "all"}}));
  r.push_back(check_row("Log de combate: mostrar o grupo", "ui", "combat_party"));
  r.push_back(check_row("Log de combate: mostrar todos", "ui", "combat_all"));
  r.push_back(check_row("Nomes acima da cabeça", "ui", "names"));
  r.push_back(check_row("Ocultar nomes de outros pets", "ui", "hide_other_pets"));
  r.push_back(choice_row("Efeito de impacto", "ui", "impact_fx",
                     {{"Desligado", "off"}, {"Baixo", "low"}, {"Normal", "normal"}, {"Alto", "high"}}));
  r.push_back(check_row("Clima (folhas, neve...)", "ui", "weather"));
  r.push_back(check_row("Ciclo Dia e Noite (Iluminação)", "ui", "daynight"));
  r.push_back(check_row("Tom e shader do bioma", "ui", "biome_tone"));
  r.push_back(check_row("Vinheta nas bordas", "ui", "vignette"));
  r.push_back(slider_row("Intensidade da vinheta", "ui", "vignette_pct"));
  // The tab and the section are separate: this row and the next two appear under the interface but
  // are stored in "video".
  r.push_back(choice_row("Zoom do mundo", "video", "zoom",
                     {{"Auto", "auto"}, {"1x", "1"}, {"1,25x", "1.25"}, {"1,5x", "1.5"}}));
  r.push_back(choice_row("Qualidade grafica (clima, dia/noite, nome animado)", "video", "quality",
                     {{"Auto", "auto"}, {"Baixa", "low"}, {"Media", "medium"}, {"Alta", "high"}}));
  r.push_back(choice_row("Limite de FPS", "video", "fps_cap",
                     {{"Livre", ConfigValue(0)}, {"60", ConfigValue(60)}, {"30", ConfigValue(30)}}));
  r.push_back(slider_row("Botões de toque", "ui", "touch_scale"));
  r.push_back(check_row("Modo canhoto (botões à esquerda)", "ui", "touch_left"));
  r.push_back(check_row("Reduzir movimento (tremor e faíscas)", "ui", "reduce_motion"));
  if (_ctx.mobile)
    r.push_back(choice_row("HUD do celular (teste, vale ao reabrir)", "ui", "mobile_hud", {{"Atual", "old"}, {"Nova", "new"}}));
  if (!_ctx.phone)
    r.push_back(choice_row("Interface (vale ao reabrir o jogo)", "ui", "ui_mode",
                       {{"Automática", "auto"}, {"Celular", "mobile"}, {"Computador", "desktop"}}));

  _tabs = {std::move(video), std::move(audio), std::move(keys), std::move(ui)};
  load();
}

const engine::InputMap& SettingsWindowModel::_map() const {
  return _ctx.input_map ? *_ctx.input_map : engine::input_map();
}

std::string SettingsWindowModel::_id(std::string_view section, std::string_view key) {
  std::string id(section);
  id += '/';
  id += key;
  return id;
}

const SettingsRow* SettingsWindowModel::_row(std::string_view section, std::string_view key) const {
  for (const SettingsTab& t : _tabs)
    for (const SettingsRow& r : t.rows)
      if (r.section == section && r.key == key) return &r;
  return nullptr;
}

// Rebuilds the pending values from the store, which drops changes not yet applied. It also fixes
// which keys set_slider and set_check accept, since those two update entries made here and add
// none.
void SettingsWindowModel::load() {
  _sliders.clear();
  _checks.clear();
  _choices.clear();
  for (const SettingsTab& t : _tabs) {
    for (const SettingsRow& r : t.rows) {
      switch (r.kind) {
        case SettingsRowKind::Slider:
          _sliders[_id(r.section, r.key)] = snap(_store.get_float(r.section, r.key));
          break;
        case SettingsRowKind::Check:
          _checks[_id(r.section, r.key)] = _store.get_bool(r.section, r.key);
          break;
        case SettingsRowKind::Choice: {
          const std::string stored = _store.get_string(r.section, r.key);
          // Stays -1 when the store holds something that is not among the options, so the window
          // shows none as pressed.
          int idx = -1;
          for (size_t i = 0; i < r.choices.size(); ++i)
            if (value_text(r.choices[i].value) == stored) idx = static_cast<int>(i);
          _choices[_id(r.section, r.key)] = idx;
          break;
        }
        case SettingsRowKind::SizeButtons:
          // Clamped while still 64 bits wide, so a huge number cannot wrap in the cast: a stored 7
          // becomes 2 and -3 becomes 0.
          _size = static_cast<int>(std::clamp<int64_t>(_store.get_int("video", "ui_size"), 0, 2));
          break;
        case SettingsRowKind::KeyBinding: break;
      }
    }
  }
  _rebinding.clear();
}

double SettingsWindowModel::slider(std::string_view section, std::string_view key) const {
  auto it = _sliders.find(_id(section, key));
  return it == _sliders.end() ? 0.0 : it->second;
}

bool SettingsWindowModel::check(std::string_view section, std::string_view key) const {
  auto it = _checks.find(_id(section, key));
  return it != _checks.end() && it->second;
}

int SettingsWindowModel::choice_index(std::string_view section, std::string_view key) const {
  auto it = _choices.find(_id(section, key));
  return it == _choices.end() ? -1 : it->second;
}

std::string SettingsWindowModel::slider_text(double value) {
  // Rounding matters because 0.29 * 100 comes out just under 29 in binary, and a plain cast would
  // show 28.
  return std::to_string(static_cast<long>(std::lround(value * 100.0)));
}

double SettingsWindowModel::snap(double value) {
  // Every ordered comparison with NaN is false, so the negated form catches it where value < 0.0
  // would let it through.
  if (!(value >= 0.0)) value = 0.0;  // NaN too
  if (value > 1.0) value = 1.0;
  return std::round(value / SLIDER_STEP) * SLIDER_STEP;
}

void SettingsWindowModel::set_slider(std::string_view section, std::string_view key, double value) {
  if (auto it = _sliders.find(_id(section, key)); it != _sliders.end()) it->second = snap(value);
}

void SettingsWindowModel::set_check(std::string_view section, std::string_view key, bool on) {
  if (auto it = _checks.find(_id(section, key)); it != _checks.end()) it->second = on;
}

// Ignores an unknown row, a row of another kind and an index outside the options. A valid one is
// stored and saved at once.
void SettingsWindowModel::choose(std::string_view section, std::string_view key, int choice) {
  const SettingsRow* r = _row(section, key);
  if (!r || r->kind != SettingsRowKind::Choice || choice < 0 || choice >= static_cast<int>(r->choices.size())) return;
  _choices[_id(section, key)] = choice;
  _store.set_value(section, key, r->choices[choice].value);
  _store.save();
  // These two settings take effect on the press rather than with the next apply.
  if (section == "video" && (key == "quality" || key == "fps_cap")) _store.apply_quality();
}

// Takes effect without Aplicar. An index of 5 is held to 2.
void SettingsWindowModel::choose_size(int index) {
  _size = std::clamp(index, 0, 2);
  _store.set_value("video", "ui_size", ConfigValue(_size));
  _store.apply();
}

// Copies the pending sliders and checks into the store first, since apply and save work on what it
// holds. The other kinds of row are skipped because they were written when chosen.
void SettingsWindowModel::apply_pressed() {
  for (const SettingsTab& t : _tabs) {
    for (const SettingsRow& r : t.rows) {
      if (r.kind == SettingsRowKind::Slider) _store.set_value(r.section, r.key, ConfigValue(slider(r.section, r.key)));
      if (r.kind == SettingsRowKind::Check) _store.set_value(r.section, r.key, ConfigValue(check(r.section, r.key)));
    }
  }
  _store.apply();
  _store.save();
}

// The reset comes first so that load picks up the values it leaves; pending edits and a waiting
// rebind are lost.
void SettingsWindowModel::default_pressed() {
  _store.reset();
  load();
}

// The waiting text wins over the bound key. An action that is missing or has no event shows a
// dash.
std::string SettingsWindowModel::key_text(std::string_view action) const {
  if (_rebinding == action) return WAITING_TEXT;
  if (!_map().has_action(action)) return "-";
  const auto& events = _map().action_get_events(action);
  if (events.empty()) return "-";
  // Only the first event is named. A name like "W (Physical)" would be cut to "W".
  return cut_before(cut_before(engine::binding_name(events.front()), " - "), " (");
}

// A second call replaces the action that was waiting; an unknown action leaves it as it was.
void SettingsWindowModel::begin_rebind(std::string_view action) {
  if (_map().has_action(action)) _rebinding = std::string(action);
}

// True means the event is used up and must not travel on. Releases, other input types and any
// event while nothing waits are refused.
bool SettingsWindowModel::key_input(const engine::InputEvent& event) {
  if (_rebinding.empty() || event.type != engine::InputType::Key || !event.pressed) return false;
  // Code-made presses (the emulated interaction key) are not the player's choice.
  if (event.synthetic) return false;
  // A held key repeating must not bind or slip through to the window.
  if (event.echo) return true;
  // Escape cancels: the old binding stays, yet the press is still taken. set_key must run before
  // the clear, which wipes the action's name.
  if (event.keycode != KEY_ESCAPE) _store.set_key(_rebinding, event.keycode);
  _rebinding.clear();
  return true;
}

}  // namespace client
