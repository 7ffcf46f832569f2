// Monsters in a real app window on software GL: a camp of three wolves (the
// shipped sheets) under one grouped label, a tinted slime, an elite with its
// affix aura, a boss, a hurt boar and another player's pet, with their
// plates; a click on a wolf through the
// pointer picking selects it and draws its target ring. Each shot is held
// against its reviewed reference. Skipped without GL.
#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/nameplate.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/viewport.h"
#include "engine/text/font_cache.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::Rect2i;
using engine::Vector2;
using engine::Vector2i;
using engine::test::count_colour;
using engine::test::matches_reference;
using engine::test::shows_text;

constexpr const char* REFS = "tests/client/world/references/";

// Grass under the camp, so the plates read as they do in the world.
class Ground : public engine::Node2D {
 public:
  Ground() : engine::Node2D("Ground") {}
  void _draw(engine::DrawList& list) override { list.draw_rect({-1000, -1000, 2000, 2000}, engine::Color(0.29f, 0.47f, 0.24f)); }
};

class MonsterScreen : public ::testing::Test {
 protected:
  engine::RngOverride rng_guard{77};
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  MonsterManager* monsters = nullptr;
  engine::Node2D* player = nullptr;
  std::vector<std::string> targets;

  void SetUp() override {
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path());
    SettingsStore::unload();
    engine::clear_deferred();
    if (!engine::vfs::init()) GTEST_SKIP() << "no data folder";
    HudTheme::reset();
    KitTextures::clear();
    engine::text::font_cache().clear();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
    screen->app().viewport().set_base_size({1280, 720});
    auto world = std::make_unique<engine::Node2D>("World");
    world->set_y_sort_enabled(true);
    world->add_child<Ground>()->set_z_index(-10);
    player = world->add_child<engine::Node2D>("Player");
    player->set_position({0, 0});
    auto* cam = player->add_child<engine::Camera2D>("Camera");
    cam->make_current();
    monsters = world->add_child<MonsterManager>();
    monsters->target_changed.connect(monsters, [this](const std::string& id) { targets.push_back(id); });
    screen->tree().change_scene_to_node(std::move(world));
    screen->frames(1);
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    engine::vfs::deinit();
    NodeCache::clear();
    SettingsStore::unload();
    HudTheme::reset();
    KitTextures::clear();
    user.reset();
  }
  void spawn(const char* record) { monsters->_on_spawn(engine::parse_json(record).value_or(engine::Dict::object())); }
  Vector2i window_px(Vector2 world) const {
    const Vector2 p = screen->app().viewport().world_to_screen(world);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
  Rect2i around(Vector2 world, int half) const {
    const Vector2i c = window_px(world);
    return {c.x - half, c.y - half, 2 * half, 2 * half};
  }
  void compare(const engine::Image& img, const std::string& name) {
    std::string message;
    EXPECT_TRUE(matches_reference(img, REFS + name + ".png", &message)) << message;
  }
};

TEST_F(MonsterScreen, ACampWithPlatesAGroupedLabelAnAuraAndTheTargetRing) {
  spawn(R"({"id":"w1","name":"Lobo Cinzento","visualId":"grey_wolf","level":5,"x":-150,"y":30})");
  spawn(R"({"id":"w2","name":"Lobo Cinzento","visualId":"grey_wolf","level":5,"x":-110,"y":80})");
  spawn(R"({"id":"w3","name":"Lobo Cinzento","visualId":"grey_wolf","level":5,"x":-200,"y":100})");
  spawn(R"({"id":"g1","name":"Guarda do Acampamento","level":9,"rank":"elite","elite":true,
            "affixes":["veloz","escudado"],"maxHp":400,"currentHp":400,"shieldHp":60,"x":200,"y":20})");
  spawn(R"({"id":"b1","name":"Chefe Bandido","level":15,"rank":"boss","scale":1.6,"maxHp":1500,"currentHp":900,
            "state":"aggro","aggroTarget":"jogador","x":40,"y":200})");
  // A fourth name: no label, but hurt, so its bar stays.
  spawn(R"({"id":"j1","name":"Javali","level":3,"maxHp":80,"currentHp":20,"x":-60,"y":-260})");
  spawn(R"({"id":"p1","name":"Rex","visualId":"grey_wolf","ownerUsername":"bruna","x":280,"y":-140})");
  // The tinted slime of the shipped sheets, a monster of its own name.
  spawn(R"({"id":"s1","name":"Lodo","visualId":"bog_slime","level":2,"x":-260,"y":-60})");
  screen->frames(30);

  const engine::Image camp = screen->shot("monsters_camp");
  compare(camp, "monsters_camp_1280x720");
  MonsterEntity* w2 = monsters->get_monster("w2");
  ASSERT_NE(w2, nullptr);
  EXPECT_EQ(w2->look(), "manifest");
  EXPECT_NE(monsters->get_monster("s1")->sprite()->get_material(), nullptr) << "the slime is tinted";
  EXPECT_EQ(w2->plate()->suffix, " x3") << "one label for the three wolves, on the nearest";
  EXPECT_FALSE(monsters->get_monster("w1")->plate()->is_visible());
  EXPECT_FALSE(monsters->get_monster("w3")->plate()->is_visible());
  // The elite's aura in its first affix's colour, under the gold plate.
  EXPECT_GT(count_colour(camp, around({200, 20}, 40), Palette::ELEM_WIND.to_rgba32(), 40), 40);
  EXPECT_TRUE(shows_text(camp, {window_px({200, 20}).x - 90, window_px({200, 20}).y + 20, 180, 30}));
  MonsterEntity* boar = monsters->get_monster("j1");
  EXPECT_TRUE(boar->plate()->is_visible() && boar->plate()->name_hidden) << "a fourth name keeps only its bar";
  EXPECT_TRUE(monsters->get_monster("b1")->state_label()->is_visible()) << "the boss in aggro shows its marker";
  EXPECT_GT(count_colour(camp, {window_px({40, 200}).x - 40, window_px({40, 200}).y + 22, 80, 22},
                         monster::MARKER_COLOR.to_rgba32(), 60),
            3)
      << "its \"!\" in the marker's colour";

  // A click on a wolf selects it once, through the pointer picking; the
  // group label moves to the next wolf.
  MonsterEntity* w1 = monsters->get_monster("w1");
  screen->click_at(window_px({-150, 30}));
  screen->frames(20);
  ASSERT_EQ(targets, (std::vector<std::string>{"w1"}));
  EXPECT_TRUE(w1->is_targeted());
  EXPECT_TRUE(w1->plate()->is_visible());
  EXPECT_EQ(w1->plate()->suffix, "") << "the target shows its whole name";
  EXPECT_TRUE(w1->plate()->show_bar) << "and its bar";
  EXPECT_EQ(w2->plate()->suffix, " x3");
  const engine::Image targeted = screen->shot("monsters_targeted");
  compare(targeted, "monsters_targeted_1280x720");
  const uint32_t ring = engine::Color(monster::RING_COLOR.r, monster::RING_COLOR.g, monster::RING_COLOR.b).to_rgba32();
  EXPECT_GT(count_colour(targeted, around({-150, 30}, 30), ring, 40), count_colour(camp, around({-150, 30}, 30), ring, 40) + 30)
      << "the target ring (the wolf's eyes are near its colour)";

  // A click on empty ground selects nothing new.
  screen->click_at(window_px({400, 300}));
  screen->frames(5);
  EXPECT_EQ(targets.size(), 1u);
}

}  // namespace
}  // namespace client
