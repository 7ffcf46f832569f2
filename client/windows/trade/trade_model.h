#pragma once
// The trade window without widgets: the partner, both offers with their
// accepted flags and coin, the bag, the message line and its fade, and the
// states idle, trading and closing with their timers. The server decides;
// the model sends the player's moves and shows what comes back.
#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class NetRequests;

namespace trade {

inline constexpr const char* TITLE = "Troca";
inline constexpr const char* MY_COLUMN = "Sua oferta";
inline constexpr const char* PARTNER_COLUMN = "Oferta do parceiro";
inline constexpr const char* CANCEL = "Cancelar";
inline constexpr const char* OFFER_GOLD = "Oferecer ouro";
inline constexpr const char* ACCEPT = "Aceitar troca";
inline constexpr const char* ACCEPTED = "Aceito, aguardando";
inline constexpr double FADE_S = 0.2;
inline constexpr double CLOSE_AFTER_DONE_S = 2.0;
inline constexpr double CLOSE_AFTER_CANCEL_S = 1.5;
inline constexpr float SHORT_SCREEN = 600;

enum class State { Idle, Trading, Closing };

struct GridSpec {
  int columns;
  int min_slots;
  float slot;
};
enum class Grid { MyOffer, PartnerOffer, Inventory };
GridSpec grid_spec(Grid grid, float screen_h);
// slot × rows + 4 × (rows − 1) + 2, rows the minimum slots over the columns, up.
float grid_min_height(const GridSpec& spec);

struct Status {
  std::string text;
  engine::Color color;
};
Status status_line(bool mine, bool accepted);

// What a server answer asks of the window beyond redrawing.
enum class Effect { None, Open, Close };

class TradeModel {
 public:
  explicit TradeModel(NetRequests& net) : _net(net) {}

  // ---- from the server (and previews)
  // A fresh view with the partner; `visible`: the window already shows.
  Effect on_start(const std::string& partner_user, const std::string& partner_char, bool visible);
  void open_for_partner(const std::string& partner_user, const std::string& partner_char);
  void on_state(const engine::Dict& state);
  void on_state(const engine::Dict& my_items, const engine::Dict& partner_items, bool my_accepted,
                bool partner_accepted);
  void on_gold(int64_t mine, int64_t partner);
  void on_completed(const engine::Dict& received_items);
  void on_gold_completed(int64_t received, int64_t sent);
  Effect on_cancelled(const std::string& reason);
  void on_error(const std::string& reason);
  void on_inventory(const engine::Dict& items) { _inventory = items.is_array() ? items : engine::Dict::array(); }

  // ---- the player
  void accept();
  // The cancel button, and the window base's close while trading; nothing
  // is sent while idle or closing.
  void cancel();
  bool activate_inventory(int index);
  bool activate_offer(int index);
  void offer_gold(int64_t amount);
  int64_t clamp_gold(int64_t amount, int64_t bag_gold) const;

  // The frame's time: true when the closing timer ran out.
  bool tick(double dt);

  State state() const { return _state; }
  std::string partner_line() const;
  const engine::Dict& my_items() const { return _my_items; }
  const engine::Dict& partner_items() const { return _partner_items; }
  const engine::Dict& inventory() const { return _inventory; }
  bool my_accepted() const { return _my_accepted; }
  bool partner_accepted() const { return _partner_accepted; }
  int64_t my_gold() const { return _my_gold; }
  int64_t partner_gold() const { return _partner_gold; }
  std::string gold_line(bool mine) const;
  bool accept_enabled() const { return !_my_accepted; }
  const char* accept_caption() const { return _my_accepted ? ACCEPTED : ACCEPT; }
  const std::string& message() const { return _message; }
  engine::Color message_color() const { return _message_color; }
  // 0 → 1 over the fade after each message.
  float message_alpha() const;
  // Grows on every redraw-worthy change.
  uint64_t revision() const { return _revision; }
  // Items dropped as not records by the last state (one warning per message).
  int skipped() const { return _skipped; }

 private:
  void _fresh(const std::string& user, const std::string& char_name);
  void _say(std::string text, engine::Color color);
  NetRequests& _net;
  State _state = State::Idle;
  std::string _partner_user, _partner_char;
  engine::Dict _my_items = engine::Dict::array(), _partner_items = engine::Dict::array(),
               _inventory = engine::Dict::array();
  bool _my_accepted = false, _partner_accepted = false;
  int64_t _my_gold = 0, _partner_gold = 0;
  std::string _message;
  engine::Color _message_color;
  double _message_age = 0, _close_in = 0;
  uint64_t _revision = 0;
  int _skipped = 0;
};

}  // namespace trade
}  // namespace client
