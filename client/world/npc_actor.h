#pragma once
// A person of the world: a layered character in its role's look with a
// shadow; a main person carries a name label, a vendor greets the hero and
// shows its prompt in reach, and a patroller wanders around its home.
#include <cstdint>
#include <string>

#include "engine/render/node_2d.h"

namespace engine {
class Label;
}

namespace client {

class LPCCharacter;

namespace npc_actor {
inline constexpr float NEAR_PX = 110.0f;
inline constexpr float LABEL_PX = 190.0f;
inline constexpr float PROMPT_PX = 96.0f;
inline constexpr float SPEED = 26.0f;
inline constexpr float GREET_PX = 150.0f;
inline constexpr uint64_t GREET_PAUSE_MS = 45000;
inline constexpr double TICK = 0.12;
inline constexpr double PROMPT_FADE = 0.15;
inline constexpr const char* GREETINGS[] = {"Boas! Dê uma olhada nas mercadorias.", "Preços honestos, só aqui!",
                                            "Chegue mais, aventureiro!", "Tenho o que você precisa."};
// The role's title, else the role with its first letter in upper case.
std::string display_name(const std::string& role);
// The label with a person name: "name · display", or the name alone when
// the display already holds it (any case).
std::string name_text(const std::string& person, const std::string& display);
// The label with a shop or service title.
std::string title_text(const std::string& person, const std::string& display, const std::string& title);
// The compact touch form: "name · role title" ("Mercador" without one).
std::string compact_text(const std::string& person, const std::string& role_title);
// The label's opacity at a distance from the hero.
float label_alpha(float distance, bool hovered, bool prompt);
// The prompt's opacity and drop t seconds after it appeared, at a pulse.
float prompt_alpha(double t, double pulse);
float prompt_drop(double t);
// "down", "up", "right" or "left" for a vector; "up" for none.
std::string direction_of(float dx, float dy);
// The message direction of a record's facing ("south" → "down").
std::string facing_direction(const std::string& facing);
}  // namespace npc_actor

class NpcActor : public engine::Node2D {
 public:
  static constexpr engine::Vector2 LPC_OFFSET{-32.0f, -60.0f};
  // While the clock is before it, some NPC prompt is on screen.
  static uint64_t prompt_until;

  explicit NpcActor(std::string name = "NPC") : Node2D(std::move(name)) {}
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
  const std::string& behavior() const { return _behavior; }
  float radius() const { return _radius; }
  bool moving() const { return _moving; }
  LPCCharacter* character() const { return _character; }
  engine::Label* label() const { return _label; }
  engine::Label* prompt() const { return _prompt; }
  engine::Label* bubble() const { return _bubble; }

  // One 0.12 s look at the hero: facing, prompt, greeting, label opacity.
  void tick();

 protected:
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  engine::Node2D* hero() const;
  bool vendor() const;
  void face(const std::string& dir, const std::string& anim = "idle");
  void wander(double delta);
  void update_prompt(float distance);
  void greet();
  void place_label();
  std::string _role, _npc_id, _village, _dir = "down", _home_dir = "down";
  std::string _person, _title, _display, _behavior = "idle";
  bool _main = false;
  float _radius = 0;
  engine::Vector2 _home, _goal;
  bool _moving = false;
  double _wait = 0, _pulse = 0, _tick_acc = 0, _prompt_t = 0, _bubble_t = 0;
  uint64_t _last_greet = 0;
  bool _greeted = false;
  bool _below = false;
  LPCCharacter* _character = nullptr;
  engine::Label* _label = nullptr;
  engine::Label* _prompt = nullptr;
  engine::Label* _bubble = nullptr;
};

}  // namespace client
