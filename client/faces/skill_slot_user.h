#pragma once
// What the ability bar asks of the world scene (the node named "World" under
// the scene root): use the skill on a bar position, with its target rules.
namespace client {

class SkillSlotUser {
 public:
  static constexpr const char* NODE_NAME = "World";
  virtual ~SkillSlotUser() = default;
  virtual void use_skill_slot(int position) = 0;
};

}  // namespace client
