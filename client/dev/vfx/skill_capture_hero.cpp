// The preview's captures of the hero's own effects: the ground reticle aimed
// in and out of range, the weapon's enchant glow and aura, and the leap.
#include "client/dev/vfx/capture_script_run.h"

#include <cstdio>
#include <string>
#include <utility>

#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "client/lpc/lpc_builder.h"
#include "client/net/network_client.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "engine/io/dict.h"

namespace client::dev {

namespace {
using engine::Dict;

// `ground`: the ground reticle of one skill aimed in and out of range, then
// confirmed and echoed at the aimed point.
class GroundRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  static engine::Vector2 centre() {
    engine::App* app = engine::App::current();
    return (app ? app->viewport().get_visible_size() : engine::Vector2{1280, 720}) * 0.5f;
  }
  void aim(engine::Vector2 off) {
    if (SkillFeedback* fb = capture::hub()) fb->update_touch_targeting(centre() + off);
  }
  void build() override {
    const std::string id = _p.switches().get_str("ground");
    script.call([this] { _p.emit_skill_list(skills::ListMode::Ground); }).wait(1.0);
    script.call([this, id] {
      if (SkillFeedback* fb = capture::hub()) fb->request_use(id, "");
      aim({90, -10});
    });
    script.wait(0.3).image("1_reticle_ok.png").call([this] { aim({300, -10}); });
    script.wait(0.3).image("2_reticle_out.png").call([this] { aim({90, -10}); });
    script.wait(0.2).call([this, id] {
      SkillFeedback* fb = capture::hub();
      if (!fb) return;
      const engine::Vector2 at = fb->reticle() ? fb->reticle()->get_global_position() : engine::Vector2{};
      fb->end_touch_targeting(true);
      Dict echo = Dict::parse(R"({"targetName": "Goblin", "targetId": "m1", "targetType": "monster", "damage": 80,
        "currentMp": 50, "maxMp": 100})");
      echo["skillId"] = id;
      echo["casterName"] = skills::HERO_NAME;
      echo["targetX"] = at.x;
      echo["targetY"] = at.y;
      if (NetworkClient* n = _p.net()) n->skill_used.emit(echo);
    });
    for (int i = 0; i < 4; ++i) script.wait(0.3).image("3_cast_" + std::to_string(i) + ".png");
    script.print("PREVIEW_DONE ground");
  }
};

// `enchaura`: the weapon's enchant glow and aura on the hero, before,
// during and after a buff.
class EnchantAuraRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const int lv = _p.switches().get_int("lv", 12);
    script.wait(1.0).call([this, lv] {
      Player* h = _p.get_player();
      if (!h || !h->lpc()) return;
      Dict enchant = Dict::object();
      enchant["weapon"] = lv;
      LPCBuilder::apply_enchant_glow(*h->lpc(), enchant);
      LPCBuilder::apply_enchant_aura(*h->lpc(), enchant);
    });
    script.wait(1.2).image("1_so_encantamento.png").call([this] {
      if (!_p.list().empty()) _p.cast(_p.list().front());
    });
    script.wait(1.2).image("2_com_buff.png").wait(6.5).image("3_depois_do_buff.png");
    script.print("PREVIEW_DONE enchaura");
  }
};

// `leaptest`: the hero's leap, filmed in steps and at its landing. The
// leap is the hero's own answer to a leaping echo.
class LeapRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(1.0).call([this] {
      Player* h = _p.get_player();
      NetworkClient* n = _p.net();
      if (!h || !n) return;
      const engine::Vector2 from = h->get_global_position(), to = from + engine::Vector2{130, 20};
      Dict echo = Dict::object();
      echo["skillId"] = "";
      echo["casterName"] = skills::HERO_NAME;
      echo["casterFromX"] = from.x;
      echo["casterFromY"] = from.y;
      echo["casterToX"] = to.x;
      echo["casterToY"] = to.y;
      n->skill_used.emit(echo);
    });
    for (int i = 0; i < 16; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "leap_%02d.png", i);
      script.wait(i ? 0.06 : 0.0).image(name);
    }
    script.wait(0.5).image("leap_end.png");
  }
};

}  // namespace

std::unique_ptr<CaptureRun> make_hero_run(std::string_view mode, SkillVfxPreview& p, std::string dir) {
  if (mode == "ground") return std::make_unique<GroundRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "enchaura") return std::make_unique<EnchantAuraRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "leaptest") return std::make_unique<LeapRun>(p, std::move(dir), CAPTURE_WHO);
  return nullptr;
}

}  // namespace client::dev
