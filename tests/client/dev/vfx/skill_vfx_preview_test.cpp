// The skill effect preview against the real combat-feedback hub in the real
// window: the stage, the label, and Right, Space, A, T, E and M pressed as
// keys through the app's event path; a mobility skill moves the hero while
// the view stays; the capture runs write their pictures and lines and end
// with 0, or with 1 into a folder that cannot be made.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <optional>

#include "client/combat/impact/combat_recipes_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/debug/dev_tools.h"
#include "client/dev/register_dev_scenes.h"
#include "client/dev/vfx/skill_capture_modes.h"
#include "client/dev/vfx/skill_vfx_preview.h"
#include "client/hud/hud_manager.h"
#include "client/lpc/lpc_registry.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/places/craft_stations.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/ui/label.h"
#include "support/offscreen_shot.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::dev::test {
namespace {

using engine::Dict;

// The network client kept from the wire.
class QuietNet : public NetworkClient {
 public:
  QuietNet() : NetworkClient(NetConfig{}) {}
  void _send(Dict msg) override { sent.push_back(std::move(msg)); }
  std::vector<Dict> sent;
};

constexpr const char* SKILLS = R"({"skills": [
  {"id": "fireball", "name": "Bola de Fogo", "category": "magic", "element": "fire", "class": "mage"},
  {"id": "war_cry", "name": "Grito", "category": "buff", "element": "none", "class": "warrior"},
  {"id": "mage_blink", "name": "Piscar", "category": "magic", "element": "arcane", "class": "mage"}]})";

template <class T>
void each_below(engine::Node* n, const std::function<void(T*)>& visit) {
  for (engine::Node* c : n->get_children()) {
    if (auto* t = dynamic_cast<T*>(c)) visit(t);
    each_below<T>(c, visit);
  }
}

// The app's services the preview meets in the program, on a real window
// over the shipped data with the test's skill file mounted over it.
class SkillPreviewScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init());
    ASSERT_TRUE(tmp.put("docs/skills_ids.json", SKILLS));
    ASSERT_TRUE(tmp.put("data/vfx/skill_vfx_nivelamento.json", R"({
      "skills": {"twin_bolt": {"template": "twin_fixture", "element": "fire"}},
      "templates": {"twin_fixture": {"layers": [{"type": "projectile", "count": 2}, {"type": "projectile"},
                                                {"type": "burst", "count": 5}]}}})"));
    ASSERT_TRUE(tmp.put("data/monsters/monster_ai_skills.json", R"({"skills": {
      "slam": {"name": "Pancada", "cast_ms": 800, "element": "species",
               "telegraph": {"shape": "circle_target", "radius_tiles": 2}},
      "bite": {"element": "rotating"}}})"));
    ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
    LPCRegistry::reload();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({1280, 720}, &why)) {
      screen.reset();
      GTEST_SKIP() << why;
    }
    engine::SceneTree& tree = screen->tree();
    net_guard.emplace(&net);
    recipes_guard.emplace(&recipes);
    session = engine::services::add(tree, std::make_unique<GameSession>());
    engine::services::add(tree, std::make_unique<HUDManager>());
    hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
    engine::services::install<SkillFeedbackFace>(hub);
    engine::services::install<SkillFeedbackView>(hub);
    net.skill_used.connect([this](const Dict& d) { casts.push_back(d); });
    net.skill_error.connect([this](const std::string& id, const std::string& why) { errors.emplace_back(id, why); });
    net.mob_cast_received.connect([this](const std::string& type, const Dict&) { mob_casts.push_back(type); });
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    net_guard.reset();
    recipes_guard.reset();
    VfxBudget::state().enabled = true;
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  SkillVfxPreview* show(std::vector<std::string> args) {
    auto made = std::make_unique<SkillVfxPreview>(debug::DevSwitches(args));
    SkillVfxPreview* p = made.get();
    p->finish = [this](int c) { code = c; };
    screen->tree().change_scene_to_node(std::move(made));
    screen->frames(2);
    return p;
  }
  void run_until_done(double seconds) {
    for (double t = 0; t < seconds && !code; t += 0.05) screen->frames(1, 0.05);
  }
  static bool is_png(const std::string& path) {
    auto bytes = engine::files::read_all(path);
    return bytes && engine::Image::decode(*bytes, path).has_value();
  }

  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::test::ScreenTest> screen;
  QuietNet net;
  CombatRecipesFx recipes;
  std::optional<engine::services::Scoped<NetworkClient>> net_guard;
  std::optional<engine::services::Scoped<CombatRecipes>> recipes_guard;
  GameSession* session = nullptr;
  SkillFeedback* hub = nullptr;
  std::vector<Dict> casts;
  std::vector<std::pair<std::string, std::string>> errors;
  std::vector<std::string> mob_casts;
  std::optional<int> code;
};

TEST_F(SkillPreviewScreen, KeysPlayTheListAgainstTheRealHub) {
  engine::SceneRegistry registry;
  debug::DevTools tools;
  register_dev_scenes(registry, tools);
  ASSERT_TRUE(registry.has(SKILL_VFX_PREVIEW_SCENE));
  SkillVfxPreview* p = show({});
  ASSERT_EQ(p->list(), (std::vector<std::string>{"fireball", "war_cry", "mage_blink"}));
  EXPECT_EQ(p->get_name(), "SkillVfxPreview");
  EXPECT_EQ(session->player_name, skills::HERO_NAME);
  ASSERT_NE(p->get_player(), nullptr);
  EXPECT_EQ(hub->player(), p->get_player()) << "the hub finds the hero";
  ASSERT_NE(p->monsters(), nullptr);
  EXPECT_EQ(p->monsters()->target_id(), "m1");
  EXPECT_EQ(p->label()->get_text(),
            std::string("[1/3] fireball  (magic / fire)  -> template ") +
                VfxDb::resolve(Dict::parse(R"({"id": "fireball", "category": "magic", "element": "fire",
                                               "name": "Bola de Fogo", "class": "mage"})")).name +
                "   classe mage\n" + skills::KEYS_LINE);

  // Space on the fireball: its echo, as the server sends it.
  screen->key(' ');
  screen->frames(5);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0]["skillId"], "fireball");
  EXPECT_EQ(casts[0]["targetName"], "Goblin");
  const engine::Image flight = screen->shot("skill_vfx_preview_1280x720");
  EXPECT_TRUE(engine::test::shows_text(flight, {0, 0, 700, 50})) << "the label";
  int fx = 0;
  if (engine::Node* layer = p->get_node_or_null(SkillFeedback::LAYER_NAME)) fx = layer->get_child_count();
  EXPECT_GT(fx, 0) << "the hub played the effect on its layer";

  // Right, then Space on the buff: no target fields.
  screen->key(SDLK_RIGHT);
  screen->key(' ');
  screen->frames(2);
  ASSERT_EQ(casts.size(), 2u);
  EXPECT_EQ(casts[1]["buffName"], "Grito");
  EXPECT_EQ(casts[1]["buffDurationMs"], 5000);
  EXPECT_FALSE(casts[1].contains("targetName"));
  EXPECT_EQ(p->label()->get_text().substr(0, 14), "[2/3] war_cry ");

  // E: the skill error of the selected skill.
  screen->key('e');
  screen->frames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (std::pair<std::string, std::string>{"war_cry", "Mana insuficiente"}));

  // A: auto plays the next skill at once, then every 1.8 s; off keeps the countdown.
  screen->key('a');
  screen->frames(1);
  EXPECT_TRUE(p->auto_on());
  ASSERT_EQ(casts.size(), 3u);
  EXPECT_EQ(casts[2]["skillId"], "mage_blink");
  screen->frames(54, 1.0 / 30);  // 1.8 s
  EXPECT_EQ(casts.size(), 4u);
  EXPECT_EQ(casts[3]["skillId"], "fireball") << "wrapped";
  screen->key('a');
  screen->frames(1);
  const double kept = p->auto_countdown();
  screen->frames(30, 1.0 / 30);
  EXPECT_EQ(casts.size(), 4u);
  EXPECT_DOUBLE_EQ(p->auto_countdown(), kept);

  // T: the next class; the monsters stay, "m1" stays targeted.
  Player* before = p->get_player();
  const engine::Vector2 wolf = p->monsters()->get_monster("m2")->get_position();
  screen->key('t');
  screen->frames(2);
  EXPECT_EQ(p->hero_class(), "warrior");
  EXPECT_NE(p->get_player(), before);
  EXPECT_EQ(session->selected_class, LPCRegistry::get_lpc_class("warrior"));
  EXPECT_EQ(p->monsters()->get_monster("m2")->get_position(), wolf);
  EXPECT_EQ(p->monsters()->target_id(), "m1");
  EXPECT_EQ(hub->player(), p->get_player());
  for (int i = 0; i < 6; ++i) screen->key('t');
  screen->frames(2);
  EXPECT_EQ(p->hero_class(), "cleric");
  screen->key('t');
  screen->frames(2);
  EXPECT_EQ(p->hero_class(), "mage") << "after the cleric comes the mage";

  // M: the skeleton's cast bar and wind-up, then the end 0.9 s later.
  screen->key('m');
  screen->frames(6);
  ASSERT_EQ(mob_casts, (std::vector<std::string>{"mob_cast_start"}));
  MonsterEntity* skeleton = p->monsters()->get_monster("m3");
  int bars_over_skeleton = 0;
  each_below<CastTag>(screen->tree().get_root(), [&](CastTag* t) { bars_over_skeleton += t->actor() == skeleton; });
  EXPECT_EQ(bars_over_skeleton, 1) << "the hub's cast bar over the skeleton";
  const engine::Image cast = screen->shot("skill_vfx_preview_mobcast");
  EXPECT_TRUE(engine::test::shows_text(cast, {560, 200, 400, 160})) << "the bar's name over m3";
  screen->frames(30, 1.0 / 30);
  EXPECT_EQ(mob_casts, (std::vector<std::string>{"mob_cast_start", "mob_cast_end"}));
}

TEST_F(SkillPreviewScreen, AMobilitySkillMovesTheHeroWhileTheViewStays) {
  SkillVfxPreview* p = show({"--ids=fireball,mage_blink"});
  ASSERT_EQ(p->list(), (std::vector<std::string>{"fireball", "mage_blink"}));
  screen->key(SDLK_RIGHT);
  screen->key(' ');
  Player* hero = p->get_player();
  engine::Camera2D* cam = hero->camera();
  for (int i = 0; i < 40; ++i) {
    screen->frames(1, 1.0 / 60);
    EXPECT_NEAR(hero->get_position().x + cam->get_position().x, 60, 1e-3) << "the view stays still, frame " << i;
  }
  EXPECT_NEAR(hero->get_position().x, -42.5f, 1e-3);
  EXPECT_NEAR(hero->get_position().y, 0, 1e-3);
  EXPECT_NEAR(cam->get_position().x, 102.5f, 1e-3);
}

TEST_F(SkillPreviewScreen, OutsideTheMainSceneItWarnsAndCarriesOn) {
  engine::LogCapture logs;
  screen->tree().change_scene_to_node(std::make_unique<engine::Node2D>("Elsewhere"));
  screen->frames(1);
  auto* p = screen->tree().current_scene()->add_child(std::make_unique<SkillVfxPreview>(debug::DevSwitches(std::vector<std::string>{})));
  screen->frames(2);
  EXPECT_EQ(logs.count(preview::NOT_MAIN), 1u) << logs.joined();
  EXPECT_EQ(p->list().size(), 3u);
  EXPECT_NE(p->get_player(), nullptr);
}

TEST_F(SkillPreviewScreen, AClassThatMatchesNothingLeavesAnEmptyList) {
  SkillVfxPreview* p = show({"--class=bogus", "--auto"});
  EXPECT_TRUE(p->list().empty());
  EXPECT_EQ(p->hero_class(), "mage");
  EXPECT_EQ(p->label()->get_text().substr(0, 5), "[0/0]");
  for (int k : {int(' '), int(SDLK_RIGHT), int(SDLK_LEFT), int('e')}) screen->key(k);
  screen->frames(30, 0.1);
  EXPECT_TRUE(casts.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SkillPreviewScreen, CaptureRunsWriteTheirPicturesAndLines) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> files;
    const char* line;  // "" for the modes that print nothing
  };
  const std::string d = tmp.file("cap");
  const Case cases[] = {
      {{"--ids=war_cry,mage_blink", "--shots=" + d + "/shots"},
       {"mage_blink_0.png", "mage_blink_1.png", "war_cry_0.png", "war_cry_1.png"}, "PREVIEW_DONE 2\n"},
      {{"--ids=fireball", "--dots=magic", "--shots=" + d + "/dots"}, {"dot_magic_0.png", "dot_magic_1.png"},
       "PREVIEW_DONE dots\n"},
      {{"--levelup", "--shots=" + d + "/lvl"},
       {"lvl_0.png", "lvl_1.png", "lvl_2.png", "lvl_3.png", "lvl_4.png", "lvl_5.png"}, ""},
      {{"--hits=crit", "--shots=" + d + "/hits"}, {"crit_0.png", "crit_1.png", "crit_2.png", "crit_3.png"}, ""},
      {{"--petcap", "--shots=" + d + "/pc"}, {"pc_0.png", "pc_1.png", "pc_2.png"}, ""},
      {{"--elemental", "--shots=" + d + "/elem"}, {"elem_0.png", "elem_1.png", "elem_2.png", "elem_3.png"}, ""},
      {{"--mobcast", "--shots=" + d + "/mc"}, {"mc_0.png", "mc_1.png", "mc_2.png"}, ""},
      {{"--ringpos=" + d + "/ring", "--off=6"}, {"ring_off6.png"}, "PREVIEW_DONE ringpos\n"},
      {{"--gather=" + d + "/gather", "--x"},
       {"g_0.png", "g_1.png", "g_2.png", "g_3.png", "g_4.png", "g_5.png", "g_6.png", "g_7.png", "g_8.png"},
       "PREVIEW_DONE gather\n"},
      {{"--mobskills=slam,bite,nope", "--shots=" + d + "/mob"},
       {"bite_0.png", "bite_1.png", "bite_2.png", "slam_0.png", "slam_1.png", "slam_2.png"}, "PREVIEW_DONE mobskills\n"},
      {{"--basic=flame", "--shots=" + d + "/basic"}, {"mage_flame_0.png", "mage_flame_1.png", "mage_flame_2.png"},
       "PREVIEW_DONE basic 5\n"},
      {{"--ground=fireball", "--shots=" + d + "/ground"},
       {"1_reticle_ok.png", "2_reticle_out.png", "3_cast_0.png", "3_cast_1.png", "3_cast_2.png", "3_cast_3.png"},
       "PREVIEW_DONE ground\n"},
      {{"--castbar", "--shots=" + d + "/cb"}, {"x_cast_0.png", "x_cast_1.png", "x_cast_2.png"}, ""},
      {{"--enchaura=" + d + "/ench", "--lv=9"}, {"1_so_encantamento.png", "2_com_buff.png", "3_depois_do_buff.png"},
       "PREVIEW_DONE enchaura\n"},
      {{"--leaptest", "--shots=" + d + "/leap"},
       {"leap_00.png", "leap_01.png", "leap_02.png", "leap_03.png", "leap_04.png", "leap_05.png", "leap_06.png",
        "leap_07.png", "leap_08.png", "leap_09.png", "leap_10.png", "leap_11.png", "leap_12.png", "leap_13.png",
        "leap_14.png", "leap_15.png", "leap_end.png"},
       ""},
      {{"--gatherworld=" + d + "/gw", "--x"},
       {"fish_0_antes.png", "fish_1_golpe.png", "fish_2_golpe_depois.png", "fish_3_perfeito.png", "fish_4_esgotou.png",
        "herb_0_antes.png", "herb_1_golpe.png", "herb_2_golpe_depois.png", "herb_3_perfeito.png", "herb_4_esgotou.png",
        "ore_0_antes.png",  "ore_1_golpe.png",  "ore_2_golpe_depois.png",  "ore_3_perfeito.png",  "ore_4_esgotou.png",
        "tree_0_antes.png", "tree_1_golpe.png", "tree_2_golpe_depois.png", "tree_3_perfeito.png", "tree_4_esgotou.png"},
       "PREVIEW_DONE gatherworld\n"},
      {{"--gif=" + d + "/gif", "--frames=3"}, {"fireball_000.png", "fireball_001.png", "fireball_002.png"},
       "PREVIEW_DONE gif\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    code.reset();
    testing::internal::CaptureStdout();
    SkillVfxPreview* p = show(c.args);
    ASSERT_NE(p->capture(), nullptr);
    run_until_done(20);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    const std::string dir = p->capture()->dir();
    EXPECT_EQ(engine::files::list_files(dir), c.files);
    for (const std::string& f : c.files) EXPECT_TRUE(is_png(dir + "/" + f)) << f;
    // One picture of each run beside the screen shots, to be looked at.
    if (auto bytes = engine::files::read_all(dir + "/" + c.files[c.files.size() / 2]))
      engine::files::write_atomic(engine::test::OffscreenShot::output_dir() + "/capture_" + c.files[c.files.size() / 2],
                                  *bytes);
    if (*c.line) EXPECT_NE(out.find(c.line), std::string::npos) << out;
    else EXPECT_EQ(out.find("PREVIEW_DONE"), std::string::npos) << out;
  }
}

TEST_F(SkillPreviewScreen, TheFrameSequenceAndThePlacementCheckWriteTheirRecords) {
  const std::string seq = tmp.file("seq"), qa = tmp.file("qa");
  testing::internal::CaptureStdout();
  show({"--ids=twin_bolt", "--seq=" + seq, "--bearing=S", "--n=2"});
  run_until_done(10);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(engine::files::list_files(seq),
            (std::vector<std::string>{"d_seq.json", "d_twin_bolt_00.png", "d_twin_bolt_01.png"}));
  const std::string text = engine::files::read_all(seq + "/d_seq.json").value_or("");
  EXPECT_EQ(text.find('\n'), std::string::npos) << "compact";
  const Dict record = Dict::parse(text)["twin_bolt"];
  EXPECT_EQ(record["expected"], 3) << "2 + the second layer's 1; the burst is no projectile";
  EXPECT_EQ(record["player"], "(0, 0)");
  EXPECT_EQ(record["target"], "(0, 110)") << "the goblin to the south";
  ASSERT_EQ(record["frames"].size(), 2u);
  EXPECT_EQ(record["frames"][1]["i"], 1);
  for (const char* key : {"phys", "projs", "sprites"}) EXPECT_TRUE(record["frames"][0][key].is_array()) << key;
  auto img = engine::Image::decode(*engine::files::read_all(seq + "/d_twin_bolt_00.png"), "seq");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 640);
  EXPECT_EQ(img->height(), 340);
  screen->tree().get_root()->free_children();
  screen->frames(1);

  code.reset();
  show({"--ids=fireball", "--qa=" + qa, "--shots1"});
  run_until_done(10);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(engine::files::list_files(qa), (std::vector<std::string>{"fireball.png", "qa.json"}));
  const Dict checks = Dict::parse(engine::files::read_all(qa + "/qa.json").value_or("{}"));
  ASSERT_TRUE(checks.contains("fireball"));
  std::vector<std::string> bearings;
  for (auto it = checks["fireball"].begin(); it != checks["fireball"].end(); ++it) bearings.push_back(it.key());
  EXPECT_EQ(bearings, (std::vector<std::string>{"E", "N", "S", "W"})) << "keys sorted";
  EXPECT_NE(out.find("PREVIEW_DONE seq 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("PREVIEW_DONE qa 1\n"), std::string::npos) << out;
}

TEST_F(SkillPreviewScreen, TheFrameSequenceWithLagFillsTheManaThenAsksAndEchoesLater) {
  // A skill dearer than the HUD's mana: the hub would refuse it unfilled.
  ASSERT_TRUE(tmp.put("docs/skills_ids.json", R"({"skills": [
    {"id": "mana_lance", "name": "Lança de Mana", "category": "magic", "element": "arcane", "class": "mage",
     "manaCost": 80}]})"));
  ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
  auto* hud = engine::services::get<HUDManager>();
  ASSERT_NE(hud, nullptr);
  hud->set_mana(10, 50);
  bool asked_before_echo = false;
  net.skill_used.connect([&](const Dict&) {
    for (const Dict& m : net.sent)
      asked_before_echo |= engine::get_str(m, "type") == "use_skill" && engine::get_str(m, "skillId") == "mana_lance";
  });
  const std::string dir = tmp.file("lag");
  testing::internal::CaptureStdout();
  show({"--ids=mana_lance", "--seq=" + dir, "--lag=150", "--n=1"});
  run_until_done(10);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(hud->max_mana, 100);
  ASSERT_EQ(casts.size(), 1u) << "the echo, once";
  EXPECT_EQ(casts[0]["skillId"], "mana_lance");
  EXPECT_TRUE(asked_before_echo) << "the request went out, not refused for mana, before its echo";
  EXPECT_EQ(engine::files::list_files(dir), (std::vector<std::string>{"d_mana_lance_00.png", "d_seq.json"}));
  EXPECT_NE(out.find("PREVIEW_DONE seq 1\n"), std::string::npos) << out;
}

TEST_F(SkillPreviewScreen, TheStationsViewUsesEachCapitalWorkbenchThenOpensTheCraftingWindow) {
  // Two capital forges (the later one is taken), a village altar (not the
  // capital's, so no enchanting round) and an alembic.
  ASSERT_TRUE(tmp.put("data/world/services.json", R"({"stations": {
    "capital": [
      {"id": "capital_forja_velha", "craft": "ferraria", "name": "Forja Velha", "sprite": "anvil",
       "x": 0, "y": 0, "w": 2, "h": 2, "use": [1, 2]},
      {"id": "capital_forja", "craft": "ferraria", "name": "Forja", "sprite": "anvil",
       "x": 10, "y": 4, "w": 2, "h": 2, "use": [11, 6]},
      {"id": "capital_alquimia", "craft": "alquimia", "name": "Mesa de Alquimia", "sprite": "alembic",
       "x": 20, "y": 0, "w": 2, "h": 2, "use": [21, 2]}],
    "vila": [
      {"id": "vila_altar", "craft": "encantamento", "name": "Altar", "sprite": "altar",
       "x": 30, "y": 0, "w": 2, "h": 2, "use": [31, 2]}]}})"));
  ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
  const std::string dir = tmp.file("stations");
  testing::internal::CaptureStdout();
  SkillVfxPreview* p = show({"--stationsview=" + dir});
  // Where the stations stand while each craft is shown.
  std::vector<engine::Vector2> placed;
  CraftStations* stations = nullptr;
  for (double t = 0; t < 30 && !code; t += 0.05) {
    screen->frames(1, 0.05);
    if (!stations) stations = dynamic_cast<CraftStations*>(p->get_node_or_null("CraftStations"));
    if (stations && (placed.empty() || placed.back() != stations->get_position())) placed.push_back(stations->get_position());
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(engine::files::list_files(dir),
            (std::vector<std::string>{"alquimia_0_perto.png", "alquimia_1_uso.png", "alquimia_2_levelup.png",
                                      "ferraria_0_perto.png", "ferraria_1_uso.png", "ferraria_2_levelup.png",
                                      "janela_alquimia.png"}));
  EXPECT_NE(out.find("janela visivel: true craft: alquimia\nPREVIEW_DONE stationsview\n"), std::string::npos) << out;
  ASSERT_NE(stations, nullptr);
  auto use_of = [&](const std::string& id) {
    for (const CraftStations::Record& r : stations->stations())
      if (r.def.id == id) return r.use;
    ADD_FAILURE() << id;
    return engine::Vector2{};
  };
  const engine::Vector2 at{30, -6};
  EXPECT_EQ(placed, (std::vector<engine::Vector2>{{0, 0}, at - use_of("capital_forja"), at - use_of("capital_alquimia")}))
      << "the stations first stand at the origin, then each shown craft's use point is beside the hero";
  auto image = [&](const std::string& name) {
    auto bytes = engine::files::read_all(dir + "/" + name);
    return bytes ? engine::Image::decode(*bytes, name) : std::nullopt;
  };
  const auto near = image("ferraria_0_perto.png"), level = image("ferraria_2_levelup.png"),
             window = image("janela_alquimia.png");
  ASSERT_TRUE(near && level && window);
  // The craft's level line rises over the hero (screen 520, 360), not over
  // where the stations were first laid out.
  const engine::Rect2i over_hero{380, 120, 280, 70};
  EXPECT_FALSE(engine::test::shows_text(*near, over_hero));
  EXPECT_TRUE(engine::test::shows_text(*level, over_hero)) << "Ferraria Nv 12!";
  EXPECT_NE(engine::test::dominant_colour(*window, {400, 400, 480, 150}),
            engine::test::dominant_colour(*near, {400, 400, 480, 150}))
      << "the crafting window covers the stage";
  for (const std::string name : {"ferraria_0_perto.png", "ferraria_1_uso.png", "ferraria_2_levelup.png", "janela_alquimia.png"})
    if (auto bytes = engine::files::read_all(dir + "/" + name))
      engine::files::write_atomic(engine::test::OffscreenShot::output_dir() + "/capture_stations_" + name, *bytes);
}

TEST(CaptureRecords, ModesWithoutAFolderWriteUnderTheUserFolder) {
  for (const char* last : {"ground", "basic", "hits", "dots", "pc", "mc", "cb", "lvl", "elem", "leap"}) {
    SCOPED_TRACE(last);
    const std::string dir = CaptureRun::default_dir(last);
    EXPECT_EQ(dir, engine::user_dir::path(std::string("captures/") + last));
    EXPECT_EQ(dir.find("C:"), std::string::npos);
  }
}

TEST(CaptureRecords, BearingsProjectilesAndPoints) {
  struct B {
    const char* text;
    engine::Vector2 off;
  };
  for (const B& b : {B{"E", {110, 0}}, {"S", {0, 110}}, {"W", {-110, 0}}, {"N", {0, -110}}, {"x", {110, 0}}})
    EXPECT_EQ(capture::bearing(b.text), b.off) << b.text;
  const Dict tmpl = Dict::parse(R"({"layers": [{"type": "projectile", "count": 3}, {"type": "projectile", "count": 0},
                                               {"type": "rain", "count": 9}]})");
  EXPECT_EQ(capture::expected_projectiles("x", &tmpl), 4) << "a count below 1 counts 1";
  EXPECT_EQ(capture::expected_projectiles("basic", &tmpl), 1);
  EXPECT_EQ(capture::expected_projectiles("x", nullptr), 0);
  capture::Snapshot snap;
  snap.projectiles = {{1.5f, -2}};
  snap.combat = {{3, 4}};
  snap.sprites.push_back({"assets/vfx/fx/ring.png", 32, 16, {10, 20}, 90, 5, "caster", 0.5f, 2});
  const Dict f = capture::seq_frame(7, snap);
  // Compared as the harness writes them: keys sorted.
  auto sorted = [](const Dict& d) { return debug::dev_json(d, 0); };
  EXPECT_EQ(sorted(f), sorted(Dict::parse(R"J({"i": 7, "projs": ["(1.5, -2)"], "phys": ["(3, 4)"],
    "sprites": [{"tex": "assets/vfx/fx/ring.png", "w": 32.0, "h": 16.0, "x": 10.0, "y": 20.0}]})J")));
  EXPECT_EQ(sorted(capture::qa_sprite(snap.sprites[0], {4, 4})),
            sorted(Dict::parse(R"J({"tex": "ring.png", "rel_caster": "(6, 16)", "rot": 90.0, "w": 32.0, "h": 16.0, "z": 5,
                            "attached": "caster", "a": 0.5, "frame": 2})J")));
}

TEST_F(SkillPreviewScreen, MonsterSkillsWithoutAFolderSayWhatIsMissing) {
  engine::LogCapture logs;
  show({"--mobskills=slam"});
  run_until_done(3);
  EXPECT_EQ(code, 1);
  EXPECT_NE(logs.joined().find("--shots"), std::string::npos) << logs.joined();
}

TEST_F(SkillPreviewScreen, ACaptureIntoAFolderThatCannotBeMadeEndsWithOne) {
  ASSERT_TRUE(tmp.put("blocked", "a file"));
  engine::LogCapture logs;
  show({"--ids=fireball", "--shots=" + tmp.file("blocked/x")});
  run_until_done(3);
  EXPECT_EQ(code, 1);
  EXPECT_NE(logs.joined().find(tmp.file("blocked/x")), std::string::npos);
}

}  // namespace
}  // namespace client::dev::test
