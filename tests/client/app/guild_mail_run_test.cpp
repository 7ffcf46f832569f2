// The guild client and the mail state end to end: the real client against
// the stand-in game server, from the login into the world, where the guild
// record, its chat, the mailbox and the notifications fill from the
// server's answers; the top bar's badge counts what is unread, a new letter
// raises it, and an invitation by notification comes and goes as a card.
#include <algorithm>

#include "client/faces/guild_face.h"
#include "client/faces/invite_face.h"
#include "client/mail/mail_manager.h"
#include "client/net/network_client.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "hud_run.h"
#include "still_flames.h"

namespace client::test {
namespace {

class GuildMailRun : public HudRun {
 protected:
  GuildFace* guild() const { return world() ? world()->guild_manager() : nullptr; }
  MailManager* mail() const { return engine::services::get<MailManager>(); }
  InviteFace* invites() const { return world() ? dynamic_cast<InviteFace*>(world()->invites()) : nullptr; }
  engine::Control* badge() const {
    return dynamic_cast<engine::Control*>(screen->tree().get_root()->find_child("MailBadge", true));
  }
  std::string badge_text() const {
    auto* b = badge();
    if (!b || !b->is_visible()) return "<hidden>";
    auto* l = b->get_node_or_null<engine::Label>("Count");
    return l ? l->get_text() : "<none>";
  }
};

TEST_F(GuildMailRun, GuildAndMailFillFromTheServerAndTheBadgeCountsTheUnread) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(guild(), nullptr);
  ASSERT_NE(mail(), nullptr);

  // The guild: asked for once the world made its manager, and a greeting.
  ASSERT_TRUE(frames_until([&] { return guild()->loaded() && !guild()->chat_log().empty(); }));
  EXPECT_GE(received("guild_info_request"), 1);
  const engine::Dict record = guild()->guild();
  EXPECT_EQ(engine::get_str(record, "name"), "Lobos da Serra");
  EXPECT_EQ(guild()->rank_name(guild()->my_rank_id()), "Membro");
  EXPECT_TRUE(guild()->can("invite"));
  EXPECT_FALSE(guild()->can("kick"));
  EXPECT_EQ(engine::get_str(guild()->chat_log()[0], "charName"), "Marta");
  guild()->send_chat("  Boa caçada!  ");
  ASSERT_TRUE(frames_until([&] { return guild()->chat_log().size() == 2; }));
  EXPECT_EQ(engine::get_str(guild()->chat_log()[1], "text"), "Boa caçada!");

  // The mailbox: three letters (one to claim, one unread, one read) and two
  // notifications make four.
  ASSERT_TRUE(frames_until([&] { return mail()->mails.size() == 3 && mail()->notifs.size() == 2; }));
  EXPECT_EQ(mail()->unread_total, 4);
  ASSERT_TRUE(frames_until([&] { return badge_text() == "4"; })) << badge_text();

  // A new letter raises the count; claiming the welcome gift lowers it.
  net()->send_chat("/carta");
  ASSERT_TRUE(frames_until([&] { return mail()->mails.size() == 4; }));
  EXPECT_EQ(engine::get_str(mail()->mails[0], "title"), "Uma nova carta");
  ASSERT_TRUE(frames_until([&] { return badge_text() == "5"; })) << badge_text();
  mail()->read("1");
  mail()->claim("1");
  ASSERT_TRUE(frames_until([&] { return mail()->unread_total == 4; }));

  // An invitation by notification becomes a guild card; answering it closes
  // the card and the server drops the notification.
  net()->send_chat("/convite");
  ASSERT_TRUE(frames_until([&] { return invites() && invites()->has_invite("guild"); }));
  const std::string id = engine::get_id_str(mail()->notifs[0], "id");
  mail()->notif_action(id, "decline");
  EXPECT_FALSE(invites()->has_invite("guild")) << "closed as the answer goes out";
  ASSERT_TRUE(frames_until([&] { return mail()->notifs.size() == 2; }));
  EXPECT_EQ(received("notif_action"), 1);
}

TEST_F(GuildMailRun, MartasPlateAndTheHerosBadgeShowTheGuildsEmblem) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(frames_until([&] { return guild() && guild()->has_guild(); }));
  settle(30);
  auto* badge = screen->tree().get_root()->find_child("GuildBadge", true);
  ASSERT_NE(badge, nullptr);
  auto* badge_emblem = dynamic_cast<engine::TextureRect*>(badge->get_child(0));
  ASSERT_NE(badge_emblem, nullptr);
  ASSERT_TRUE(badge_emblem->get_texture());
  EXPECT_EQ(badge_emblem->get_texture()->width(), 24) << "the guild's own cells, not a placeholder";
  auto* players = world()->remote_player_manager();
  ASSERT_NE(players, nullptr);
  auto* marta = players->get_player("marta");
  ASSERT_NE(marta, nullptr);
  auto* plate = dynamic_cast<GuildPlate*>(marta->find_child(GuildPlate::NODE_NAME, true));
  ASSERT_NE(plate, nullptr);
  ASSERT_TRUE(frames_until([&] { return plate->emblem() && plate->emblem()->is_visible(); }));
  EXPECT_EQ(plate->emblem()->get_texture(), badge_emblem->get_texture()) << "one texture per code";

  still_flames(screen->tree());
  const engine::Image img = screen->shot("guild_plate_emblem_1280x720");
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/guild/references/guild_plate_emblem_1280x720.png",
                                              &message))
      << message;
}

}  // namespace
}  // namespace client::test
