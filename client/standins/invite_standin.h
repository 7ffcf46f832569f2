#pragma once
// The invite centre until the real one exists: timed cards, the newest
// answered by Y (accept) and N (decline) while nobody types; a card
// replaces one of its kind and key, at most six are kept. What it cannot
// know from here (is a line being typed, where a notice goes) the maker of
// stand-ins hands in.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/faces/invite_face.h"
#include "engine/core/node.h"

namespace engine {
class SceneTree;
}

namespace client {

// A card accepted marks its kind for 8 s; asking clears the mark.
class InviteExpectation {
 public:
  static constexpr int64_t WINDOW_MS = 8000;
  void accepted(const std::string& kind, int64_t now_ms) { _at[kind] = now_ms; }
  bool expecting(const std::string& kind, int64_t now_ms);

 private:
  std::map<std::string, int64_t, std::less<>> _at;
};

class InviteCenterStandin : public engine::Node, public InviteFace {
 public:
  static constexpr size_t MAX_CARDS = 6;
  static constexpr const char* EXPIRED = "O convite expirou.";
  struct Card {
    std::string kind, key, who, detail;
    double seconds_left = 0;
    std::function<void()> on_accept, on_decline;
    bool decline_on_timeout = true;
  };
  InviteCenterStandin() : engine::Node(NODE_NAME) {}
  void add_invite(const std::string& kind, const std::string& key, const std::string& who, const std::string& detail,
                  double seconds, std::function<void()> on_accept, std::function<void()> on_decline,
                  bool decline_on_timeout = true) override;
  void remove_invite(const std::string& kind, const std::string& key) override;
  bool has_invite(const std::string& kind) const override;
  bool expecting(const std::string& kind) override;
  // The newest card answered.
  void answer(bool accept);
  const std::vector<Card>& cards() const { return _cards; }
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_key_input(engine::InputEvent& event) override;

  // A line of the tree is being typed in: Y and N are letters then.
  std::function<bool(engine::SceneTree&)> typing;
  // Says that a card that does not decline on its own ran out.
  std::function<void(const std::string&)> notice;

 private:
  std::vector<Card> _cards;
  InviteExpectation _expect;
};

}  // namespace client
