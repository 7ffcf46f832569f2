#pragma once
// The passive mark: a short golden (or element-tinted) sprite burst with
// rising stars over the hero when a passive skill is learned or ranks up.
// One set of nodes for the whole run, moved to the latest effect layer; a
// new mark restarts the running one.
#include <string>

#include "engine/core/color.h"

namespace engine {
class Node2D;
class Sprite2D;
class ParticleEmitter2D;
}  // namespace engine

namespace client::passive_mark {

inline constexpr const char* GOLD = "#ffd24a";
inline constexpr const char* LIGHT = "#fff3b0";
inline constexpr const char* SHEET = "levelup_burst";
inline constexpr int FRAMES = 8;
inline constexpr double PLAY_S = 0.67;
inline constexpr int DRAW_ORDER = 60;
inline constexpr float ABOVE = 30;

struct Colours {
  engine::Color main, light;
};
Colours colours(const std::string& element);
double scale_for(int rank);
int frame_at(double u);

// Nothing when the layer node is missing or the actor is freed.
void play(engine::Node2D* layer, engine::Node2D* actor, const std::string& element = "none", int rank = 1);

// The run's nodes (null before the first mark), for tests.
engine::Node2D* root();
engine::Sprite2D* sprite();
engine::ParticleEmitter2D* particles();

}  // namespace client::passive_mark
