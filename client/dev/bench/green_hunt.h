#pragma once
// The green-pixel hunt of the effect bench: when too much of the screen is
// plain green, which part of the scene draws it. It counts green samples of
// the drawn frame, hides the usual suspects one at a time and then each
// kind of drawable of the effect layer, recounting after each drawn frame,
// and prints what it finds ("DBG ", "BISECT hide ", "HIST ", "GROUP
// culprit "). Every node it hides is shown again before the next.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"

namespace engine {
class CanvasItem;
class Image;
class Node;
class Sprite2D;
}  // namespace engine

namespace client::dev {

namespace bench {
class BenchScreen;
}

namespace hunt {
inline constexpr int GRID_PX = 4;
inline constexpr int ALARM = 2500;
inline constexpr float WIDE_PX = 200;
inline constexpr double CULPRIT_SHARE = 0.8;
inline constexpr const char* EFFECT_LAYER = "SkillVfxLayer";
inline constexpr const char* GROUND_LAYER = "SkillVfxGround";
inline constexpr const char* SUSPECTS[5] = {"SkillVfxLayer", "SkillVfxGround", "MonsterManager",
                                            "RemotePlayerManager", "Player"};

// Plain green: green above 0.49, red below 0.35 and blue below 0.43.
bool green(const engine::Color& c);
// Green pixels on a grid of every 4th pixel across and down.
int green_samples(const engine::Image& frame);
// Hiding a group that leaves fewer than 80 % of the samples names it.
bool culprit(int before, int after);

// A drawable's kind, and for a sprite its texture's file and its shader.
std::string group_key(const engine::CanvasItem& item);
// A sprite's width on screen in pixels (its rect through the canvas).
float screen_width(const engine::Sprite2D& sprite);

struct Group {
  std::string key;
  std::vector<engine::Ref<engine::CanvasItem>> items;
};
// The drawables under `layer` (plain 2D containers left out) by key, in
// the order their first member stands in the tree.
std::vector<Group> groups(engine::Node& layer);
// "HIST Sprite2D tex=a.png shader=- x3; ParticleEmitter2D x1", the largest
// groups first.
std::string histogram_line(const std::vector<Group>& groups);
}  // namespace hunt

class GreenHunt : public std::enable_shared_from_this<GreenHunt> {
 public:
  using Print = std::function<void(const std::string& line)>;
  // `scene` holds the effect layers and the suspects; without a screen the
  // count is 0 and the hunt ends there.
  GreenHunt(engine::Node& scene, bench::BenchScreen* screen, Print print);
  void run(std::function<void()> done);
  int base() const { return _base; }

 private:
  void _count(std::function<void(int)> then);
  void _bisect(size_t i);
  void _group(size_t i);
  void _finish();

  engine::Ref<engine::Node> _scene;
  bench::BenchScreen* _screen;
  Print _print;
  std::function<void()> _done;
  int _base = 0;
  std::vector<hunt::Group> _groups;
};

}  // namespace client::dev
