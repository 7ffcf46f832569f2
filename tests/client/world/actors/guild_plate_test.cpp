// The plate under a player: its texts, icons and bars, and how it lays the
// name, tag and guild line out.
#include "client/world/actors/guild_plate.h"

#include <gtest/gtest.h>

#include "client/ui_kit/staff_tag.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {
namespace {

namespace gp = guild_plate;

TEST(GuildPlateModel, CutTextsGuildLineAndRoles) {
  EXPECT_EQ(gp::cut("Doze letras!", gp::MAX_NICK), "Doze letras!");
  // The limit counts characters and includes the ellipsis: thirteen become eleven and the
  // ellipsis, which makes twelve again.
  EXPECT_EQ(gp::cut("Treze letras!", gp::MAX_NICK), "Treze letra…");
  EXPECT_EQ(gp::guild_line("Lobos", "Comandante"), "Lobos [Comandante]") << "10 characters stay whole";
  EXPECT_EQ(gp::guild_line("Lobos", "Comandantes"), "Lobos [Comandant…]") << "11 show 9 and the ellipsis";
  // A guild name has its own limit of fourteen: thirteen characters, the space among them, and the
  // ellipsis. The õ counts as one character although it takes two bytes in UTF-8.
  EXPECT_EQ(gp::guild_line("Guardiões do Norte", ""), "Guardiões do …") << "no rank, no brackets";
  EXPECT_EQ(gp::guild_line("", "Líder"), "") << "a rank alone shows nothing";
  // The first argument is the party and the second the role. A party without a role counts as a
  // plain member, and without either there is no icon.
  EXPECT_EQ(gp::party_role("X", ""), "member");
  EXPECT_EQ(gp::party_role("X", "leader"), "leader");
  EXPECT_EQ(gp::party_role("", ""), "");
  struct Case {
    float ratio;
    // The limits belong to the lower colour: exactly 0.5 is already yellow and exactly 0.2 already
    // red.
    uint32_t rgba;
  } bars[] = {{0.51f, 0x4fbf4aff}, {0.5f, 0xe8c53aff}, {0.21f, 0xe8c53aff}, {0.2f, 0xd23a2bff}, {0.0f, 0xd23a2bff}};
  for (const auto& b : bars) {
    SCOPED_TRACE(b.ratio);
    EXPECT_EQ(gp::hp_color(b.ratio), engine::Color::hex(b.rgba));
  }
  // A ratio of -1 means that the bar is missing. The name then sits 3 px below the base, 10 px
  // below it with the health bar, and 14 px with both bars.
  EXPECT_EQ(gp::name_y(10, -1, 0.5f), 13) << "no health bar: no bars at all";
  EXPECT_EQ(gp::name_y(10, 0.5f, -1), 20);
  EXPECT_EQ(gp::name_y(10, 0.5f, 0.5f), 24);
}

TEST(GuildPlateModel, TheDesktopBlockIsCentredUnderTheFeet) {
  // The arguments are the top of the block, the name's width, the tag's width, the party icon, the
  // guild line's width and the emblem. The name gets 2 px of slack, so 40 becomes 42, and half of
  // that to the left gives -21.
  const auto plain = gp::desktop(20, 40, 0, false, 0, false);
  EXPECT_EQ(plain.text_w, 42);
  EXPECT_EQ(plain.name_x, -21);
  const auto full = gp::desktop(20, 40, 30, true, 120, true);
  EXPECT_EQ(full.text_w, 120) << "the guild line is the widest";
  // The emblem takes 28 px beside the 120 px text, making 148, and half of that puts the left edge
  // at -74. The other x positions are counted from there.
  EXPECT_EQ(full.block_w, 148);
  EXPECT_EQ(full.emblem, engine::Vector2(-74, 22));
  EXPECT_EQ(full.text_x, -74 + 28);
  // The tag's 30 px take up 34 with their spacing.
  EXPECT_EQ(full.name_x, -74 + 28 + 34) << "after the tag";
  // The icon follows the name's 42 px after a gap of 2.
  EXPECT_EQ(full.icon, engine::Vector2(-74 + 28 + 34 + 42 + 2, 21));
  EXPECT_EQ(full.box, engine::Vector2(-74 + 28, 33));
}

// The actor carries a name label with colours of its own, so a test can see whether a plate puts
// them back after a staff tint.
class GuildPlateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    actor = tree.get_root()->add_child<engine::Node2D>("Remote");
    name = actor->add_child<engine::Label>("Name");
    name->set_text("Ruivaldo");
    name->add_theme_color_override("font_color", engine::Color(0.8f, 0.9f, 1.0f));
    name->add_theme_color_override("font_outline_color", engine::Color(0.1f, 0.1f, 0.3f));
  }
  engine::SceneTree tree;
  // Registered on the tree before a test attaches a plate. It has to be declared after the tree,
  // because its initialiser uses it.
  StaffTags* tags = engine::services::add(tree, std::make_unique<StaffTags>());
  engine::Node2D* actor = nullptr;
  engine::Label* name = nullptr;
};

TEST_F(GuildPlateTest, AttachOnceAndInfoSetBeforeItIsReady) {
  // The actor is not in a tree yet, so the plate has to keep what it is told and build its
  // children later. Without that, details that arrive before the actor enters the tree would be
  // lost.
  auto made = std::make_unique<engine::Node2D>("Loose");
  GuildPlate* early = GuildPlate::attach(*made, nullptr, nullptr);
  // The party is empty but the role is set, and the role alone is enough for the party icon
  // checked below.
  early->set_info("Lobos", "bad code", "Líder", "", "leader");
  early->set_staff(2);
  auto* loose = tree.get_root()->add_child(std::move(made));
  ASSERT_EQ(loose->get_child_count(), 1);
  EXPECT_TRUE(early->guild_label()->is_visible()) << "applied once built";
  EXPECT_EQ(early->guild_label()->get_text(), "Lobos [Líder]");
  EXPECT_TRUE(early->emblem()->is_visible());
  EXPECT_NE(early->emblem()->get_texture(), nullptr) << "a malformed code shows the default emblem";
  EXPECT_TRUE(early->party_icon()->is_visible());
  EXPECT_EQ(early->staff_level(), 2);
  GuildPlate* plate = GuildPlate::attach(*actor, name, nullptr);
  // Attaching is safe to repeat: the second call passes no name label and still gets the first
  // plate back, so an actor does not end up with two.
  EXPECT_EQ(GuildPlate::attach(*actor, nullptr, nullptr), plate) << "the existing plate";
  // A rank without a guild shows no line, and without a guild there is no emblem either, not even
  // the default one.
  plate->set_info("", "", "Líder", "X");
  EXPECT_FALSE(plate->guild_label()->is_visible());
  EXPECT_FALSE(plate->emblem()->is_visible());
  EXPECT_TRUE(plate->party_icon()->is_visible()) << "a party without a role is a member";
}

TEST_F(GuildPlateTest, StaffLevelsClampAndRestoreTheNamesColours) {
  GuildPlate* plate = GuildPlate::attach(*actor, name, nullptr);
  // Levels are held within 0 to 3, so 7 is treated as 3 and -1 as none.
  plate->set_staff(7);
  EXPECT_EQ(plate->staff_level(), 3);
  EXPECT_EQ(plate->tag_label()->get_text(), "[ADM]");
  EXPECT_TRUE(plate->tag_label()->is_visible());
  // The material is the very one that the StaffTags service holds, and the label's font colour is
  // white while it is on.
  EXPECT_EQ(name->get_material(), tags->material(3));
  EXPECT_EQ(name->get_theme_color("font_color"), engine::Color(1, 1, 1));
  // Setting the same level again must not take the white for the name's own colour, or the restore
  // further down would bring back white.
  plate->set_staff(3);
  EXPECT_EQ(plate->staff_level(), 3);
  plate->set_staff(-1);
  EXPECT_EQ(plate->staff_level(), 0);
  EXPECT_FALSE(plate->tag_label()->is_visible());
  EXPECT_EQ(name->get_material(), nullptr);
  EXPECT_EQ(name->get_theme_color("font_color"), engine::Color(0.8f, 0.9f, 1.0f)) << "as when the plate was made";
  EXPECT_EQ(name->get_theme_color("font_outline_color"), engine::Color(0.1f, 0.1f, 0.3f));
}

TEST_F(GuildPlateTest, BarsAndTheCutName) {
  GuildPlate* plate = GuildPlate::attach(*actor, name, nullptr);
  // The second ratio is valid, yet nothing is drawn, since the second bar depends on the health
  // bar.
  plate->set_bars(-1, 0.8f);
  plate->update_draw_list();
  EXPECT_TRUE(plate->draw_list().commands().empty()) << "no health bar: no bars at all";
  plate->set_bars(0.5f, 0.5f);
  plate->update_draw_list();
  EXPECT_EQ(plate->draw_list().commands().size(), 6u);
  // Command 2 carries the health bar's fill, and a ratio of exactly 0.5 gives the middle colour.
  EXPECT_EQ(plate->draw_list().commands()[2].color, engine::Color::hex(0xe8c53aff));
  name->set_text("Ruivaldo Grande");
  // The text was changed on the label itself, not through the plate, so the plate cuts it on its
  // next step: eleven characters and the ellipsis.
  tree.step(1.0 / 60);
  EXPECT_EQ(name->get_text(), "Ruivaldo Gr…");
}

}  // namespace
}  // namespace client
