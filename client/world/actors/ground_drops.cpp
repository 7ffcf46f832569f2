/*
 * Shows loot lying on the ground and turns nearness, clicks and the Z key into pickup requests.
 * Network signals add and remove drops, which the manager keeps oldest first, and a periodic tick
 * updates their labels and blinking. The three ways to pick up meet in one gated request, and
 * asking does not remove a drop: it goes when the server reports it despawned or gone, or when the
 * cap evicts it. A drop must be given its record before it enters the tree, since its children are
 * built from it there.
 */
#include "client/world/actors/ground_drops.h"

#include <algorithm>
#include <limits>

#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/ui_blocker.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/world/ground/place_host.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;
namespace gd = ground_drops;

namespace {
int64_t now_ms() { return int64_t(engine::clock().ticks_msec()); }
// Stands for a missing hero or pointer: its distance to a drop is infinite, so radius tests fail
// without a separate check.
constexpr float FAR = std::numeric_limits<float>::infinity();
}  // namespace

// ---- a drop

void GroundDrop::setup(gd::Drop drop) {
  _drop = std::move(drop);
  // Reads the member because the parameter has just been moved from.
  set_position(_drop.pos);
}

void GroundDrop::_enter_tree() {
  // Entering the tree again must not add a second icon, label and pair of tweens.
  if (_built) return;
  _built = true;
  set_z_index(5);
  _color = Palette::rarity_color(_drop.rarity);
  _icon = add_child<engine::Sprite2D>("Icon");
  if (auto tex = item_icons::for_item(_drop.item)) {
    _icon->set_texture(tex);
    // One factor for both axes keeps the icon's proportions, and the lower bound of 1 avoids
    // dividing by a zero width.
    const float s = gd::ICON_PX / float(std::max(tex->width(), 1));
    _icon->set_scale({s, s});
  }
  _label = add_child<engine::Label>("Label");
  _label->add_theme_font_size_override("font_size", 12);
  _label->add_theme_color_override("font_color", _color);
  _label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  _label->add_theme_constant_override("outline_size", 4);
  _label->set_horizontal_alignment(engine::HAlignment::Center);
  _label->set_custom_minimum_size({160, 0});
  // Half of the 160 px minimum width to the left, which centres the label over the drop.
  _label->set_position({-80, -42});
  _label->set_mouse_filter(engine::MouseFilter::Ignore);
  _label->hide();
  // Arrives fading in and springing to size, then bobs for as long as it lies.
  engine::Ref<GroundDrop> self(this);
  // The tween callbacks test their Ref before use, since a drop can be freed at once while its
  // tweens exist.
  auto in = create_tween();
  in->tween_value<float>([self](const float& a) { if (self) self->set_modulate(engine::Color(1, 1, 1, a)); }, 0, 1, 0.2);
  in->parallel()
      ->tween_value<float>([self](const float& s) { if (self) self->set_scale({s, s}); }, 0.6f, 1.0f, 0.25)
      .set_trans(engine::Trans::BACK)
      .set_ease(engine::Ease::OUT);
  engine::Ref<engine::Sprite2D> icon(_icon);
  auto bob = create_tween();
  // Zero loops means without end here: the icon swings between y -6 and -2, 0.7 s each way. Only
  // the icon moves, so the ring and the click position stay put.
  bob->set_loops(0);
  bob->tween_property<float>([icon] { return icon ? icon->get_position().y : 0.0f; },
                             [icon](const float& y) { if (icon) icon->set_position({0, y}); }, -6.0f, 0.7)
      .set_trans(engine::Trans::SINE);
  bob->tween_property<float>([icon] { return icon ? icon->get_position().y : 0.0f; },
                             [icon](const float& y) { if (icon) icon->set_position({0, y}); }, -2.0f, 0.7)
      .set_trans(engine::Trans::SINE);
}

void GroundDrop::_draw(engine::DrawList& list) {
  list.draw_circle({0, 6}, 13, engine::Color(_color.r, _color.g, _color.b, 0.28f));
  list.draw_ring({0, 6}, 13, _color, 1.5f, 24);
}

void GroundDrop::tick(Vector2 player, Vector2 mouse, int64_t now) {
  // A vanishing drop leaves its alpha to the fade-out, which the blink below would otherwise
  // overwrite.
  if (_vanishing || !_label) return;
  const bool show = gd::label_visible(_drop, mouse, player);
  _label->set_visible(show);
  if (show) _label->set_text(gd::label_text(_drop, now));
  // An expires_at of 0 means no expiry and no blinking. Only the alpha changes, so the colour
  // channels keep their values.
  if (_drop.expires_at > 0 && _drop.expires_at - now < gd::BLINK_MS) {
    engine::Color m = get_modulate();
    m.a = gd::blink(_drop, now);
    set_modulate(m);
  }
}

// Only emits the request; the result tells the manager whether to consume the event. The edge of
// the radius still counts.
bool GroundDrop::try_click(Vector2 world) {
  if (world.distance_to(_drop.pos) > gd::PICK_RADIUS) return false;
  pickup_requested.emit(_drop.id);
  return true;
}

float GroundDrop::distance_to_player() const {
  const auto hero = local_hero_position();
  return hero ? hero->distance_to(_drop.pos) : FAR;
}

void GroundDrop::vanish() {
  if (_vanishing) return;
  _vanishing = true;
  engine::Ref<GroundDrop> self(this);
  auto out = create_tween();
  // Starts from the current alpha, so a drop caught mid-blink does not flash back to full before
  // fading.
  out->tween_value<float>([self](const float& a) { if (self) self->set_modulate(engine::Color(1, 1, 1, a)); }, get_modulate().a, 0,
                          0.15);
  out->tween_callback([self] {
    if (self) self->queue_free();
  });
}

// ---- the manager

void GroundDropManager::_enter_tree() {
  if (_connected) return;
  auto* net = engine::services::get<NetworkClient>();
  // Returns before _connected is set, so a later entry into the tree can still connect.
  if (!net) return;
  _connected = true;
  net->drop_spawned.connect(this, &GroundDropManager::on_spawn);
  net->drop_despawned.connect(this, &GroundDropManager::on_despawn);
  net->loot_pickup_failed.connect(this, &GroundDropManager::on_refused);
  set_process_unhandled_input(true);
}

GroundDrop* GroundDropManager::find(const std::string& id) const {
  for (auto* d : _order)
    if (d->drop_id() == id) return d;
  return nullptr;
}

void GroundDropManager::on_spawn(const engine::Dict& record) {
  const auto* offset = engine::services::get<MapOffset>();
  auto drop = gd::drop_of(record, now_ms(), offset ? offset->current() : Vector2{});
  // An unusable record is ignored, and so is an id already listed: the first drop stays as it is.
  if (!drop || find(drop->id)) return;
  auto node = std::make_unique<GroundDrop>();
  node->setup(std::move(*drop));
  node->pickup_requested.connect(this, &GroundDropManager::ask);
  // The tree takes ownership and _order keeps a bare pointer, so a drop must leave _order before
  // it is freed.
  _order.push_back(add_child(std::move(node)));
  // The oldest go first. The gate is told before free(), because the id is read from the drop
  // itself.
  while (_order.size() > gd::MAX_DROPS) {
    GroundDrop* old = _order.front();
    _order.erase(_order.begin());
    _gate.forget(old->drop_id());
    old->free();  // at once: no fade for an evicted drop
  }
}

void GroundDropManager::remove(const std::string& id, bool fade) {
  // Done even when no drop has this id, so the gate keeps no entry for it.
  _gate.forget(id);
  auto it = std::find_if(_order.begin(), _order.end(), [&](GroundDrop* d) { return d->drop_id() == id; });
  if (it == _order.end()) return;
  GroundDrop* d = *it;
  // Once unlisted, a fading drop gets no more ticks, clicks or requests while it is still on
  // screen.
  _order.erase(it);
  if (fade)
    d->vanish();
  else
    d->free();
}

void GroundDropManager::on_despawn(const std::string& id, const std::string&) { remove(id, true); }

void GroundDropManager::on_refused(const std::string& id, const std::string& reason) {
  // "gone" is handled like a despawn. After another reason the drop stays, and the player gets a
  // notice if there is one for it.
  if (reason == "gone") {
    remove(id, true);
    return;
  }
  const std::string_view notice = gd::refusal_notice(reason);
  if (notice.empty()) return;
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(std::string(notice), Palette::TEXT_DIM);
}

void GroundDropManager::ask(const std::string& id) {
  // Automatic, click and key requests share this gate, so walking over a drop while pressing Z
  // does not bypass it.
  if (!_gate.allow(id, now_ms())) return;
  if (auto* net = engine::services::get<NetworkClient>()) net->send_loot_pickup(id);
}

Vector2 GroundDropManager::player_pos() const {
  return local_hero_position().value_or(Vector2{FAR, FAR});
}

void GroundDropManager::_process(double delta) {
  _acc += delta;
  if (_acc < gd::TICK) return;
  // Reset rather than reduced, so a long frame causes one tick and not a burst of them.
  _acc = 0;
  const Vector2 player = player_pos();
  const engine::Gui* gui = get_tree() ? engine::Gui::find(get_tree()) : nullptr;
  // The pointer is in screen coordinates and the drops in world ones, hence the inverse of the
  // canvas transform.
  const Vector2 mouse = gui ? get_last_canvas_transform().affine_inverse().xform(gui->pointer_position()) : Vector2{FAR, FAR};
  const int64_t now = now_ms();
  int attempts = 0;
  // Copied: an answer handled during a request may change the list.
  const std::vector<GroundDrop*> order = _order;
  std::vector<std::string> near;
  for (GroundDrop* d : order) {
    d->tick(player, mouse, now);
    if (attempts < gd::AUTO_PER_TICK && player.distance_to(d->drop().pos) <= gd::AUTO_RADIUS) {
      ++attempts;  // a suppressed attempt counts too
      near.push_back(d->drop_id());
    }
  }
  // Asked after the loop and by copied id, so a drop freed by an answer is not touched again here.
  for (const auto& id : near) ask(id);
}

void GroundDropManager::_unhandled_input(engine::InputEvent& event) {
  // Mouse presses made from a touch are skipped because the Touch event is handled itself;
  // otherwise one tap would ask twice.
  const bool pointer = (event.is_mouse_press(engine::MOUSE_LEFT) && !event.from_touch) ||
                       (event.type == engine::InputType::Touch && event.pressed);
  if (pointer) {
    if (get_tree() && UiBlocker::over_ui(*get_tree())) return;
    const Vector2 world = get_last_canvas_transform().affine_inverse().xform(Vector2{event.x, event.y});
    // The first hit in list order, the oldest drop, takes the click and consumes the event, so
    // overlapping drops are asked for one at a time.
    for (GroundDrop* d : std::vector<GroundDrop*>(_order))
      if (d->try_click(world)) {
        event.accept();
        return;
      }
    return;
  }
  if (!event.is_key_press('z')) return;
  // A z typed into a text field must not pick anything up.
  if (auto* gui = engine::Gui::find(get_tree()); gui && gui->is_typing()) return;
  // The key asks for each drop within its radius, without the tick's cap on attempts. With no hero
  // the position is FAR and nothing matches.
  const Vector2 player = player_pos();
  for (GroundDrop* d : std::vector<GroundDrop*>(_order))
    if (player.distance_to(d->drop().pos) <= gd::KEY_RADIUS) ask(d->drop_id());
}

}  // namespace client
