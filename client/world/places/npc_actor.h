#pragma once
// A person of the world: a layered character in its role's look with a
// shadow; a main person carries a name label (kept on screen and clear of
// its neighbours' labels), a hover ring and its role's icon dot; a vendor
// hangs a shop sign, greets the hero and shows its prompt in reach (hiding
// the hero's own name meanwhile), and a patroller wanders around its home.
// The rules are npc_actor_model.h's.
#include <cstdint>
#include <optional>
#include <string>

#include "client/player/speech_bubble.h"
#include "client/world/places/npc_actor_model.h"
#include "engine/render/node_2d.h"

namespace engine {
class Control;
class Label;
}  // namespace engine

namespace client {

class LPCCharacter;

class NpcActor : public engine::Node2D, public BubbleHost {
 public:
  static constexpr engine::Vector2 LPC_OFFSET{-32.0f, -60.0f};
  // While the clock is before it, some NPC prompt is on screen.
  static uint64_t prompt_until;
  // The person whose hover set the pointing hand, if any.
  static const NpcActor* cursor_owner() { return _cursor_owner; }

  explicit NpcActor(std::string name = "NPC") : Node2D(std::move(name)) {}
  ~NpcActor() override;
  std::string_view get_class() const override { return "NpcActor"; }

  void setup(const std::string& role, const std::string& npc_id, const std::string& village, bool main,
             const std::string& facing);
  // A main person outdoors, with its behaviour ("idle", "patrol", "sit")
  // and wander radius in tiles.
  void setup_outdoor(const std::string& role, const std::string& npc_id, const std::string& village,
                     const std::string& facing, const std::string& behavior, float radius);
  void set_name_text(const std::string& name);
  void set_title(const std::string& title);

  const std::string& role() const { return _role; }
  const std::string& npc_id() const { return _npc_id; }
  const std::string& village() const { return _village; }
  bool is_main() const { return _main; }
  const std::string& facing() const { return _dir; }
  const std::string& name_text() const { return _person; }
  const std::string& title() const { return _title; }
  const std::string& display_name() const { return _display; }
  const std::string& icon() const { return _icon; }
  const std::string& behavior() const { return _behavior; }
  float radius() const { return _radius; }
  bool moving() const { return _moving; }
  bool hovered() const { return _hovered; }
  bool label_below() const { return _below; }
  engine::Vector2 prompt_anchor() const { return _anchor; }
  LPCCharacter* character() const { return _character; }
  engine::Label* label() const { return _label; }
  engine::Label* prompt() const { return _prompt; }
  SpeechBubble* bubble() const { return _bubble; }
  // The greeting bubble's anchor, made with the first greeting.
  engine::Control* name_label() const { return _name_anchor; }

  // One 0.12 s look at the hero: facing, hover, prompt, greeting, label
  // placement and opacity.
  void tick();

  std::optional<float> bubble_sprite_top() const override;
  std::optional<float> bubble_name_y() const override;

 protected:
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;
  void _exit_tree() override;

 private:
  engine::Node2D* hero() const;
  bool vendor() const;
  float top() const;
  void face(const std::string& dir, const std::string& anim = "idle");
  void wander(double delta);
  void update_hover();
  void set_hovered(bool on);
  void release_cursor();
  void update_prompt(float distance);
  void greet();
  void refresh_top();
  void place_label();
  void fit_label();
  void hide_hero_name(bool prompting);
  engine::Transform2D to_screen() const;
  std::string _role, _npc_id, _village, _dir = "down", _home_dir = "down";
  std::string _person, _title, _display, _icon, _behavior = "idle";
  bool _main = false;
  bool _mobile = false;
  float _radius = 0;
  engine::Vector2 _home, _goal;
  bool _moving = false;
  double _wait = 0, _pulse = 0, _tick_acc = 0, _redraw_acc = 0, _prompt_t = 0;
  double _unseen_time = 0;  // not yet walked while unseen
  uint64_t _last_greet = 0;
  bool _greeted = false;
  bool _below = false;
  bool _hovered = false;
  bool _label_focus = false;
  bool _hid_hero_name = false;
  float _top = LPC_OFFSET.y;
  engine::Vector2 _anchor{0, npc_actor::NO_LABEL_Y - npc_actor::PROMPT_GAP};
  LPCCharacter* _character = nullptr;
  engine::Label* _label = nullptr;
  engine::Label* _prompt = nullptr;
  SpeechBubble* _bubble = nullptr;
  engine::Control* _name_anchor = nullptr;
  static const NpcActor* _cursor_owner;
};

}  // namespace client
