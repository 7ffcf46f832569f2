#pragma once
// What every usable village place (mailboxes, workbenches) shares: the spot
// in reach, its prompt over the building, the interactable it reports to the
// touch HUD, and the rule for F, clicks and taps.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Label;
class Node2D;
struct InputEvent;
}  // namespace engine

namespace client::places {

inline constexpr float USE_RANGE = 96.0f;
inline constexpr float CLICK_RADIUS = 56.0f;  // around the top anchor moved down
inline constexpr float CLICK_DROP = 48.0f;
inline constexpr float INTERIOR_X = -8000.0f;  // interiors live far to the left

inline bool inside_interior(engine::Vector2 p) { return p.x < INTERIOR_X; }
// The point strictly within `range` of `from` that is nearest; the first in
// order on a tie; -1 when none.
int nearest_point(const std::vector<engine::Vector2>& points, engine::Vector2 from, float range);
// A world point lands on a place: within CLICK_RADIUS of a top anchor moved
// CLICK_DROP down.
bool near_anchor(const std::vector<engine::Vector2>& tops, engine::Vector2 world);
// "[F] name", or "Toque: name" on a touch screen.
std::string prompt_text(const std::string& name, bool touch);

class ReachPrompt {
 public:
  ReachPrompt(engine::Node2D& owner, std::string verb, std::string far_notice)
      : _owner(owner), _verb(std::move(verb)), _far_notice(std::move(far_notice)) {}
  ~ReachPrompt();

  // The prompt label, hidden, as the owner's child: gold, outlined, above
  // the world at `z`, on a dark pill when asked.
  engine::Label* create(int z, bool pill);
  engine::Label* label() const { return _label; }

  // `name` of the place in reach (empty: none), shown over `top`.
  void update(const std::string& name, engine::Vector2 top);
  // Nothing is in reach any more (the place hid or left the tree).
  void clear() { report(""); }

  enum class Press { None, Key, Pointer };
  // A press that may use a place: F (not a repeat), or a left click or tap
  // landing on one of `tops`; None while a text field has the focus.
  Press press_of(const engine::InputEvent& e, const std::vector<engine::Vector2>& tops) const;
  // A press with nothing in reach: a pointer is told to come closer (and
  // consumed); F passes on.
  void too_far(engine::InputEvent& e, Press p) const;

 private:
  void report(const std::string& name);
  engine::Node2D& _owner;
  std::string _verb, _far_notice;
  engine::Label* _label = nullptr;
  std::string _reported;
};

}  // namespace client::places
