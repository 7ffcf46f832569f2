#pragma once
// The pill above the quick items naming what the hero can interact with;
// a tap interacts. The combat area feeds it fingers and the interactable's
// changes; positions are in its parent's coordinates.
#include <memory>
#include <string>
#include <utility>

#include "client/ui/mobile/hud/combate/pill_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
}

namespace client {

// What the pill reads and drives; the combat area answers from ActionsPresenter.
class InteractFeed {
 public:
  virtual ~InteractFeed() = default;
  // Verb, target.
  virtual std::pair<std::string, std::string> interactable() const = 0;
  virtual void interact() = 0;
};

class MInteract : public engine::Control {
 public:
  static constexpr const char* PILL_NORMAL = "assets/ui/mobile/frames/pill_normal.png";
  static constexpr const char* PILL_PRESSED = "assets/ui/mobile/frames/pill_pressed.png";
  static constexpr const char* MARKER = "assets/ui/kit/quest_marker.png";

  explicit MInteract(InteractFeed& feed);
  std::string_view get_class() const override { return "MInteract"; }

  // From the interactable's change: keeps the texts and fits the width.
  void interactable_changed(const std::string& verb, const std::string& target);
  void set_grow_left(bool on) { _grow_left = on; }
  void set_suppressed(bool on) { _suppressed = on; }
  bool suppressed() const { return _suppressed; }
  bool touch_down(int index, engine::Vector2 p);
  engine::Rect2 pill() const;
  float pill_width() const { return _w; }
  bool shown() const { return _shown; }
  bool pressed_look() const { return _pressed_s > 0; }
  const engine::Label& verb_label() const { return *_verb; }
  const engine::Label& name_label() const { return *_name; }

 protected:
  void _enter_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  void _fit(float w);
  float _word_width(const std::string& word) const;

  InteractFeed& _feed;
  std::string _verb_text, _target;
  float _w = PillRules::MIN_W;
  bool _grow_left = true, _suppressed = false, _shown = false;
  double _pressed_s = 0;
  engine::Label* _verb = nullptr;
  engine::Label* _name = nullptr;
};

}  // namespace client
