#pragma once
// A person of the world: a layered character in its role's look, facing
// where its record says, carrying its role and identity.
#include <string>

#include "engine/render/node_2d.h"

namespace engine {
class Label;
}

namespace client {

class LPCCharacter;

class NpcActor : public engine::Node2D {
 public:
  explicit NpcActor(std::string name = "NPC") : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "NpcActor"; }

  // Builds the look for (role, id, village) and faces `facing` ("south",
  // "north", "west", "east" or a message direction).
  void setup(const std::string& role, const std::string& npc_id, const std::string& village, bool main,
             const std::string& facing);

  // An outdoor person: also its behaviour ("idle", "patrol", "sit") and
  // wander radius in tiles.
  void setup_outdoor(const std::string& role, const std::string& npc_id, const std::string& village,
                     const std::string& facing, const std::string& behavior, float radius);
  // The person's name and title on its label.
  void set_name_text(const std::string& name);
  void set_title(const std::string& title);
  const std::string& name_text() const { return _name_text; }
  const std::string& title() const { return _title; }
  const std::string& behavior() const { return _behavior; }
  float radius() const { return _radius; }

  const std::string& role() const { return _role; }
  const std::string& npc_id() const { return _npc_id; }
  const std::string& village() const { return _village; }
  bool is_main() const { return _main; }
  // "up", "down", "left" or "right".
  const std::string& facing() const { return _facing; }
  LPCCharacter* character() const { return _character; }

  // The message direction of a record's facing ("south" → "down").
  static std::string direction_of(const std::string& facing);

 private:
  void relabel();
  std::string _role, _npc_id, _village, _facing = "down";
  std::string _name_text, _title, _behavior = "idle";
  float _radius = 0;
  engine::Label* _label = nullptr;
  bool _main = false;
  LPCCharacter* _character = nullptr;
};

}  // namespace client
