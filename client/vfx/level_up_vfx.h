#pragma once
// The level-up recipe: golden sprites, a pillar and rising stars from the
// effect engine's layers, and a small pixel-font level text for the local
// player. Another player's level-up shows the ground and burst sprites only.
#include <string>

#include "engine/core/dict_value.h"

namespace engine {
class Node2D;
}

namespace client {

class LevelUpVfx {
 public:
  static constexpr const char* C1 = "#ffd24a";
  static constexpr const char* C2 = "#fff3b0";
  static constexpr const char* C3 = "#b07a10";
  static constexpr const char* FONT = "assets/fonts/PressStart2P-Regular.ttf";
  static constexpr int FONT_SIZE = 10;
  static constexpr const char* OUTLINE = "#5a3a00";
  static constexpr int OUTLINE_SIZE = 4;
  static constexpr double TEXT_ABOVE = 96;
  static constexpr double TEXT_RISE = 14;
  static constexpr double TEXT_GONE_S = 3.15;
  static constexpr int TEXT_Z = 120;

  // The engine layers, in playing order.
  static engine::Dict layers(bool other_player);
  static std::string text(int level);
  // The text's opacity and rise (px, upward) at t seconds after play.
  static double text_alpha(double t);
  static double text_rise(double t);

  // Nothing when the layer node is missing or the actor is freed.
  static void play(engine::Node2D* layer, engine::Node2D* actor, int level, bool other_player = false);
};

}  // namespace client
