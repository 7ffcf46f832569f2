#include "client/world/npc_actor.h"

#include "client/lpc/lpc_character.h"
#include "client/world/npc_looks.h"

namespace client {

std::string NpcActor::direction_of(const std::string& facing) {
  if (facing == "north" || facing == "up") return "up";
  if (facing == "west" || facing == "left") return "left";
  if (facing == "east" || facing == "right") return "right";
  return "down";
}

void NpcActor::setup(const std::string& role, const std::string& npc_id, const std::string& village, bool main,
                     const std::string& facing) {
  _role = role;
  _npc_id = npc_id;
  _village = village;
  _main = main;
  _facing = direction_of(facing);
  if (!_character) {
    _character = add_child<LPCCharacter>();
    _character->set_position({-32, -60});  // the frame's top sits 60 px above the feet
  }
  npc_looks::build(*_character, npc_looks::look_for(role, npc_id, village));
  _character->play("idle", _facing);
}

}  // namespace client
