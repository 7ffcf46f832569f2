#pragma once
// Ties the interior manager to the game server: switches it to server mode,
// turns its requests into messages, applies the server's interior states,
// exits, refusals and opened chests, and opens the shops of the vendors
// inside (F on the nearest, or a click).
#include <optional>
#include <string>
#include <vector>

#include "client/world/places/interior_model.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
}

namespace client {

class InteriorManager;

namespace interior_bridge {

inline constexpr float CELL = 32.0f;
inline constexpr const char* ICON_SHOP = "🛒";
inline constexpr int MAX_ATTEMPTS = 20;
inline constexpr double RETRY_S = 0.5;
inline constexpr double DECORATE_S = 0.3;
inline constexpr double PENDING_S = 5.0;
inline constexpr float SHOP_REACH = 90.0f;
inline constexpr float SHOP_CLICK = 26.0f;
inline constexpr size_t LOG_CUT = 300;

// The text shown for a refusal reason (the reason escaped for rich text).
std::string error_text(const std::string& reason);
// Which case an interior state takes: a pending floor change, a new
// dungeon level, or an entry (a refresh when already there).
enum class StateCase { PendingFloor, DungeonLevel, Enter };
StateCase state_case(bool floor_pending, bool inside, bool dungeon, const std::string& current,
                     const std::string& interior);
// The arrival cell of a state's interior-local pixels; nothing for a
// non-finite coordinate.
std::optional<interior::Cell> arrival_cell(const engine::Dict& state);
// The server's list for the log: at most 300 characters, no control ones.
std::string log_cut(const std::string& text);

}  // namespace interior_bridge

class InteriorBridge : public engine::Node2D {
 public:
  InteriorBridge() : Node2D("InteriorBridge") {}
  std::string_view get_class() const override { return "InteriorBridge"; }

  static bool server_mode(engine::Node* loader);
  // Server mode over this loader (entering the tree does it once a hero is
  // chosen).
  void start(engine::Node* loader);
  void _open_shop(const std::string& npc_id);

  bool connected() const { return _manager.is_valid(); }
  int attempts() const { return _attempts; }
  bool enter_pending() const { return _pending_enter.has_value(); }
  bool floor_pending() const { return _pending_floor.has_value(); }

  // The server's answers (connected to the network client's signals).
  void on_state(const engine::Dict& state);
  void on_exit();
  void on_error(const std::string& reason);
  void on_chest_opened(interior::Cell cell);
  // The manager's requests.
  void on_enter_request(const std::string& interior, interior::Cell arrival);
  void on_stairs_request(const std::string& interior, const std::string& to, interior::Cell arrival);

 protected:
  void _enter_tree() override;
  void _process(double delta) override;

 public:
  void _unhandled_input(engine::InputEvent& e) override;

 private:
  struct PendingEnter {
    std::string interior;
    engine::Dict facade;
  };
  struct PendingFloor {
    std::string to;
    interior::Cell cell;
  };
  void try_connect();
  void decorate(const engine::Dict& npcs);
  engine::Dict facade_for(const std::string& interior) const;
  void clear_pending();
  engine::Node2D* hero() const;
  void notify(const std::string& text, bool gold) const;

  engine::Ref<engine::Node> _loader;
  engine::Ref<InteriorManager> _manager;
  // The vendors' icons placed so far (each under its vendor).
  std::vector<engine::Ref<engine::Label>> _shop_icons;
  std::optional<PendingEnter> _pending_enter;
  std::optional<PendingFloor> _pending_floor;
  double _pending_age = 0;
  int _attempts = 0;
};

}  // namespace client
