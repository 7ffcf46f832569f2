/*
 * Keeps the installed spawner in one function-local static, made on first use, so every caller
 * shares it; spawn also gives null without a parent.
 */
#include "client/hud/mobile_combat_text.h"

namespace client {

MobileCombatText::Spawner& MobileCombatText::spawner() {
  static Spawner s;
  return s;
}

engine::Node* MobileCombatText::spawn(engine::Node* parent, engine::Vector2 global_pos, const std::string& text,
                                      const std::string& kind, const std::string& target_key) {
  if (!spawner() || !parent) return nullptr;
  return spawner()(parent, global_pos, text, kind, target_key);
}

}  // namespace client
