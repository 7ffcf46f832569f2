/*
 * Builds the settings controls from the model's rows and passes the player's input back to the
 * model. _build makes one tab per SettingsTab and keeps the controls for later lookup; their
 * handlers call the model, which decides what reaches the store. load_widgets runs the other way,
 * from store through model to control, and needs the controls built first. The store adapter holds
 * no state and hands each call on to SettingsStore. A key rebinding starts with a button and ends
 * in _input.
 */
#include "client/windows/settings/settings_window.h"

#include "client/net/server_endpoints.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/settings_store.h"
#include "engine/os/platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/check_box.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/tab_container.h"

namespace client {

using namespace engine;

namespace {
// load_widgets cuts this text at the first slash, so a section must not contain one, while a key
// may.
std::string id(const std::string& section, const std::string& key) { return section + "/" + key; }
constexpr float CAPTION_W = 250;
constexpr float VALUE_W = 48;
}  // namespace

bool PlayerSettingsStore::get_bool(std::string_view section, std::string_view key) {
  return SettingsStore::get_bool(section, key);
}
int64_t PlayerSettingsStore::get_int(std::string_view section, std::string_view key) {
  return SettingsStore::get_int(section, key);
}
double PlayerSettingsStore::get_float(std::string_view section, std::string_view key) {
  return SettingsStore::get_float(section, key);
}
std::string PlayerSettingsStore::get_string(std::string_view section, std::string_view key) {
  return SettingsStore::get_string(section, key);
}
void PlayerSettingsStore::set_value(std::string_view section, std::string_view key, ConfigValue value) {
  SettingsStore::set_value(section, key, std::move(value));
}
void PlayerSettingsStore::set_key(std::string_view action, int keycode) { SettingsStore::set_key(action, keycode); }
void PlayerSettingsStore::save() { SettingsStore::save(); }
void PlayerSettingsStore::apply() { SettingsStore::apply(); }
void PlayerSettingsStore::apply_quality() { SettingsStore::apply_quality(); }
void PlayerSettingsStore::reset() { SettingsStore::reset(); }

SettingsContext SettingsWindow::program_context() {
  const Platform& p = platform();
  SettingsContext ctx;
  ctx.phone = UIRouterLink::is_phone();
  // A phone platform, a phone browser, the switch set to exactly 1 or a touch screen each suffice.
  // Any other value of the switch does not turn touch off.
  ctx.touch = p.is_phone() || p.is_web_android() || p.is_web_ios() ||
              server_endpoints::switch_value("touch").value_or("") == "1" || p.has_touch_screen();
  ctx.mobile = UIRouterLink::is_mobile();
  return ctx;
}

// _model keeps a reference to _store and reads it while being constructed, so _store must stay
// declared before _model in the class.
SettingsWindow::SettingsWindow(SettingsContext ctx)
    : DraggableWindow("SettingsWindow"), _model(_store, ctx), _touch(ctx.touch) {}

HSlider* SettingsWindow::slider(const std::string& s, const std::string& k) const {
  auto it = _sliders.find(id(s, k));
  return it == _sliders.end() ? nullptr : it->second;
}
Label* SettingsWindow::slider_value(const std::string& s, const std::string& k) const {
  auto it = _slider_values.find(id(s, k));
  return it == _slider_values.end() ? nullptr : it->second;
}
CheckBox* SettingsWindow::check(const std::string& s, const std::string& k) const {
  auto it = _checks.find(id(s, k));
  return it == _checks.end() ? nullptr : it->second;
}
const std::vector<Button*>& SettingsWindow::choice_buttons(const std::string& s, const std::string& k) const {
  static const std::vector<Button*> none;
  auto it = _choices.find(id(s, k));
  return it == _choices.end() ? none : it->second;
}
Button* SettingsWindow::key_button(const std::string& action) const {
  auto it = _keys.find(action);
  return it == _keys.end() ? nullptr : it->second;
}

// The tree is built before the base class's _ready, and load_widgets comes last because it walks
// the maps that _build fills. The controls hold placeholder values until then.
void SettingsWindow::_ready() {
  can_minimize = false;
  can_resize = false;
  auto_scroll = false;  // each tab scrolls by itself
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(SIZE);
  set_size(SIZE);
  _build();
  DraggableWindow::_ready();
  load_widgets();
}

void SettingsWindow::_build() {
  WindowBody body = HudWidgets::window_body(this, TITLE);
  _tabs = body.body->add_child<TabContainer>("Tabs");
  _tabs->set_v_size_flags(SIZE_EXPAND_FILL);
  _tabs->set_h_size_flags(SIZE_EXPAND_FILL);
  for (const SettingsTab& tab : _model.tabs()) {
    auto* scroll = _tabs->add_child<ScrollContainer>(tab.title);
    scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
    auto* pad = scroll->add_child<MarginContainer>("Pad");
    pad->set_h_size_flags(SIZE_EXPAND_FILL);
    for (const char* side : {"margin_left", "margin_right", "margin_top", "margin_bottom"})
      pad->add_theme_constant_override(side, 8);
    auto* column = pad->add_child<VBoxContainer>("Rows");
    column->set_h_size_flags(SIZE_EXPAND_FILL);
    column->add_theme_constant_override("separation", 6);
    for (const SettingsRow& row : tab.rows) _build_row(column, row);
    // The page just added is the last one, so its index is the count minus one: 2 for the third
    // tab.
    _tabs->set_tab_title(_tabs->get_tab_count() - 1, tab.title);
  }

  auto* buttons = body.body->add_child<HBoxContainer>("Buttons");
  buttons->set_alignment(BoxAlignment::End);
  auto reset = UiKit::button("Padrão", "PrimaryButton");
  reset->set_name("DefaultButton");
  reset->set_custom_minimum_size({100, 44});
  _default = buttons->add_child(std::move(reset));
  // Acts on the store at once, with no need of Aplicar. default_pressed already reloads the model;
  // load_widgets is still needed to bring the controls in line.
  _default->pressed.connect(this, [this] {
    _model.default_pressed();
    load_widgets();
  });
  auto apply = UiKit::button("Aplicar", "GoldButton");
  apply->set_name("ApplyButton");
  apply->set_custom_minimum_size({120, 44});
  _apply = buttons->add_child(std::move(apply));
  // Sliders and checks wait for this button; options, sizes and keys have reached the store by
  // then.
  _apply->pressed.connect(this, [this] { _model.apply_pressed(); });
}

// Returns the outermost control of the row and records the ones that are filled or looked up
// later. The handlers capture the row or action by value, so they do not depend on the caller's
// reference after this returns.
Control* SettingsWindow::_build_row(Control* column, const SettingsRow& row) {
  const std::string key = id(row.section, row.key);
  const float choice_h = _touch ? 44 : 36;
  switch (row.kind) {
    case SettingsRowKind::Check: {
      auto* c = column->add_child<CheckBox>("Check_" + row.key, row.caption);
      c->set_focus_mode(FocusMode::None);
      if (_touch) c->set_custom_minimum_size({0, 44});
      c->toggled.connect(this, [this, row](bool on) { _model.set_check(row.section, row.key, on); });
      _checks[key] = c;
      return c;
    }
    case SettingsRowKind::Slider: {
      auto* line = column->add_child<HBoxContainer>("Slider_" + row.key);
      line->add_child(HudWidgets::label(row.caption, "BodyLabel", CAPTION_W));
      auto* s = line->add_child<HSlider>("Slider");
      s->set_min(0);
      s->set_max(1);
      s->set_step(SettingsWindowModel::SLIDER_STEP);
      s->set_h_size_flags(SIZE_EXPAND_FILL);
      s->set_v_size_flags(SIZE_SHRINK_CENTER);
      s->set_custom_minimum_size({0, _touch ? 44.0f : 32.0f});
      s->set_focus_mode(FocusMode::None);
      auto* value = line->add_child(HudWidgets::label("0", "BodyLabel", VALUE_W, HAlignment::Right));
      value->set_name("Value");
      // The label follows the drag at once as a percentage, 0.35 as 35, while the store waits for
      // Aplicar.
      s->value_changed.connect(this, [this, row, value](double v) {
        _model.set_slider(row.section, row.key, v);
        value->set_text(SettingsWindowModel::slider_text(v));
      });
      _sliders[key] = s;
      _slider_values[key] = value;
      return line;
    }
    case SettingsRowKind::Choice:
    case SettingsRowKind::SizeButtons: {
      // Sizes are built like any other choice but have their own model call and list, since the
      // model holds the size as one number rather than by section and key.
      const bool size = row.kind == SettingsRowKind::SizeButtons;
      auto* block = column->add_child<VBoxContainer>((size ? "Size_" : "Choice_") + row.key);
      // Long captions wrap and the options flow onto a second line, so the
      // window keeps its width on every tab.
      auto* header = block->add_child(HudWidgets::label(row.caption, "HeaderLabel"));
      header->set_autowrap_mode(text::Autowrap::Word);
      auto* line = block->add_child<HFlowContainer>("Options");
      line->add_theme_constant_override("h_separation", 6);
      line->add_theme_constant_override("v_separation", 6);
      // A group per row, so that choosing an option here does not release one in another row.
      auto group = std::make_shared<ButtonGroup>();
      std::vector<Button*> made;
      for (size_t i = 0; i < row.choices.size(); ++i) {
        auto b = UiKit::tab(row.choices[i].label, group);
        b->set_name("Option" + std::to_string(i));
        b->set_custom_minimum_size({0, size ? 44.0f : choice_h});
        b->set_custom_minimum_size({size ? 120.0f : 96.0f, size ? 44.0f : choice_h});
        Button* btn = line->add_child(std::move(b));
        const int index = int(i);
        btn->pressed.connect(this, [this, row, index, size] {
          if (size)
            _model.choose_size(index);
          else
            _model.choose(row.section, row.key, index);
        });
        made.push_back(btn);
      }
      if (size)
        _size_buttons = made;
      else
        _choices[key] = made;
      return block;
    }
    case SettingsRowKind::KeyBinding: {
      auto* line = column->add_child<HBoxContainer>("Key_" + row.key);
      auto* caption = line->add_child(HudWidgets::label(row.caption, "BodyLabel", CAPTION_W));
      caption->set_h_size_flags(SIZE_EXPAND_FILL);
      caption->set_v_size_flags(SIZE_SHRINK_CENTER);
      auto b = UiKit::button("-", "PrimaryButton", _touch ? 44.0f : choice_h);
      b->set_name("Bind");
      b->set_custom_minimum_size({180, _touch ? 44.0f : choice_h});
      Button* btn = line->add_child(std::move(b));
      const std::string action = row.key;
      // All keys are refreshed, not just this one: if another action was waiting, its button must
      // go back to showing its key.
      btn->pressed.connect(this, [this, action] {
        _model.begin_rebind(action);
        refresh_keys();
      });
      _keys[action] = btn;
      return line;
    }
  }
  return nullptr;
}

// Discards pending slider and check changes and ends a waiting rebind, since the model loads
// afresh. The no-signal setters keep these values from coming back through the handlers as if the
// player had set them.
void SettingsWindow::load_widgets() {
  _model.load();
  for (auto& [k, s] : _sliders) {
    // For "audio/master" the slash is at 5, giving "audio" and "master".
    const auto slash = k.find('/');
    const double v = _model.slider(k.substr(0, slash), k.substr(slash + 1));
    s->set_value_no_signal(v);
    // No signal was sent, so the label is set by hand, from the value the slider actually holds.
    _slider_values[k]->set_text(SettingsWindowModel::slider_text(s->get_value()));
  }
  for (auto& [k, c] : _checks) {
    const auto slash = k.find('/');
    c->set_pressed_no_signal(_model.check(k.substr(0, slash), k.substr(slash + 1)));
  }
  for (auto& [k, buttons] : _choices) {
    const auto slash = k.find('/');
    // This is -1 when the stored value matches no option, and then every button of the row is left
    // unpressed.
    const int pressed = _model.choice_index(k.substr(0, slash), k.substr(slash + 1));
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->set_pressed_no_signal(int(i) == pressed);
  }
  for (size_t i = 0; i < _size_buttons.size(); ++i)
    _size_buttons[i]->set_pressed_no_signal(int(i) == _model.size_index());
  refresh_keys();
}

void SettingsWindow::refresh_keys() {
  for (auto& [action, b] : _keys) b->set_text(_model.key_text(action));
}

void SettingsWindow::_input(InputEvent& e) {
  // Offers the event to the model when the window is showing and an action is waiting. An event it
  // takes is accepted and kept from the base class, so Escape here just ends the rebind; what it
  // refuses, such as mouse input or a key release, goes on to the base class.
  if (is_visible_in_tree() && !_model.rebinding().empty() && _model.key_input(e)) {
    refresh_keys();
    e.accept();
    return;
  }
  DraggableWindow::_input(e);
}

}  // namespace client
