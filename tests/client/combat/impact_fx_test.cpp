// Hit reactions on real nodes: the cap, the "off" level, flashes and
// knock-backs that never ratchet, stuck arrows and who gets the camera.
#include "client/combat/impact/impact_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/util/settings_store.h"
#include "client/vfx/feedback_sink.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;

constexpr const char* DATA = R"({
  "settings": {"levels": {"off": 0, "low": 0.5, "normal": 1.0, "high": 1.3}},
  "kinds": {
    "slash": {"template": "imp_slash", "flash": 0.07, "recoil": 5, "hitstop_ms": 35, "shake": 1.0, "sound": "impact.slash"},
    "arrow": {"template": "imp_arrow", "stick": true, "sound": "impact.arrow"}
  },
  "target_is_me": {"shake_mult": 1.5}
})";

class Impact : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir dir;
  engine::user_dir::ScopedOverride user{dir.path()};
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  engine::SceneTree tree;
  engine::Node2D* scene = nullptr;
  engine::Node2D* target = nullptr;
  engine::Node2D* attacker = nullptr;
  engine::Sprite2D* body = nullptr;
  RecordingFeedbackSink hub;

  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(dir.path()));
    ASSERT_TRUE(dir.put("data/vfx/impact.json", DATA));
    SettingsStore::unload();
    ImpactFx::reset();
    auto s = std::make_unique<engine::Node2D>("Scene");
    scene = s.get();
    tree.change_scene_to_node(std::move(s));
    tree.step(0.0);
    ASSERT_EQ(tree.current_scene(), scene);
    target = scene->add_child<engine::Node2D>("Target");
    target->set_position({300, 200});
    body = target->add_child<engine::Sprite2D>("Body");
    body->set_texture(engine::Texture::create_from_image(engine::Image(8, 8, 0xffffffffu)));
    body->set_position({0, -10});
    attacker = scene->add_child<engine::Node2D>("Attacker");
    attacker->set_position({200, 200});
  }
  void TearDown() override {
    ImpactFx::reset();
    SettingsStore::unload();
    engine::vfs::deinit();
  }
  static Dict rec(bool own, bool me, bool crit = false, const char* type = "physical", int amount = 25) {
    return Dict{{"own_attacker", own}, {"target_is_me", me}, {"crit", crit}, {"amount", amount},
                {"max_hp", 100},       {"dmg_type", type}};
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) {
      clock.advance_msec(10);
      tree.step(0.01);
    }
  }
  int count(const std::string& prefix) {
    int n = 0;
    for (const std::string& c : hub.calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(Impact, SeventeenthHitInASecondShowsNothingButACritPasses) {
  for (int i = 0; i < 16; ++i) ImpactFx::hit(&hub, target, attacker, rec(false, false));
  EXPECT_EQ(count("template imp_slash"), 16);
  ImpactFx::hit(&hub, target, attacker, rec(false, false));
  EXPECT_EQ(count("template imp_slash"), 16) << "17th";
  ImpactFx::hit(&hub, target, attacker, rec(false, false, true));
  EXPECT_EQ(count("template imp_slash"), 17) << "crit admitted";
  clock.advance_msec(999);
  ImpactFx::hit(&hub, target, attacker, rec(false, false));
  EXPECT_EQ(count("template imp_slash"), 17) << "the crit counted";
  clock.advance_msec(2);
  ImpactFx::hit(&hub, target, attacker, rec(false, false));
  EXPECT_EQ(count("template imp_slash"), 18);
}

TEST_F(Impact, OffLevelShowsNothingAtAll) {
  SettingsStore::set_value("ui", "impact_fx", std::string("off"));
  ImpactFx::hit(&hub, target, attacker, rec(true, false, true, "projectile"));
  EXPECT_TRUE(hub.calls.empty());
  EXPECT_EQ(body->get_modulate(), Color::white());
  EXPECT_EQ(body->get_position(), Vector2(0, -10));
  EXPECT_EQ(target->find_child("StuckArrow", false), nullptr);
  SettingsStore::set_value("ui", "impact_fx", std::string("low"));  // read again on the next hit
  ImpactFx::hit(&hub, target, attacker, rec(true, false));
  EXPECT_EQ(count("template"), 1);
}

TEST_F(Impact, OverlappingFlashesAndKnockBacksReturnToTheFirstRest) {
  body->set_modulate(Color(0.5f, 0.8f, 1.0f, 0.9f));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ImpactFx::hit(&hub, target, attacker, rec(true, false));
    EXPECT_NEAR(body->get_modulate().r, 2.4, 1e-4);
    EXPECT_NEAR(body->get_modulate().a, 0.9, 1e-4);
    EXPECT_GT(body->get_position().x, 0) << "pushed away from the attacker";
    EXPECT_EQ(body->get_position().x, std::round(body->get_position().x));
    run(0.05);
  }
  run(1.0);
  EXPECT_EQ(body->get_modulate(), Color(0.5f, 0.8f, 1.0f, 0.9f));
  EXPECT_FALSE(body->has_meta("_imp_mod"));
  EXPECT_NEAR(body->get_position().x, 0, 1e-4);
  EXPECT_NEAR(body->get_position().y, -10, 1e-4);
}

TEST_F(Impact, WhoGetsHitStopAndShake) {
  struct Row {
    const char* what;
    bool own, me;
    int hitstops, shakes;
    const char* shake;
  };
  const Row rows[] = {
      {"own hit", true, false, 1, 1, "shake 1.250000 0.190000"},
      {"struck", false, true, 0, 1, "shake 1.875000 0.190000"},
      {"others", false, false, 0, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    hub.calls.clear();
    clock.advance_msec(1000);
    ImpactFx::hit(&hub, target, attacker, rec(r.own, r.me));
    EXPECT_EQ(count("hitstop"), r.hitstops);
    EXPECT_EQ(count("shake"), r.shakes);
    if (*r.shake) EXPECT_EQ(count(r.shake), 1);
    EXPECT_EQ(count("impact"), 1);
  }
}

TEST_F(Impact, StuckArrowsKeepTheirDistanceFromTheEnginesMissiles) {
  ImpactFx::hit(&hub, target, attacker, rec(true, false, false, "projectile"));
  auto* arrow = target->find_child("StuckArrow", false);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(static_cast<engine::Sprite2D*>(arrow)->get_z_index(), 5);
  EXPECT_TRUE(target->has_meta("_stuck_imp_ms"));
  run(1.9);
  EXPECT_EQ(target->find_child("StuckArrow", false), nullptr) << "gone after its 1.8 s";
  target->set_meta("_stuck_vfx_ms", Dict(int64_t(clock.ticks_msec()) - 500));
  ImpactFx::hit(&hub, target, attacker, rec(true, false, false, "projectile"));
  EXPECT_EQ(target->find_child("StuckArrow", false), nullptr) << "the engine stuck one 500 ms ago";
  clock.advance_msec(500);
  ImpactFx::hit(&hub, target, attacker, rec(true, false, false, "projectile"));
  EXPECT_NE(target->find_child("StuckArrow", false), nullptr) << "900 ms later";
}

TEST_F(Impact, MissingDataShowsNoReaction) {
  ImpactFx::reset();
  ASSERT_TRUE(dir.put("data/vfx/impact.json", "{ not json"));
  ImpactFx::hit(&hub, target, attacker, rec(true, false));
  EXPECT_TRUE(hub.calls.empty());
  EXPECT_EQ(body->get_modulate(), Color::white());
}

}  // namespace
}  // namespace client::test
