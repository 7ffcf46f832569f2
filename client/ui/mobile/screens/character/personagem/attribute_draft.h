#pragma once
// The character screen's attribute draft without widgets: points planned
// on the six attributes against the free points and their rising cost,
// the counters' bounds, the effect and cost lines, the badge and the action
// bar, and the apply protocol: one send per draft, locked until the server's
// stats reach every target, given up after the time-out without a resend.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/dict_value.h"

namespace engine {
class Clock;
}

namespace client {

class AttributeDraft {
 public:
  static constexpr double TIMEOUT_S = 6.0;
  static constexpr const char* TIMEOUT_NOTICE = "Não deu para confirmar. Confira seus atributos.";
  static constexpr const char* UNDO = "Desfazer";
  static constexpr const char* APPLY = "Aplicar";

  struct Counter {
    int min = 0, max = 0, value = 0;
    bool disabled = false;
  };
  struct Bar {
    bool visible = false;
    std::string text;
    bool buttons = false;
    bool buttons_enabled = false;
  };
  // The planned points, attribute by attribute in the draft's order.
  using Send = std::function<void(const engine::Dict& pending)>;

  explicit AttributeDraft(const engine::Clock& clock) : _clock(clock) {}

  // The cost of `points` more points on an attribute standing at `base`.
  static int cost(int base, int points);
  // The decimal points between two digits as commas.
  static std::string decimal_comma(std::string text);

  // Every stats update: ends an apply whose targets are reached, drops a
  // draft the free points no longer cover.
  void on_stats(const engine::Dict& stats);
  const engine::Dict& stats() const { return _stats; }
  int value(std::string_view key) const;
  int free_points() const;
  // While applying, the points still unconfirmed; else the draft's.
  int pending_of(std::string_view key) const;
  int draft_points() const;
  int draft_cost() const;
  int left() const { return free_points() - draft_cost(); }
  // More points the attribute could take if all of `left` went to it.
  int extra(std::string_view key) const;

  Counter counter(std::string_view key) const;
  std::string effect_line(std::string_view key) const;
  std::string cost_line(std::string_view key) const;
  bool cost_pending(std::string_view key) const { return pending_of(key) > 0; }
  // "" with no free points.
  std::string badge() const;
  Bar bar() const;

  // A player's press; ignored (false) while applying.
  bool on_counter(std::string_view key, int value);
  void undo();
  // True when the draft went out.
  bool apply(const Send& send);
  // Gives up once the moment has come; true when it did.
  bool check_timeout();
  // Gives up now (the screen's timer fired).
  void on_timeout();
  double seconds_left() const;

  bool applying() const { return _applying; }
  const std::string& notice() const { return _notice; }
  int sends() const { return _sends; }
  const std::vector<std::pair<std::string, int>>& draft() const { return _draft; }
  engine::Dict draft_dict() const;

 private:
  int _draft_of(std::string_view key) const;
  int _target_of(std::string_view key) const;
  void _end(std::string notice);

  const engine::Clock& _clock;
  engine::Dict _stats = engine::Dict::object();
  std::vector<std::pair<std::string, int>> _draft;
  std::vector<std::pair<std::string, int>> _targets;
  bool _applying = false;
  std::string _notice;
  int _sends = 0;
  uint64_t _deadline_ms = 0;
};

}  // namespace client
