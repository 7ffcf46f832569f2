/*
 * Puts entering, leaving and changing floors under the server's control. Requests raised by the
 * interior manager become network messages, and the hero is moved when the server's state arrives,
 * as a stairs reply, a new dungeon level or an entry. Pending records tie a request to its reply
 * and are dropped on an error, a lost connection, a rejoin or a timeout. After a state, the
 * server's NPC list is matched by cell to the local nodes to mark shops, which F or a click then
 * opens. All this depends on start, which leads to the signal connections.
 */
#include "client/world/places/interior_bridge.h"

#include <algorithm>
#include <cmath>

#include "client/faces/hero_face.h"
#include "client/faces/npc_services_face.h"
#include "client/faces/window_host.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_blocker.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/interior_manager.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {

using engine::Dict;
using engine::Vector2;
using interior::Cell;

namespace interior_bridge {

std::string error_text(const std::string& reason) {
  if (reason == "too_far") return "Chegue mais perto da porta.";
  if (reason == "not_found") return "Esse lugar não existe.";
  if (reason == "wrong_map") return "Você não pode fazer isso aqui.";
  if (reason == "no_exit") return "Não há saída por aqui.";
  if (reason == "already_opened") return "Você já abriu este baú.";
  // As it came: the chat log escapes its lines, and the notice pill is a plain label.
  return "Não foi possível entrar (" + reason + ").";
}

StateCase state_case(bool floor_pending, bool inside, bool dungeon, const std::string& current,
                     const std::string& interior) {
  // The order matters: an awaited stairs reply is treated as one even in a dungeon. Inside dungeon
  // floor a with nothing pending, a state for b is a new level, while another state for a falls
  // through to Enter.
  if (floor_pending && inside) return StateCase::PendingFloor;
  if (inside && dungeon && current != interior) return StateCase::DungeonLevel;
  return StateCase::Enter;
}

// A missing or non-numeric coordinate counts as 0, but an infinite or NaN one voids the whole
// result, since it has no cell to convert to.
std::optional<Cell> arrival_cell(const Dict& state) {
  auto coord = [&](const char* key) -> std::optional<double> {
    const Dict* v = engine::find(state, key);
    if (!v || !v->is_number()) return 0.0;  // missing: 0
    const double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
  };
  const auto x = coord("x"), y = coord("y");
  if (!x || !y) return std::nullopt;
  return interior::local_cell(*x, *y);
}

std::string log_cut(const std::string& text) {
  std::string out;
  // Control bytes are dropped, line breaks included, so the text stays on one log line; the
  // unsigned type lets UTF-8 bytes from 0x80 up pass.
  for (unsigned char c : text)
    if (c >= 0x20 && c != 0x7f) out.push_back(char(c));
  if (out.size() > LOG_CUT) {
    // out[n] is the first byte to be cut off. If it is a continuation byte, such as the second of
    // "ç", n steps back to the lead byte and the whole character goes.
    size_t n = LOG_CUT;
    while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;  // whole characters
    out.resize(n);
  }
  return out;
}

}  // namespace interior_bridge

namespace ib = interior_bridge;

namespace {

bool is_shop(const engine::Node* n) {
  const Dict v = n->get_meta("shop", false);
  return v.is_boolean() && v.get<bool>();
}
std::string id_of(const engine::Node* n) {
  const Dict v = n->get_meta("npc_id", "");
  return v.is_string() ? v.get<std::string>() : "";
}

}  // namespace

// Server control is recognised by auto_enter being off; without a manager the answer is false.
bool InteriorBridge::server_mode(engine::Node* loader) {
  InteriorManager* m = InteriorManager::of(loader);
  return m && !m->auto_enter();
}

void InteriorBridge::_enter_tree() {
  set_name("InteriorBridge");
  // The outdoor vendors open their shops through the world's bridge.
  engine::services::install<InteriorBridge>(this);
  engine::Node* loader = engine::services::has<WorldLoader>() ? engine::services::get<WorldLoader>() : nullptr;
  auto* auth = engine::services::get<AuthManager>();
  if (!loader || !auth || auth->get_current_character().empty()) return;  // idle: local mode stays
  start(loader);
}

void InteriorBridge::start(engine::Node* loader) {
  _loader = engine::make_ref(loader);
  // Turned off at once where a manager already exists, without waiting for the deferred connection
  // below.
  if (InteriorManager* m = InteriorManager::of(loader)) m->set_auto_enter(false);
  set_process_unhandled_input(true);
  // The reference is checked inside the call because this node may be gone before the deferred
  // queue runs.
  engine::call_deferred([ref = engine::make_ref(this)] {
    if (ref) ref->try_connect();
  });
}

void InteriorBridge::try_connect() {
  if (!_loader) return;
  InteriorManager* m = InteriorManager::of(_loader.get());
  if (!m) {
    if (++_attempts < ib::MAX_ATTEMPTS) engine::wait_seconds(this, ib::RETRY_S, [this] { try_connect(); });
    else engine::log_warning("[InteriorBridge] sem gerenciador de interiores; desisti");
    return;
  }
  _manager = engine::make_ref(m);
  // Repeated here because the manager may not have existed yet when start ran.
  m->set_auto_enter(false);
  m->interior_enter.connect(this, &InteriorBridge::on_enter_request);
  m->interior_stairs_request.connect(this, &InteriorBridge::on_stairs_request);
  auto* net = engine::services::get<NetworkClient>();
  m->interior_exit_request.connect(this, [](const std::string&) {
    if (auto* n = engine::services::get<NetworkClient>()) n->_send(Dict{{"type", "exit_interior"}});
  });
  m->cave_enter_request.connect(this, [](const std::string& id) {
    if (auto* n = engine::services::get<NetworkClient>()) n->send_enter_cave(id);
  });
  m->chest_open_request.connect(this, [](Cell c) {
    if (auto* n = engine::services::get<NetworkClient>()) n->send_open_chest(c.x, c.y);
  });
  if (!net) return;
  net->chest_opened.connect(this, [this](const ChestCell& c, const std::string&) { on_chest_opened({c.x, c.y}); });
  net->interior_state_received.connect(this, &InteriorBridge::on_state);
  net->interior_exit_received.connect(this, [this](const Dict&) { on_exit(); });
  net->interior_error_received.connect(this, &InteriorBridge::on_error);
  // A request the server never answered ends with the connection.
  net->disconnected.connect(this, [this] { clear_pending(); });
  net->world_rejoined.connect(this, [this](const Dict&) { clear_pending(); });
}

Dict InteriorBridge::facade_for(const std::string& interior) const {
  if (!_manager) return Dict::object();
  // The last used facade comes first, because several can lead to the same interior. Otherwise the
  // first listed match is returned, or an empty object when there is none.
  if (engine::get_str(_manager->last_facade, "interior") == interior && !_manager->last_facade.empty())
    return _manager->last_facade;
  for (const Dict& f : _manager->get_facades())
    if (engine::get_str(f, "interior") == interior) return f;
  return Dict::object();
}

void InteriorBridge::on_enter_request(const std::string& interior, Cell) {
  // One entry at a time: further requests are ignored until a state completes this one or
  // clear_pending drops it.
  if (_pending_enter) return;
  const Dict facade = facade_for(interior);
  // The message needs the facade's village, so an interior without a facade sends nothing.
  if (facade.empty()) return;
  _pending_enter = PendingEnter{interior, facade};
  _pending_age = 0;
  if (auto* n = engine::services::get<NetworkClient>())
    n->_send(Dict{{"type", "enter_interior"}, {"village", engine::get_str(facade, "village")}, {"interior", interior}});
}

void InteriorBridge::on_stairs_request(const std::string&, const std::string& to, Cell arrival) {
  // Unlike an entry, a new stairs request replaces the one still pending, and the timeout starts
  // over.
  _pending_floor = PendingFloor{to, arrival};
  _pending_age = 0;
  if (auto* n = engine::services::get<NetworkClient>()) n->_send(Dict{{"type", "interior_stairs"}, {"to", to}});
}

void InteriorBridge::on_state(const Dict& state) {
  if (!_manager) return;
  InteriorManager& m = *_manager;
  const std::string interior = engine::get_str(state, "interior");
  auto cell = ib::arrival_cell(state);
  if (!cell) {
    engine::log_warning("[InteriorBridge] posição de chegada inválida");
    // An unusable position does not stop the move; the manager gets NO_CELL in its place.
    cell = interior::NO_CELL;
  }
  const bool dungeon = engine::get_bool(state, "dungeon");
  const Dict npcs = engine::get_array(state, "npcs");
  switch (ib::state_case(_pending_floor.has_value(), m.is_inside(), dungeon, m.current_floor(), interior)) {
    case ib::StateCase::PendingFloor: {
      // Copied before the reset, which destroys the stored value.
      const PendingFloor p = *_pending_floor;
      _pending_floor.reset();
      m.change_floor(p.to, *cell);
      break;
    }
    case ib::StateCase::DungeonLevel:
      m.change_floor(interior, *cell);
      m.set_chests(engine::get_array(state, "chests"));
      break;
    case ib::StateCase::Enter: {
      // The pending facade is the one the request was made with. A state that arrives with no
      // entry pending has to look one up by interior.
      const Dict facade = _pending_enter ? _pending_enter->facade : facade_for(interior);
      _pending_enter.reset();
      m.enter_interior(interior, *cell, facade);
      if (dungeon) m.set_chests(engine::get_array(state, "chests"));
      break;
    }
  }
  // The list is captured by value because the state it came from may be gone when the delay ends.
  engine::wait_seconds(this, ib::DECORATE_S, [this, npcs] { decorate(npcs); });
}

void InteriorBridge::on_exit() {
  if (_manager && _manager->is_inside()) _manager->exit_interior();
}

void InteriorBridge::on_error(const std::string& reason) {
  // Without this, a refused entry would make on_enter_request ignore the doors until the timeout.
  clear_pending();
  notify(ib::error_text(reason), false);
}

void InteriorBridge::on_chest_opened(Cell cell) {
  if (_manager) _manager->mark_chest_opened(cell);
  notify("Baú aberto.", true);
}

void InteriorBridge::clear_pending() {
  _pending_enter.reset();
  _pending_floor.reset();
}

void InteriorBridge::_process(double delta) {
  if (!_pending_enter && !_pending_floor) return;
  _pending_age += delta;
  if (_pending_age >= ib::PENDING_S) clear_pending();  // the doors never stay dead
}

void InteriorBridge::decorate(const Dict& npcs) {
  if (!_manager || !get_tree()) return;
  const auto nodes = _manager->get_npcs();
  Dict cells = Dict::array();
  for (engine::Node* n : nodes) cells.push_back(n->get_meta("cell"));
  engine::log_line("[InteriorBridge] npcs servidor: " + ib::log_cut(npcs.dump()) + " locais: " + ib::log_cut(cells.dump()));
  // Dead references go first, since has_icon follows each one without a check.
  std::erase_if(_shop_icons, [](const engine::Ref<engine::Label>& icon) { return !icon; });
  // Several states can arrive while the same nodes exist; this keeps an NPC from getting a second
  // icon.
  auto has_icon = [this](const engine::Node* npc) {
    return std::any_of(_shop_icons.begin(), _shop_icons.end(),
                       [npc](const engine::Ref<engine::Label>& icon) { return icon->get_parent() == npc; });
  };
  for (engine::Node* n : nodes) {
    const Dict meta = n->get_meta("cell");
    const auto at = interior::cell_of(&meta);
    if (!at) continue;
    for (const Dict& e : npcs) {
      if (!e.is_object()) continue;
      const Dict* c = engine::find(e, "cell");
      if (!c || !c->is_array() || c->size() != 2 || !(*c)[0].is_number() || !(*c)[1].is_number()) continue;
      // The cell is the link between a server entry and a local node. The comparison is made in
      // doubles, so 3.0 matches cell 3 and 3.5 matches none.
      if ((*c)[0].get<double>() != at->x || (*c)[1].get<double>() != at->y) continue;
      n->set_meta("npc_id", engine::get_id_str(e, "id"));
      const bool shop = engine::get_bool(e, "shop");
      // Written when false as well, so a later list can take the shop mark away from an NPC.
      n->set_meta("shop", shop);
      if (shop && !has_icon(n)) {
        auto* icon = n->add_child<engine::Label>("ShopIcon", ib::ICON_SHOP);
        _shop_icons.emplace_back(icon);
        icon->set_theme(HudTheme::get());
        icon->set_position({-10, -96});
        icon->add_theme_font_size_override("font_size", 18);
        icon->add_theme_color_override("font_outline_color", engine::Color::black());
        icon->add_theme_constant_override("outline_size", 4);
        icon->set_mouse_filter(engine::MouseFilter::Ignore);
      }
    }
  }
}

engine::Node2D* InteriorBridge::hero() const { return local_hero(); }

void InteriorBridge::notify(const std::string& text, bool gold) const {
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, gold ? Palette::GOLD : Palette::TEXT_DIM);
}

void InteriorBridge::_unhandled_input(engine::InputEvent& e) {
  if (!_manager || !get_tree()) return;
  if (e.is_key_press('f')) {
    if (auto* gui = engine::Gui::find(get_tree()); gui && gui->is_typing()) return;
    engine::Node2D* h = hero();
    if (!_manager->is_inside() || !h) return;
    engine::Node* best = nullptr;
    // Keeps the nearest shop strictly within SHOP_REACH; when there is none, F is left unconsumed.
    float best_d = ib::SHOP_REACH;
    for (engine::Node* n : _manager->get_npcs()) {
      auto* n2 = dynamic_cast<engine::Node2D*>(n);
      if (!n2 || !is_shop(n)) continue;
      const float d = (n2->get_global_position() - h->get_global_position()).length();
      if (d < best_d) {
        best_d = d;
        best = n;
      }
    }
    if (!best) return;
    e.accept();
    _open_shop(id_of(best));
    return;
  }
  if (e.type == engine::InputType::Key) return;
  if (!e.is_mouse_press(engine::MOUSE_LEFT) || !_manager->is_inside()) return;
  if (UiBlocker::over_ui(*get_tree())) return;
  // The inverse canvas transform turns the pointer's screen position into world coordinates, the
  // space the NPC positions are in.
  const Vector2 world = get_last_canvas_transform().affine_inverse().xform(Vector2{e.x, e.y});
  for (engine::Node* n : _manager->get_npcs()) {
    auto* n2 = dynamic_cast<engine::Node2D*>(n);
    if (!n2 || !is_shop(n)) continue;
    // The first listed shop within SHOP_CLICK takes the click, even if another is nearer to it,
    // and the click is consumed even when the hero turns out to be too far away.
    if ((n2->get_global_position() - world).length() > ib::SHOP_CLICK) continue;
    engine::Node2D* h = hero();
    e.accept();
    if (h && (h->get_global_position() - n2->get_global_position()).length() > ib::SHOP_REACH) {
      notify("Chegue mais perto do vendedor.", false);
      return;
    }
    _open_shop(id_of(n));
    return;
  }
}

void InteriorBridge::_open_shop(const std::string& npc_id) {
  auto* opener = engine::services::get<NpcServicesFace>();
  if (UIRouterLink::new_mobile_hud() && opener && opener->has_mobile_screen("shop")) {
    opener->open_panel("shop", Dict{{"npc", npc_id}});
    return;
  }
  // The window goes under the host's window parent if there is one, else under this node's parent,
  // else under this node.
  engine::Node* world = get_parent() ? get_parent() : this;
  WindowHost* host = engine::services::has<WindowHost>() ? engine::services::get<WindowHost>() : nullptr;
  engine::Node* parent = host ? host->window_parent() : nullptr;
  if (!parent) parent = world;
  if (opener) opener->open_shop_window(npc_id, parent);
}

}  // namespace client
