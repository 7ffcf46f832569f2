/*
 * Shows a short plate with a title and a line when GateNoticeModel decides that a gate calls for
 * one. Two paths lead to it: _process polls the model with the hero's position, and a server
 * warning goes straight to warn. Both pass the player's level and the clock, and whatever plate
 * the model returns goes to _show, which sets the texts, places the plate and runs its fade. The
 * gate list comes from the network and replaces the model's as a whole.
 */
#include "client/windows/notices/gate_notice.h"

#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using namespace engine;

namespace {
// An unreadable file gives nullopt, so the model can tell it from a file with content.
std::optional<Dict> read_gates_file() {
  std::optional<std::string> text = vfs::read(GateNoticeModel::FILE);
  if (!text) return std::nullopt;
  return parse_json(*text);
}
// Without a HUD the player counts as level 1.
int hud_level() {
  auto* hub = services::get<HUDManager>();
  return hub ? hub->player_level : 1;
}
}  // namespace

GateNotice::GateNotice() : GateNotice(read_gates_file) {}

// The reader is a parameter, so the gates can come from another source than the file; the default
// constructor passes read_gates_file.
GateNotice::GateNotice(GateNoticeModel::FileReader reader) : CanvasLayer(NODE_NAME), _model(std::move(reader)) {
  set_layer(LAYER);
}

void GateNotice::_enter_tree() {
  // Entering a tree again must not connect twice. With no network client yet the flag stays false,
  // so the next entry tries again.
  if (_wired) return;
  auto* net = services::get<NetworkClient>();
  if (!net) return;
  _wired = true;
  net->world_gates_received.connect(this, [this](const Dict& gates) {
    _model.gates = gates.is_array() ? gates : Dict::array();
  });
  net->gate_warning_received.connect(this, [this](const Dict& msg) { warn(msg); });
  // Sent after both signals are connected, so the answer finds its handler in place.
  net->_send(Dict{{"type", "request_gates"}});
}

void GateNotice::_ready() {
  auto plate = std::make_unique<PanelContainer>("Plate");
  plate->set_theme(HudTheme::get());
  plate->set_theme_type_variation("ModalPanel");
  // Plate and box ignore the mouse, so the notice does not take clicks meant for what lies under
  // it.
  plate->set_mouse_filter(MouseFilter::Ignore);
  auto* box = plate->add_child<VBoxContainer>("Lines");
  box->set_mouse_filter(MouseFilter::Ignore);
  _title = box->add_child(HudWidgets::label("", "TitleLabel", 0, HAlignment::Center));
  _title->set_name("Title");
  _line = box->add_child(HudWidgets::label("", "BodyLabel", 0, HAlignment::Center));
  _line->set_name("Line");
  _plate = add_child(std::move(plate));
  _plate->set_visible(false);
  _plate->set_modulate(Color(1, 1, 1, 0));
}

void GateNotice::_process(double delta) {
  // The model's tick decides when a check is due; on other frames the position is not even looked
  // up.
  if (!_model.tick(delta)) return;
  SceneTree* tree = get_tree();
  std::optional<Vector2> hero;
  // The position stays empty without a tree or before the model has read its file, and check still
  // runs with it.
  if (tree && _model.file_read()) hero = local_hero_position();
  if (auto plate = _model.check(hero, hud_level(), static_cast<int64_t>(engine::clock().ticks_msec()))) _show(*plate);
}

// Does not wait for tick, so a server warning can show at once.
void GateNotice::warn(const Dict& warning) {
  if (auto plate = _model.warn(warning, hud_level(), static_cast<int64_t>(engine::clock().ticks_msec()))) _show(*plate);
}

void GateNotice::_show(const GatePlate& p) {
  if (!_plate) return;
  _title->set_text(p.title);
  _title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _line->set_text(p.line);
  _line->add_theme_color_override("font_color", p.line_color);
  _plate->set_visible(true);
  // The new texts change the plate's size, so it is placed one frame later, when the layout has
  // had a chance to follow.
  wait_frames(this, 1, [this] { _place(); });
  // The old animation ends by hiding the plate; left running, it would hide the new notice partway
  // through.
  if (_anim) _anim->kill();
  _plate->set_modulate(Color(1, 1, 1, 0));
  PanelContainer* plate = _plate;
  auto set_alpha = [plate](const float& a) { plate->set_modulate(Color(1, 1, 1, a)); };
  _anim = create_tween();
  _anim->tween_value<float>(set_alpha, 0.0f, 1.0f, GateNoticeModel::FADE_IN_S);
  _anim->tween_interval(GateNoticeModel::SHOW_S);
  _anim->tween_value<float>(set_alpha, 1.0f, 0.0f, GateNoticeModel::FADE_OUT_S);
  // Once faded out, the plate is made invisible too, not just transparent.
  _anim->tween_callback([plate] { plate->set_visible(false); });
  UiSounds::play("notify");
}

void GateNotice::_place() {
  SceneTree* tree = get_tree();
  // This runs a frame late, so the node may have left its tree by then.
  if (!_plate || !tree) return;
  const Vector2 view = Gui::of(*tree).viewport_rect().size;
  const Vector2 size = _plate->get_combined_minimum_size();
  _plate->set_size(size);
  const float top = UIScaleManager::is_touch_compact() ? GateNoticeModel::TOP_MOBILE : GateNoticeModel::TOP_DESKTOP;
  // Centred across, at a fixed top: a plate 400 wide in a view of 1280 starts at 440.
  _plate->set_position({(view.x - size.x) * 0.5f, top});
}

}  // namespace client
