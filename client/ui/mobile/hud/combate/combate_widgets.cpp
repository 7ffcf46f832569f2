/*
 * Builds the combat controls of the mobile HUD (joystick, attack arc, quick strip and interact
 * pill), routes raw input to them and answers their questions about the game. _input offers a
 * press to the arc, the strip and the pill, then to the joystick; a press that nobody accepted
 * reaches _unhandled_input and becomes a candidate for a world tap, settled in _release. Requests
 * from the controls return through the feed methods to the presenter or the desktop widgets. The
 * controls live under the HUD's safe control, so install creates them and _exit_tree has to remove
 * them.
 */
#include "client/ui/mobile/hud/combate/combate_widgets.h"

#include <cmath>

#include "client/faces/skill_icon_source.h"
#include "client/hud/bars/basic_attack_ui.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/ui_blocker.h"
#include "client/input/touch_neighbours.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "client/faces/gather_play_face.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/texture.h"

namespace client {

using engine::Vector2;

namespace {

int64_t now_ms() { return int64_t(engine::clock().ticks_msec()); }

// The desktop widgets behind the strip, alive under the hidden HUD, as the
// scene that places them installs them. The presenter's views of them are
// served by nothing, so the strip reads the widgets themselves.
PotionSlots* potion_slots() { return engine::services::get<PotionSlots>(); }

QuickUseBar* quick_use_bar() { return engine::services::get<QuickUseBar>(); }

// A pointer-stopping control under `c` holding `p` (layer space), the
// joystick's subtree looked through.
bool stops_at(const engine::Node& n, Vector2 p, const engine::Node* skip) {
  // Searches depth first. A hidden control rules out its whole subtree, while nodes that are not
  // controls, and controls that let the pointer through, are still searched for a stopping
  // descendant.
  for (engine::Node* child : n.get_children()) {
    if (child == skip) continue;
    auto* c = dynamic_cast<engine::Control*>(child);
    if (c && !c->is_visible()) continue;
    if (c && c->get_mouse_filter() == engine::MouseFilter::Stop && c->get_global_rect().has_point(p)) return true;
    if (stops_at(*child, p, skip)) return true;
  }
  return false;
}

}  // namespace

CombateWidgets::CombateWidgets() : HudArea("CombateWidgets") {
  set_process_input(true);
  set_process_unhandled_input(true);
}

CombateWidgets::~CombateWidgets() = default;

std::unique_ptr<HudArea> make_combate_widgets() { return std::make_unique<CombateWidgets>(); }

ActionsPresenter* CombateWidgets::_actions() { return router_actions(); }

void CombateWidgets::install(MobileHud& hud) {
  _hud = &hud;
  set_name("CombateWidgets");
  engine::Control* safe = hud.safe();
  _joy = safe->add_child(std::make_unique<MJoystick>());
  safe->move_child(_joy, 0);
  _arc = safe->add_child(std::make_unique<MAttackArc>(*this));
  _quick = safe->add_child(std::make_unique<MQuickItems>(*this));
  _interact = safe->add_child(std::make_unique<MInteract>(*this));
  safe->resized.connect(this, [this] { _layout(); });
  if (ActionsPresenter* a = _actions()) {
    // The handlers below test the control pointers because _exit_tree sets them to null.
    a->skills_changed.connect(this, [this] {
      if (_arc) _arc->refresh_skills();
    });
    a->skill_cooldown.connect(this, [this](const std::string& id, double seconds) {
      ActionsPresenter* act = _actions();
      if (!act || !_arc) return;
      // An id on no slot is ignored.
      for (int s = 0; s < ArcModel::SLOTS; ++s)
        if (const SkillDataClient* sk = act->skill_at(s); sk && sk->id == id) _arc->start_cooldown(s, seconds);
    });
    a->interactable_changed.connect(this, [this](const std::string& verb, const std::string& target) {
      if (_interact) _interact->interactable_changed(verb, target);
    });
  }
  if (engine::App* app = engine::App::current())
    app->focus_changed.connect(this, [this](const bool& focused) {
      // The release of a finger may not arrive once the window has lost focus, and the attack
      // would then stay held.
      if (!focused) release_held();
    });
  // Needed even though settings are read next: _read_settings skips the layout when the stored
  // values equal the current ones, and the controls would stay unplaced.
  _layout();
  if (follow_settings) _read_settings();
  // The skill list may have come before the world became the current
  // scene, where the slots are read.
  engine::call_deferred([self = engine::Ref<CombateWidgets>(this)] {
    if (self && self->_arc) self->_arc->refresh_skills();
  });
}

void CombateWidgets::set_mirror(bool on) {
  if (on == _mirror) return;
  _mirror = on;
  _layout();
}

void CombateWidgets::set_btn_scale(float k) {
  // Scales less than 0.0001 apart count as equal, so rounding noise causes no new layout.
  if (std::abs(k - _btn_scale) < 1e-4f) return;
  _btn_scale = k;
  _layout();
}

void CombateWidgets::_read_settings() {
  const bool left = SettingsStore::get_bool("ui", "touch_left");
  const float k = float(TouchRouter::btn_scale(SettingsStore::get_float("ui", "touch_scale")));
  if (left == _mirror && std::abs(k - _btn_scale) < 1e-4f) return;
  // Both values are stored before the one layout, which therefore never mixes an old side with a
  // new scale.
  _mirror = left;
  _btn_scale = k;
  _layout();
}

void CombateWidgets::_layout() {
  if (!_hud || !_arc) return;
  const Vector2 safe = _hud->safe()->get_size();
  const float k = _btn_scale;
  _interact->set_grow_left(!_mirror);
  _joy->fit(engine::Rect2({0, 0}, safe), _mirror);
  _arc->set_mirror(_mirror);
  // Sizes and offsets are given unscaled. The offset is multiplied by k here, while the size goes
  // to the router as it is, together with k.
  const auto dock = [&](engine::Control& c, Vector2 size, Vector2 offset) {
    c.set_scale({k, k});
    c.set_position(TouchRouter::dock(safe, size, offset * k, k, _mirror));
  };
  const float strip_x = ArcModel::arc_width() + TouchRouter::CLUSTER_GAP;
  dock(*_arc, {ArcModel::arc_width(), ArcModel::arc_height()}, {0, 0});
  dock(*_quick, {QuickModel::width(), QuickModel::SLOT}, {strip_x, 0});
  // Centres a pill of minimum width over the strip: if the strip were 200 wide and the minimum
  // 120, it would start 40 further in. The current width is left out, so the offset stays put when
  // the text changes.
  const float pill_x = strip_x + (QuickModel::width() - PillRules::MIN_W) / 2;
  // The whole control, its name line below the pill included, sits above the strip.
  dock(*_interact, {_interact->pill_width(), PillRules::H + PillRules::NAME_H},
       {pill_x, QuickModel::SLOT + TouchRouter::INTERACT_ABOVE});
}

// Ends whatever is held, for when the matching releases cannot be relied on. The arc must still
// exist to pass on the end of a held attack, and clearing the taps keeps a later release from
// acting on the world.
void CombateWidgets::release_held() {
  if (_arc) _arc->release_all();
  if (_quick) _quick->cancel_hold();
  if (_joy && _joy->touch() >= 0) _joy->release();
  _taps.clear();
  _holding = false;
}

void CombateWidgets::_process(double delta) {
  if (!_hud || !_arc) return;
  const bool show = _hud->is_visible() && !_hud->screen_open();
  if (_joy->is_visible() != show) _joy->set_visible(show);
  if (_arc->is_visible() != show) _arc->set_visible(show);
  if (_quick->is_visible() != show) _quick->set_visible(show);
  if (!show) {
    // The pill is only hidden here; unlike the other three it is not shown again by this method.
    if (_interact->is_visible()) _interact->set_visible(false);
    // _holding stays set after the fingers lift: it means that a press came since the last
    // release_held. Testing it keeps the release from repeating on each hidden frame.
    if (_holding) release_held();
    return;
  }
  _poll_s += delta;
  // The work below looks up services and rebuilds button contents, so it runs at intervals and not
  // per frame. Hidden time does not count, because the method returns before adding it.
  if (_poll_s < TouchRouter::POLL_S) return;
  _poll_s = 0;
  _gathering();
  // The no-mana look follows the hero's mana, which no signal reports.
  _arc->refresh_skills();
  if (follow_settings) _read_settings();
}

void CombateWidgets::_gathering() {
  // The minigame is installed where the world places it; none, no gathering.
  const GatherPlayFace* g = engine::services::has<GatherPlayFace>() ? engine::services::get<GatherPlayFace>() : nullptr;
  // Without the service a default Play stands in, so the calls below still run and can bring the
  // arc and the pill out of their gathering state.
  const GatherPlayFace::Play play = g ? g->gather_play() : GatherPlayFace::Play{};
  const bool active = play.active;
  const std::string& kind = play.kind;
  const int tier = play.tier;
  std::shared_ptr<engine::Texture> tool;
  if (active)
    if (const std::string tid = TouchRouter::gather_icon_tid(kind, tier); !tid.empty())
      tool = item_icons::for_item(engine::Dict{{"templateId", tid}});
  _arc->set_gather(active, active ? TouchRouter::gather_verb(kind) : std::string(), tool);
  // While gathering, the attack button itself sends the interact request, so the pill steps aside.
  _interact->set_suppressed(active);
}

Vector2 CombateWidgets::_to_safe(Vector2 viewport) const {
  // Undoes two transforms in turn, the layer's scale and then the placement of safe. With layer
  // scale 2, safe at (20, 10) and its own scale 1, the viewport point (400, 300) becomes (200,
  // 150) and then (180, 140).
  const float s = _hud->layer_scale() > 0 ? _hud->layer_scale() : 1.0f;
  const Vector2 layer = viewport / s;
  const engine::Control* safe = _hud->safe();
  const float m = safe->get_scale().x > 0 ? safe->get_scale().x : 1.0f;
  return (layer - safe->get_position()) / m;
}

bool CombateWidgets::_blocked(Vector2 viewport) const {
  if (MModal::any_open()) return true;
  if (engine::SceneTree* tree = get_tree(); tree && UiBlocker::over_window(*tree, viewport)) return true;
  const float s = _hud->layer_scale() > 0 ? _hud->layer_scale() : 1.0f;
  // stops_at compares with global rectangles in layer space, so only the layer scale is taken off,
  // not the offset of safe. The joystick is passed over because it would otherwise block the very
  // presses meant for it.
  return stops_at(*_hud->root(), viewport / s, _joy);
}

void CombateWidgets::_input(engine::InputEvent& e) {
  // With the HUD hidden nothing is followed here; _process drops the holds instead.
  if (!_hud || !_arc || !_hud->is_visible() || e.handled) return;
  const Vector2 p(e.x, e.y);
  switch (e.type) {
    case engine::InputType::Touch:
      if (e.pressed)
        _press(e.finger, p, e);
      else
        _release(e.finger, p);
      return;
    case engine::InputType::TouchDrag:
      _drag(e.finger, p);
      return;
    case engine::InputType::MouseButton:
      // A mouse event made from a touch would press a second time for the same finger.
      if (e.from_touch || e.button != engine::MOUSE_LEFT) return;
      if (e.pressed)
        _press(TouchRouter::MOUSE_INDEX, p, e);
      else
        _release(TouchRouter::MOUSE_INDEX, p);
      return;
    case engine::InputType::MouseMotion:
      // Motion also comes with no button down, so it counts as a drag only while the mouse holds
      // the stick.
      if (!e.from_touch && _joy->touch() == TouchRouter::MOUSE_INDEX) _drag(TouchRouter::MOUSE_INDEX, p);
      return;
    default:
      return;
  }
}

void CombateWidgets::_press(int index, Vector2 viewport, engine::InputEvent& e) {
  if (_blocked(viewport)) return;
  const Vector2 p = _to_safe(viewport);
  // Set before anyone is asked, so it also covers presses that none of the controls take.
  _holding = true;
  // The first control to take the finger ends the chain, so the order is the priority. Accepting
  // the event keeps it from becoming a world tap too.
  if (_arc->touch_down(index, p) || _quick->touch_down(index, p) || _interact->touch_down(index, p)) {
    e.accept();
    return;
  }
  // Not consumed: a short tap in the stick's zone is a world tap as well.
  if (_joy->in_zone(p)) _joy->touch_down(index, p);
}

void CombateWidgets::_drag(int index, Vector2 viewport) {
  const Vector2 p = _to_safe(viewport);
  if (_arc->owns(index) && _arc->holds_skill(index)) {
    // The finger that pressed a ground skill moves its aim.
    if (auto* aim = engine::services::get<TouchAiming>(); aim && aim->is_targeting())
      aim->update_touch_targeting(viewport);
  }
  _joy->touch_move(index, p);
  // Taps and the aim work in viewport coordinates, the controls in those of safe; the two must not
  // be swapped.
  _taps.drag(index, viewport);
}

void CombateWidgets::_release(int index, Vector2 viewport) {
  const Vector2 p = _to_safe(viewport);
  // Has to come before touch_up below, which frees the finger: after that owns, holds_skill and
  // over_held would all be false and the aim would never end.
  if (_arc->owns(index) && _arc->holds_skill(index)) {
    // Let go away from the button: cast at the aim; on it: drop the aim.
    if (auto* aim = engine::services::get<TouchAiming>(); aim && aim->is_targeting())
      aim->end_touch_targeting(!_arc->over_held(index, p));
  }
  _arc->touch_up(index, p);
  _quick->touch_up(index);
  _joy->touch_up(index, p);
  if (const auto tap = _taps.release(index, viewport, now_ms()))
    if (ActionsPresenter* a = _actions()) a->tap_world(*tap);
}

void CombateWidgets::_unhandled_input(engine::InputEvent& e) {
  if (!_hud || !_arc || !_hud->is_visible()) return;
  // Stays -1 for anything but a touch press or a real left click. Releases need no case here, as
  // _input handles them.
  int index = -1;
  if (e.type == engine::InputType::Touch && e.pressed)
    index = e.finger;
  else if (e.type == engine::InputType::MouseButton && e.pressed && !e.from_touch && e.button == engine::MOUSE_LEFT)
    index = TouchRouter::MOUSE_INDEX;
  if (index < 0) return;
  const Vector2 p(e.x, e.y);
  if (_arc->owns(index) || _blocked(p)) return;
  // Only noted for now; _release decides whether it was a tap and sends it to the world.
  _taps.candidate(index, p, now_ms());
}

void CombateWidgets::_exit_tree() {
  // Must run while the pointers are still valid, since it speaks to the controls.
  release_held();
  // Sent directly as well, so the presenter is told to stop even if the arc held no finger or was
  // never created.
  if (ActionsPresenter* a = _actions()) a->set_attack_held(false);
  // The controls live under safe, not under the area.
  for (engine::Control* c : {static_cast<engine::Control*>(_joy), static_cast<engine::Control*>(_arc),
                             static_cast<engine::Control*>(_quick), static_cast<engine::Control*>(_interact)}) {
    if (!c) continue;
    // queue_free removes the control later, so it is hidden at once.
    c->set_visible(false);
    c->queue_free();
  }
  // From here on the null arc makes _process, _input and _unhandled_input return early.
  _joy = nullptr;
  _arc = nullptr;
  _quick = nullptr;
  _interact = nullptr;
  HudArea::_exit_tree();
}

// ---- feeds

void CombateWidgets::set_attack_held(bool held) {
  // As in the other requests to the presenter below, a missing presenter means the request is
  // dropped.
  if (ActionsPresenter* a = _actions()) a->set_attack_held(held);
}
void CombateWidgets::interact() {
  if (ActionsPresenter* a = _actions()) a->interact();
}
void CombateWidgets::use_skill(int slot) {
  if (ActionsPresenter* a = _actions()) a->use_skill(slot);
}
void CombateWidgets::next_target() {
  if (ActionsPresenter* a = _actions()) a->next_target();
}
void CombateWidgets::nearest_target() {
  if (ActionsPresenter* a = _actions()) a->nearest_target();
}
void CombateWidgets::style_requested() {
  // The desktop HUD's extras install it; none, nothing to open.
  if (engine::services::has<BasicAttackUi>()) engine::services::get<BasicAttackUi>()->open_style_window();
}

ArcSkill CombateWidgets::skill_at(int slot) const {
  ActionsPresenter* a = _actions();
  // skill_source, when set, replaces the presenter entirely, also when it returns null. An empty
  // slot gives an ArcSkill with present false, which the arc dims.
  const SkillDataClient* s = skill_source ? skill_source(slot) : a ? a->skill_at(slot) : nullptr;
  if (!s) return {};
  ArcSkill out{true, s->name, nullptr};
  if (auto* icons = engine::services::get<SkillIconSource>()) {
    std::shared_ptr<engine::Texture> tex = icons->skill_texture(s->id, s->icon);
    // A placeholder texture is withheld, so the arc falls back to the initials of the name.
    if (tex && !icons->is_placeholder(*tex)) out.icon = std::move(tex);
  }
  return out;
}

bool CombateWidgets::lacks_mana(int slot) const {
  if (skill_source) {
    const SkillDataClient* s = skill_source(slot);
    auto* hud = engine::services::get<HUDManager>();
    // Without a HUD the mana counts as 0, so any skill with a cost is marked. A cost equal to the
    // mana is still affordable.
    return s && s->mana_cost > (hud ? hud->current_mana : 0);
  }
  ActionsPresenter* a = _actions();
  return a && a->lacks_mana(a->skill_at(slot));
}

bool CombateWidgets::has_target() const {
  auto* router = engine::services::get<UIRouter>();
  return router && router->hud && !router->hud->target().empty();
}

void CombateWidgets::use_potion(int kind) {
  if (PotionSlots* slots = potion_slots()) slots->use(kind);
}
void CombateWidgets::use_quick() {
  // The strip's free place stands for slot 0 of the desktop bar, the same one free_item reads.
  if (QuickUseBar* bar = quick_use_bar()) bar->use_slot(0);
}
void CombateWidgets::open_bag() {
  if (ActionsPresenter* a = _actions()) a->open_panel("equipment", {{"filter", "consumable"}});
}
int CombateWidgets::potion_count(int kind) const {
  // quick_source yields a pair: first is the count and second the template id, which free_item
  // uses.
  if (quick_source) return quick_source(kind).first;
  PotionSlots* slots = potion_slots();
  return slots ? int(slots->count(kind)) : 0;
}

std::string CombateWidgets::free_item() const {
  if (quick_source) return quick_source(QuickModel::FREE).second;
  QuickUseBar* bar = quick_use_bar();
  return bar ? bar->_slots()[0] : std::string();
}

int CombateWidgets::bag_count(const std::string& template_id) const {
  if (quick_source) return quick_source(QuickModel::FREE).first;
  QuickUseBar* bar = quick_use_bar();
  return bar ? int(bar->_count(template_id)) : 0;
}

std::shared_ptr<engine::Texture> CombateWidgets::icon(const std::string& template_id) const {
  if (template_id.empty()) return nullptr;
  QuickUseBar* bar = quick_use_bar();
  engine::Dict item = bar ? bar->_find(template_id) : engine::Dict();
  // An item the bar cannot find still gets an icon, looked up by its template id alone.
  if (!item.is_object() || item.empty()) item = engine::Dict{{"templateId", template_id}};
  return item_icons::for_item(item);
}

std::pair<std::string, std::string> CombateWidgets::interactable() const {
  ActionsPresenter* a = _actions();
  return a ? a->interactable() : std::pair<std::string, std::string>{};
}

}  // namespace client
