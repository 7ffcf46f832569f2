/*
 * Builds the staff window in code and joins it to StaffPanelModel, AdminClient and the network. A
 * press on an action reads the widgets into Fields, lets the model decide, shows the preview and,
 * when the model hands back a line, sends it through AdminClient. Answers arrive by the signals
 * connected in _ready: player names refill the online box and results set the result label. The
 * widget pointers stay null until _build has run, so fields, press, show_online and show_result
 * check them first.
 */
#include "client/windows/staff/staff_panel.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/social/admin_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/option_button.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"

namespace client {

using namespace engine;

namespace {

// Looked up anew at each use and may be null, so the callers test it before using it.
AdminClient* admin() { return services::get<AdminClient>(); }

// Seconds as a double. The model works only with differences between these times, so the clock's
// starting point doesn't matter.
double now_s() { return static_cast<double>(engine::clock().ticks_usec()) / 1e6; }

// Without a client the list is empty, and the model then falls back to the first command name of
// the action.
std::vector<std::string> listed_names() {
  std::vector<std::string> out;
  if (auto* a = admin())
    for (const AdminClient::Command& c : a->commands()) out.push_back(c.name);
  return out;
}

const char* style_kind(StaffPanelModel::Style s) {
  switch (s) {
    case StaffPanelModel::Style::Danger: return "DangerButton";
    case StaffPanelModel::Style::Gold: return "GoldButton";
    default: return "PrimaryButton";
  }
}

Label* heading(Control* parent, const char* text) {
  auto* l = parent->add_child(UiKit::label(text, "HeaderLabel"));
  l->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  return l;
}

SpinBox* minutes(Control* row, const char* name, int lo, int hi, int value) {
  row->add_child(UiKit::label("min"));
  auto* s = row->add_child<SpinBox>(name);
  s->set_min(lo);
  s->set_max(hi);
  s->set_step(1);
  s->set_value(value);
  s->set_custom_minimum_size({120, 0});
  return s;
}

LineEdit* field(Control* row, const char* name, const char* hint) {
  auto* f = row->add_child(UiKit::line_edit(hint));
  f->set_name(name);
  f->set_h_size_flags(SIZE_EXPAND_FILL);
  return f;
}

}  // namespace

StaffPanel::StaffPanel() : DraggableWindow(NODE_NAME) {
  can_minimize = false;
  can_close = true;
  auto_scroll = false;
  center_on_open = true;
  min_window_size = StaffPanelModel::MIN_SIZE;
}

void StaffPanel::_ready() {
  // The widgets and title_bar_path must be in place before the base class's _ready runs.
  _build();
  DraggableWindow::_ready();
  if (auto* a = admin())
    a->players_loaded.connect(this, [this](const std::vector<std::string>& names) { show_online(names); });
  if (auto* net = services::get<NetworkClient>())
    net->admin_result_received.connect(this, [this](const bool& ok, const std::string& text) { show_result(ok, text); });
}

void StaffPanel::_build() {
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size({460, 520});
  WindowBody body = HudWidgets::window_body(this, StaffPanelModel::TITLE);
  body.close->set_theme_type_variation("DangerButton");
  auto* scroll = body.body->add_child<ScrollContainer>("Scroll");
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  auto* rows = scroll->add_child<VBoxContainer>("Fields");
  rows->set_h_size_flags(SIZE_EXPAND_FILL);

  heading(rows, "Alvo");
  auto* target_row = rows->add_child<HBoxContainer>("TargetRow");
  _target = field(target_row, "Target", "nome do jogador");
  auto* online = target_row->add_child(UiKit::button("Online", "PrimaryButton"));
  online->set_name("Online");
  online->pressed.connect(this, [] {
    if (auto* a = admin()) a->request_who();
  });
  _online = rows->add_child<FlowContainer>(false, "OnlineNames");

  heading(rows, "Ações rápidas");
  auto* quick = rows->add_child<HBoxContainer>("Quick");
  _action(quick, "tp");
  _action(quick, "bring");
  auto* mute = rows->add_child<HBoxContainer>("Mute");
  _mute_min = minutes(mute, "MuteMinutes", StaffPanelModel::MUTE_MIN, StaffPanelModel::MUTE_MAX,
                      StaffPanelModel::MUTE_DEFAULT);
  _mute_reason = field(mute, "MuteReason", "motivo (opcional)");
  auto* mute_buttons = rows->add_child<HBoxContainer>("MuteButtons");
  _action(mute_buttons, "mute");
  _action(mute_buttons, "kick");

  heading(rows, "Anúncio");
  auto* ann = rows->add_child<HBoxContainer>("Announce");
  _priority = ann->add_child<OptionButton>("Priority");
  for (std::string_view p : StaffPanelModel::PRIORITIES) _priority->add_item(std::string(p));
  // Priorities count from 1 but the items from 0, so the default of 1 selects item 0.
  _priority->select(StaffPanelModel::PRIORITY_DEFAULT - 1);
  _priority->set_custom_minimum_size({150, 0});
  _text = field(ann, "Text", "texto do aviso");
  _action(rows->add_child<HBoxContainer>("AnnounceButtons"), "announce");

  heading(rows, "Manutenção");
  auto* maint = rows->add_child<HBoxContainer>("Maint");
  _maint_min = minutes(maint, "MaintMinutes", StaffPanelModel::MAINT_MIN, StaffPanelModel::MAINT_MAX,
                       StaffPanelModel::MAINT_DEFAULT);
  _maint_reason = field(maint, "MaintReason", "motivo");
  _action(maint, "maint");

  // The preview and result labels hang on the window body, not on the scrolled rows, so they stay
  // in view while the fields scroll.
  _preview = body.body->add_child(UiKit::label("", "BodyLabel"));
  _preview->set_name("Preview");
  _preview->set_autowrap_mode(text::Autowrap::WordSmart);
  _result = body.body->add_child(UiKit::label("", "BodyLabel"));
  _result->set_name("Result");
  _result->set_text_overrun_behavior(TextOverrun::Ellipsis);
  _result->set_clip_text(true);
}

// Caption and style come from the model's table, so the key must be one of its rows; an unknown
// key adds no button and gives null. The button is kept in _buttons under its key, where press and
// _expire find it to change its caption.
Button* StaffPanel::_action(Control* row, const std::string& key) {
  const StaffPanelModel::Action* a = StaffPanelModel::action(key);
  if (!a) return nullptr;
  auto* b = row->add_child(UiKit::button(std::string(a->button), style_kind(a->style)));
  b->set_name("Action_" + key);
  // The key is captured by value, since the parameter is a reference that may be gone by the time
  // the button is pressed.
  b->pressed.connect(this, [this, key] { press(key); });
  _buttons[key] = b;
  return b;
}

Button* StaffPanel::action_button(const std::string& key) const {
  auto it = _buttons.find(key);
  return it == _buttons.end() ? nullptr : it->second;
}

StaffPanelModel::Fields StaffPanel::fields() const {
  StaffPanelModel::Fields f;
  if (_target) f.target = _target->get_text();
  if (_mute_min) f.mute_minutes = static_cast<int>(_mute_min->get_value());
  if (_mute_reason) f.mute_reason = _mute_reason->get_text();
  // Turns the item index into a priority: index 2 gives 3. With nothing selected the index is
  // negative and is raised to 0, which gives 1.
  if (_priority) f.priority = std::max(0, _priority->get_selected()) + 1;
  if (_text) f.text = _text->get_text();
  if (_maint_min) f.maint_minutes = static_cast<int>(_maint_min->get_value());
  if (_maint_reason) f.maint_reason = _maint_reason->get_text();
  return f;
}

// Runs for the first press and for the confirming one alike; the model tells them apart. For
// "kick" the first press only shows the preview and turns the caption into the question, and a
// second one in time returns the line to send.
void StaffPanel::press(const std::string& key) {
  const StaffPanelModel::Press p = _model.press(key, fields(), listed_names(), now_s());
  if (_preview) _preview->set_text(p.preview);
  // All captions are refreshed, not just the pressed one, because the model's press also drops
  // other confirmations that have run out and doesn't report which.
  for (const auto& [k, b] : _buttons) b->set_text(_model.label(k));
  if (p.send) {
    if (auto* a = admin()) a->send(*p.send);
    return;
  }
  // Still armed means the model waits for a second press. The timer puts the caption back if none
  // comes, as nothing else redraws it when time passes.
  if (_model.armed(key))
    WaitAny(this).timeout(StaffPanelModel::CONFIRM_S).then([this](const WaitResult&) { _expire(); });
}

// The added microsecond keeps rounding from making a confirmation look just short of its limit
// when the timer fires. A timer left from an earlier press does no harm: armed at 0 s, sent at 1 s
// and armed again at 2 s, the key is only 1 s old when the first timer fires at 3 s, so it stays
// armed.
void StaffPanel::_expire() {
  for (const std::string& k : _model.expire(now_s() + 1e-6))
    if (Button* b = action_button(k)) b->set_text(_model.label(k));
}

void StaffPanel::show_online(const std::vector<std::string>& names) {
  if (!_online) return;
  // Each list replaces the one before, so the old buttons go first; an empty list leaves the box
  // empty.
  _online->free_children();
  for (const std::string& name : names) {
    auto* b = _online->add_child(UiKit::button(name, "PrimaryButton", 28));
    b->set_name("Player_" + name);
    // Picking a name only fills the target field and sends nothing. The name is copied into the
    // handler because the list belongs to the caller.
    b->pressed.connect(this, [this, name] {
      if (_target) _target->set_text(name);
    });
  }
}

void StaffPanel::show_result(bool ok, const std::string& text) {
  if (!_result) return;
  _result->set_text(StaffPanelModel::result_line(ok, text));
  _result->add_theme_color_override("font_color", ok ? AdminClient::OK_COLOR : Palette::NEGATIVE);
}

void StaffPanel::toggle() {
  auto* a = admin();
  // The role is checked before anything else, so without a client or a role this only shows the
  // notice and neither opens nor closes the panel.
  if (!a || !a->has_role()) {
    if (auto* hub = services::get<HUDManager>()) hub->notify(StaffPanelModel::NO_ROLE, Palette::HP_YELLOW, true);
    return;
  }
  if (is_open()) {
    _close();
    return;
  }
  // The size is worked out from the viewport at each opening made here; a direct call of open()
  // keeps the size the window has.
  if (SceneTree* tree = get_tree()) set_size(StaffPanelModel::open_size(Gui::of(*tree).viewport_rect().size));
  open();
}

// Asks for the online players at each opening, so the names don't stay those of an earlier one.
void StaffPanel::open() {
  DraggableWindow::open();
  if (auto* a = admin()) a->request_who();
}

}  // namespace client
