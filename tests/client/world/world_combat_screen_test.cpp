// The world combat's own pictures in the real app window (software GL): the
// guild badge under the player profile's name and a guild summon dialog,
// answered with a click through the app's event path. Held against the
// reviewed references in tests/client/world/references/.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "client/hud/hud_manager.h"
#include "client/player/player.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/confirmation_dialog.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using engine::Rect2i;
using engine::test::count_colour;

// Forces the low byte, the alpha, to 255, since the pixels it is compared with come from an opaque
// screen.
uint32_t rgba(engine::Color c) { return c.to_rgba32() | 0xffu; }

// The emblem art stands in as a plain square of the guild's colour.
class EmblemHost : public combat_test::FakeHost {
 public:
  // The caller takes ownership of the view. Its colour must stay the one the badge test counts in
  // the picture.
  std::unique_ptr<engine::Control> guild_emblem_view(const std::string&, int size) const override {
    auto r = std::make_unique<engine::ColorRect>("Emblem", engine::Color::hex(0x3a7bd5ffu));
    // A plain rectangle has no content to size it, so inside a container it would shrink to
    // nothing without this minimum.
    r->set_custom_minimum_size({float(size), float(size)});
    r->set_mouse_filter(engine::MouseFilter::Ignore);
    return r;
  }
};

class CombatScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clear_deferred();
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));  // the shipped fonts and theme
    HudTheme::reset();
  }
  // The nodes go first, while the tree is still there, and then the deferred calls that may refer
  // to them. The theme is dropped before the file system it was loaded from is closed.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    HudTheme::reset();
    engine::vfs::deinit();
    user_dir.reset();
  }

  // Returns false with the reason in why when no window can be opened; the tests then skip instead
  // of failing.
  bool open() {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open({1280, 720}, &why)) return false;
    engine::SceneTree& tree = screen->tree();
    engine::services::add(tree, std::make_unique<HUDManager>());
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    // The HUD's layer: the field, the player profile with its info column.
    auto* layer = world->add_child<engine::CanvasLayer>("HUDLayer");
    ui = layer->add_child<engine::Control>("UI");
    ui->set_theme(HudTheme::get());
    ui->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    // An opaque field over the whole window gives the reference picture a fixed background.
    ui->add_child<engine::ColorRect>("Field", engine::Color::hex(0x1d2b22ffu))
        ->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    auto* profile = ui->add_child<engine::PanelContainer>("PlayerProfile");
    profile->set_theme_type_variation("TooltipPanel");
    profile->set_position({16, 16});
    info = profile->add_child<engine::VBoxContainer>("InfoVBox");
    info->add_child<engine::Label>("Name")->set_text("Aria");
    info->add_child<engine::Label>("Class")->set_text("Guerreira · Nv. 12");
    // Filled in before the column is installed, so whoever looks the service up finds the real
    // container and not null.
    column.column = info;
    engine::services::install<ProfileColumn>(&column);
    dialogs = ui;
    // Added last, once the HUD manager and the profile column can be found as services.
    combat = world->add_child<WorldCombat>(host);
    screen->frames(2);
    return true;
  }
  // A mismatch is recorded without ending the test, so the checks that follow still run. The image
  // is returned so that they examine the very frame that was compared.
  engine::Image shot_and_compare(const std::string& name) {
    engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/world/references/" + name + ".png", &message))
        << message;
    if (!message.empty()) std::cout << message << "\n";
    return img;
  }
  // Looks at direct children only. An answered dialog can stay in the list until its deletion is
  // carried out, so one already queued counts as gone.
  engine::ConfirmationDialog* dialog() const {
    for (engine::Node* n : dialogs->get_children())
      if (auto* d = dynamic_cast<engine::ConfirmationDialog*>(n); d && !d->is_queued_for_deletion()) return d;
    return nullptr;
  }

  engine::LogCapture quiet;  // missing kit images are logged
  engine::test::ScopedTempDir tmp{"quintarra-combat-screens"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;
  std::unique_ptr<engine::test::ScreenTest> screen;
  EmblemHost host;
  combat_test::FakeSession session;
  // Declared after the session, so it is destroyed first and the service never points to a dead
  // object.
  engine::services::Scoped<CombatSession> session_guard{&session};
  engine::Control* ui = nullptr;
  engine::Control* dialogs = nullptr;
  engine::VBoxContainer* info = nullptr;
  combat_test::FakeProfileColumn column;
  WorldCombat* combat = nullptr;
  std::string why;
};

TEST_F(CombatScreens, GuildBadgeAndSummonDialogAnsweredByAClick) {
  if (!open()) GTEST_SKIP() << why;
  host.guild.record = *engine::parse_json(R"({"name": "Lobos de Quintarra", "emblem": ""})");
  combat->_update_guild_badge();
  // The dialog's parent must be known before the summon arrives, and it is the node that dialog()
  // searches.
  host.summon_parent = dialogs;
  combat->_on_guild_summon(*engine::parse_json(R"({"from": "Rui", "guildName": "Lobos de Quintarra"})"));
  // Gives the badge and the dialog time for layout and drawing before the picture is taken.
  screen->frames(3);
  engine::ConfirmationDialog* d = dialog();
  ASSERT_NE(d, nullptr);
  const engine::Image img = shot_and_compare("world_guild_summon_badge");

  auto* badge = dynamic_cast<engine::Control*>(info->get_node_or_null("GuildBadge"));
  ASSERT_NE(badge, nullptr);
  const Rect2i badge_rect = screen->rect_of(*badge);
  const Rect2i name_rect = screen->rect_of(*info->get_node<engine::Control>("Name"));
  EXPECT_GT(badge_rect.position.y, name_rect.position.y) << "under the name, the second row";
  // The wide tolerance of 40 takes in the blended edges of the letters; more than 20 matching
  // pixels rule out a stray one.
  EXPECT_GT(count_colour(img, badge_rect, rgba(Palette::GOLD), 40), 20) << "the guild's name in gold";
  // A 16 by 16 square has 256 pixels, so 100 leaves room for clipping or scaling and still proves
  // that the emblem is drawn.
  EXPECT_GT(count_colour(img, badge_rect, 0x3a7bd5ffu, 8), 100) << "the 16 px emblem";

  const Rect2i box = screen->rect_of(*d);
  // The window is 1280 by 720, so the centre should be 640, 360; the 4 px of play allow for
  // rounding and an uneven box size.
  const engine::Vector2i centre{box.position.x + box.size.x / 2, box.position.y + box.size.y / 2};
  EXPECT_NEAR(centre.x, 640, 4) << "centred";
  EXPECT_NEAR(centre.y, 360, 4);
  EXPECT_TRUE(engine::test::shows_text(img, box));

  screen->click(*d->get_ok_button());  // "Ir"
  screen->frames(2);
  // Exactly one answer, true: a click heard twice would add a second entry.
  EXPECT_EQ(host.guild.answers, (std::vector<bool>{true}));
  EXPECT_EQ(dialog(), nullptr);
}

// The world's keys arrive through the app's own event path before the
// interface sees them: Tab cycles, the letters open windows, Escape lets
// the target go once no window is open.
TEST_F(CombatScreens, TheWorldsKeysComeThroughTheAppsEventPath) {
  combat_test::TargetActions actions;
  if (!open()) GTEST_SKIP() << why;
  // The hero is placed in the world beside the combat before the first key is sent.
  host.hero_node = combat->get_parent()->add_child<Player>();
  host.monsters.list.push_back({"m1", {0, 0}});
  host.monsters.target = "m1";
  screen->key('b');
  screen->key('l');
  screen->frames(2);
  EXPECT_EQ(host.character.toggles, 1);
  EXPECT_EQ(session.loot, 1);
  // The fake character panel only counts its toggle, so b has left no window open that would keep
  // the target from being cleared.
  screen->escape();
  screen->frames(2);
  EXPECT_EQ(host.monsters.target, "") << "Escape let the target go";
  screen->key('\t', true);
  screen->frames(2);
  // One search in total shows that b, l and Escape started none, and it guards the index below.
  ASSERT_EQ(host.monsters.searches.size(), 1u);
  EXPECT_EQ(std::get<0>(host.monsters.searches[0]), "prev") << "Shift+Tab cycles backward";
}

}  // namespace
}  // namespace client
