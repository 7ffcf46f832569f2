/*
 * Keeps the NPCs of the hero's current village in the world and opens what they offer. A list
 * reaches on_list from the network signal or from the client's cached copy, is sorted into
 * _pending, and _process turns it into actors as fast as the frame budget allows. The same
 * _process asks the server again on a timer and drops the village once the hero is too far from
 * its respawn point. The shop fields of a record become metadata on its actor, which the click,
 * tap and F handlers read before activate picks the window.
 */
#include "client/world/places/outdoor_npcs.h"

#include <algorithm>

#include "client/faces/hero_face.h"
#include "client/faces/npc_services_face.h"
#include "client/faces/window_host.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_blocker.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/frame_budget.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/place_reach.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/hash.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"

namespace client {

using engine::Dict;
using engine::Vector2;

namespace outdoor_npcs {

// The order matters: fallback_name picks by index, so inserting or moving a name renames vendors
// that have none of their own, and the 12 in its modulo must match the length of this table.
constexpr const char* NAMES[] = {"Anselmo", "Berta",   "Caetano", "Dalila", "Estevão", "Frida",
                                 "Guido",   "Heloísa", "Ícaro",   "Jandira", "Kleber", "Lorena"};

std::string fallback_name(const std::string& id) { return NAMES[engine::fnv1a_32(id) % 12u]; }

bool is_vendor(const Dict& r) { return engine::has(r, "shop") || engine::has(r, "service"); }

// Entries that are not objects are dropped, and without `from` the file order stays. Squared
// distances sort the same as real ones and save the root: from (0, 0), records at (30, 40) and
// (10, 0) give 2500 and 100, so the second is placed first.
std::vector<Dict> placing_order(const Dict& npcs, const Vector2* from) {
  std::vector<Dict> out;
  if (!npcs.is_array()) return out;
  for (const Dict& r : npcs)
    if (r.is_object()) out.push_back(r);
  if (!from) return out;
  auto d2 = [from](const Dict& r) {
    const Vector2 p(float(engine::get_float(r, "x")), float(engine::get_float(r, "y")));
    return (p - *from).length_squared();
  };
  std::stable_sort(out.begin(), out.end(), [&](const Dict& a, const Dict& b) { return d2(a) < d2(b); });
  return out;
}

}  // namespace outdoor_npcs

namespace on = outdoor_npcs;

OutdoorNpcs::OutdoorNpcs() : Node2D("OutdoorNpcs") { add_to_group(OutdoorNpcsView::GROUP); }

void OutdoorNpcs::_enter_tree() {
  set_name("OutdoorNpcs");
  set_y_sort_enabled(true);
  set_process_input(true);
  set_process_unhandled_input(true);
  // The node can enter the tree again; a second connect would run on_list twice for one reply.
  if (_started) return;
  _started = true;
  auto* net = engine::services::get<NetworkClient>();
  _offline = !net;
  if (!net) return;
  net->outdoor_npcs_received.connect(this, &OutdoorNpcs::on_list);
  const Dict cached = net->last_outdoor_npcs;
  if (!cached.empty()) {
    // The cached list is about to supply the village, so the wait starts from zero; the timer's
    // initial value would send a request on the first _process.
    _ask_timer = 0;
    engine::call_deferred([ref = engine::make_ref(this), cached] {
      if (ref) ref->on_list(engine::get_str(cached, "village"), engine::get_array(cached, "respawn"), engine::get_array(cached, "npcs"));
    });
  }
}

engine::Node2D* OutdoorNpcs::hero() const {
  return local_hero();
}

bool OutdoorNpcs::hero_inside() const {
  const engine::Node2D* h = hero();
  return h && places::inside_interior(h->get_global_position());
}

// The village check is needed because _respawn keeps its old value after clear().
bool OutdoorNpcs::near_respawn() const {
  const engine::Node2D* h = hero();
  return h && !_village.empty() && (h->get_global_position() - _respawn).length() <= on::DROP_DIST;
}

std::vector<NpcActor*> OutdoorNpcs::placed() const {
  std::vector<NpcActor*> out;
  for (const auto& r : _placed)
    if (r) out.push_back(r.get());
  return out;
}

void OutdoorNpcs::_process(double delta) {
  auto* budget = engine::services::get<FrameBudget>();
  // The loop ends for this frame when the budget refuses, and the rest waits in _pending in its
  // order. Without a budget service the whole queue is placed at once.
  while (!_pending.empty() && (!budget || budget->try_start("npcs"))) {
    const uint64_t t0 = engine::clock().ticks_usec();
    const Dict r = _pending.front();
    _pending.erase(_pending.begin());
    place(r);
    if (budget) budget->spend(t0);
  }
  _ask_timer += delta;
  if (_ask_timer < on::ASK_EVERY) return;
  _ask_timer = 0;
  // With no hero there is nothing to ask for yet; dropping _answered keeps is_settled waiting,
  // unless the node is offline.
  if (!hero()) {
    _answered = false;
    return;
  }
  // No request goes out from an interior, and the state counts as answered so that nobody waits
  // for a reply that was not asked for.
  if (hero_inside()) {
    _answered = true;
    return;
  }
  // Near the respawn point the village stays and no request is sent. At 1800 px, past the 1700
  // limit, clear() empties _village, so on_list will accept the next list even if it names the
  // same village.
  if (!_village.empty()) {
    if (near_respawn()) return;
    clear();
    _answered = false;
  }
  ask();
}

void OutdoorNpcs::ask() {
  if (auto* net = engine::services::get<NetworkClient>()) net->send_request_outdoor_npcs();
}

// Only fills the timer; the request itself leaves from the next _process, after its own checks.
// Indoors or near the respawn point the current answer still holds, so nothing changes.
void OutdoorNpcs::poke() {
  if (hero() && (hero_inside() || near_respawn())) return;
  _answered = false;
  _ask_timer = on::ASK_EVERY;
}

void OutdoorNpcs::on_list(const std::string& village, const Dict& respawn, const Dict& npcs) {
  _answered = true;
  // An empty list or the village already shown still counts as an answer, but leaves the placed
  // actors alone instead of rebuilding them.
  if (!npcs.is_array() || npcs.empty() || village == _village) return;
  // Must run before the new values are stored, since it also empties _village and _pending.
  clear();
  _village = village;
  if (respawn.is_array() && respawn.size() >= 2 && respawn[0].is_number() && respawn[1].is_number())
    _respawn = {float(respawn[0].get<double>()), float(respawn[1].get<double>())};
  const engine::Node2D* h = hero();
  const Vector2 from = h ? h->get_global_position() : Vector2();
  _pending = on::placing_order(npcs, h ? &from : nullptr);
}

void OutdoorNpcs::place(const Dict& r) {
  const std::string role = engine::get_str(r, "role", "aldeao");
  if (role == "correio") return;  // the village services' mailbox
  const std::string id = engine::get_id_str(r, "id");
  auto* npc = add_child<NpcActor>("NPC_" + role);
  npc->set_global_position({float(engine::get_float(r, "x")), float(engine::get_float(r, "y"))});
  npc->setup_outdoor(role, id, _village, engine::get_str(r, "facing", "south"), engine::get_str(r, "behavior", "idle"),
                     float(engine::get_float(r, "radius")));
  npc->add_to_group("outdoor_npcs");
  if (engine::has(r, "service")) npc->set_meta("service", engine::get_str(r, "service"));
  const bool vendor = on::is_vendor(r);
  std::string name = engine::get_str(r, "name");
  if (name.empty() && vendor) name = on::fallback_name(id);
  if (!name.empty()) npc->set_name_text(name);
  npc->set_meta("npc_id", id);
  if (vendor) {
    // The input handlers know a vendor by this flag alone, and range_of reads "shop_range" below;
    // an actor without the flag is passed over.
    npc->set_meta("shop", true);
    npc->set_meta("shop_prompt", engine::get_str(r, "prompt", on::DEFAULT_PROMPT));
    npc->set_meta("shop_range", engine::get_float(r, "interactRange", on::DEFAULT_RANGE));
    std::string title = engine::get_str(r, "shopName");
    if (title.empty()) title = engine::get_str(r, "serviceName");
    npc->set_title(title);
  }
  _placed.emplace_back(engine::make_ref(npc));
  ++_spawned;
}

void OutdoorNpcs::clear() {
  for (auto& r : _placed)
    if (r) r->queue_free();
  _placed.clear();
  _pending.clear();
  _village.clear();
  _spawned = 0;
}

namespace {

bool vendor(const NpcActor* n) {
  const Dict v = n->get_meta("shop", false);
  return v.is_boolean() && v.get<bool>();
}
float range_of(const NpcActor* n) {
  const Dict v = n->get_meta("shop_range", on::DEFAULT_RANGE);
  return v.is_number() ? float(v.get<double>()) : on::DEFAULT_RANGE;
}
std::string meta_str(const NpcActor* n, const char* key) {
  const Dict v = n->get_meta(key, "");
  return v.is_string() ? v.get<std::string>() : "";
}

}  // namespace

// Bank and auction have their own windows; any other service, or none, goes to the interior bridge
// as a shop. The mobile screen is used only when the new mobile HUD is on and the face has that
// screen. On false the callers leave the event unconsumed.
bool OutdoorNpcs::activate(NpcActor* npc) {
  const std::string id = meta_str(npc, "npc_id");
  const std::string service = meta_str(npc, "service");
  auto* opener = engine::services::get<NpcServicesFace>();
  const bool mobile = UIRouterLink::new_mobile_hud() && opener;
  auto* windows = engine::services::get<NpcServicesFace>();
  engine::Node* world = get_parent() ? get_parent() : this;
  if (service == "bank") {
    if (mobile && opener->has_mobile_screen("bank")) {
      opener->open_panel("bank", Dict{{"npc", id}});
      return true;
    }
    return windows && windows->open_bank_for_npc(id);
  }
  if (service == "auction") {
    if (mobile && opener->has_mobile_screen("auction")) {
      opener->open_panel("auction", Dict{{"npc", id}});
      return true;
    }
    WindowHost* host = engine::services::has<WindowHost>() ? engine::services::get<WindowHost>() : nullptr;
    engine::Node* layer = host ? host->window_parent() : nullptr;
    if (!windows) return false;
    windows->open_auction_for(id, layer ? layer : world);
    return true;
  }
  InteriorBridge* bridge = engine::services::has<InteriorBridge>() ? engine::services::get<InteriorBridge>() : nullptr;
  if (!bridge) return false;
  bridge->_open_shop(id);
  return true;
}

void OutdoorNpcs::_input(engine::InputEvent& e) {
  const bool touch = e.type == engine::InputType::Touch && e.pressed;
  // A tap also arrives as an emulated click marked from_touch; skipping it keeps one tap from
  // acting twice.
  const bool mouse = e.is_mouse_press(engine::MOUSE_LEFT) && !e.from_touch;
  if (!touch && !mouse) return;
  engine::Node2D* h = hero();
  if (!h || !get_tree()) return;
  // A press over the interface is the interface's.
  if (auto* gui = engine::Gui::find(get_tree()); gui && UiBlocker::blocks(gui->control_at({e.x, e.y}))) return;
  const Vector2 world = get_last_canvas_transform().affine_inverse().xform(Vector2{e.x, e.y});
  const float reach = touch ? on::TOUCH_REACH : on::MOUSE_REACH;
  for (NpcActor* n : placed()) {
    if (!vendor(n)) continue;
    // The target is a point 26 px above the actor's position. For an actor at (100, 200) it is
    // (100, 174): a press at (100, 140) is 34 px off, a miss for the mouse (30) but a hit for a
    // finger (48).
    if ((n->get_global_position() - Vector2(0, on::CLICK_RISE) - world).length() > reach) continue;
    if ((h->get_global_position() - n->get_global_position()).length() <= range_of(n)) {
      if (activate(n)) e.accept();
    } else if (auto* hud = engine::services::get<HUDManager>()) {
      hud->notify("Chegue mais perto do mercador", Palette::TEXT_DIM);
    }
    // The first vendor hit, in placing order, settles the press even when the hero is too far from
    // it, so overlapping actors cannot open two windows.
    return;
  }
}

void OutdoorNpcs::_unhandled_input(engine::InputEvent& e) {
  if (!e.is_key_press('f')) return;
  if (auto* gui = engine::Gui::find(get_tree()); gui && gui->is_typing()) return;
  engine::Node2D* h = hero();
  if (!h) return;
  NpcActor* best = nullptr;
  float best_d = 0;
  for (NpcActor* n : placed()) {
    if (!vendor(n)) continue;
    const float d = (h->get_global_position() - n->get_global_position()).length();
    // Nearest vendor whose own range covers the hero; on equal distances the one placed earlier
    // stays.
    if (d > range_of(n) || (best && d >= best_d)) continue;
    best = n;
    best_d = d;
  }
  if (best && activate(best)) e.accept();
}

}  // namespace client
