// A hostile server floods the world with 64 KiB fields in loot, chat, drops
// and the names of players and monsters: the client cuts them where they
// arrive and keeps only what it shows, so the flood costs little, and once
// it stops the heap stays where it settled, frame after frame, while the
// link stays up.
#include <algorithm>
#include <cstdint>
#include <string>

#include "client/net/network_client.h"
#include "engine/core/services.h"
#include "support/heap_bytes.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;

class WorldFloodRun : public WorldWalkRun {
 protected:
  static constexpr Vector2 CAPITAL{32912, 32912};
  const std::string huge = std::string(65536, 'x');

  void flood(int round) {
    const Vector2 at = hero() ? hero()->get_global_position() : CAPITAL;
    for (int i = 0; i < 20; ++i) {
      // New lines and links every round; the same twenty players, monsters
      // and drops sent again, so what grows is what their texts cost.
      const std::string n = std::to_string(round) + "-" + std::to_string(i), id = std::to_string(i);
      Dict chat = engine::test::StandinGame::msg("chat");
      chat["username"] = "u" + n + huge;
      chat["charName"] = huge;
      chat["text"] = huge;
      chat["links"] = Dict::array({Dict{{"id", "L" + n}, {"name", huge}}});
      game.send(chat);
      Dict loot = engine::test::StandinGame::msg("loot_received");
      loot["itemName"] = huge + n;
      game.send(loot);
      Dict drop = engine::test::StandinGame::msg("drop_spawn");
      drop["dropId"] = "d" + id;
      drop["item"] = Dict{{"name", huge}, {"quantity", 1}, {"rarity", huge}};
      drop["ownerName"] = huge;
      drop["x"] = at.x + 40;
      drop["y"] = at.y + 40;
      game.send(drop);
      Dict player = engine::test::StandinGame::msg("player_spawn");
      player["username"] = "p" + id;
      player["charName"] = huge;
      player["guildName"] = huge;
      player["x"] = at.x + 60 + i * 4;
      player["y"] = at.y - 30;
      game.send(player);
      Dict mob = engine::test::StandinGame::msg("monster_spawn");
      mob["id"] = "m" + id;
      mob["name"] = huge;
      mob["x"] = at.x - 60 - i * 4;
      mob["y"] = at.y + 20;
      mob["currentHp"] = 10;
      mob["maxHp"] = 10;
      game.send(mob);
    }
  }
};

TEST_F(WorldFloodRun, MalformedWorldMessagesLeaveTheHeapFlatAndTheLinkUp) {
  std::string why;
  if (!start_against_game(CAPITAL, &why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  auto* net = engine::services::get<NetworkClient>();
  ASSERT_NE(net, nullptr);
  screen->frames(30);
  const size_t start = engine::test::heap_bytes_in_use();

  constexpr int ROUNDS = 10;  // 1,000 messages, about 70 MiB on the wire
  for (int r = 0; r < ROUNDS; ++r) {
    flood(r);
    screen->frames(6);
  }
  // What a frame holds for a moment (the renderer's arrays in flight, a
  // batch of texts being laid out) swings the heap by megabytes between
  // samples, so each end is the lowest of several: a kept leak raises every
  // sample, a passing peak only some.
  const auto lowest_over = [&](int frames) {
    size_t low = SIZE_MAX;
    for (int i = 0; i < frames; i += 10) {
      screen->frames(10);
      low = std::min(low, engine::test::heap_bytes_in_use());
    }
    return low;
  };
  const size_t settled = lowest_over(60);
  EXPECT_LT(settled, start + 64 * 1024 * 1024) << "grew by " << (settled - start) / 1024 << " KiB in the flood";

  // Nothing more comes: whatever the flood left is drawn, not rebuilt.
  screen->frames(60);
  const size_t later = lowest_over(60);
  EXPECT_LT(later, settled + 2 * 1024 * 1024)
      << "grew by " << (later > settled ? (later - settled) / 1024 : 0) << " KiB with no message";
  EXPECT_TRUE(net->is_connected_to_server());
  EXPECT_TRUE(net->is_in_world());
}

}  // namespace
}  // namespace client::test
