// Names of every role and floating numbers of every kind over a staged
// world in the real window on software GL, at a phone's and a tablet's
// size: the roles' colours, the elite's and the boss's frames, a guild
// line, the metal fill's two tones, a critical caught mid-pop with its
// glow, and the same on-screen size at both densities. Held against
// reviewed references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/mobile/world/number_rules.h"
#include "client/ui/router/ui_router.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/draw_list.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"
#include "support/screen_world.h"

namespace client::test {
namespace {

namespace nr = number_rules;
using engine::Color;
using engine::Rect2i;
using engine::Vector2;
using engine::Vector2i;
using engine::test::count_colour;

constexpr uint32_t GROUND = 0x3b5d2eff;

uint32_t rgba(Color c) { return c.to_rgba32(); }

// Pixels in `r` of the colour's tone: the colour darkened by a glyph's
// partial cover over the dark ink (c × s, s from 0.55 to 1), within a few
// levels on each channel.
int count_tone(const engine::Image& img, Rect2i r, Color c) {
  const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
  const float cc = cr * cr + cg * cg + cb * cb;
  int n = 0;
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) {
      const uint32_t p = img.get_pixel(x, y);
      const float pr = float(p >> 24), pg = float((p >> 16) & 255), pb = float((p >> 8) & 255);
      const float s = (pr * cr + pg * cg + pb * cb) / cc;
      if (s < 0.55f || s > 1.05f) continue;
      if (std::max({std::abs(pr - cr * s), std::abs(pg - cg * s), std::abs(pb - cb * s)}) <= 10) ++n;
    }
  return n;
}

// Near-white pixels: only the damage's upper tone reaches them.
int count_bright(const engine::Image& img, Rect2i r) {
  int n = 0;
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) {
      const uint32_t p = img.get_pixel(x, y);
      if ((p >> 24) >= 0xe6 && ((p >> 16) & 255) >= 0xe6 && ((p >> 8) & 255) >= 0xe6) ++n;
    }
  return n;
}

// A figure with its name over the head (and a second line under its feet).
class Figure : public engine::Node2D {
 public:
  Figure(WorldTextStyle& style, std::string name, std::string role, std::string sub, Color body)
      : Node2D("Figure"), _style(style), _name(std::move(name)), _role(std::move(role)), _sub(std::move(sub)), _body(body) {
    set_texture_filter(engine::TextureFilter::Nearest);
  }
  static constexpr float H = 24;

 protected:
  void _draw(engine::DrawList& list) override {
    list.draw_rect({{-6, -H}, {12, H}}, _body);
    _style.draw(list, _name, _role, {0, std::round(-H - 3 - _style.line_height(false))}, false);
    if (!_sub.empty()) _style.draw(list, _sub, _role, {0, 3}, true);
  }

 private:
  WorldTextStyle& _style;
  std::string _name, _role, _sub;
  Color _body;
};

struct Shown {
  engine::Image img;
  int name_h = 0;  // the enemy's name, drawn pixels high
};

class WorldTextScreen : public ::testing::Test {
 protected:
  std::unique_ptr<engine::test::ScreenTest> screen;
  void TearDown() override { close(); }
  void close() {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
  }
  // The window's pixels of a world point.
  Vector2i px(Vector2 world) const {
    const Vector2 p = screen->app().viewport().world_to_screen(world);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
  // A box of `w` × `h` world pixels centred on `world`, in window pixels.
  Rect2i box(Vector2 world, float w, float h) const {
    const Vector2i a = px(world - Vector2(w / 2, h / 2)), b = px(world + Vector2(w / 2, h / 2));
    return Rect2i(a.x, a.y, b.x - a.x, b.y - a.y);
  }
  // The rows in `r` holding a pixel off the ground's colour.
  static int ink_rows(const engine::Image& img, Rect2i r) {
    int top = -1, bottom = -1;
    for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
      for (int x = r.position.x; x < r.position.x + r.size.x; ++x)
        if (engine::test::count_unlike(img, Rect2i(x, y, 1, 1), GROUND, 24) > 0) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    return top < 0 ? 0 : bottom - top + 1;
  }

  // The window at `size` fitted as the router fits it, the service at its
  // root and the staged world shown; null (with why) without GL.
  engine::Node2D* open(Vector2i size, std::string* why) {
    engine::vfs::init();
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!engine::test::open_world_window(*screen, size, why)) return nullptr;
    // Whole pixels per layout unit.
    const int k = UIRouter::bp_k_for(size);
    screen->app().viewport().set_base_size({size.x / k, size.y / k});
    text = screen->tree().get_root()->add_child<MobileWorldText>();
    engine::test::StagedWorld staged = engine::test::stage_world(
        {.ground = Color::hex(GROUND), .camera = {170, 100}, .ground_below = false});
    return engine::test::show_world(*screen, staged);
  }
  bool show(Vector2i size, const std::string& name, Shown& out, std::string* why);
  MobileWorldText* text = nullptr;
};

bool WorldTextScreen::show(Vector2i size, const std::string& name, Shown& out, std::string* why) {
  engine::RngOverride seeded(11);
  engine::Node2D* world = open(size, why);
  if (!world) return false;
  struct Row {
    const char* name;
    const char* role;
    const char* sub;
    Vector2 feet;
    uint32_t body;
  };
  const std::vector<Row> rows = {
      {"Odo", "npc", "", {40, 80}, 0x8a6a3aff},        {"Lia", "self", "", {80, 160}, 0x3a5a9aff},
      {"Rui", "party", "", {125, 160}, 0x3a8a5aff},    {"Tavo", "player", "Lobos", {175, 160}, 0x6a6a7aff},
      {"Lobo", "enemy", "", {210, 80}, 0x6a4a3aff},    {"Lobo Alfa", "elite", "", {265, 160}, 0x5a3a6aff},
      {"Rei Lobo", "boss", "", {305, 80}, 0x7a2a2aff},
  };
  for (const Row& r : rows) {
    auto* f = world->add_child<Figure>(text->style(), r.name, r.role, r.sub, Color::hex(r.body));
    f->set_position(r.feet);
  }
  screen->frames(2);
  auto over = [](Vector2 feet) { return feet - Vector2(0, Figure::H + 16); };
  text->spawn(world, over({210, 80}), "42", "dmg", "lobo");
  text->spawn(world, over({80, 160}), "\u221218", "taken", "lia");
  text->spawn(world, over({125, 160}), "+25", "heal", "rui");
  text->spawn(world, over({175, 160}), "+12 MP", "mana", "tavo");
  text->spawn(world, over({265, 160}), "Errou!", "miss", "alfa");
  screen->frames(9);
  text->spawn(world, Vector2{305, 80} - Vector2(0, Figure::H + 26), "128!", "crit", "rei");
  screen->frames(1);
  screen->frames(1, 0.028);  // 45 ms: past the flash, still popped, sparks on
  out.img = screen->shot(name);
  out.name_h = ink_rows(out.img, box({210, 80 - Figure::H - 3 - text->style().line_height(false) / 2}, 30, 14));
  return true;
}

TEST_F(WorldTextScreen, NamesByRoleAndNumbersOfEveryKindAtPhoneAndTabletSizes) {
  struct Case {
    Vector2i size;
    const char* shot;
  };
  const std::vector<Case> cases = {{{844, 390}, "world_text_stage_phone_844x390"},
                                   {{2048, 1536}, "world_text_stage_tablet_2048x1536"}};
  std::vector<int> name_h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    Shown s;
    std::string why;
    if (!show(c.size, c.shot, s, &why)) GTEST_SKIP() << why;
    const engine::Image& img = s.img;
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, std::string("tests/client/ui/mobile/world/references/") + c.shot + ".png",
                                                &message))
        << message;
    if (!message.empty()) std::cout << message << "\n";
    const float head = Figure::H + 3;
    auto name_box = [&](Vector2 feet, float w) { return box(feet - Vector2(0, head + 5), w, 14); };
    // Each role in its colour; the frames only round the elite and the boss.
    EXPECT_GT(count_tone(img, name_box({40, 80}, 30), UITokens::NP_NPC), 4) << "the NPC";
    EXPECT_GT(count_tone(img, name_box({125, 160}, 30), UITokens::NP_PARTY), 4) << "the party";
    EXPECT_EQ(count_tone(img, name_box({125, 160}, 30), UITokens::NP_ENEMY), 0);
    EXPECT_GT(count_tone(img, name_box({175, 160}, 30), UITokens::NP_PLAYER), 4) << "a player";
    EXPECT_GT(count_tone(img, box({175, 168}, 30, 12), UITokens::NP_GUILD), 4) << "the guild line";
    EXPECT_GT(count_tone(img, name_box({210, 80}, 30), UITokens::NP_ENEMY), 4) << "the enemy";
    EXPECT_EQ(count_colour(img, name_box({210, 80}, 40), rgba(UITokens::NP_BOSS), 20), 0) << "an enemy has no frame";
    EXPECT_GT(count_colour(img, name_box({265, 160}, 50), rgba(UITokens::NP_ELITE), 20), 20) << "the elite's frame";
    EXPECT_GT(count_colour(img, name_box({305, 80}, 50), rgba(UITokens::NP_BOSS), 20), 20) << "the boss's frame";
    // The numbers: the fill's upper and lower tones, each kind's colours.
    const auto number = [&](Vector2 feet) { return box(feet - Vector2(0, Figure::H + 16 + 3), 50, 22); };
    const Rect2i dmg = number({210, 80});
    EXPECT_GT(count_bright(img, dmg), 3) << "the damage's upper tone";
    EXPECT_GT(count_tone(img, dmg, UITokens::FX_DMG_SHADE), 1) << "its underside";
    EXPECT_GT(count_tone(img, number({80, 160}), nr::TAKEN_TOP), 3) << "taken";
    EXPECT_GT(count_tone(img, number({125, 160}), nr::HEAL_TOP), 3) << "the heal";
    EXPECT_GT(count_tone(img, number({125, 160}), UITokens::HP_HIGH), 3) << "the heal's lower tone";
    EXPECT_GT(count_tone(img, number({175, 160}), nr::MANA_TOP), 3) << "the mana";
    EXPECT_GT(count_tone(img, number({265, 160}), nr::STATUS_TOP), 3) << "the miss";
    const Rect2i crit = box(Vector2{305, 80} - Vector2(0, Figure::H + 26), 70, 30);
    EXPECT_GT(count_tone(img, crit, nr::CRIT_TOP), 6) << "the critical's upper tone";
    EXPECT_GT(count_tone(img, crit, UITokens::FX_CRIT), 6) << "its lower tone";
    EXPECT_GT(count_colour(img, crit, rgba(nr::SPARK), 6), 2) << "its sparks";
    name_h.push_back(s.name_h);
    close();
  }
  ASSERT_EQ(name_h.size(), 2u);
  EXPECT_GT(name_h[0], 6);
  // Three pixels a unit on the tablet, one on the phone.
  EXPECT_NEAR(name_h[1], 3 * name_h[0], 3) << "the same size in layout units";
}

// A critical draws its picture once into a canvas that later criticals
// take from the pool: one of the same size must draw again, not show the
// picture of the one before.
TEST_F(WorldTextScreen, ACanvasTakenFromThePoolDrawsTheNewCritical) {
  engine::RngOverride seeded(5);
  std::string why;
  engine::Node2D* world = open({844, 390}, &why);
  if (!world) GTEST_SKIP() << why;
  screen->frames(1);  // the camera's view taken
  const Vector2 at{170, 100};
  const Rect2i around = box(at, 60, 30);
  ASSERT_NE(text->spawn(world, at, "64!", "crit", "a"), nullptr);
  screen->frames(8);
  const engine::Image first = screen->shot();
  EXPECT_GT(count_tone(first, around, nr::CRIT_TOP), 6);
  EXPECT_EQ(count_tone(first, around, nr::TAKEN_TOP), 0);
  screen->frames(40);
  ASSERT_EQ(text->numbers().pool_size(), 1u);
  // The same text in the hero's colours: a canvas of the same size.
  ASSERT_NE(text->spawn(world, at, "64!", "taken_crit", "b"), nullptr);
  EXPECT_EQ(text->numbers().pool_size(), 0u) << "taken from the pool";
  screen->frames(8);
  const engine::Image second = screen->shot();
  EXPECT_GT(count_tone(second, around, nr::TAKEN_TOP), 6) << "the new picture";
  EXPECT_EQ(count_tone(second, around, nr::CRIT_TOP), 0) << "none of the old one";
}

}  // namespace
}  // namespace client::test
