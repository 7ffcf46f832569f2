/*
 * Shows void rifts as portal nodes standing in the world and as a screen plate with a button, and
 * lays a violet veil over the screen. on_rift_message() passes each message to the model and
 * carries out the effects it returns: portals removed, portals placed, veil switched. It then
 * publishes the rift list to the scene tree's shared state and refreshes the plate. _process()
 * fades the veil frame by frame but updates portal openings and the plate only at REFRESH_S
 * intervals. The button does no more than send an enter or leave request.
 */
#include "client/windows/rift/rift_hud.h"
#include "client/faces/hero_face.h"
#include "client/windows/rift/rift_programs.h"

#include <algorithm>
#include <cmath>

#include "client/hud/desktop/hud_clean.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {
namespace {

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// A rift's portal: a dark swirl whose ring opens with the telegraph.
class RiftPortal : public engine::Node2D {
 public:
  RiftPortal(std::string name, float radius) : engine::Node2D(std::move(name)), _radius(radius) {
    rift_programs::ensure();
    // Its own instance: each portal opens at its own pace.
    _material = engine::Material::make(rift_programs::PORTAL);
    _material->set_fallback(engine::MaterialFallback::Nothing);
    _material->set_uniform("open_ratio", 0.0f);
    set_material(_material);
  }
  std::string_view get_class() const override { return "RiftPortal"; }
  void set_open_ratio(float r) {
    // Steps under 0.005 are skipped without being stored, so slow growth adds up against the last
    // written value: from 0.500, 0.503 is ignored and 0.506 is written.
    if (std::abs(r - _ratio) < 0.005f) return;
    _ratio = r;
    _material->set_uniform("open_ratio", r);
  }
  float open_ratio() const { return _ratio; }

 protected:
  // One quad, drawn once: the program turns the swirl by the frame's time.
  void _draw(engine::DrawList& list) override {
    // The square reaches 15% past the radius: radius 100 gives a 230 by 230 quad centred on the
    // node.
    const float r = _radius * 1.15f;
    list.draw_rect(engine::Rect2(-r, -r, 2 * r, 2 * r), Palette::RARITY_EPIC);
  }

 private:
  float _radius;
  float _ratio = 0.0f;
  std::shared_ptr<engine::Material> _material;
};

}  // namespace

RiftHud::RiftHud() : engine::Node(NODE_NAME) {
  _shift_layer = add_child<engine::CanvasLayer>("RiftShiftLayer");
  _shift_layer->set_layer(SHIFT_LAYER);
  _shift = _shift_layer->add_child<engine::ColorRect>("RiftDimensionShift");
  _shift->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The veil covers the whole screen and must let clicks through to what lies beneath.
  _shift->set_mouse_filter(engine::MouseFilter::Ignore);
  _shift->set_color(engine::Color(0.25f, 0.05f, 0.4f, 0.0f));
  _shift->set_visible(false);
  rift_programs::ensure();
  auto shift = engine::Material::make(rift_programs::SHIFT);
  shift->set_reads_screen(true);
  shift->set_fallback(engine::MaterialFallback::Plain);  // without the program, the plain violet veil
  _shift->set_material(shift);

  _plate_layer = add_child<engine::CanvasLayer>("RiftPlateLayer");
  _plate_layer->set_layer(PLATE_LAYER);
  _panel = _plate_layer->add_child<engine::PanelContainer>("RiftPlate");
  _panel->set_theme(HudTheme::get());
  _panel->set_theme_type_variation("ModalPanel");
  auto box = flat_box(Palette::BG_MODAL, Palette::RARITY_EPIC, 6);
  box->set_border_width_all(1);
  box->set_content_margin_all(12);
  _panel->add_theme_stylebox_override("panel", box);
  _panel->set_visible(false);
  auto* col = _panel->add_child<engine::VBoxContainer>("VBox");
  col->add_theme_constant_override("separation", 6);
  _title = col->add_child<engine::Label>("Title", "Fenda do Vazio");
  _title->add_theme_font_size_override("font_size", 18);
  _title->set_horizontal_alignment(engine::HAlignment::Center);
  _subtitle = col->add_child<engine::Label>("Subtitle", "");
  _subtitle->add_theme_font_size_override("font_size", 14);
  _subtitle->set_horizontal_alignment(engine::HAlignment::Center);
  _button = col->add_child<engine::Button>("RiftButton", "Entrar na Fenda");
  _button->set_custom_minimum_size({180, 40});
  _button->set_focus_mode(engine::FocusMode::None);
  _button->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _button->pressed.connect(this, [this] { _on_button(); });
}

RiftHud::~RiftHud() = default;

void RiftHud::_enter_tree() {
  engine::services::install<RiftHud>(this);
  // The service is installed on every entry because _exit_tree() withdraws it, but the signal is
  // connected once; a second connection would process each message twice.
  if (_connected) return;
  if (auto* net = engine::services::get<NetworkClient>()) {
    _connected = true;
    net->rift_message.connect(this, &RiftHud::on_rift_message);
  }
}

void RiftHud::_exit_tree() {
  // Withdraws the service only if it is still this object, so a display installed since then keeps
  // its place.
  if (engine::services::has<RiftHud>() && engine::services::get<RiftHud>() == this) engine::services::install<RiftHud>(nullptr);
  // A new stay in the world starts from no known rifts.
  if (get_tree()) get_tree()->state<PublishedRifts>().rifts.clear();
}

engine::Control* RiftHud::_plate() const { return _panel; }
bool RiftHud::plate_visible() const { return _panel->is_visible(); }

engine::Node2D* RiftHud::portal(const std::string& id) const {
  auto it = _portals.find(id);
  return it == _portals.end() ? nullptr : dynamic_cast<engine::Node2D*>(it->second.get());
}

std::optional<engine::Vector2> RiftHud::_hero() const {
  return local_hero_position();
}

void RiftHud::on_rift_message(const std::string& type, const engine::Dict& data) {
  RiftEffects fx = _model.on_message(type, data, now_ms());
  // Removals come first and drop the map entry at once, though the node itself is freed later. An
  // id that returns then gets a new portal instead of moving one that is about to go.
  for (const auto& id : fx.removed) {
    if (engine::Node2D* p = portal(id)) p->queue_free();
    _portals.erase(id);
  }
  for (const auto& id : fx.portals) _sync_portal(id);
  if (fx.shift) _set_shift(*fx.shift);
  _publish();
  refresh();
}

void RiftHud::_publish() {
  if (get_tree()) get_tree()->state<PublishedRifts>().rifts = _model.published();
}

void RiftHud::_sync_portal(const std::string& id) {
  const RiftRecord* r = _model.find(id);
  if (!r || !get_tree() || !get_tree()->get_root()) return;
  // The display is placed as a child of the world, so its portals stand
  // beside it in the world's space.
  engine::Node* world = get_parent();
  if (!world) return;
  engine::Node2D* p = portal(id);
  // The radius is used only when the node is made; later calls for the same id just move it.
  if (!p) {
    p = world->add_child(std::make_unique<RiftPortal>(rift_portal_name(id), r->radius));
    _portals[id] = engine::Ref<engine::Node>(p);
  }
  p->set_position({r->x, r->y});
}

void RiftHud::_set_shift(bool on) {
  _shift_target = on ? 1.0 : 0.0;
  // Switching off leaves the veil visible, since _process() still has to fade it out and hides it
  // at zero.
  if (on) _shift->set_visible(true);
}

void RiftHud::_on_button() {
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return;
  // Being inside takes precedence: the button then means leave, whatever rift is nearest. Outside,
  // an empty target means nothing is sent.
  if (!_model.inside().empty()) {
    net->_send(engine::Dict{{"type", "rift_leave"}});
    return;
  }
  const std::string id = _model.enter_target(_hero());
  if (!id.empty()) net->_send(engine::Dict{{"type", "rift_enter"}, {"id", id}});
}

void RiftHud::refresh() {
  const bool compact = UIScaleManager::is_touch_compact();
  RiftPlate p = _model.plate(now_ms(), _hero(), compact);
  if (!p.visible) {
    _panel->set_visible(false);
    return;
  }
  _title->set_text(p.title);
  _title->set_visible(p.title_visible);
  _title->add_theme_color_override("font_color", p.title_color);
  std::string text;
  for (size_t i = 0; i < p.lines.size(); ++i) text += (i ? "\n" : "") + p.lines[i];
  _subtitle->set_text(text);
  _subtitle->add_theme_color_override("font_color", p.negative ? Palette::NEGATIVE : Palette::TEXT);
  _button->set_text(p.button);
  _button->set_theme_type_variation(p.danger ? "DangerButton" : "GoldButton");
  _button->set_visible(p.button_visible);
  _panel->set_visible(true);
  // Asking for zero size lets the panel shrink to its content; otherwise it could keep the width
  // of an earlier, longer text. It comes after the texts and visibility are set, because the
  // minimum size measured next depends on them.
  _panel->set_size({0, 0});
  const engine::Vector2 size = _panel->get_combined_minimum_size();
  const float top = compact ? 66.0f : 140.0f;
  // HudClean, when it is in the tree, decides the place; otherwise the plate is centred by hand:
  // in a view 1280 wide, a plate 200 wide starts at 540.
  if (auto* clean = engine::services::get<HudClean>(); clean && clean->is_inside_tree()) {
    _panel->set_position(clean->slot(size, top));
  } else if (get_tree()) {
    const float w = engine::Gui::of(*get_tree()).viewport_rect().size.x;
    _panel->set_position({(w - size.x) / 2.0f, top});
  }
}

void RiftHud::_process(double delta) {
  // The shift fades in over 0.8 s (cubic out) and out over 0.6 s (quad in).
  if (_shift_value != _shift_target) {
    // _shift_value moves linearly between 0 and 1: a frame of 0.016 s adds 0.02 on the way in and
    // takes off about 0.027 on the way out. The min and max land exactly on the target, which ends
    // the fade.
    const double step = delta / (_shift_target > _shift_value ? 0.8 : 0.6);
    _shift_value = _shift_target > _shift_value ? std::min(_shift_target, _shift_value + step)
                                                : std::max(_shift_target, _shift_value - step);
    const double t = _shift_value;
    // Halfway in, 1 - 0.5 cubed is 0.875 and the alpha about 0.31; halfway out, 0.25 gives about
    // 0.09.
    const double eased = _shift_target > 0 ? 1 - std::pow(1 - t, 3) : t * t;
    _shift->set_color(engine::Color(0.25f, 0.05f, 0.4f, static_cast<float>(0.35 * eased)));
    if (_shift_value <= 0) _shift->set_visible(false);
  }
  _acc += delta;
  if (_acc < REFRESH_S) return;
  // Reset to zero rather than reduced by the interval, so a long frame causes one refresh, not a
  // run of them.
  _acc = 0;
  const int64_t now = now_ms();
  // One time reading serves all portals. A rift without a portal node gives nullptr from the cast
  // and is skipped.
  for (const RiftRecord& r : _model.rifts())
    if (auto* p = dynamic_cast<RiftPortal*>(portal(r.id))) p->set_open_ratio(static_cast<float>(_model.open_ratio(r, now)));
  refresh();
}

}  // namespace client
