#pragma once
// The void rifts the server announced, the player's place in one, and the
// plate's texts and button. Widget-free: the display feeds it messages with
// the clock's time and draws what it answers.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

struct RiftRecord {
  std::string id;
  float x = 0, y = 0;
  float radius = 96;
  int64_t open_at = 0;      // clock ms
  int64_t enter_until = 0;  // clock ms
  int level = 0;
  int64_t tele = 5000;  // telegraph length of the first announcement, ms
};

// What a message asks the display to do beside the new state.
struct RiftEffects {
  bool thunder = false;                // a new rift: positional "thunder" and UI "notify"
  std::optional<bool> shift;           // the realm shift on or off
  std::vector<std::string> portals;    // rifts whose portal to create or move
  std::vector<std::string> removed;    // rifts whose portal to free
  bool result = false;                 // the result plate was set
  bool flash = false;                  // an error flash was set
  bool cleared = false;                // the result was "cleared" (sound "quest")
};

struct RiftPlate {
  bool visible = false;
  bool title_visible = true;
  std::string title = "Fenda do Vazio";
  engine::Color title_color;
  std::vector<std::string> lines;  // the subtitle, one or two lines
  bool negative = false;           // the subtitle in the negative colour
  bool button_visible = false;
  std::string button;
  bool danger = false;  // "Sair da Fenda"
};

class RiftModel {
 public:
  static constexpr float ENTER_PX = 200.0f;
  static constexpr double RESULT_S = 6.0;
  static constexpr double FLASH_S = 2.5;

  RiftEffects on_message(const std::string& type, const engine::Dict& data, int64_t now_ms);

  // The rift nearest to the player, first known on a tie.
  const RiftRecord* nearest(std::optional<engine::Vector2> player) const;
  // The id an enter request goes to, or "" (nothing is sent); remembered.
  std::string enter_target(std::optional<engine::Vector2> player);
  // The opening ratio of a portal at `now`, 0 .. 1.
  double open_ratio(const RiftRecord& r, int64_t now_ms) const;
  // The plate at `now`; while a result or flash holds it, the held plate.
  RiftPlate plate(int64_t now_ms, std::optional<engine::Vector2> player, bool compact_touch) const;
  bool held(int64_t now_ms) const { return now_ms < _result_until || now_ms < _flash_until; }

  const std::vector<RiftRecord>& rifts() const { return _rifts; }
  const RiftRecord* find(const std::string& id) const;
  const std::string& inside() const { return _inside; }
  bool entered(const std::string& id) const { return _entered.count(id) > 0; }
  // The map the minimap and the weather read: id → position.
  std::vector<std::pair<std::string, engine::Vector2>> published() const;

 private:
  RiftPlate _live_plate(int64_t now_ms, std::optional<engine::Vector2> player, bool compact_touch) const;
  RiftRecord& _ensure(const std::string& id, const engine::Dict& data);
  void _remove(const std::string& id, RiftEffects& fx);
  void _leave_if_inside(const std::string& id, RiftEffects& fx);

  std::vector<RiftRecord> _rifts;  // in order of first announcement
  std::string _inside;
  std::set<std::string> _entered;
  std::string _last_try;
  int64_t _ends_at = 0;
  int _wave = 0, _waves = 0;
  int64_t _result_until = 0;
  RiftPlate _held;  // the result plate
  int64_t _flash_until = 0;
  std::string _flash_text;
};

// "Essa Fenda já fechou." ... and "Não foi possível entrar." for others.
std::string rift_error_text(const std::string& reason);
std::string rift_result_title(const std::string& outcome);
// "RiftPortal_" and the id, any character but letters, digits, "_" and "-"
// turned into "_" so an id cannot reach another node by path.
std::string rift_portal_name(const std::string& id);

}  // namespace client
