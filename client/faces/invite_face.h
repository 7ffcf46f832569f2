#pragma once
// The invite centre ("InviteCenter"): the timed cards of party, guild,
// friend and mail invitations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace client {

class InviteFace {
 public:
  static constexpr const char* NODE_NAME = "InviteCenter";
  static constexpr const char* FACE = "InviteFace";
  virtual ~InviteFace() = default;
  // Replaces a card of the same kind and key.
  virtual void add_invite(const std::string& kind, const std::string& key, const std::string& who,
                          const std::string& detail, double seconds, std::function<void()> on_accept,
                          std::function<void()> on_decline, bool decline_on_timeout = true) = 0;
  // An empty key removes every card of the kind.
  virtual void remove_invite(const std::string& kind, const std::string& key) = 0;
  virtual bool has_invite(const std::string& kind) const = 0;
  // A card of that kind was accepted within the last 8 s; asking clears it.
  virtual bool expecting(const std::string& kind) = 0;

  // A pending card as another view draws it: `text` is the sender and the
  // detail as the card reads; `id` is unique to the card.
  struct Card {
    uint64_t id = 0;
    std::string kind, key, text;
    double seconds = 0, left = 0;
  };
  virtual std::vector<Card> pending() const { return {}; }
  // Answers the oldest card; false without one.
  virtual bool respond_first(bool /*accept*/) { return false; }
  // For a HUD that draws the cards itself.
  virtual void hide_layer() {}
};

}  // namespace client
