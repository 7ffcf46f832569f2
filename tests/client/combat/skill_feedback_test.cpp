// The hub's shared operations: metadata, the effect layer, play_skill's
// animation and context, cast tags, numbers, shake, hit-stop and auras.
#include <gtest/gtest.h>

#include "client/hud/world/mobile_combat_text.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_number.h"
#include "tests/client/combat/combat_fixture.h"

namespace client::test {
namespace {

// Every layer type the templates use, recorded instead of drawn.
struct Drawn {
  std::string type;
  VfxContext ctx;
};

class SkillFeedbackTest : public CombatFixture {
 protected:
  std::vector<Drawn> drawn;
  void SetUp() override {
    CombatFixture::SetUp();
    for (const char* type : {"glow", "burst", "zone", "meteor", "projectile", "sprite", "shake"})
      VfxFx::register_type(type, [this](const Dict& L, const VfxContext& ctx) {
        drawn.push_back({engine::get_str(L, "type"), ctx});
      });
  }
  void TearDown() override {
    VfxFx::clear_types();
    CombatFixture::TearDown();
  }
};

TEST_F(SkillFeedbackTest, TheMetadataRecordComesFromTheTableTheFallbackOrTheHero) {
  skills({skill("fireball", engine::parse_json(R"({"name": "Bola de Fogo", "element": "fire", "requiredClass": "mage",
                                                   "cooldownMs": 1500.7, "areaRadius": 60, "targetMode": "target"})")
                                .value()),
          skill("unsorted", engine::parse_json(R"({"category": "", "name": "Sem Tipo"})").value())});
  struct Row {
    const char* id;
    const char* name;
    const char* category;
    const char* element;
    int cooldown;
  };
  const Row rows[] = {
      {"fireball", "Bola de Fogo", "magic", "fire", 1500},
      {"unsorted", "Sem Tipo", "magic", "none", 0},
      {"never_heard_of", "never_heard_of", "magic", "none", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const Dict m = fb->meta(r.id);
    EXPECT_EQ(engine::get_str(m, "id"), r.id);
    EXPECT_EQ(engine::get_str(m, "category"), r.category);
    EXPECT_EQ(engine::get_str(m, "element"), r.element);
    EXPECT_EQ(engine::get_int(m, "cooldownMs"), r.cooldown);
    EXPECT_FALSE(engine::get_str(m, "name").empty());
  }
  EXPECT_EQ(engine::get_str(fb->meta("fireball"), "class"), "mage");
  EXPECT_EQ(engine::get_str(fb->meta("fireball"), "targetMode"), "target");
  const Dict no_entry = SkillFeedback::build_meta("x_bolt", nullptr, "archer");
  EXPECT_EQ(engine::get_str(no_entry, "class"), "archer") << "the chosen hero's class fills an empty one";
}

TEST_F(SkillFeedbackTest, ClassAnimationsDirectionsAndTagColours) {
  const std::pair<const char*, const char*> anims[] = {{"warrior", "slash"}, {"Paladin", "slash"}, {"barbarian", "slash"},
                                                       {"rogue", "thrust"},  {"lancer", "thrust"},  {"archer", "shoot"},
                                                       {"mage", "spellcast"}, {"", "slash"},       {"bard", "slash"}};
  for (const auto& [k, a] : anims) {
    SCOPED_TRACE(k);
    EXPECT_EQ(SkillFeedback::class_anim(k), a);
  }
  EXPECT_EQ(SkillFeedback::dir_vector("up"), Vector2(0, -1));
  EXPECT_EQ(SkillFeedback::dir_vector("left"), Vector2(-1, 0));
  EXPECT_FALSE(SkillFeedback::dir_vector("north").has_value());
  EXPECT_EQ(SkillFeedback::dir_name({3, 3}), "down") << "x wins only when strictly larger";
  EXPECT_EQ(SkillFeedback::dir_name({-4, 3}), "left");
  EXPECT_EQ(SkillFeedback::dir_name({0, -1}), "up");
  EXPECT_EQ(SkillFeedback::tag_color(""), engine::Color(1.0f, 0.86f, 0.45f));
  EXPECT_EQ(SkillFeedback::tag_color("none"), engine::Color(1.0f, 0.86f, 0.45f));
  EXPECT_NE(SkillFeedback::tag_color("fire"), SkillFeedback::tag_color("none"));
}

TEST_F(SkillFeedbackTest, PlaySkillAimsAnimatesAndFillsTheContext) {
  auto* mob = actors->add_monster(scene, "m1", "Lobo", {1000, 900});
  auto* mage = actors->add_player(scene, "bia", "Bia", {1100, 1000});
  skills({skill("firebolt", engine::parse_json(R"({"element": "fire"})").value())});
  struct Row {
    const char* name;
    engine::Node2D* caster;
    engine::Node2D* target;
    SkillFeedback::PlayOptions o;
    Vector2 dir;
    double hit_t;
    int prio;
  };
  SkillFeedback::PlayOptions local;
  local.local = true;
  SkillFeedback::PlayOptions faced;
  faced.face = "left";
  faced.hit_t = 0.01;
  faced.debuff_ms = 2500;
  SkillFeedback::PlayOptions at_point;
  at_point.target_pos = Vector2(1100, 1200);
  const Row rows[] = {
      {"mine at a monster", hero, mob, local, {0, -1}, 0.3, 2},
      {"another's, faced left", mage, nullptr, faced, {-1, 0}, 0.05, 0},
      {"another's at a point", mage, nullptr, at_point, {0, 1}, 0.3, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    drawn.clear();
    fb->play_skill(fb->meta("firebolt"), r.caster, r.target, r.o);
    ASSERT_FALSE(drawn.empty());
    const VfxContext& c = drawn[0].ctx;
    EXPECT_NEAR(c.dir.x, r.dir.x, 1e-5);
    EXPECT_NEAR(c.dir.y, r.dir.y, 1e-5);
    EXPECT_NEAR(c.hit_t, r.hit_t, 1e-9);
    EXPECT_EQ(c.prio.value_or(-1), r.prio);
    EXPECT_EQ(c.aura_key, std::to_string(r.caster->instance_id()) + ":firebolt");
    EXPECT_EQ(c.element, "fire");
    EXPECT_TRUE(c.skill_fx);
  }
  EXPECT_DOUBLE_EQ(drawn[0].ctx.debuff_s, 4.0);
  EXPECT_EQ(mage->anims.size(), 2u) << "another caster plays the cast animation";
  EXPECT_EQ(mage->anims[0], "spellcast left");
  steps(40);
  EXPECT_EQ(mage->anims.back(), "idle down") << "and goes idle after the animation's length";
}

TEST_F(SkillFeedbackTest, TheHerosLeapIsShownByItsOwnHandlersNotByPlaySkill) {
  auto* mage = actors->add_player(scene, "bia", "Bia", {1100, 1000});
  fb->play_skill(fb->meta(SkillFeedback::LEAP_SKILL), hero, nullptr, {});
  EXPECT_TRUE(drawn.empty());
  fb->play_skill(fb->meta(SkillFeedback::LEAP_SKILL), mage, nullptr, {});
  EXPECT_FALSE(drawn.empty()) << "another player's leap plays";
}

TEST_F(SkillFeedbackTest, EveryWorldSceneGetsItsOwnLayerAndAFreedOneIsReplacedAtOnce) {
  engine::Node2D* first = fb->layer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->get_parent(), scene);
  EXPECT_EQ(first->get_z_index(), SkillFeedback::LAYER_Z);
  EXPECT_EQ(fb->layer(), first);
  tree->change_scene_to_node(std::make_unique<engine::Node2D>("World2"));
  tree->step(0.0);
  engine::Node2D* second = fb->layer();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->get_parent(), tree->current_scene());
  // Freed at the frame's end: the fresh one comes now and takes the name.
  second->queue_free();
  engine::Node2D* third = fb->layer();
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, second);
  EXPECT_EQ(third->get_name(), SkillFeedback::LAYER_NAME);
  EXPECT_EQ(third->get_parent(), tree->current_scene());
}

TEST_F(SkillFeedbackTest, TagsAreCappedUnlessMineOrAMonsterAimingAtMe) {
  std::vector<FakeActor*> near;
  for (int i = 0; i < 9; ++i) near.push_back(actors->add_player(scene, "u" + std::to_string(i), "", {1000, 1000}));
  for (int i = 0; i < 8; ++i) ASSERT_NE(fb->show_cast(near[size_t(i)], "Golpe", {1, 1, 1}, 0, "remote"), nullptr);
  EXPECT_EQ(fb->show_cast(near[8], "Golpe", {1, 1, 1}, 0, "remote"), nullptr) << "the ninth";
  EXPECT_NE(fb->show_cast(hero, "Golpe", {1, 1, 1}, 0, "mine"), nullptr);
  auto* foe = actors->add_monster(scene, "m1", "Orc", {1000, 1000});
  EXPECT_EQ(fb->show_cast(foe, "Grito", {1, 1, 1}, 0, "mob"), nullptr);
  foe->aggro = "Bia";
  EXPECT_EQ(fb->show_cast(foe, "Grito", {1, 1, 1}, 0, "mob"), nullptr) << "aiming at another";
  auto* session = engine::services::add(*tree, std::make_unique<GameSession>());
  session->player_name = "Aria";
  foe->aggro = "Aria";
  EXPECT_NE(fb->show_cast(foe, "Grito", {1, 1, 1}, 0, "mob"), nullptr) << "aiming at me";
  EXPECT_EQ(fb->show_cast(nullptr, "Grito", {1, 1, 1}, 0, "mine"), nullptr);
  EXPECT_EQ(fb->show_cast(hero, "", {1, 1, 1}, 0, "mine"), nullptr);
}

TEST_F(SkillFeedbackTest, FarCastersStopAtFiveTagsAndASecondTagReplaces) {
  auto* far = actors->add_player(scene, "far", "", {1361, 1000});
  auto* edge = actors->add_player(scene, "edge", "", {1360, 1000});
  std::vector<CastTag*> tags;
  for (int i = 0; i < 5; ++i)
    tags.push_back(fb->show_cast(actors->add_player(scene, "n" + std::to_string(i), "", {1000, 1000}), "A",
                                 {1, 1, 1}, 0, "remote"));
  EXPECT_EQ(fb->live_tags(), 5);
  EXPECT_EQ(fb->show_cast(far, "A", {1, 1, 1}, 0, "remote"), nullptr) << "361 px away, sixth";
  EXPECT_NE(fb->show_cast(edge, "A", {1, 1, 1}, 0, "remote"), nullptr) << "360 px is not far";
  CastTag* again = fb->show_cast(edge, "B", {1, 1, 1}, 0, "remote");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(fb->live_tags(), 6) << "one tag per entity";
  steps(1);
  EXPECT_EQ(fb->layer()->find_children_of<CastTag>(false).size(), 6u);
}

struct RecordingMobileText : MobileCombatText {
  std::vector<std::string> made;
  engine::Node* spawn(engine::Node*, Vector2, const std::string& text, const std::string& kind,
                      const std::string& key) override {
    made.push_back(kind + " " + text + (key.empty() ? "" : " #"));
    return nullptr;
  }
};

struct MobileMode : UiMode {
  bool ui_is_mobile() const override { return true; }
  bool ui_new_mobile_hud() const override { return true; }
  bool ui_owns_window() const override { return false; }
};

TEST_F(SkillFeedbackTest, NumbersFollowTheDamageSettingAndTheNewMobileHud) {
  SettingsStore::set_value("ui", "damage_mode", "none");
  const int before = FloatingNumber::live_count();
  fb->hit_number("dmg", {0, 0}, "9", {1, 1, 1}, "Aria", true);
  EXPECT_EQ(FloatingNumber::live_count(), before) << "\"none\" hides even damage taken";
  SettingsStore::set_value("ui", "damage_mode", "all");
  RecordingMobileText text;
  MobileMode mode;
  engine::services::Scoped<MobileCombatText> text_guard(&text);
  engine::services::Scoped<UiMode> mode_guard(&mode);
  fb->hit_number_sized("dmg", {0, 0}, "12", {1, 1, 1}, "Orc", true, 1.0, hero);
  fb->hit_number_sized("crit", {0, 0}, "30!", {1, 1, 1}, "Orc", true, 1.0, nullptr);
  fb->hit_number_sized("dmg", {0, 0}, "7", {1, 1, 1}, "Aria", false, 1.0, nullptr);
  const std::vector<std::string> want = {"taken \u221212 #", "taken_crit \u221230!", "dmg 7"};
  EXPECT_EQ(text.made, want);
  EXPECT_EQ(FloatingNumber::live_count(), before);
}

TEST_F(SkillFeedbackTest, AShakeDuringAShakePutsTheCameraBackFirst) {
  auto* cam = hero->camera();
  ASSERT_NE(cam, nullptr);
  cam->make_current();
  cam->set_offset({5, 7});
  fb->shake(3.0, 0.2);
  steps(3);
  fb->shake(2.0, 0.1);
  steps(30);
  EXPECT_EQ(cam->get_offset(), Vector2(5, 7)) << "the base survives a shake cut short";
  EXPECT_FALSE(fb->shaking());
  fb->shake_scale = 0;
  fb->shake(3.0, 0.2);
  EXPECT_FALSE(fb->shaking());
}

TEST_F(SkillFeedbackTest, ASecondHitStopIsDropped) {
  fb->hitstop(0.1);
  EXPECT_TRUE(fb->hitstop_running());
  EXPECT_DOUBLE_EQ(tree->get_time_scale(), 0.04);
  fb->hitstop(5.0);
  steps(8);
  EXPECT_FALSE(fb->hitstop_running()) << "the first one's 0.1 s, not the second's 5 s";
  EXPECT_DOUBLE_EQ(tree->get_time_scale(), 1.0);
  fb->set_enabled(false);
  fb->hitstop(0.1);
  EXPECT_FALSE(fb->hitstop_running());
}

TEST_F(SkillFeedbackTest, OneAuraPerKeyAndTheRegistryIsPruned) {
  auto* a = scene->add_child<engine::Node2D>("A");
  auto* b = scene->add_child<engine::Node2D>("B");
  fb->register_aura("7:shield", a);
  fb->register_aura("7:shield", b);
  EXPECT_TRUE(a->is_queued_for_deletion());
  EXPECT_FALSE(b->is_queued_for_deletion());
  for (int i = 0; i < 140; ++i) {
    auto* n = scene->add_child<engine::Node2D>("n" + std::to_string(i));
    fb->register_aura("k" + std::to_string(i), n);
    n->queue_free();
    steps(1);
  }
  EXPECT_LE(fb->auras(), SkillFeedback::AURAS_MAX + 2);
}

}  // namespace
}  // namespace client::test
