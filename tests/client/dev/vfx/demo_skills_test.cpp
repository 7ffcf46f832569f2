// The skill file the effect previews list ships as the demo writer makes it
// from the stand-in server's tree; read back, the preview lists that tree in
// its order and imitates its heal and passive as the server answers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/dev/vfx/skill_records.h"
#include "client/vfx/vfx_db.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"
#include "support/standin_game.h"
#include "support/world_writer.h"

namespace client::dev::test {
namespace {

// Opened in binary so that the comparison with the shipped file is byte for byte, line ends
// included. A file that does not open reads as an empty string, not as an error, which is why the
// test below asserts that the shipped file exists before comparing.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DemoSkills, ShippedFileMatchesTheGenerator) {
  engine::test::ScopedTempDir out("quintarra-skillgen");
  ASSERT_TRUE(engine::test::write_demo_skills(engine::test::WorldWriter(out.path())));
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");  // else ctest's folder, the source tree
  const std::filesystem::path shipped = std::filesystem::path(src ? src : ".") / VfxDb::FALLBACK_PATH;
  ASSERT_TRUE(std::filesystem::exists(shipped)) << "run tools/worldgen";
  EXPECT_EQ(read_file(out.file(VfxDb::FALLBACK_PATH)), read_file(shipped)) << "run tools/worldgen";
}

TEST(DemoSkills, ThePreviewListsTheStandinTreeAndPlaysItAsTheServerAnswers) {
  engine::test::ScopedTempDir out("quintarra-skillgen");
  ASSERT_TRUE(engine::test::write_demo_skills(engine::test::WorldWriter(out.path())));
  ASSERT_TRUE(engine::vfs::init(out.path()));
  // The effect database keeps its state with the scene tree, so a tree made here, after the folder
  // is set, has it read the files just written.
  engine::SceneTree fresh;
  std::vector<std::string> tree;
  for (const engine::Dict& s : engine::test::standin_skill_tree()) tree.push_back(engine::get_str(s, "id"));
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(VfxDb::fallback_ids(), tree);

  const skills::Records recs = skills::records(VfxDb::fallback_records());
  // The category in the record picks the fields of the echo: the heal gives 80 and names no
  // target, while the firebolt below is aimed and so names the Goblin.
  const engine::Dict heal = skills::cast_record("heal", skills::find(recs, "heal"), skills::HERO_NAME);
  EXPECT_EQ(heal["heal"], 80);
  EXPECT_FALSE(heal.contains("targetName")) << "a heal is cast on oneself";
  const engine::Dict fire = skills::cast_record("firebolt", skills::find(recs, "firebolt"), skills::HERO_NAME);
  EXPECT_EQ(fire["targetName"], "Goblin");
  EXPECT_EQ(skills::category_of(recs, "mana_shield"), "passive");

  // With no id list given, the class decides what is listed. A tree of five skills would give
  // four, and the search for mana_shield shows that it is the one dropped.
  const skills::SkillList mage = skills::build_list(VfxDb::fallback_ids(), recs, std::nullopt, std::string("mage"));
  EXPECT_EQ(mage.ids.size(), tree.size() - 1) << "every skill is the mage's; the passive is left out";
  EXPECT_EQ(std::find(mage.ids.begin(), mage.ids.end(), "mana_shield"), mage.ids.end());
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::dev::test
