/*
 * Shows the other party members as a column of frames and turns presses on them into an ally
 * target, a menu or a kick request. Nothing is built until a manager is attached; from then on its
 * signals rebuild the column or refresh health, buffs and looks. The decisions come from the plain
 * functions of the party_frames namespace, while this code owns the widgets. A frame passes its
 * input to the column, which looks frames up by user name. State looks are also polled on a timer,
 * and a repaint happens where the state bookkeeping reports a change.
 */
#include "client/windows/party/party_frames.h"

#include "client/faces/hero_face.h"
#include "client/faces/skill_icon_source.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/mobile/hud_mobile_wire.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/world_overview.h"
#include "client/session/auth_manager.h"
#include "client/social/party_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/class_icon.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
namespace pf = party_frames;

namespace {

const Color TOUCH_GOLD{0.88f, 0.69f, 0.23f};
const Color PLAIN_BORDER = Palette::BRONZE;

}  // namespace

PartyFrameBox::PartyFrameBox(PartyFrames& column, std::string username)
    : PanelContainer("Frame_" + username), _column(column), _username(std::move(username)) {}

// The column sees every mouse button and touch event, but the event is accepted just for touches
// and the left and right buttons, so other buttons stay unclaimed here.
void PartyFrameBox::_gui_input(InputEvent& e) {
  if (e.type != InputType::MouseButton && e.type != InputType::Touch) return;
  _column.frame_input(*this, e);
  if (e.type == InputType::Touch || e.button == MOUSE_LEFT || e.button == MOUSE_RIGHT) accept_event();
}

// Without a given requester, _net refers to the column's own _forward member, so the reference
// lives exactly as long as the column.
PartyFrames::PartyFrames(NetRequests* net) : VBoxContainer(NODE_NAME), _net(net ? *net : _forward) {}

void PartyFrames::_ready() {
  set_position(PLACE);
  set_theme(HudTheme::get());
  add_theme_constant_override("separation", 6);
  set_mouse_filter(MouseFilter::Ignore);
  // Read once here, so a later change of the touch setting does not restyle the column. Every
  // frame built afterwards follows this value.
  _touch = UIScaleManager::is_touch_compact();
  auto menu = std::make_unique<PopupMenu>("MemberMenu");
  _menu = add_child(std::move(menu));
  _menu->id_pressed.connect(this, [this](const int& id) {
    // The id is an index into a list that is built again at the press, not the one the popup was
    // filled from. If the local player lost the lead meanwhile, the list has one entry, and ids 1
    // and 2 fail the range check and do nothing.
    const std::vector<std::string> entries = pf::member_menu(_local_leads());
    if (id >= 0 && size_t(id) < entries.size()) menu_choice(_menu_user, entries[size_t(id)]);
  });
  // The search for the manager waits for a deferred call, and the reference is tested then because
  // the column may be gone by that time.
  Ref<PartyFrames> self(this);
  call_deferred([self] {
    if (self) self->_find_manager();
  });
}

void PartyFrames::_find_manager() {
  if (_manager || !get_tree()) return;
  // The frames also read the members' buffs, which only the manager tells.
  if (auto* party = dynamic_cast<PartyManager*>(services::get<PartyFace>()); party && party->is_inside_tree())
    attach(party);
}

void PartyFrames::attach(PartyManager* party) {
  // Attaching the same manager again returns here, which keeps its signals from being connected
  // twice.
  if (!party || _manager.get() == party) return;
  _manager = Ref<PartyManager>(party);
  WorldOverview::hook();
  party->party_changed.connect(this, [this](const Dict&) { _rebuild(); });
  party->member_hp_changed.connect(this, [this](const std::string& u, const int& hp, const int& mhp, const int& mp,
                                                const int& mmp) { _on_hp(u, hp, mhp, mp, mmp); });
  party->member_buffs_changed.connect(this, [this](const std::string& u) {
    PartyManager* pm = _manager.get();
    if (PartyFrameBox* box = frame(u); box && pm) _fill_buffs(*box, pf::buffs_of(pm->get_member(u)));
  });
  party->ally_target_changed.connect(this, [this](const std::string&) { _refresh_states(); });
  _rebuild();
}

// The first source that answers wins: the injected function, then the network client if its name
// is not empty, then the account manager. The result is empty when none of them knows the user.
std::string PartyFrames::_local_user() const {
  if (local_user) return local_user();
  if (auto* net = services::get<NetworkClient>(); net && !net->get_username().empty()) return net->get_username();
  auto* auth = services::get<AuthManager>();
  return auth ? auth->get_current_user() : std::string();
}

bool PartyFrames::_local_leads() const {
  PartyManager* pm = _manager.get();
  const std::string me = _local_user();
  // The empty check matters because an unknown local user would otherwise equal an empty leader
  // name and be treated as the leader.
  return pm && !me.empty() && pm->get_leader() == me;
}

PartyFrameBox* PartyFrames::frame(const std::string& username) const {
  for (PartyFrameBox* f : _frames)
    if (f->username() == username) return f;
  return nullptr;
}

void PartyFrames::set_hidden_by_chat(bool hidden) {
  _hidden_by_chat = hidden;
  set_visible(!hidden);
}

// Throws all frames away and builds new ones from the manager's current party. Pointers to frames
// must not be kept across this call.
void PartyFrames::_rebuild() {
  for (PartyFrameBox* f : _frames) {
    // Deletion is queued, so the old frame is hidden at once to keep it from showing beside its
    // replacement.
    f->set_visible(false);
    f->queue_free();
  }
  _frames.clear();
  PartyManager* pm = _manager.get();
  if (!pm) return;
  int skipped = 0;
  for (const pf::FrameRecord& f : pf::frames_for(pm->get_party(), _local_user(), &skipped)) _build_frame(f);
  if (skipped > 0) log_warning("[PartyFrames] membros que não são registros ignorados");
  // Must follow the building, since the bookkeeping is indexed like _frames. The reset forgets the
  // shown states, so the refresh below paints each new frame even when its member is in the normal
  // state.
  _states.reset(_frames.size());
  _refresh_states();
}

void PartyFrames::_build_frame(const pf::FrameRecord& f) {
  auto* box = add_child<PartyFrameBox>(*this, f.username);
  box->level = f.level;
  // Each frame has its own style box and keeps a pointer to it, because the ally border is later
  // changed on this object directly.
  box->style = std::make_shared<StyleBoxFlat>();
  box->style->bg_color = Palette::BG_PANEL.with_alpha(0.92f);
  box->style->set_border_width_all(1);
  box->style->border_color = PLAIN_BORDER;
  box->style->set_content_margin_all(6);
  box->add_theme_stylebox_override("panel", box->style);
  box->set_custom_minimum_size({_touch ? 170.f : 210.f, 0});
  auto* row = box->add_child<HBoxContainer>("Row");
  row->set_mouse_filter(MouseFilter::Ignore);
  row->add_theme_constant_override("separation", 6);
  if (auto icon = ClassIcon::make(f.char_class, _touch ? 26 : 34)) row->add_child(std::move(icon));
  auto* col = row->add_child<VBoxContainer>("Bars");
  col->set_h_size_flags(SIZE_EXPAND_FILL);
  col->set_mouse_filter(MouseFilter::Ignore);
  col->add_theme_constant_override("separation", 2);
  auto* line = col->add_child<HBoxContainer>("NameLine");
  line->set_mouse_filter(MouseFilter::Ignore);
  if (f.leader)
    if (auto star = item_icons::load(pf::LEADER_STAR)) line->add_child(UiKit::icon(star, 14));
  box->name = line->add_child(UiKit::label(_touch ? f.name : f.name_line, "SmallLabel"));
  box->name->set_h_size_flags(SIZE_EXPAND_FILL);
  box->name->add_theme_color_override("font_color", Palette::PARCHMENT);
  // The status label exists in touch style alone, so other code must test the pointer. The name
  // beside it then leaves out the level, which this label shows.
  if (_touch) box->status = line->add_child(UiKit::label(engine::format("Nv. %d", {f.level}), "SmallLabel"));
  box->hp = col->add_child(HudWidgets::bar("HPBar", _touch ? 8 : 16));
  box->hp->set_max(f.max_hp);
  box->hp->set_value(f.hp);
  if (!_touch) {
    box->hp_text = box->hp->add_child(UiKit::label(engine::format("%d / %d", {f.hp, f.max_hp}), "SmallLabel"));
    box->hp_text->set_anchors_preset(LayoutPreset::FullRect);
    box->hp_text->set_horizontal_alignment(HAlignment::Center);
    box->hp_text->set_vertical_alignment(VAlignment::Center);
    box->hp_text->add_theme_font_size_override("font_size", 11);
    // The division cannot be by zero, as frames_for raises the maximum to at least 1.
    box->hp->set_self_modulate(Palette::hp_color_for_pct(double(f.hp) / f.max_hp));
  } else {
    box->hp->set_self_modulate(Palette::NEGATIVE);
  }
  box->mp = col->add_child(HudWidgets::bar("MPBar", 6));
  box->mp->set_max(f.max_mp);
  box->mp->set_value(f.mp);
  box->buffs = col->add_child<HBoxContainer>("Buffs");
  box->buffs->add_theme_constant_override("separation", 2);
  _fill_buffs(*box, f.buffs);
  _frames.push_back(box);
}

// Replaces the whole row, so it serves both a new frame and a buff change on an existing one. An
// empty list hides the row.
void PartyFrames::_fill_buffs(PartyFrameBox& box, const std::vector<pf::BuffIcon>& buffs) {
  box.buffs->free_children();
  box.buffs->set_visible(!buffs.empty());
  const float size = _touch ? 24 : 18;
  for (const pf::BuffIcon& b : buffs) {
    // A framed slot, so a buff without art still shows and keeps its tooltip.
    auto* slot = box.buffs->add_child(UiKit::slot_panel({size, size}));
    slot->set_tooltip_text(b.tooltip);
    slot->set_mouse_filter(MouseFilter::Pass);
    std::unique_ptr<TextureRect> icon = UiKit::icon(skill_icons::texture(b.skill_id), size - 2);
    icon->set_mouse_filter(MouseFilter::Ignore);
    slot->add_child(std::move(icon));
  }
}

void PartyFrames::_on_hp(const std::string& user, int hp, int max_hp, int, int) {
  PartyFrameBox* box = frame(user);
  if (!box) return;
  // A maximum of 0 or less counts as 1 for the bar, the text and the ratio: 0 of 0 is shown as "0
  // / 1".
  const int shown_max = std::max(max_hp, 1);
  box->hp->set_max(shown_max);
  box->hp->set_value(hp);
  // The health text is missing in touch style, and there the bar keeps the fixed colour it was
  // built with.
  if (box->hp_text) {
    box->hp_text->set_text(engine::format("%d / %d", {hp, shown_max}));
    box->hp->set_self_modulate(Palette::hp_color_for_pct(double(hp) / shown_max));
  }
  // The id has to be put together as in ally_target, or the feed could not match the update to the
  // selected member. The feed gets the maximum as received, not the raised one.
  if (auto* feed = services::get<TargetFeed>()) feed->update_hp(std::string(pf::ALLY_PREFIX) + user, hp, max_hp);
  // New health can move a member into or out of the dead and low-health states, so the looks are
  // checked now instead of at the next timed refresh.
  _refresh_states();
}

// Works out each member's state from the manager's record and the known positions, then repaints
// the frames whose state or ally mark differs from what is shown. Index i must mean the same frame
// in _frames and _states.
void PartyFrames::_refresh_states() {
  // Reset before the early return, so that without a manager or tree the timer still waits a full
  // interval before the next try.
  _since_refresh = 0;
  PartyManager* pm = _manager.get();
  if (!pm || !get_tree()) return;
  const std::optional<Vector2> player = local_hero_position();
  const Dict& positions = WorldOverview::member_pos();
  const std::string& ally = pm->get_ally_target();
  for (size_t i = 0; i < _frames.size(); ++i) {
    PartyFrameBox* box = _frames[i];
    const Dict member = pm->get_member(box->username());
    std::optional<Vector2> overview;
    // The overview's position is used when it has a record for this user; otherwise it stays unset
    // and member_position falls back to the member's own x and y.
    if (const Dict* p = positions.is_object() ? engine::find(positions, box->username()) : nullptr; p && p->is_object())
      overview = Vector2(float(engine::get_float(*p, "x")), float(engine::get_float(*p, "y")));
    const pf::MemberState state = pf::member_state(member, pf::member_position(member, overview), player);
    const bool is_ally = !ally.empty() && ally == box->username();
    // This call also stores the new values, so it must run once per frame and refresh, and
    // whatever depends on a change belongs below it.
    if (!_states.update(i, state, is_ally)) continue;
    const pf::FrameLook look = pf::look_for(state, engine::get_int(member, "currentHp", 1),
                                            engine::get_int(member, "maxHp", 1), box->level);
    box->set_modulate(look.modulate);
    if (box->status) {
      box->status->set_text(look.touch_label);
      box->status->add_theme_color_override("font_color", look.touch_color);
    }
    box->style->border_color = is_ally ? (_touch ? TOUCH_GOLD : Palette::GOLD_BRIGHT) : PLAIN_BORDER;
    box->style->set_border_width_all(is_ally && _touch ? 2 : 1);
    // The border was changed inside the style object and not through a call on the frame, so the
    // redraw is asked for here.
    box->queue_redraw();
  }
}

// Distance to the local hero changes with movement, and none of the connected signals reports
// that, so the states are polled every REFRESH_S. At 0.1 s per frame, about every third call
// refreshes.
void PartyFrames::_process(double delta) {
  _since_refresh += delta;
  if (_since_refresh >= pf::REFRESH_S && !_frames.empty()) _refresh_states();
}

// Sets the ally in the manager and the target in the HUD feed, so both name the same member. A
// user without a frame, such as the local player, is ignored.
void PartyFrames::select_member(const std::string& username) {
  PartyManager* pm = _manager.get();
  if (!pm || !frame(username)) return;
  pm->set_ally_target(username);
  const pf::AllyTarget t = pf::ally_target(pm->get_member(username), username);
  if (auto* feed = services::get<TargetFeed>()) {
    feed->select_entity(t.id, t.display_name, t.level, t.kind, t.hp, t.max_hp);
    // The signal is connected on the first selection that finds a feed, and the flag stops later
    // selections from adding another connection. Releasing the HUD target then clears the ally
    // too.
    if (!_released_hooked) {
      _released_hooked = true;
      feed->target_released.connect(this, [this] {
        if (PartyManager* p = _manager.get()) p->set_ally_target("");
      });
    }
  }
  _refresh_states();
}

void PartyFrames::open_member_menu(const std::string& username, Vector2 at) {
  PartyManager* pm = _manager.get();
  if (!pm || !frame(username)) return;
  // When the mobile HUD is in the tree it shows its own menu at the frame's height, and the popup
  // below is not used.
  if (get_tree())
    if (auto* wire = services::get<HudMobileWire>(); wire && wire->is_inside_tree()) {
      wire->open_member_menu(username, pm->get_member_char(username), frame(username)->get_global_position().y);
      return;
    }
  // The popup reports just an id, so the member it was opened for is remembered here for the
  // handler connected in _ready.
  _menu_user = username;
  _menu->clear();
  int id = 0;
  // Ids count up from 0 in list order, because the handler uses them as indexes into the same
  // list.
  for (const std::string& entry : pf::member_menu(_local_leads())) _menu->add_item(entry, id++);
  _menu->popup_at(at);
}

void PartyFrames::menu_choice(const std::string& username, const std::string& entry) {
  if (entry == pf::MENU_TARGET) {
    select_member(username);
  } else if (entry == pf::MENU_KICK) {
    // Leadership is checked again at the choice, since it may have changed while the menu was open
    // and this method can also be called directly.
    if (_local_leads()) _net.send_party_kick(username);
  } else if (entry == pf::MENU_LEAD) {
    if (auto* hub = services::get<HUDManager>()) hub->notify(pf::LEAD_MISSING, Palette::TEXT_DIM);
  }
}

// Touch acts on release, because the length of the press decides between selecting and the menu;
// the mouse acts on the press. In touch style a left click takes the touch path, while a right
// click still goes to the mouse rules at the end.
void PartyFrames::frame_input(PartyFrameBox& box, const InputEvent& e) {
  const Vector2 at{e.x, e.y};
  const bool touch = _touch || e.from_touch || e.type == InputType::Touch;
  const bool left = e.type == InputType::Touch || e.button == MOUSE_LEFT;
  if (touch && left) {
    if (e.pressed) {
      _press_user = box.username();
      _press_ms = engine::clock().ticks_msec();
      return;
    }
    // A release counts when the last press began on this same frame. Clearing the name afterwards
    // makes a second release without a new press do nothing.
    if (_press_user != box.username()) return;
    _press_user.clear();
    // A press held for 399 ms selects the member, one held for 400 ms opens the menu.
    if (pf::touch_release(engine::clock().ticks_msec() - _press_ms) == pf::PressResult::Menu)
      open_member_menu(box.username(), at);
    else
      select_member(box.username());
    return;
  }
  if (!e.pressed) return;
  if (e.button == MOUSE_LEFT) select_member(box.username());
  if (e.button == MOUSE_RIGHT) open_member_menu(box.username(), at);
}

}  // namespace client
