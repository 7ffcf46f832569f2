// The guild client as the app puts it in place: the catalogue's guild
// manager row makes the real manager, whose announcements reach the HUD,
// and the emblems the plates draw follow the display rule, one texture per
// code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/app_guild.h"
#include "client/guild/guild_emblem.h"
#include "client/guild/guild_manager.h"
#include "client/hud/hud_manager.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/texture.h"

namespace client {
namespace {

TEST(AppGuildTest, EmblemsShowTheDefaultForBlankOrMalformedCodesAndAreMadeOncePerCode) {
  AppGuildEmblems emblems;
  std::string own = guild_emblem::blank();
  // One changed character keeps the blank code's length but makes it a drawing of its own, so it
  // must not fall back to the default.
  own[0] = '6';
  struct Case {
    const char* name;
    std::string code;
    std::string drawn;
  };
  const Case cases[] = {{"blank", guild_emblem::blank(), guild_emblem::default_code()},
                        {"empty", "", guild_emblem::default_code()},
                        {"malformed", "zz", guild_emblem::default_code()},
                        {"its own", own, own}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tex = emblems.emblem(c.code);
    ASSERT_TRUE(tex);
    ASSERT_TRUE(tex->image());
    const engine::Image want = guild_emblem::to_image(c.drawn);
    int differ = 0;
    // Pixels are read row by row, 24 to a row: i = 25 is x 1, y 1. Counting the differences gives
    // one failure per case instead of one per pixel.
    for (int i = 0; i < guild_emblem::LEN; ++i)
      differ += tex->image()->get_pixel(i % 24, i / 24) != want.get_pixel(i % 24, i / 24);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(tex->filter(), engine::TextureFilter::Nearest);
    // This compares the texture handles, not their pixels: asking again for the same code must
    // return the same object.
    EXPECT_EQ(emblems.emblem(c.code), tex) << "made once";
  }
  EXPECT_EQ(emblems.emblem(""), emblems.emblem("zz")) << "every fallback is the one default texture";
}

TEST(AppGuildTest, TheGuildManagerRowMakesTheRealManagerAndItsNoticesReachTheHud) {
  engine::SceneTree tree;
  auto* hud = engine::services::add(tree, std::make_unique<HUDManager>());
  std::vector<std::string> shown;
  hud->notification_sent.connect([&shown](const std::string& t, engine::Color) { shown.push_back(t); });
  WindowCatalogue& catalogue = tree.state<WindowCatalogue>();
  register_guild(catalogue);
  // The node stays owned here and never joins the tree, so the messages below are handed to it
  // directly. The HUD was added to the services beforehand, so the notices have somewhere to go.
  auto node = catalogue.make(window_id::GUILD_MANAGER);
  // The cast gives null if the row builds any other kind of node.
  auto* guild = dynamic_cast<GuildManager*>(node.get());
  ASSERT_NE(guild, nullptr);
  EXPECT_EQ(guild->get_name(), "GuildManager");
  // This sets the guild at level 4 before the level-up to 5. The list checked at the end holds a
  // single notice, so loading the guild's data must announce nothing by itself.
  guild->on_message("guild_info", engine::Dict::parse(R"({"guild":{"id":"g","level":4}})"));
  guild->on_message("guild_level_up", engine::Dict::parse(R"({"level":5})"));
  EXPECT_EQ(shown, (std::vector<std::string>{"A guilda subiu para o nível 5!"}));
}

}  // namespace
}  // namespace client
