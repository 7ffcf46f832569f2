#pragma once
// What the preview's scripted capture modes share, for the files that hold
// them apart (the world parts' modes pull in the world and a window).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/dev/vfx/shot_script.h"
#include "client/dev/vfx/skill_capture_modes.h"
#include "client/dev/vfx/skill_vfx_preview.h"

namespace client {
class SkillFeedback;
}  // namespace client

namespace client::dev {

// The preview's name on its log lines and in its scripts.
inline constexpr const char* CAPTURE_WHO = "[SkillVfxPreview]";

// A mode whose whole script is known once the stage stands.
class ScriptRun : public CaptureRun {
 public:
  ScriptRun(SkillVfxPreview& p, std::string dir, std::string who)
      : CaptureRun(p, std::move(dir)), script(&p, _dir, std::move(who)) {}
  void start() override {
    build();
    script.start(nullptr, [this](int code) { finish(code); });
  }
  virtual void build() = 0;
  ShotScript script;
};

// The preview's effect hub, what its effect layers hold now, "m1" and its
// movement goal put at the hero plus `off`, and a comma list's parts.
namespace capture {
SkillFeedback* hub();
Snapshot snapshot(SkillVfxPreview& p);
void place_target(SkillVfxPreview& p, engine::Vector2 off);
std::vector<std::string> split(std::string_view text);
}  // namespace capture

// The monster-skill, basic-attack and cast-bar modes by their switch
// (skill_capture_checks.cpp); null for another.
std::unique_ptr<CaptureRun> make_check_run(std::string_view mode, SkillVfxPreview& p, std::string dir);

// The ground reticle, enchant and leap modes, `ground`, `enchaura` and
// `leaptest` (skill_capture_hero.cpp); null for another.
std::unique_ptr<CaptureRun> make_hero_run(std::string_view mode, SkillVfxPreview& p, std::string dir);

// The frame sequence and the placement check, `seq` and `qa`
// (skill_capture_measures.cpp); null for another.
std::unique_ptr<CaptureRun> make_measure_run(std::string_view mode, SkillVfxPreview& p, std::string dir);

// The effect showcases: `petcap`, `mobcast`, `ringpos`, `gather` and
// `elemental` (skill_capture_effects.cpp); null for another.
std::unique_ptr<CaptureRun> make_effect_run(std::string_view mode, SkillVfxPreview& p, std::string dir);

// `gatherworld` and `stationsview` (skill_capture_world.cpp).
std::unique_ptr<CaptureRun> make_gather_world_run(SkillVfxPreview& p, std::string dir);
std::unique_ptr<CaptureRun> make_stations_view_run(SkillVfxPreview& p, std::string dir);

}  // namespace client::dev
