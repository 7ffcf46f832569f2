// The plates over players and monsters on the phone: where the name sits
// over the drawn figure, and how the guild lines and the monsters' plates
// give way to other labels in the one declutter pass.
#include <gtest/gtest.h>

#include <optional>

#include "client/hud/world/world_labels.h"
#include "client/lpc/lpc_character.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/nameplate.h"
#include "client/world/ground/nameplate_style.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;
using world_labels::Rank;

struct PhoneMode : UiMode {
  bool on = true;
  bool ui_is_mobile() const override { return on; }
  bool ui_new_mobile_hud() const override { return on; }
  bool ui_owns_window() const override { return false; }
};

// A body sheet of one 64 px frame whose drawn pixels start at row `top`.
std::shared_ptr<engine::Texture> body_sheet(int top) {
  engine::Image img(64, 64, 0);
  for (int y = top; y < 62; ++y)
    for (int x = 22; x < 42; ++x) img.set_pixel(x, y, 0x996644ffu);
  return engine::Texture::create_from_image(std::move(img));
}

class PhonePlates : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  PhoneMode mode;
  engine::services::Scoped<UiMode> mode_guard{&mode};

  struct Actor {
    engine::Node2D* node;
    engine::Label* name;
    LPCCharacter* figure;
    GuildPlate* plate;
  };
  Actor actor(Vector2 at, Rank rank, const std::string& who) {
    auto* node = tree.get_root()->add_child<engine::Node2D>("Actor");
    node->set_position(at);
    auto* figure = node->add_child<LPCCharacter>();
    figure->set_position({-32, -60});
    auto* name = node->add_child<engine::Label>("NameLabel");
    name->set_text(who);
    world_labels::join(*name, rank);
    return {node, name, figure, GuildPlate::attach(*node, name, figure)};
  }
  void drawn_body(LPCCharacter& figure, int top) {
    auto* body = figure.add_child<engine::Sprite2D>("body");
    body->set_centered(false);
    body->set_texture(body_sheet(top));
  }
  // Past the plate's next measure, then one pass.
  void settle() {
    for (int i = 0; i < 40; ++i) tree.step(1.0 / 60);
    if (auto* pass = dynamic_cast<WorldLabelPass*>(tree.get_root()->get_node_or_null("WorldLabelPass"))) pass->run();
  }
};

TEST_F(PhonePlates, TheNameSitsJustAboveTheDrawnFigure) {
  struct Case {
    const char* name;
    bool fallback;
    int body_top;        // -1: no sheet
    bool built_late;     // the figure is drawn only after the plate measured
    float figure_top;    // in the actor's space
  };
  const Case cases[] = {
      {"the fallback figure", true, -1, false, -60 + LPCCharacter::FALLBACK_TOP},
      {"a drawn figure", false, 10, false, -60 + 10},
      {"a drawn figure built after the plate", false, 10, true, -60 + 10},
      {"the fallback figure shown after the plate", true, -1, true, -60 + LPCCharacter::FALLBACK_TOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor a = actor({200, 200}, Rank::Hero, "Lia");
    auto build = [&] {
      if (c.fallback) a.figure->set_fallback_figure(true);
      if (c.body_top >= 0) drawn_body(*a.figure, c.body_top);
    };
    if (!c.built_late) build();
    settle();
    if (c.built_late) {
      build();
      settle();
    }
    const float bottom = a.name->get_position().y + a.name->get_size().y;
    EXPECT_NEAR(bottom, c.figure_top - guild_plate::MOBILE_HEAD_GAP_BP, 1.0f) << "the name's bottom over the head";
    a.node->queue_free();
    tree.step(1.0 / 60);
  }
}

// Monster plates in the mobile style, measured as the style draws them.
struct WideStyle : MobileNameplateStyle {
  void style_label(engine::Label&, const std::string&, bool) override {}
  void draw_line(engine::DrawList& list, std::string_view text, const std::string&, Vector2 top) override {
    list.draw_rect({top.x - line_width(text) / 2, top.y, line_width(text), line_height()}, engine::Color(1, 1, 1));
  }
  float line_height() const override { return 14; }
  float line_width(std::string_view text) const override { return 8.0f * float(text.size()); }
  float bp_world() const override { return 1; }
};

TEST_F(PhonePlates, GuildLinesAndMonsterPlatesGiveWayByRank) {
  WideStyle style;
  engine::services::Scoped<MobileNameplateStyle> style_guard{&style};
  tree.get_root()->add_child<WorldLabelPass>();
  // Who stands where: the guild line hangs under the feet and bars, the
  // monster's name over its bar, so each case puts one over the other.
  struct Case {
    const char* name;
    Rank guild_rank;        // the rank of the player whose guild line it is
    Vector2 monster_at;     // the monster's feet; its top 30 above
    bool guild_hidden, monster_hidden;
  };
  const Case cases[] = {
      {"apart: both show", Rank::Player, {600, 400}, false, false},
      {"a monster gives way to a player's guild line", Rank::Player, {200, 254}, false, true},
      {"and to the hero's", Rank::Hero, {200, 254}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor a = actor({200, 200}, c.guild_rank, "Ruivaldo");
    a.figure->set_fallback_figure(true);
    a.plate->set_info("Lobos da Serra", "", "Membro", "");
    auto* monster = tree.get_root()->add_child<Nameplate>();
    monster->set_position(c.monster_at);
    monster->setup("Nv. 3  Javali", engine::Color(1, 0.3f, 0.3f), engine::Color(0.2f, 0.8f, 0.3f));
    monster->set_state(1.0f, true, -30.0f);
    settle();
    monster->update_draw_list();
    settle();
    EXPECT_EQ(a.plate->guild_crowded(), c.guild_hidden);
    EXPECT_EQ(monster->label_crowded(), c.monster_hidden);
    monster->update_draw_list();
    EXPECT_EQ(monster->draw_list().commands().size(), c.monster_hidden ? 3u : 4u) << "a crowded name draws only its bar";
    a.node->queue_free();
    monster->queue_free();
    tree.step(1.0 / 60);
  }
}

// The guild line that gives way takes its emblem with it, and both come
// back when the crowd parts.
TEST_F(PhonePlates, AHiddenGuildLineHidesItsEmblemUntilTheCrowdParts) {
  tree.get_root()->add_child<WorldLabelPass>();
  Actor hero = actor({200, 200}, Rank::Hero, "Lia");
  hero.figure->set_fallback_figure(true);
  Actor other = actor({200, 200}, Rank::Player, "Ruivaldo");
  other.figure->set_fallback_figure(true);
  other.plate->set_info("Lobos da Serra", "", "Membro", "");
  hero.plate->set_info("Corvos", "", "", "");
  settle();
  EXPECT_FALSE(hero.plate->guild_crowded()) << "the hero's own line never gives way";
  EXPECT_TRUE(other.plate->guild_crowded());
  EXPECT_EQ(other.plate->emblem()->get_modulate().a, 0);
  other.node->set_position({500, 200});
  settle();
  EXPECT_FALSE(other.plate->guild_crowded());
  EXPECT_EQ(other.plate->emblem()->get_modulate().a, 1);
}

// A player's own name never hides its guild line, on the phone (name over
// the head) or on the desktop (the line right under the name, its font
// taller than the line).
TEST_F(PhonePlates, AGuildLineNeverGivesWayToItsOwnName) {
  tree.get_root()->add_child<WorldLabelPass>();
  for (bool phone : {true, false}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    mode.on = phone;
    Actor a = actor({200, 200}, Rank::Player, "Ruivaldo");
    a.figure->set_fallback_figure(true);
    a.plate->set_info("Lobos da Serra", "", "Membro", "");
    a.plate->set_bars(1.0f, 0.5f);
    settle();
    Rect2 box;
    Rank rank;
    ASSERT_TRUE(a.plate->drawn_label_box(0, box, rank));
    EXPECT_EQ(rank, Rank::Player) << "its player's rank";
    EXPECT_FALSE(a.plate->guild_crowded());
    EXPECT_EQ(a.name->get_self_modulate().a, 1);
    a.node->queue_free();
    tree.step(1.0 / 60);
  }
}

}  // namespace
}  // namespace client
