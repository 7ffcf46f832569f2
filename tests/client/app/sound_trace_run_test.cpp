// What a player hears, as the traced run prints it: the real client with the
// fetched open set against the stand-in game, AUDIO_TRACE on. A click, a
// blow, a kill, a pickup, a house door and a level-up each name their sound
// and the file it played, and every file named is one of the set's or, for a
// sound the set lacks (a village's bell heard in passing), the synthesized one. Runs
// only where tools/fetch-art has run: without the set the client is silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/app/open_art.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/top/menu_bar.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/world/actors/ground_drops.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/interior_manager.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using engine::test::StandinGame;

constexpr const char* NOT_FETCHED = "the open art set was not fetched (run tools/fetch-art)";
constexpr Vector2 HOUSE_DOOR{16336 * 2, 1030 * 32 + 16};  // the capital's drawn house door

// "[AUDIO] <result> <file, or the name when no file was chosen> bus=..."
struct Traced {
  std::string result, name, file;
};

// Whether a played file is one of the sound `name`'s: "assets/audio/<name>" then its variant or extension.
bool file_of(const std::string& file, const std::string& name) {
  const std::string stem = std::string("assets/audio/") + name;
  return file.rfind(stem, 0) == 0 && file.size() > stem.size() && (file[stem.size()] == '.' || file[stem.size()] == '_');
}

class SoundTraceRun : public HudRun {
 protected:
  SoundTraceRun() {
    open_art = true;
    env.set("AUDIO_TRACE", "1");
  }
  void TearDown() override {
    engine::input_map().release_all();
    HudRun::TearDown();
  }
  MonsterManager* monsters() const { return world() ? world()->monster_manager() : nullptr; }
  GroundDropManager* drops() const {
    return world() ? world()->get_node_or_null<GroundDropManager>("GroundDropManager") : nullptr;
  }
  InteriorManager* interiors() const {
    auto* loader = world() ? dynamic_cast<WorldLoader*>(world()->find_child("WorldLoader", true)) : nullptr;
    return loader ? loader->get_node_or_null<InteriorManager>("Interiors") : nullptr;
  }
  std::vector<Traced> traced() const {
    std::vector<Traced> out;
    for (const auto& e : logs.entries()) {
      if (e.text.rfind("[AUDIO] ", 0) != 0) continue;
      Traced t;
      const size_t a = 8, b = e.text.find(' ', a), c = e.text.find(' ', b + 1);
      t.result = e.text.substr(a, b - a);
      const std::string what = e.text.substr(b + 1, c - b - 1);
      if (t.result == "ok") t.file = what;
      else t.name = what;
      out.push_back(t);
    }
    return out;
  }
  // The server puts the hero at `at` (a far correction snaps).
  bool server_moves_hero_to(Vector2 at) {
    game->hero()["x"] = at.x;
    game->hero()["y"] = at.y;
    Dict correct = StandinGame::msg("pos_correct");
    correct["x"] = at.x;
    correct["y"] = at.y;
    game->send(correct);
    return frames_until([&] { return world()->player()->get_global_position().distance_to(at) < 2; });
  }
  // The server's report of the hero's blow on a monster.
  void blow(const MonsterEntity& m, int amount, int hp_left) {
    Dict d = StandinGame::msg("damage");
    d["target"] = m.id;
    d["targetId"] = m.id;
    d["attacker"] = engine::get_str(game->hero(), "name");
    d["amount"] = amount;
    d["targetHp"] = hp_left;
    d["targetMaxHp"] = 100;
    game->send(d);
  }
};

TEST_F(SoundTraceRun, EachActionNamesASoundWhoseFileExists) {
  if (!std::filesystem::is_regular_file(OPEN_ART_STAMP)) GTEST_SKIP() << NOT_FETCHED;
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  auto played = [&](const std::string& name) {
    for (const Traced& t : traced())
      if (t.result == "ok" && file_of(t.file, name)) return true;
    return false;
  };

  // A click: the top bar's bag button.
  auto* extras = this->extras();
  ASSERT_TRUE(extras && extras->top_bar() && extras->top_bar()->button("bag"));
  screen->click(*extras->top_bar()->button("bag"));
  EXPECT_TRUE(frames_until([&] { return played("sfx/ui/click"); }, 5)) << "the click";
  screen->click(*extras->top_bar()->button("bag"));

  // A blow and a kill on the camp's wolf, beside it; the stand-in drops its
  // hide for the hero.
  ASSERT_NE(monsters(), nullptr);
  MonsterEntity* wolf = monsters()->get_monster("acampamento-lobo-1");
  ASSERT_NE(wolf, nullptr) << "the camp came with the entry";
  ASSERT_TRUE(server_moves_hero_to(wolf->get_global_position() + Vector2{-120, 0}));
  settle(20);
  net()->send_attack("", wolf->id, "physical");
  blow(*wolf, 40, 60);
  EXPECT_TRUE(frames_until([&] { return played("sfx/combat/hit_flesh"); }, 5)) << "the blow";
  settle(30);  // past the blow's gap
  net()->send_attack("", wolf->id, "physical");
  blow(*wolf, 60, 0);
  EXPECT_TRUE(frames_until([&] { return played("sfx/combat/monster_die"); }, 5)) << "the kill";

  // The pickup: the hero walks over the drop.
  ASSERT_NE(drops(), nullptr);
  ASSERT_TRUE(frames_until([&] { return !drops()->drops().empty(); }, 10)) << "the wolf's drop";
  ASSERT_TRUE(walk_to(drops()->drops().front()->get_global_position(), 12));
  EXPECT_TRUE(frames_until([&] { return played("sfx/ui/pickup"); }, 10)) << "the pickup";

  // A level-up, as the server announces it.
  Dict up = StandinGame::msg("level_up");
  up["newLevel"] = engine::get_int(game->hero(), "level", 1) + 1;
  up["statPointsGained"] = 5;
  up["skillPointsGained"] = 1;
  game->send(up);
  EXPECT_TRUE(frames_until([&] { return played("sfx/ui/levelup"); }, 5)) << "the level-up";

  // The house door of the capital: a step up to it, in with F.
  ASSERT_TRUE(server_moves_hero_to({HOUSE_DOOR.x, HOUSE_DOOR.y + 70}));
  engine::input_map().action_press("move_up", 1.0f, "test");  // a step, which the server hears
  settle(6);
  engine::input_map().release_all();
  settle(20);
  InteriorManager* inside = interiors();
  ASSERT_NE(inside, nullptr);
  screen->key('f');
  ASSERT_TRUE(frames_until([&] { return inside->is_inside(); }, 10)) << "into the house";
  EXPECT_TRUE(frames_until([&] { return played("sfx/world/door"); }, 5)) << "the door";
  if (HasFailure())
    for (const Traced& t : traced()) std::cout << "traced: " << t.result << " " << t.name << " " << t.file << "\n";

  // Every sound of the run resolved to a file of the set, and no name the
  // run asked for was missing.
  std::set<std::string> missing;
  int files = 0;
  for (const Traced& t : traced()) {
    SCOPED_TRACE(t.name + t.file);
    if (t.result == "missing") missing.insert(t.name);
    if (t.result != "ok") continue;
    ++files;
    EXPECT_FALSE(t.file.empty()) << "a played sound names its file";
    // A sound the set lacks plays the synthesized one below the root's own assets/audio.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(OPEN_ART_DIR) + "/" + t.file) ||
                std::filesystem::is_regular_file(t.file))
        << t.file;
  }
  EXPECT_GE(files, 6);
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string s;
    for (const auto& m : missing) s += m + " ";
    return s;
  }();
}

}  // namespace
}  // namespace client::test
