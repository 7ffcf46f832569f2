#pragma once
// The scripted captures of the skill effect preview: each mode plays a fixed
// script on the preview's stage, saves pictures (some also JSON records)
// into its folder, prints its completion line and ends the program; a
// folder or file that cannot be written ends it with 1. The film mode is
// driven from the preview's frames, the others start once it is set up.
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client::dev {

// The measurements of the frame sequence and the placement check, over a
// snapshot of the effect layers: points are written as "(x, y)".
namespace capture {
struct EffectSprite {
  std::string tex;  // the texture's path
  float w = 0, h = 0;  // frame size × absolute global scale
  engine::Vector2 at;
  float rot_deg = 0;
  int z = 0;
  std::string attached;  // "caster", "target" or ""
  float alpha = 1;
  int frame = 0;
};
struct Snapshot {
  std::vector<engine::Vector2> projectiles;  // the effect engine's
  std::vector<EffectSprite> sprites;
  std::vector<engine::Vector2> combat;  // the hero's own projectiles
};
// E, S, W, N at 110 px; any other text: E.
engine::Vector2 bearing(std::string_view b);
// Projectiles the skill's template throws: each "projectile" layer's
// "count" (at least 1); 1 for the basic attack.
int expected_projectiles(const std::string& id, const engine::Dict* tmpl);
engine::Dict seq_record(engine::Vector2 player, engine::Vector2 target, int expected);
engine::Dict seq_frame(int i, const Snapshot& s);
// One effect sprite as the placement check lists it, relative to the hero.
engine::Dict qa_sprite(const EffectSprite& s, engine::Vector2 hero);
}  // namespace capture

class SkillVfxPreview;
class ShotScript;

class CaptureRun {
 public:
  virtual ~CaptureRun();
  // The run for `mode` (a capture switch), null for an unknown one.
  static std::unique_ptr<CaptureRun> make(SkillVfxPreview& preview, const std::string& mode);
  // Where a mode without a folder of its own writes.
  static std::string default_dir(const std::string& last_component);

  virtual bool per_frame() const { return false; }
  virtual void start() {}
  virtual void frame(double) {}
  const std::string& dir() const { return _dir; }

 protected:
  CaptureRun(SkillVfxPreview& p, std::string dir) : _p(p), _dir(std::move(dir)) {}
  void finish(int code);
  SkillVfxPreview& _p;
  std::string _dir;
};

}  // namespace client::dev
