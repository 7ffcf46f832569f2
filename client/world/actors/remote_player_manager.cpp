/*
 * Server messages about other players arrive here as signals and end up as entities under this
 * node. A spawn for an unknown username waits in `_pending`; `_process` picks an entry and
 * `_create` builds it, adding the name to `_registry` for lookup and to `_order` for a stable
 * sequence, which must change together. Messages for a live player go straight to its entity,
 * while moves, levels and deaths for a queued one are kept for its creation. Guild lines and
 * member bars are stored by username apart from the entity, so they can arrive before it and
 * outlast it.
 */
#include "client/world/actors/remote_player_manager.h"

#include <cmath>

#include "client/faces/hero_face.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/util/frame_budget.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/ground/place_host.h"
#include "client/world/actors/remote_player_entity.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Vector2;
namespace rp = remote_player;

namespace {

constexpr const char* GUILD_KEYS[] = {"guildName", "guildEmblem", "guildRank", "partyName", "partyRole"};
const Color DEAD_TINT(0.7f, 0.75f, 0.9f, rp::DEAD_ALPHA);

bool finite(double v) { return std::isfinite(v); }

}  // namespace

// The offset brings raw server coordinates into the hero's frame before measuring. With the hero
// at (0, 0) and offset (100, 0), entries at (-90, 0) and (5, 0) become (10, 0) and (105, 0), so
// index 0 wins. An empty list also gives 0, so the caller must check for entries before using the
// index.
size_t nearest_pending(const std::vector<PendingPlayer>& pending, const Vector2* hero, Vector2 offset) {
  if (!hero || pending.empty()) return 0;
  size_t best = 0;
  float best_d = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    const Vector2 p = Vector2{float(pending[i].x), float(pending[i].y)} + offset;
    const float d = (p - *hero).length_squared();
    if (i == 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

RemotePlayerManager::RemotePlayerManager() : Node2D(rp::MANAGER_NAME) {}
RemotePlayerManager::~RemotePlayerManager() = default;

void RemotePlayerManager::_enter_tree() {
  // Entering the tree again must not connect the handlers a second time. The flag is set whether
  // or not the services are found, so both have to be registered before the first entry.
  if (_connected) return;
  _connected = true;
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->player_spawned.connect(this, &RemotePlayerManager::_on_spawn_record);
    auth->player_moved.connect(this, &RemotePlayerManager::_on_move);
    auth->player_despawned.connect(this, &RemotePlayerManager::_on_despawn);
    auth->subclass_notify_received.connect(this, &RemotePlayerManager::_on_subclass);
    auth->item_definitions_received.connect(this, &RemotePlayerManager::_on_item_definitions_received);
    // Definitions cached before this connection are handled now instead of waiting for the next
    // signal.
    const Dict& defs = auth->get_cached_item_definitions();
    if (defs.is_array() && !defs.empty()) _on_item_definitions_received(defs);
  }
  if (auto* net = engine::services::get<NetworkClient>()) {
    net->remote_dead_changed.connect(this, &RemotePlayerManager::_on_dead_changed);
    net->player_guild_changed.connect(this, &RemotePlayerManager::_on_guild);
    net->staff_tag_changed.connect(this, &RemotePlayerManager::_apply_staff);
    net->skill_cast_received.connect(this, &RemotePlayerManager::_on_skill_cast_leap);
    net->world_rejoined.connect(this, &RemotePlayerManager::_on_world_rejoined);
  }
}

// Read at each use rather than stored with a player, so a queued spawn gets the offset in force
// when it is created. Without the service the offset is zero.
Vector2 RemotePlayerManager::_offset() const {
  auto* off = engine::services::get<MapOffset>();
  return off ? off->current() : Vector2{};
}

// The result points at the caller's `out` and is valid only as long as that variable. Null,
// outside the tree or without a hero, makes nearest_pending take the front of the queue.
const Vector2* RemotePlayerManager::_hero_pos(Vector2& out) const {
  if (!is_inside_tree()) return nullptr;
  const std::optional<Vector2> at = local_hero_position();
  if (!at) return nullptr;
  out = *at;
  return &out;
}

void RemotePlayerManager::_on_spawn_record(const PlayerSpawn& s) {
  _on_spawn(s.username, s.charName, s.x, s.y, s.klass, s.level, s.subclassId, s.look);
}

// A live player is refreshed in place, a queued one has its entry replaced, and only an unknown
// one joins the queue. The username is the key of every table here, so an empty one is refused.
void RemotePlayerManager::_on_spawn(const std::string& username, const std::string& char_name, double x, double y,
                                    const std::string& klass, int level, const std::string& subclass_id,
                                    const Dict& look) {
  if (username.empty()) {
    engine::log_warning("[RemotePlayerManager] jogador sem nome de usuário ignorado");
    return;
  }
  // A NaN would also upset nearest_pending: as the first entry its distance would win, because no
  // comparison with NaN is true.
  if (!finite(x) || !finite(y)) {
    engine::log_warning("[RemotePlayerManager] posição inválida para " + username + "; ignorada");
    return;
  }
  // A spawn confirms the player after a rejoin, so the coming sweep spares it.
  _stale.erase(username);
  if (RemotePlayerEntity* e = get_player(username)) {
    const Vector2 p = Vector2{float(x), float(y)} + _offset();
    // The look has to be in place before setup, which rebuilds the sprite from it.
    e->set_look(look);
    e->setup(username, char_name, p.x, p.y, klass, level);
    // An empty id leaves the subclass already known untouched.
    if (!subclass_id.empty()) e->subclass_id = subclass_id;
    return;
  }
  PendingPlayer entry{username, char_name, x, y, klass, level, subclass_id, look.is_object() ? look : Dict::object()};
  for (PendingPlayer& p : _pending)
    if (p.username == username) {
      // Replacing in place keeps the player's turn, which decides ties and the order when there is
      // no hero.
      p = std::move(entry);
      return;
    }
  _pending.push_back(std::move(entry));
}

void RemotePlayerManager::_process(double) {
  auto* budget = engine::services::get<FrameBudget>();
  bool first = true;
  // Without the shared budget one player a frame still spreads the cost.
  while (!_pending.empty() && (budget ? budget->try_start("players") : first)) {
    first = false;
    // Taken before the search, so the start time handed to the budget covers choosing as well as
    // building.
    const uint64_t t0 = engine::clock().ticks_usec();
    Vector2 hero;
    const Vector2* at = _hero_pos(hero);
    // Searched again on each pass, since the erase below shifts the indices.
    const size_t i = nearest_pending(_pending, at, _offset());
    PendingPlayer p = std::move(_pending[i]);
    _pending.erase(_pending.begin() + long(i));
    // Copied because `p` is moved into _create, and the held death is looked up by name
    // afterwards.
    const std::string user = p.username;
    _create(std::move(p));
    // A death or revival that came while the player was queued is applied once, now that there is
    // an entity to show it.
    if (auto it = _held_dead.find(user); it != _held_dead.end()) {
      const bool dead = it->second;
      _held_dead.erase(it);
      if (RemotePlayerEntity* e = get_player(user)) _apply_dead(*e, dead);
    }
    if (budget) budget->spend(t0);
  }
}

void RemotePlayerManager::_create(PendingPlayer p) {
  auto* e = add_child(RemotePlayerEntity::instantiate());
  const Vector2 at = Vector2{float(p.x), float(p.y)} + _offset();
  e->set_look(p.look);
  e->setup(p.username, p.char_name, at.x, at.y, p.klass, p.level);
  if (!p.subclass_id.empty()) e->subclass_id = p.subclass_id;
  e->right_clicked.connect(this, [this](RemotePlayerEntity* who) { player_right_clicked.emit(who); });
  e->left_clicked.connect(this, [this](RemotePlayerEntity* who) { player_left_clicked.emit(who); });
  _registry[p.username] = engine::Ref<RemotePlayerEntity>(e);
  _order.push_back(p.username);
  // The plate comes before the stored data, because _apply_bars does nothing without one.
  e->guild_plate = GuildPlate::attach(*e, e->name_label, e->lpc);
  if (_guild.count(p.username)) _apply_guild(*e);
  if (_bars.count(p.username)) _apply_bars(*e);
  // Staff tags are not stored in this class, and _apply_staff drops one for a player without an
  // entity, so the current tag is fetched here.
  if (auto* net = engine::services::get<NetworkClient>()) _apply_staff(p.username, net->staff_tag_of(p.username));
}

RemotePlayerEntity* RemotePlayerManager::get_player(const std::string& username) const {
  auto it = _registry.find(username);
  return it == _registry.end() ? nullptr : it->second.get();
}

// Walks `_order` because `_registry` has no defined order; a name whose reference is empty is
// skipped.
std::vector<RemotePlayerEntity*> RemotePlayerManager::get_all() const {
  std::vector<RemotePlayerEntity*> out;
  out.reserve(_order.size());
  for (const std::string& u : _order)
    if (RemotePlayerEntity* e = get_player(u)) out.push_back(e);
  return out;
}

void RemotePlayerManager::_on_move(const std::string& username, double x, double y, const std::string& anim,
                                   const std::string& dir) {
  if (!finite(x) || !finite(y)) {
    engine::log_warning("[RemotePlayerManager] movimento com posição inválida para " + username + "; ignorado");
    return;
  }
  // A queued player only takes the new raw position, so it is ranked and created where it now
  // stands. The animation and direction of that message are not kept.
  for (PendingPlayer& p : _pending)
    if (p.username == username) {
      p.x = x;
      p.y = y;
      return;
    }
  RemotePlayerEntity* e = get_player(username);
  if (!e) return;
  const Vector2 at = Vector2{float(x), float(y)} + _offset();
  e->update_position(at.x, at.y);
  e->update_anim(anim, dir);
}

// Works for a queued player as well as a live one; leaving the queue first means a player who has
// gone is not created later. Guild info and bars stay, and _create applies them if the player
// returns.
void RemotePlayerManager::_on_despawn(const std::string& username) {
  std::erase_if(_pending, [&](const PendingPlayer& p) { return p.username == username; });
  _held_dead.erase(username);
  auto it = _registry.find(username);
  if (it == _registry.end()) return;
  if (it->second) it->second->queue_free();
  _registry.erase(it);
  std::erase(_order, username);
}

void RemotePlayerManager::clear() {
  for (auto& [user, e] : _registry)
    if (e) e->queue_free();
  _registry.clear();
  _order.clear();
  _pending.clear();
  // Held deaths go with the queue, since they are used only when a queued entry is created.
  _held_dead.clear();
}

void RemotePlayerManager::update_player_level(const std::string& username, int level) {
  for (PendingPlayer& p : _pending)
    if (p.username == username) p.level = level;
  if (RemotePlayerEntity* e = get_player(username)) e->level = level;
}

void RemotePlayerManager::set_member_bars(const std::string& username, float hp, float sp) {
  // Stored before applying because _apply_bars reads the map, and stored even for an unseen player
  // so the bars appear at its creation.
  _bars[username] = {hp, sp};
  if (RemotePlayerEntity* e = get_player(username)) _apply_bars(*e);
}

void RemotePlayerManager::_apply_bars(RemotePlayerEntity& e) {
  GuildPlate* plate = e.guild_plate.get();
  if (!plate) return;
  auto it = _bars.find(e.username);
  if (it == _bars.end()) plate->set_bars(-1, -1);
  else plate->set_bars(it->second.first, it->second.second);
}

// Merges rather than replaces: a message with only "partyName" leaves the stored "guildName"
// alone, while a key sent with an empty string clears its value.
void RemotePlayerManager::_on_guild(const std::string& username, const Dict& info) {
  Dict& stored = _guild[username];
  // A new entry is made an object before keys are written into it.
  if (!stored.is_object()) stored = Dict::object();
  if (info.is_object())
    for (const char* key : GUILD_KEYS)
      if (info.contains(key)) stored[key] = engine::get_str(info, key);
  if (RemotePlayerEntity* e = get_player(username)) _apply_guild(*e);
}

void RemotePlayerManager::_apply_guild(RemotePlayerEntity& e) {
  auto it = _guild.find(e.username);
  if (it == _guild.end()) return;
  const Dict& g = it->second;
  if (!e.guild_plate) e.guild_plate = GuildPlate::attach(e, e.name_label, e.lpc);
  e.guild_plate->set_info(engine::get_str(g, "guildName"), engine::get_str(g, "guildEmblem"),
                          engine::get_str(g, "guildRank"), engine::get_str(g, "partyName"),
                          engine::get_str(g, "partyRole"));
}

void RemotePlayerManager::_apply_staff(const std::string& username, int tag) {
  RemotePlayerEntity* e = get_player(username);
  if (!e) return;
  // Tag 0 does not create a plate just to show nothing, but it still reaches an existing plate to
  // replace an earlier tag.
  if (tag == 0 && !e->guild_plate) return;
  if (!e->guild_plate) e->guild_plate = GuildPlate::attach(*e, e->name_label, e->lpc);
  e->guild_plate->set_staff(tag);
}

void RemotePlayerManager::_on_dead_changed(const std::string& username, bool dead) {
  RemotePlayerEntity* e = get_player(username);
  if (!e) {
    for (const PendingPlayer& p : _pending)
      if (p.username == username) {
        // Only the latest state is held: a death followed by a revival before creation leaves
        // false.
        _held_dead[username] = dead;
        return;
      }
    return;
  }
  _apply_dead(*e, dead);
}

void RemotePlayerManager::_apply_dead(RemotePlayerEntity& e, bool dead) {
  engine::Label* tomb = e.tomb.get();
  if (dead) {
    e.set_lying(true);
    e.set_modulate(DEAD_TINT);
    // A repeated death keeps the existing stone. A new one goes to (50, -10), which is TOMB_POS
    // (-10, -50) after a quarter turn.
    if (!tomb) {
      tomb = e.add_child<engine::Label>(rp::TOMB_NAME);
      e.tomb = tomb;
      tomb->set_text(rp::TOMB_TEXT);
      tomb->add_theme_font_size_override("font_size", rp::TOMB_FONT);
      tomb->add_theme_color_override("font_color", Palette::HP_YELLOW);
      tomb->set_mouse_filter(engine::MouseFilter::Ignore);
      // The stone's place is given beside the lying body; the entity itself
      // stays upright, so it is turned into the entity's frame.
      tomb->set_position({-rp::TOMB_POS.y, rp::TOMB_POS.x});
    }
    return;
  }
  e.set_lying(false);
  // Replaces the dead tint with plain white, at the alpha that suits the current animation: 0.85
  // when idle, otherwise 1.
  e.set_modulate(Color(1, 1, 1, e.current_anim == "idle" ? rp::IDLE_ALPHA : 1.0f));
  if (tomb) {
    // Renamed first, so a death right after adds a new stone at once.
    tomb->set_name("TombGone");
    tomb->queue_free();
    e.tomb.reset();
  }
}

void RemotePlayerManager::_on_subclass(const std::string& username, const std::string& id, const std::string& name) {
  if (RemotePlayerEntity* e = get_player(username)) {
    e->subclass_id = id;
    e->subclass_name = name;
  }
}

void RemotePlayerManager::_on_skill_cast_leap(const Dict& cast) {
  if (engine::get_str(cast, "skillId") != rp::LEAP_SKILL) return;
  if (!cast.is_object() || !cast.contains("casterFromX") || !cast.contains("casterToX")) return;
  const double fx = engine::get_float_or_numeric_string(cast, "casterFromX"), fy = engine::get_float_or_numeric_string(cast, "casterFromY");
  const double tx = engine::get_float_or_numeric_string(cast, "casterToX"), ty = engine::get_float_or_numeric_string(cast, "casterToY");
  if (!finite(fx) || !finite(fy) || !finite(tx) || !finite(ty)) {
    engine::log_warning("[RemotePlayerManager] salto com coordenadas inválidas; ignorado");
    return;
  }
  const Vector2 off = _offset();
  const Vector2 from = Vector2{float(fx), float(fy)} + off;
  const Vector2 to = Vector2{float(tx), float(ty)} + off;
  // Both ends carry the same offset, so it cancels out in the length. A cast from (0, 0) to (30,
  // 20) covers about 36 px, under the 40 px minimum, and shows no leap.
  if ((to - from).length() < rp::LEAP_MIN_PX) return;
  const std::string caster = engine::get_str(cast, "casterName");
  // The caster's name may be a username or a character name; the first match in creation order
  // leaps and the search ends.
  for (RemotePlayerEntity* e : get_all())
    if (e->username == caster || e->char_name == caster) {
      e->leap(from, to);
      return;
    }
}

// Marks every created player as unconfirmed. Each spawn received before the sweep removes its
// mark, and the players still marked are despawned. Queued players are not in `_order`, so they
// get no mark.
void RemotePlayerManager::_on_world_rejoined(const Dict&) {
  _stale.clear();
  for (const std::string& u : _order) _stale.insert(u);
  engine::wait_seconds(this, rp::STALE_SWEEP_S, [this] { _sweep(); });
}

void RemotePlayerManager::_sweep() {
  const std::set<std::string> marked = std::move(_stale);
  // A moved-from set has unspecified contents, so it is emptied explicitly.
  _stale.clear();
  for (const std::string& u : marked) _on_despawn(u);
}

// The argument is not used: live entities refresh themselves, and queued players have no visual
// yet.
void RemotePlayerManager::_on_item_definitions_received(const Dict&) {
  for (RemotePlayerEntity* e : get_all()) e->_refresh_visual();
}

// Null means no guild message has come for this name. The pointer leads into the map, so later
// messages change what it shows.
const Dict* RemotePlayerManager::guild_info(const std::string& username) const {
  auto it = _guild.find(username);
  return it == _guild.end() ? nullptr : &it->second;
}

const std::pair<float, float>* RemotePlayerManager::bars(const std::string& username) const {
  auto it = _bars.find(username);
  return it == _bars.end() ? nullptr : &it->second;
}

}  // namespace client
