/*
 * Checks what the combat node builds from guild data: the plate over the hero, the summon dialogs
 * and the badge in the hero frame. Each test fills the fake guild's record, calls the handler
 * directly and then looks for the resulting nodes in the tree. Dialog expiry and the first plate
 * refresh depend on time, so those tests advance the rig in steps that stop just before and just
 * after the limit.
 */
#include "client/world/world_combat.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/world/ground/nameplate_style.h"
#include "client/world/actors/guild_plate.h"
#include "engine/ui/box_container.h"
#include "engine/ui/confirmation_dialog.h"
#include "engine/ui/label.h"
#include "world_combat_fixture.h"

namespace client {
namespace {

using combat_test::CombatRig;
using combat_test::json;

// ---- the hero's plate and the guild's summons and badge

TEST(WorldCombatHandlers, OwnPlate) {
  CombatRig rig;
  rig.session.staff = 2;
  rig.host.guild.record = json(R"({"name": "Lobos", "emblem": "", "myRankId": 1})");
  rig.host.party.record = json(R"({"partyName": "", "leader": "me"})");
  rig.host.party.leader = "me";
  // -1 marks a bar as unknown, which differs from an empty bar at 0.
  EXPECT_EQ(rig.combat->local_bars().hp, -1) << "no bars before the hub reports";
  // 30 of 60 gives 0.5. Mana has not been reported yet and must stay at -1.
  rig.combat->_on_health_changed(30, 60);
  auto* plate = dynamic_cast<GuildPlate*>(rig.hero->get_node_or_null("GuildPlate"));
  ASSERT_NE(plate, nullptr);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().hp, 0.5f);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().mp, -1);
  EXPECT_EQ(plate->get_z_index(), Player::NAME_Z);
  // With a relative z the hero's own z would be added, and the plate would no longer share the
  // layer of the name.
  EXPECT_FALSE(plate->is_z_relative());
  EXPECT_EQ(plate->staff_level(), 2);
  // The guild line is looked at only after the plate has had a frame to process.
  rig.frame(0.016);
  ASSERT_NE(plate->guild_label(), nullptr);
  EXPECT_NE(plate->guild_label()->get_text().find("Lobos"), std::string::npos) << plate->guild_label()->get_text();

  rig.host.have_guild = false;  // without a guild manager nothing is touched
  // The bar value is still stored: 5 / 1 = 5.0, so a zero maximum neither divides by zero nor gets
  // clamped to 1.
  rig.combat->_on_mana_changed(5, 0);
  EXPECT_FLOAT_EQ(rig.combat->local_bars().mp, 5.0f) << "maximum 0 counts as 1";
}

// Records which labels get which role and draws nothing. The fixed line height and scale only
// satisfy the interface.
struct RoleRecorder : MobileNameplateStyle {
  void style_label(engine::Label& label, const std::string& role, bool sub_line) override {
    // Sub lines are left out so that the list holds main name labels alone, as "NameLabel:self".
    if (!sub_line) styled.push_back(label.get_name() + ":" + role);
  }
  void draw_line(engine::DrawList&, std::string_view, const std::string&, engine::Vector2) override {}
  float line_height() const override { return 12; }
  float bp_world() const override { return 3; }
  std::vector<std::string> styled;
};

// On the new touch HUD the hero's own name wears the world text's look for
// the hero, as the plate's guild line does; elsewhere it keeps its own.
TEST(WorldCombatHandlers, OwnNameTakesTheHerosLookOnTheTouchHud) {
  struct Case {
    const char* what;
    bool mobile, new_hud;
    std::vector<std::string> styled;
  };
  // The middle row matters most: being on mobile is not enough, the new HUD must be on as well.
  const Case cases[] = {
      {"desktop", false, false, {}},
      {"the first touch HUD", true, false, {}},
      {"the new touch HUD", true, true, {"NameLabel:self"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mode and the style service are set up before the rig, so the combat node finds them from
    // its first moment and they outlive it.
    test::UiModeFake mode;
    mode.is_mobile = c.mobile;
    mode.new_mobile_hud = c.new_hud;
    RoleRecorder style;
    engine::services::Scoped<MobileNameplateStyle> style_guard{&style};
    CombatRig rig;
    rig.host.guild.record = json(R"({"name": "Lobos"})");
    rig.combat->_on_health_changed(30, 60);
    // Proves the plate was built, so an empty styled list means the name was skipped and not that
    // nothing ran.
    ASSERT_NE(rig.hero->get_node_or_null("GuildPlate"), nullptr);
    EXPECT_EQ(style.styled, c.styled);
  }
}

// No handler is called here, so the plate can only come from the node's own timer. The checks fall
// at 1.4 s and 1.6 s, a step of 0.1 either side of the 1.5 s limit.
TEST(WorldCombatHandlers, OwnPlateFirstRefreshAfterStart) {
  CombatRig rig;
  rig.host.guild.record = json(R"({"name": "Lobos"})");
  rig.run(1.4, 0.1);
  EXPECT_EQ(rig.hero->get_node_or_null("GuildPlate"), nullptr);
  rig.run(0.2, 0.1);
  EXPECT_NE(rig.hero->get_node_or_null("GuildPlate"), nullptr) << "1.5 s after start-up";
}

// Lists the open dialogs in child order, which is the order of the summons. A dialog queued for
// deletion is still a child until it is freed, so it has to be filtered out.
std::vector<engine::ConfirmationDialog*> summons(CombatRig& rig) {
  std::vector<engine::ConfirmationDialog*> out;
  for (engine::Node* n : rig.world->get_children())
    if (auto* d = dynamic_cast<engine::ConfirmationDialog*>(n); d && !d->is_queued_for_deletion()) out.push_back(d);
  return out;
}

TEST(WorldCombatHandlers, GuildSummonDialogsAnswerOrExpire) {
  CombatRig rig;
  rig.combat->_on_guild_summon(json(R"({"from": "Rui", "guildName": "Lobos", "expiresSec": 10})"));
  // An empty record is still a valid summon: the sender falls back to "?", the guild to "guilda"
  // and the time to 30 s.
  rig.combat->_on_guild_summon(json("{}"));
  rig.combat->_on_guild_summon(json(R"({"from": "Ana"})"));
  auto open = summons(rig);
  ASSERT_EQ(open.size(), 3u) << "several summons, several dialogs";
  EXPECT_EQ(open[0]->get_title(), "Chamado da guilda");
  EXPECT_EQ(open[0]->get_text(), "Rui (Lobos) chama você. Ir até lá?");
  EXPECT_EQ(open[0]->get_ok_button_text(), "Ir");
  EXPECT_EQ(open[0]->get_cancel_button_text(), "Ficar");
  EXPECT_EQ(open[1]->get_text(), "? (guilda) chama você. Ir até lá?");
  // Emitting the signal stands for pressing the accept button.
  open[2]->confirmed.emit();
  EXPECT_EQ(rig.host.guild.answers, (std::vector<bool>{true}));
  rig.run(10.1, 0.1);
  // Fetched again because the earlier pointers may belong to dialogs that are freed by now.
  open = summons(rig);
  ASSERT_EQ(open.size(), 1u) << "the 10 s summon expired, the answered one closed";
  EXPECT_EQ(open[0]->get_text(), "? (guilda) chama você. Ir até lá?");
  // 10.1 + 19.0 = 29.1 s, still inside the default 30 s. The next 1.5 s brings it to 30.6 s.
  rig.run(19.0, 0.5);
  EXPECT_EQ(summons(rig).size(), 1u);
  rig.run(1.5, 0.5);
  EXPECT_TRUE(summons(rig).empty()) << "without expiresSec it closes after 30 s";
  EXPECT_EQ(rig.host.guild.answers, (std::vector<bool>{true})) << "an expiry sends no answer";
}

TEST(WorldCombatHandlers, GuildSummonCancelAnswersNo) {
  CombatRig rig;
  rig.combat->_on_guild_summon(json(R"({"from": "Rui"})"));
  auto open = summons(rig);
  ASSERT_EQ(open.size(), 1u);
  open[0]->canceled.emit();
  EXPECT_EQ(rig.host.guild.answers, (std::vector<bool>{false}));
  rig.frame(0.01);
  EXPECT_TRUE(summons(rig).empty());
}

TEST(WorldCombatHandlers, GuildBadge) {
  CombatRig rig;
  // Two labels are there beforehand, so index 1 proves the badge is inserted between them and not
  // appended.
  auto* info = rig.world->add_child<engine::VBoxContainer>("InfoVBox");
  info->add_child<engine::Label>("Name");
  info->add_child<engine::Label>("Class");
  combat_test::FakeProfileColumn column;
  column.column = info;
  engine::services::Scoped<ProfileColumn> column_guard{&column};
  rig.host.guild.record = json(R"({"name": "Lobos", "emblem": ""})");
  rig.combat->_update_guild_badge();
  // The second call must reuse the badge and replace its content. Without the emptying there would
  // be two "Lobos" labels.
  rig.combat->_update_guild_badge();
  auto* badge = dynamic_cast<engine::HBoxContainer*>(info->get_node_or_null("GuildBadge"));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(info->get_child(1), badge) << "the second child";
  EXPECT_TRUE(badge->is_visible());
  EXPECT_EQ(badge->get_separation(), 4);
  std::vector<engine::Label*> labels = badge->find_children_of<engine::Label>();
  ASSERT_EQ(labels.size(), 1u) << "emptied before it is filled again";
  EXPECT_EQ(labels[0]->get_text(), "Lobos");
  EXPECT_EQ(labels[0]->get_theme_font_size("font_size"), 12);
  EXPECT_EQ(labels[0]->get_theme_color("font_color"), Palette::GOLD);
  EXPECT_EQ(labels[0]->get_theme_constant("outline_size"), 3);

  // The badge node is kept and hidden, so the pointer from above is still good to check.
  rig.host.guild.record = engine::Dict::object();
  rig.combat->_update_guild_badge();
  EXPECT_FALSE(badge->is_visible()) << "no guild: hidden";
}

}  // namespace
}  // namespace client
