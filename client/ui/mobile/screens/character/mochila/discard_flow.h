#pragma once
// The bag's guarded discard without widgets: asking (picker or straight to
// the confirmation), the confirmation texts, one request in flight with its
// time-out, the same request id on a retry of the same item and quantity,
// and settling by the server's answer or by a bag that shows it done.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "engine/core/types.h"

namespace engine {
class Clock;
}

namespace client {

class DiscardFlow {
 public:
  static constexpr double TIMEOUT_S = 8.0;
  static constexpr const char* TIMEOUT_TEXT = "Sem resposta do servidor. Tente de novo.";
  static constexpr const char* BUSY_TEXT = "Aguarde: um descarte ainda está em andamento.";
  static constexpr const char* SENDING_TEXT = "Descartando…";
  static constexpr const char* PREVIEW_ID = "preview";
  static constexpr const char* PREVIEW_REASON = "equipped";
  static constexpr const char* VERB = "Descartar";

  struct Pending {
    std::string rid, id;
    int qty = 0;
    int64_t have = 0;
  };
  enum class Ask { BUSY, PICK_QUANTITY, CONFIRM };
  struct Confirm {
    std::string title, body, action;
  };
  struct Status {
    bool visible = false;
    std::string text;
    bool in_flight = false;  // the calm colour; otherwise the danger one
  };
  // (item id, quantity, request id or "") → the request id used.
  using Send = std::function<std::string(const std::string&, int, const std::string&)>;

  explicit DiscardFlow(const engine::Clock& clock) : _clock(clock) {}

  // A second ask while one is in flight sets the busy text.
  Ask ask(const engine::Dict& item);
  static Confirm confirm(std::string_view name, RarityTier rarity, int qty);
  // Ignored (empty) while one is in flight; `have` is the bag's quantity now.
  std::string send(const std::string& id, int qty, int64_t have, const Send& send);
  // True when it settled the pending discard.
  bool on_result(bool ok, std::string_view reason, std::string_view item_id, int qty);
  // A bag showing the item gone or fallen by the discarded quantity
  // settles quietly; a smaller fall keeps the record and its id.
  bool on_bag(const engine::Dict& items);
  // Applies the time-out once its moment has come; true when it did.
  bool check_timeout();
  // The moment the time-out falls due, seconds from now (for the timer).
  double seconds_left() const;

  void clear_message() { _msg.clear(); }
  bool in_flight() const { return !_in_flight.empty(); }
  const std::optional<Pending>& pending() const { return _pending; }
  const std::string& message() const { return _msg; }
  Status status() const;

 private:
  void _settle(std::string msg);

  const engine::Clock& _clock;
  std::optional<Pending> _pending;
  std::string _in_flight;
  std::string _msg;
  uint64_t _deadline_ms = 0;
};

}  // namespace client
