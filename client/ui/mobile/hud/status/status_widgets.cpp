/*
 * Builds the status area inside the touch HUD and keeps it in step with the game. install creates
 * the widgets, connects them to the hub, router, network and pet signals, then seeds them with
 * current values. The party is followed differently: poll compares the presenter's party face with
 * the one held, and a change reconnects the signals and rebuilds the frames. Positions bring no
 * signal here, so the same poll refreshes which members are far. Taps and holds on a party frame
 * go through _select and _hold, which look the member up again by username.
 */
#include "client/ui/mobile/hud/status/status_widgets.h"

#include <cmath>
#include <optional>

#include "client/faces/hero_face.h"
#include "client/faces/party_face.h"
#include "client/faces/pet_face.h"
#include "client/hud/bars/buff_icon.h"
#include "client/hud/bars/effect_row.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/net/network_client.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/member_menu.h"
#include "client/ui/mobile/hud/status/party_frame.h"
#include "client/ui/mobile/hud/status/pet_frame.h"
#include "client/ui/mobile/hud/status/quest_chips.h"
#include "client/ui/mobile/hud/status/status_frame.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/box_container.h"

namespace client {

using T = UITokens;
using engine::Vector2;

namespace {

UIRouter* router() { return engine::services::get<UIRouter>(); }
// Null while the router or its hud is absent, so callers ask again each time instead of keeping
// the pointer.
HudPresenter* hud_presenter() {
  UIRouter* r = router();
  return r && r->hud ? r->hud.get() : nullptr;
}

// A box as wide as its scaled content.
class ScaledRow : public engine::Control {
 public:
  ScaledRow(engine::Control& row, float k) : _row(row), _k(k) {}
  std::string_view get_class() const override { return "MScaledRow"; }
  // Scaling a control leaves its own minimum size unscaled, so the width is multiplied here;
  // otherwise the row would reserve room for full-size icons. The height is fixed at BUFF_BP.
  engine::Vector2 _get_minimum_size() const override {
    return {_row.get_combined_minimum_size().x * _k, StatusWidgets::BUFF_BP};
  }

 private:
  engine::Control& _row;
  float _k;
};

}  // namespace

std::unique_ptr<HudArea> make_status_widgets() { return std::make_unique<StatusWidgets>(); }

// Processing stays off until install has created the widgets that _process and poll work on.
StatusWidgets::StatusWidgets() : HudArea("StatusWidgets") { set_process(false); }
StatusWidgets::~StatusWidgets() = default;

void StatusWidgets::install(MobileHud& hud) {
  _hud = &hud;
  // Read once and compared later to leave the player out of the party frames and to test for
  // leadership.
  if (const auto* net = engine::services::get<NetworkClient>()) _me = net->get_username();

  auto* top = hud.left_stack()->add_child<engine::HBoxContainer>();
  top->set_name("MStatusTop");
  top->add_theme_constant_override("separation", T::SPACE_1);
  top->set_mouse_filter(engine::MouseFilter::Ignore);
  _status = top->add_child(std::make_unique<MStatusFrame>());
  // The buff row: the effects and the buffs, scaled from the effect row's icons.
  auto inner = std::make_unique<engine::HBoxContainer>();
  inner->add_theme_constant_override("separation", 3);
  inner->set_mouse_filter(engine::MouseFilter::Ignore);
  const float k = BUFF_BP / float(EffectRow::ICON_PX);
  inner->set_scale({k, k});
  // Taken before `inner` is moved: the move hands over ownership but the row stays at the same
  // address, so the reference held by ScaledRow remains good.
  engine::HBoxContainer& inner_ref = *inner;
  _buff_box = top->add_child(std::make_unique<ScaledRow>(inner_ref, k));
  _buff_box->set_name("MBuffRow");
  _buff_box->set_mouse_filter(engine::MouseFilter::Ignore);
  _buff_box->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  auto* row = _buff_box->add_child(std::move(inner));
  _effects = row->add_child(std::make_unique<EffectRow>("MEffects"));
  _buffs = row->add_child<engine::HBoxContainer>();
  _buffs->add_theme_constant_override("separation", 3);
  _buffs->set_mouse_filter(engine::MouseFilter::Ignore);
  // ScaledRow's width is computed from this row, so a change in the row has to be passed on, or
  // the layout would keep the old width when icons come and go.
  row->minimum_size_changed.connect(_buff_box, [b = _buff_box] { b->update_minimum_size(); });

  _party_box = hud.left_stack()->add_child<engine::VBoxContainer>();
  _party_box->set_name("MPartyBox");
  _party_box->add_theme_constant_override("separation", T::SPACE_1);
  _party_box->set_mouse_filter(engine::MouseFilter::Ignore);
  _party_box->set_visible(false);
  _pet = hud.left_stack()->add_child(std::make_unique<MPetFrame>());
  _pet->set_visible(false);
  _pet->tapped.connect(this, [this] {
    if (_hud) _hud->open_screen("pets");
  });

  _chips = hud.safe()->add_child(std::make_unique<MQuestChips>());
  _chips->open_requested.connect(this, [] {
    if (ActionsPresenter* a = router_actions()) a->open_panel("quests");
  });
  // Placing waits for the deferred call, when the minimap can be measured after the HUD's setup;
  // the reference is tested because the area may be gone by then.
  engine::call_deferred([self = engine::Ref<StatusWidgets>(this)] {
    if (self) self->_place_chips();
  });

  auto* hub = engine::services::get<HUDManager>();
  if (hub) {
    hub->health_changed.connect(this, [this](const int& c, const int& m) { _status->set_hp(c, m); });
    hub->mana_changed.connect(this, [this](const int& c, const int& m) { _status->set_mp(c, m); });
    hub->level_changed.connect(this, [this](const int&) { _identity(); });
    hub->quest_list_updated.connect(this, [this](const std::vector<QuestListEntry>& q) { _chips_from(q); });
    hub->buff_added.connect(this, [this](const BuffData& b) {
      auto icon = BuffIcon::make();
      icon->set_buff(b);
      _buffs->add_child(std::move(icon));
    });
  }
  if (UIRouter* r = router()) {
    if (r->inventory) r->inventory->equipped_changed.connect(this, [this](const engine::Dict&) { _portrait(); });
    // A change of tracking alters the choice but not the active quests, so the chips are chosen
    // again from the hub's current list.
    if (r->quests)
      r->quests->tracked_changed.connect(this, [this, hub](const engine::Dict&) {
        if (hub) _chips_from(hub->active_quests);
      });
  }
  if (auto* net = engine::services::get<NetworkClient>())
    net->player_effects_received.connect(this, [this](const engine::Dict& fx) {
      // Anything but an array is passed on as an empty one, so the row is handed a list in either
      // case.
      _effects->set_effects(fx.is_array() ? fx : engine::Dict::array());
    });
  _hook_pet();

  _identity();
  // The signals above report only later changes, so the present values are read once, without
  // animation, to keep the bars from sweeping on opening.
  if (hub) {
    _status->set_hp(hub->current_health, hub->max_health, false);
    _status->set_mp(hub->current_mana, hub->max_mana, false);
    _chips_from(hub->active_quests);
  }
  set_process(true);
  // Binds the party now instead of a quarter second later.
  poll();
}

// Also runs on a level change, so the portrait is refreshed along with the name and level.
void StatusWidgets::_identity() {
  if (auto* hub = engine::services::get<HUDManager>())
    _status->set_identity(hub->player_name, hub->player_level, hub->player_class);
  _portrait();
}

void StatusWidgets::_portrait() {
  UIRouter* r = router();
  if (!r || !r->character) return;
  const engine::Dict ch = r->character->character();
  // Without character data the portrait is left as it is.
  if (!ch.is_object() || ch.empty()) return;
  _status->portrait().set_character(ch, r->inventory ? r->inventory->equipped() : engine::Dict::array());
}

// Connects to the pet controller once; until there is one, _process calls this again every
// PET_RETRY_S.
void StatusWidgets::_hook_pet() {
  HudPresenter* p = hud_presenter();
  PetFace* face = p ? p->pet_controller() : nullptr;
  if (!face) {
    _pet_wait = PET_RETRY_S;  // tried again while the area lives
    return;
  }
  _pet_hooked = true;
  // One function serves both the signal and the first showing, since a pet already out would raise
  // no change. An empty pet hides the frame and leaves its old values in place.
  auto show = [this](const PetFace::ActivePet& pet) {
    _pet->set_visible(!pet.empty());
    if (!pet.empty()) _pet->set_pet(pet.name, pet.hp, pet.max_hp, pet.fainted);
  };
  face->pet_changed.connect(this, show);
  show(face->pet());
}

void StatusWidgets::_process(double delta) {
  // A negative wait means no retry is due. Crossing below zero calls _hook_pet, which either hooks
  // the pet or sets the wait again.
  if (!_pet_hooked && _pet_wait >= 0) {
    _pet_wait -= delta;
    if (_pet_wait < 0) _hook_pet();
  }
  // The remainder is dropped, so a long frame causes one poll, not several: with frames of 0.1 s
  // the poll comes on every third, at 0.3.
  _poll_acc += delta;
  if (_poll_acc < POLL_S) return;
  _poll_acc = 0;
  poll();
}

void StatusWidgets::poll() {
  // Binding comes first, so the far states are applied to the current party's frames.
  _bind();
  _far_states();
}

// Use this instead of `_bound_party`: the raw pointer isn't cleared when the face goes away, and
// only the connection tells whether it still stands.
PartyFace* StatusWidgets::_party() const { return _bound.first.connected() ? _bound_party : nullptr; }

// Follows the presenter's party face, which can appear, vanish or be replaced while the area
// lives.
void StatusWidgets::_bind() {
  HudPresenter* p = hud_presenter();
  PartyFace* face = p ? p->party() : nullptr;
  // Nothing to do when the face is already the one held, or when there is none and none was bound.
  if (face ? _bound.holds(face) : !_bound.face) return;
  // Nothing of the old manager reaches this area any more.
  if (auto* old = _party()) {
    old->party_changed.disconnect_all(this);
    old->party_disbanded.disconnect_all(this);
    old->member_left.disconnect_all(this);
    old->member_hp_changed.disconnect_all(this);
    old->ally_target_changed.disconnect_all(this);
  }
  // Cleared before the rebuild, so _party() gives null there and the old frames go without
  // replacements.
  _bound = {};
  _bound_party = nullptr;
  if (!face) {
    _rebuild();
    return;
  }
  _bound_party = face;
  // The party_changed connection is kept in the hook and stands for the whole binding, which
  // _party() checks.
  _bound = {face, face->party_changed.connect(this, [this](const engine::Dict&) { _rebuild(); })};
  face->party_disbanded.connect(this, [this](const std::string&) { _rebuild(); });
  face->member_left.connect(this, [this](const std::string&, const std::string&) { _rebuild(); });
  // The frame rereads the member, while the presenter gets the signal's numbers under the same
  // "ally:" key that _select uses, so a selected member's target display can follow.
  face->member_hp_changed.connect(this, [this](const std::string& user, const int& hp, const int& max, const int&,
                                               const int&) {
    _member_hp(user);
    if (HudPresenter* h = hud_presenter()) h->update_hp("ally:" + user, hp, max);
  });
  face->ally_target_changed.connect(this, [this](const std::string&) { _rings(); });
  _rebuild();
}

// Replaces all the frames instead of matching old to new, so any MPartyFrame pointer taken earlier
// must not be used after this.
void StatusWidgets::_rebuild() {
  for (auto& [user, f] : _frames) {
    // Hidden at once because queue_free only queues the removal, and the old frames would
    // otherwise show beside the new ones.
    f->set_visible(false);
    f->queue_free();
  }
  _frames.clear();
  _frame_order.clear();
  PartyFace* party = _party();
  if (party && party->has_party()) {
    const engine::Dict members = party->get_members();
    int shown = 0;
    for (const engine::Dict& m : members.is_array() ? members : engine::Dict::array()) {
      if (!m.is_object()) continue;
      const std::string user = engine::get_str(m, "username");
      // The player is skipped before counting, so a party of five still shows the other four.
      if (user == _me || shown >= MAX_PARTY) continue;
      // The list is used for usernames only; the details come from get_member, and a member
      // without any gets no frame and takes up no place.
      const engine::Dict full = party->get_member(user);
      if (!full.is_object() || full.empty()) continue;
      auto* f = _party_box->add_child(std::make_unique<MPartyFrame>());
      f->set_member(full);
      // The handlers copy the username, which stays meaningful when the member's data changes or
      // the frame is replaced.
      f->tapped.connect(this, [this, user] { _select(user); });
      f->long_pressed.connect(this, [this, user] { _hold(user); });
      _frames[user] = f;
      _frame_order.push_back(f);
      ++shown;
    }
  }
  _party_box->set_visible(!_frames.empty());
  // New frames carry neither ring nor far state, so both are applied again.
  _rings();
  _far_states();
}

void StatusWidgets::_member_hp(const std::string& user) {
  auto it = _frames.find(user);
  PartyFace* party = _party();
  if (it == _frames.end() || !party) return;
  const engine::Dict full = party->get_member(user);
  // The member has gone from the party's data although a frame remains, so the whole set is
  // rebuilt; that invalidates `it`, hence the return.
  if (!full.is_object() || full.empty()) {
    _rebuild();
    return;
  }
  it->second->set_member(full);
}

void StatusWidgets::_rings() {
  PartyFace* party = _party();
  const std::string ally = party ? party->get_ally_target() : std::string();
  // The empty test keeps "no target" from matching a member whose username is empty.
  for (auto& [user, f] : _frames) f->set_targeted(!ally.empty() && user == ally);
}

void StatusWidgets::_far_states() {
  const std::optional<Vector2> here = local_hero_position();
  const engine::Dict& positions = WorldOverview::member_pos();
  for (auto& [user, f] : _frames) {
    std::optional<Vector2> pos;
    // Stays in force when an entry names no map. A member without an entry has no position and so
    // counts as far whatever the map.
    std::string map = LOCAL_MAP;
    if (positions.is_object() && positions.contains(user) && positions[user].is_object()) {
      const engine::Dict& e = positions[user];
      if (e.contains("x") && e["x"].is_number() && e.contains("y") && e["y"].is_number())
        pos = Vector2(float(e["x"].get<double>()), float(e["y"].get<double>()));
      map = engine::get_str(e, "map", LOCAL_MAP);
    }
    // A member 300 across and 400 down is 500 away and dimmed; exactly 448 still counts as near.
    f->set_far(StatusRules::far(pos, map, here, FAR_PX));
  }
}

// Sets the party's ally target and, when the member's data is there, the HUD's selection too.
// Missing health is passed as -1, distinct from a real 0.
void StatusWidgets::_select(const std::string& user) {
  PartyFace* party = _party();
  if (!party) return;
  party->set_ally_target(user);
  const engine::Dict m = party->get_member(user);
  if (m.is_object() && !m.empty()) {
    std::string name = engine::get_str(m, "charName");
    if (name.empty()) name = user;
    if (HudPresenter* h = hud_presenter())
      h->select_entity("ally:" + user, name, engine::get_int(m, "level", 0), "ally", engine::get_int(m, "currentHp", -1),
                       engine::get_int(m, "maxHp", -1));
  }
  _rings();
}

bool StatusWidgets::_leads() const {
  PartyFace* party = _party();
  return party && party->is_leader(_me);
}

void StatusWidgets::_hold(const std::string& user) {
  _select(user);
  PartyFace* party = _party();
  // Looked up after the selection, because a party signal raised on the way may have rebuilt the
  // frames.
  auto it = _frames.find(user);
  if (!party || it == _frames.end() || !_hud) return;
  const engine::Dict m = party->get_member(user);
  std::string display = engine::get_str(m, "charName");
  if (display.empty()) display = user;
  // One menu at a time: a second hold closes the first before opening its own.
  if (MMemberMenu* old = _menu.get()) old->close();
  auto* menu = _hud->root()->add_child(MMemberMenu::make(display, _leads()));
  menu->place(it->second->get_global_rect(), _hud->safe()->get_global_rect());
  // Username and display name are copied, since the menu can outlive the frame it was opened from.
  // The ids must match those in StatusRules::menu_entries; an unknown one does nothing.
  menu->action.connect(this, [this, user, display](const std::string& id) {
    if (id == "whisper") {
      if (UIRouter* r = router(); r && r->chat) r->chat->open_whisper(user);
    } else if (id == "profile") {
      if (ActionsPresenter* a = router_actions()) a->open_panel("inspect", engine::Dict{{"username", user}});
    } else if (id == "trade") {
      if (auto* net = engine::services::get<NetworkClient>()) net->send_trade_request(user);
    } else if (id == "kick") {
      _kick(user, display);
    }
  });
  _menu = menu;
}

// Leadership is tested here as well, since it may have changed while the menu was open.
void StatusWidgets::_kick(const std::string& user, const std::string& display) {
  if (!_leads() || !_hud) return;
  auto confirm = MConfirm::make("Expulsar " + display + "?", display + " sai do grupo.", "Expulsar", true);
  MConfirm* c = _hud->root()->add_child(std::move(confirm));
  // Leadership may have gone while the dialog stood.
  c->confirmed.connect(this, [this, user] {
    if (!_leads()) return;
    if (auto* net = engine::services::get<NetworkClient>()) net->send_party_kick(user);
  });
  _confirm = c;
}

// Reads the tracked ids afresh on each call, skipping those without a text form. Without a router
// or its quests the list is empty, and the stored setting decides between no chips and all active
// quests.
void StatusWidgets::_chips_from(const std::vector<QuestListEntry>& active) {
  std::vector<std::string> tracked;
  if (UIRouter* r = router(); r && r->quests) {
    const engine::Dict ids = r->quests->tracked();
    for (const engine::Dict& id : ids.is_array() ? ids : engine::Dict::array())
      if (auto t = engine::id_text(id)) tracked.push_back(*t);
  }
  _chips->set_quests(StatusRules::chip_quests(active, tracked, SettingsStore::get_bool("ui", "quest_track_used")));
}

void StatusWidgets::_place_chips() {
  if (!_hud || !_chips) return;
  engine::Control* minimap = _hud->minimap();
  // Stands in for the minimap's lower edge when there is no minimap.
  float top = float(T::HUD_MINIMAP + T::SPACE_3);
  if (minimap) {
    top = minimap->get_position().y + minimap->get_combined_minimum_size().y;
    // This method is also the resize handler, so without the flag each resize would add another
    // connection.
    if (!_minimap_hooked) {
      _minimap_hooked = true;
      minimap->resized.connect(this, [this] { _place_chips(); });
    }
  }
  // Both side anchors lie on the parent's right edge and opposite offsets are equal, so the
  // rectangle set here is a point below the minimap, with no extent of its own.
  _chips->set_anchor(engine::SIDE_LEFT, 1);
  _chips->set_anchor(engine::SIDE_RIGHT, 1);
  _chips->set_anchor(engine::SIDE_TOP, 0);
  _chips->set_anchor(engine::SIDE_BOTTOM, 0);
  _chips->set_offset(engine::SIDE_RIGHT, 0);
  _chips->set_offset(engine::SIDE_LEFT, 0);
  _chips->set_offset(engine::SIDE_TOP, top + T::SPACE_1);
  _chips->set_offset(engine::SIDE_BOTTOM, top + T::SPACE_1);
}

MPartyFrame* StatusWidgets::frame_of(const std::string& user) const {
  auto it = _frames.find(user);
  return it == _frames.end() ? nullptr : it->second;
}

std::vector<MPartyFrame*> StatusWidgets::frames() const {
  std::vector<MPartyFrame*> out;
  // Follows the order in the party box, where the map would give usernames alphabetically, and
  // leaves hidden frames out.
  for (MPartyFrame* f : _frame_order)
    if (f->is_visible()) out.push_back(f);
  return out;
}

MMemberMenu* StatusWidgets::menu() const {
  MMemberMenu* m = _menu.get();
  return m && m->is_visible() ? m : nullptr;
}

// A dialog that is closing already counts as gone, even while its object still exists.
MConfirm* StatusWidgets::kick_confirm() const {
  MConfirm* c = _confirm.get();
  return c && !c->is_closing() ? c : nullptr;
}

}  // namespace client
