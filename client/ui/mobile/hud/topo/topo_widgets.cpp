/*
 * Builds the widgets once and then keeps them current along two paths. Signals from the presenter,
 * the chat, the network client and the HUD manager push changes straight into the widgets, while
 * _process drives a 0.1 s poll and, at each tenth step, a slower round. install has to run first:
 * it fills _w, _fx_box and _fx_row, which the handlers and sync steps use unchecked. _target and
 * _fx_cache are shared between both paths: handlers write them, _target_effects draws from them,
 * and the slow round prunes the cache.
 */
#include "client/ui/mobile/hud/topo/topo_widgets.h"

#include <cmath>
#include <vector>

#include "client/faces/desktop_hud_view.h"
#include "client/faces/hero_face.h"
#include "client/faces/invite_face.h"
#include "client/faces/monsters_face.h"
#include "client/faces/party_face.h"
#include "client/hud/bars/effect_row.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/viewport.h"
#include "engine/render/node_2d.h"

namespace client {

using T = UITokens;
using engine::Vector2;

namespace {

UIRouter* router() { return engine::services::get<UIRouter>(); }
HudPresenter* hud_presenter() {
  UIRouter* r = router();
  // Null without a router or while the router holds no presenter, so callers ask again and test
  // the result at each use.
  return r && r->hud ? r->hud.get() : nullptr;
}
void open_panel(const std::string& id, const engine::Dict& args = engine::Dict::object()) {
  // Without an actions presenter the request is dropped silently.
  if (ActionsPresenter* a = router_actions()) a->open_panel(id, args);
}

// A box whose least width follows a scaled row inside it.
class ScaledBox : public engine::Control {
 public:
  // Holds the row by reference, so the row must outlive its use here; install makes it a child of
  // this box.
  ScaledBox(engine::Control& row, float k) : _row(row), _k(k) {}
  std::string_view get_class() const override { return "MScaledBox"; }
  engine::Vector2 _get_minimum_size() const override {
    // Only the width follows the row; the height is fixed. A row 100 wide at k 0.5 asks for 50 by
    // 20.
    return {_row.get_combined_minimum_size().x * _k, TopoWidgets::FX_BP};
  }

 private:
  engine::Control& _row;
  float _k;
};

}  // namespace

std::unique_ptr<HudArea> make_topo_widgets() { return std::make_unique<TopoWidgets>(); }

// Processing stays off until install has made the widgets that the poll feeds.
TopoWidgets::TopoWidgets() : HudArea("TopoWidgets") { set_process(false); }

engine::Rect2 TopoWidgets::chat_rect(Vector2 safe, bool mirrored) { return TopoRules::chat_rect(safe, mirrored); }

void TopoWidgets::place_chat(MChatPeek& chat, engine::Control& safe, bool mirrored) {
  // This flag is the record of the current side: the resize handler reads it and _slow compares
  // the setting with it.
  chat.mirrored = mirrored;
  const engine::Rect2 r = chat_rect(safe.get_size(), mirrored);
  chat.set_anchors_preset(engine::LayoutPreset::TopLeft);
  chat.set_width(r.size.x);
  chat.set_position(r.position);
}

// The pointers returned do not own anything. add_child takes each widget over, so they hold only
// as long as safe and root keep their children.
TopoWidgets::Widgets TopoWidgets::build(engine::Control& safe, engine::Control& root) {
  Widgets w;
  w.column = safe.add_child<engine::VBoxContainer>();
  w.column->set_name("MTopCenter");
  w.column->add_theme_constant_override("separation", T::SPACE_1);
  // The column spans the full width, so it must ignore the pointer or it would catch touches
  // beside its widgets.
  w.column->set_mouse_filter(engine::MouseFilter::Ignore);
  w.column->set_anchors_and_offsets_preset(engine::LayoutPreset::TopWide);
  w.target = w.column->add_child(std::make_unique<MTargetFrame>());
  w.target->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  w.toast = w.column->add_child(std::make_unique<MRequestToast>());
  w.toast->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  w.reconnecting = w.column->add_child(std::make_unique<MReconnecting>());
  w.reconnecting->set_h_size_flags(engine::SIZE_SHRINK_CENTER);

  w.minimap = safe.add_child(std::make_unique<MMinimap>());
  w.minimap->set_anchors_and_offsets_preset(engine::LayoutPreset::TopRight);
  w.bagmenu = safe.add_child(std::make_unique<MBagMenu>());
  w.bagmenu->set_anchors_and_offsets_preset(engine::LayoutPreset::TopRight);
  // Both sides move by the same amount, which keeps the menu's width and puts it left of the
  // minimap with a SPACE_1 gap.
  const float left = T::HUD_MINIMAP + T::SPACE_1;
  w.bagmenu->set_offset(engine::SIDE_LEFT, w.bagmenu->get_offset(engine::SIDE_LEFT) - left);
  w.bagmenu->set_offset(engine::SIDE_RIGHT, w.bagmenu->get_offset(engine::SIDE_RIGHT) - left);

  w.chat = safe.add_child(std::make_unique<MChatPeek>());
  place_chat(*w.chat, safe, false);
  MChatPeek* chat = w.chat;
  engine::Control* s = &safe;
  // Reads chat->mirrored when the resize happens, so a side chosen after build is kept.
  safe.resized.connect(chat, [chat, s] { place_chat(*chat, *s, chat->mirrored); });

  // These two go into root, not safe: the experience bar spans the whole bottom edge, and the
  // allies layer gets the safe rectangle as its bounds in _sync_allies.
  w.allies = root.add_child(std::make_unique<MOffscreenAllies>());
  w.allies->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  w.exp = root.add_child(std::make_unique<MExpBar>());
  w.exp->set_anchors_preset(engine::LayoutPreset::BottomWide);
  w.exp->set_offset(engine::SIDE_LEFT, 0);
  w.exp->set_offset(engine::SIDE_RIGHT, 0);
  // With bottom anchors a negative top offset reaches upwards, so the bar covers the last XP_H
  // units above the edge.
  w.exp->set_offset(engine::SIDE_TOP, -TopoRules::XP_H);
  w.exp->set_offset(engine::SIDE_BOTTOM, 0);
  return w;
}

void TopoWidgets::install(MobileHud& hud) {
  _hud = &hud;
  _w = build(*hud.safe(), *hud.root());
  hud.set_minimap(_w.minimap);

  // The target's effects, scaled to the row's height, right under the frame.
  auto row = std::make_unique<EffectRow>("TargetEffectRow");
  // Brings an icon of ICON_PX down or up to FX_BP; an icon of 32 would give 20 / 32 = 0.625.
  const float k = FX_BP / float(EffectRow::ICON_PX);
  row->set_scale({k, k});
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  // Taken before row is moved from. The move hands over ownership, not the object, so the
  // reference stays valid.
  EffectRow& row_ref = *row;
  auto box = std::make_unique<ScaledBox>(row_ref, k);
  box->set_name("MTargetEffects");
  box->set_mouse_filter(engine::MouseFilter::Ignore);
  box->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _fx_box = _w.column->add_child(std::move(box));
  _fx_row = _fx_box->add_child(std::move(row));
  // The box derives its width from the row, so it has to be told when the row's minimum changes,
  // or the column would keep the old width.
  _fx_row->minimum_size_changed.connect(_fx_box, [b = _fx_box] { b->update_minimum_size(); });
  // add_child put the box last, below the reconnect banner, hence the move.
  _w.column->move_child(_fx_box, _w.target->get_index() + 1);
  _fx_box->set_visible(false);

  if (HudPresenter* p = hud_presenter()) {
    p->target_changed.connect(this, [this](const engine::Dict& t) { _on_target(t); });
    p->target_hp_changed.connect(this, [this](const int& hp, const int& max) { _w.target->set_hp(hp, max, true); });
    p->bag_changed.connect(this, [this](const int& used, const int& cap) { _w.bagmenu->set_bag(used, cap); });
    p->mail_changed.connect(this, [this](const int& unread) { _w.bagmenu->set_mail(unread); });
    // The signals report later changes only, so the present state is read once here.
    _on_target(p->target());
    _w.bagmenu->set_bag(p->bag_used, HudPresenter::BAG_CAPACITY);
    _w.bagmenu->set_mail(p->mail_unread());
  }
  _w.target->released.connect(this, [] {
    if (HudPresenter* p = hud_presenter()) p->release_target();
  });
  _w.target->inspect_requested.connect(
      this, [](const std::string& user) { open_panel("inspect", engine::Dict{{"username", user}}); });
  // The toast and the target frame share the top centre, so opening or closing one decides again
  // whether the other shows.
  _w.toast->opened_changed.connect(this, [this](const bool&) { _target_visibility(); });
  _w.toast->answered.connect(this, [this](const bool& accept) {
    if (InviteFace* face = engine::services::get<InviteFace>()) face->respond_first(accept);
  });
  _w.bagmenu->bag_pressed.connect(this, [] { open_panel("equipment"); });
  _w.bagmenu->menu_pressed.connect(this, [] { open_panel("menu"); });
  _w.minimap->tapped.connect(this, [] { open_panel("map"); });
  _w.chat->tapped.connect(this, [] { open_panel("chat"); });

  NetworkClient* net = engine::services::get<NetworkClient>();
  if (UIRouter* r = router(); r && r->chat) {
    r->chat->message_received.connect(this, [this, net](const std::string& ch, const std::string& who,
                                                        const std::string& text, const std::string& user) {
      // The tag is 0 for a line without a user name or when there is no network client.
      _w.chat->add_line(ch, who, text, user.empty() || !net ? 0 : net->staff_tag_of(user));
    });
  }
  if (net) {
    net->monster_extra_received.connect(
        this, [this](const std::string& id, const engine::Dict& fx, const std::string& aggro, const bool& has) {
          (void)aggro;
          _on_extra(id, fx, has);
        });
    net->disconnected.connect(this, [this] {
      // Reset before the banner appears, so it does not open with the count of an earlier outage.
      _w.reconnecting->set_attempt(0);
      _w.reconnecting->set_visible(true);
    });
    net->connected.connect(this, [this] { _w.reconnecting->set_visible(false); });
    net->reconnect_attempt.connect(this,
                                   [this](const int& attempt, const double&) { _w.reconnecting->set_attempt(attempt); });
  }
  if (auto* hub = engine::services::get<HUDManager>()) {
    hub->xp_changed.connect(this, [this](const int& cur, const int& max) { _w.exp->set_xp(cur, max); });
    hub->level_changed.connect(this, [this](const int& level) { _w.exp->set_level(level); });
    _w.exp->set_xp(hub->current_xp, hub->max_xp);
    _w.exp->set_level(hub->player_level);
  }
  // build placed the chat unmirrored; this applies the stored side at once instead of waiting for
  // the first slow round.
  place_chat(*_w.chat, *hud.safe(), SettingsStore::get_bool("ui", "touch_left"));
  set_process(true);
}

void TopoWidgets::_on_target(const engine::Dict& target) {
  // Anything but an object becomes an empty one, so an empty _target is the single sign for no
  // target.
  _target = target.is_object() ? target : engine::Dict::object();
  _w.target->set_target(_target);
  // The cache must know the current id, because _prune_cache spares that entry.
  _fx_cache.set_target(engine::get_id_str(_target, "id"));
  _target_visibility();
}

void TopoWidgets::_target_visibility() {
  _w.target->set_visible(!_target.empty() && !_w.toast->is_visible());
  // Runs after the frame's visibility is set, since the effect box shows only while the frame
  // does. An opening toast therefore hides both.
  _target_effects();
}

void TopoWidgets::_target_effects() {
  // A target with no cached entry gives an empty array, which clears the row and hides its box.
  const TargetExtrasModel::Entry* e = _target.empty() ? nullptr : _fx_cache.entry(engine::get_id_str(_target, "id"));
  const engine::Dict fx = e ? e->effects : engine::Dict::array();
  _fx_row->set_effects(fx);
  _fx_box->set_visible(!fx.empty() && _w.target->is_visible());
}

void TopoWidgets::_on_extra(const std::string& id, const engine::Dict& effects, bool has_effects) {
  // A message without effects leaves the entry as it was.
  if (!has_effects) return;
  // KEEP_TOT goes in place of the aggro value that the handler ignores. The row is redrawn only
  // when the cache returns true.
  if (_fx_cache.on_extra(id, effects, TargetExtrasModel::KEEP_TOT, true)) _target_effects();
}

void TopoWidgets::_process(double delta) {
  if (!_hud) return;
  _acc += delta;
  if (_acc < POLL_S) return;
  // Set to zero, not reduced by POLL_S, so a long frame causes one step and the rest is dropped.
  // With 0.04 s frames the third reaches 0.12, polls, and 0.02 is lost.
  _acc = 0;
  poll_step();
}

void TopoWidgets::poll_step() {
  if (!_hud) return;
  _w.chat->set_visible(!_hud->screen_open());
  // Counts a fixed 0.1 s for each step, not measured time, so direct calls to poll_step advance
  // the slow round in the same way.
  _slow_acc += POLL_S;
  _sync_invites();
  _sync_allies();
  // Ten additions of 0.1 come out just below 1.0 in binary, and without the slack the slow round
  // would slip to the eleventh step.
  if (_slow_acc >= SLOW_S - 1e-6) {
    _slow_acc = 0;
    _slow();
  }
}

void TopoWidgets::_slow() {
  if (HudPresenter* p = hud_presenter()) _w.minimap->set_ping(p->ping_ms());
  const bool left = SettingsStore::get_bool("ui", "touch_left");
  if (left != _w.chat->mirrored) place_chat(*_w.chat, *_hud->safe(), left);
  _prune_cache();
  // One try in each slow round, so the search ends after 40 rounds, about 40 s, if no view was
  // attached.
  if (!_attached && _attach_tries < MAP_ATTACH_MAX_TRIES) _try_attach();
}

void TopoWidgets::_prune_cache() {
  // Monsters the world no longer knows keep no effects; the target keeps its own.
  const auto* monsters = engine::services::get<MonstersFace>();
  // Without the monsters service nothing can be judged gone, so the cache is left alone.
  if (!monsters) return;
  _fx_cache.drop_if([&](const std::string& id) { return id != _fx_cache.target() && !monsters->mark(id); });
}

void TopoWidgets::_try_attach() {
  // Counted even when there is no desktop view yet, which is what bounds the search.
  ++_attach_tries;
  const DesktopHudView* desktop = engine::services::has<DesktopHudView>() ? engine::services::get<DesktopHudView>() : nullptr;
  engine::Control* view = desktop ? desktop->minimap_area() : nullptr;
  if (view && _w.minimap->attach_world_map(view)) _attached = true;
}

void TopoWidgets::_sync_invites() {
  InviteFace* face = engine::services::get<InviteFace>();
  if (!face) return;
  // Hides the layer once for each new InviteFace, not at every poll.
  if (face != _hidden_invites) {
    // Its own cards never show over the touch HUD.
    face->hide_layer();
    _hidden_invites = face;
  }
  std::vector<SocialRequest> list;
  std::string sig;
  for (const InviteFace::Card& c : face->pending()) {
    list.push_back({c.kind, c.text, c.seconds, c.left});
    // The remaining seconds stay out of the signature, so a running countdown does not reset the
    // toast, while a new, changed or removed card does.
    sig += c.kind + "|" + c.key + "|" + c.text + "|" + std::to_string(c.id) + ";";
  }
  if (sig != _signature) {
    _signature = sig;
    // Also reached when the last card goes: the signature turns empty, differs from the stored
    // one, and the toast receives an empty list.
    _w.toast->set_requests(list);
  } else if (!list.empty()) {
    _w.toast->set_left(list.front().left, list.front().ttl);
  }
}

void TopoWidgets::_sync_allies() {
  // Stays empty without a party, a local hero or an app, and the call at the end then clears the
  // pills.
  std::vector<AllyEntry> allies;
  HudPresenter* p = hud_presenter();
  PartyFace* party = p ? p->party() : nullptr;
  engine::Node2D* player = local_hero();
  engine::App* app = engine::App::current();
  if (party && player && app) {
    const engine::Transform2D canvas = app->viewport().get_canvas_transform();
    // The floor keeps the division below from meeting a zero scale.
    const float scale = std::max(_hud->layer_scale(), 0.01f);
    const auto* net = engine::services::get<NetworkClient>();
    const std::string me = net ? net->get_username() : std::string();
    const Vector2 here = player->get_global_position();
    const engine::Dict members = party->get_members();
    for (const engine::Dict& m : members.is_array() ? members : engine::Dict::array()) {
      // Members without a numeric x have no position to point at and are skipped.
      if (!m.is_object() || !m.contains("x") || !m["x"].is_number()) continue;
      const std::string user = engine::get_str(m, "username");
      if (user == me) continue;
      const Vector2 world(float(engine::get_float(m, "x")), float(engine::get_float(m, "y")));
      std::string name = engine::get_str(m, "charName");
      if (name.empty()) name = engine::get_str(m, "name");
      if (name.empty()) name = user;
      const Vector2 d = world - here;
      // The canvas transform gives a viewport position, and dividing by the layer scale turns it
      // into HUD units. The distance is divided by 32: an ally 96 right and 128 down is 160 away
      // and gets 5.
      allies.push_back({user, name, canvas.xform(world) / scale, std::sqrt(d.x * d.x + d.y * d.y) / 32.0f});
    }
  }
  engine::Control* safe = _hud->safe();
  // Refreshed at each step, so a resized safe area is picked up without a signal.
  _w.allies->bounds = engine::Rect2(safe->get_position(), safe->get_size());
  _w.allies->set_allies(allies);
}

}  // namespace client
