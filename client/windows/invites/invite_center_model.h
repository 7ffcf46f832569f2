#pragma once
// The invite centre without widgets: the cards in order of arrival, which
// of them show and count down, how each one finishes (silently, accepted or
// declined), the acceptance marks, and the Y and N keys on the oldest card.
// Actions run after their card left the list, so one may raise another.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace client::invites {

inline constexpr size_t MAX_CARDS = 6;
inline constexpr size_t SHOWN = 4;
inline constexpr size_t SHOWN_SHORT = 2;
inline constexpr float SHORT_SCREEN = 500;
inline constexpr int64_t MARK_MS = 8000;
inline constexpr int LAYER = 80;
inline constexpr const char* EXPIRED = "O convite expirou.";

// "Convite de party" ... in capitals; "CONVITE" for an unknown kind.
std::string kind_title(const std::string& kind);
std::string icon_path(const std::string& kind);
// Who and detail joined by one blank; who alone without detail.
std::string card_body(const std::string& who, const std::string& detail);
float stack_width(float screen_w);
float stack_top(float screen_h);

struct TimedCard {
  uint64_t id = 0;
  std::string kind, key, who, detail;
  double seconds = 0, left = 0;
  std::function<void()> on_accept, on_decline;
  bool decline_on_timeout = true;
};

class InviteCenterModel {
 public:
  // Drops a card of the same kind and key, then the oldest while six are
  // held, all without answers. Returns the new card's id.
  uint64_t add(const std::string& kind, const std::string& key, const std::string& who, const std::string& detail,
               double seconds, std::function<void()> on_accept, std::function<void()> on_decline,
               bool decline_on_timeout = true);
  // An empty key drops every card of the kind; no action runs.
  void remove(const std::string& kind, const std::string& key);
  // False without a card.
  bool respond_first(bool accept);
  // A card's own button; a card already gone is ignored.
  void answer(uint64_t id, bool accept);
  // Only the shown cards count down.
  void tick(double dt);
  // Y (accept) or N: true when the key was used.
  bool key(bool accept, bool repeat, bool typing);

  void set_screen_height(float h) { _short = h < SHORT_SCREEN; }
  size_t shown() const;
  bool has_invite(const std::string& kind) const;
  // A card of the kind accepted within 8 s; a true answer consumes the mark.
  bool expecting(const std::string& kind);
  size_t count() const { return _cards.size(); }
  const std::vector<TimedCard>& cards() const { return _cards; }
  // Grows whenever a card joins or leaves.
  uint64_t revision() const { return _revision; }

  // The expiry's log line of a card that does not decline on its own.
  std::function<void(const std::string&)> notice;

 private:
  enum class End { Silent, Accept, Decline };
  void _finish(size_t index, End how);
  std::vector<TimedCard> _cards;
  std::map<std::string, int64_t, std::less<>> _marks;
  uint64_t _next = 1, _revision = 0;
  bool _short = false;
};

}  // namespace client::invites
