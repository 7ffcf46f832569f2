#pragma once
// One buff or debuff as the buff bars show it; passed unchanged from
// HUDManager::add_buff to them. The buff bar module grows it.
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace client {

struct BuffData {
  std::string id;
  std::string display_name = "Buff";
  std::string description;
  std::shared_ptr<const engine::Texture> icon;  // none: the bar draws its own
  double duration = 10.0;                       // seconds
  bool is_debuff = false;
  int stacks = 1;
};

}  // namespace client
