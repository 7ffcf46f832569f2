// Floor records read by interior id: a file name of plain characters only,
// an empty record with one warning for a refused id, a missing file or a
// file that is not an object.
#include <gtest/gtest.h>

#include "client/world/ground/interior_store.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

class InteriorStoreTest : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  void SetUp() override {
    ASSERT_TRUE(tmp.put("data/world/interiors/cave_05_2.json", R"({"dungeon":true,"cave_id":"cave_05"})"));
    ASSERT_TRUE(tmp.put("data/world/interiors/broken.json", "[1, 2"));
    ASSERT_TRUE(tmp.put("data/secret.json", R"({"dungeon":true})"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
  }
  void TearDown() override { engine::vfs::deinit(); }
};

TEST_F(InteriorStoreTest, ReadsByPlainIdsOnly) {
  struct Case {
    const char* id;
    bool found;
    const char* warning;
  } cases[] = {
      {"cave_05_2", true, ""},
      {"tavern", false, "ausente"},
      {"broken", false, "inválido"},
      {"../secret", false, "recusado"},
      {"a/b", false, "recusado"},
      {"", false, "recusado"},
  };
  InteriorStore store;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const size_t before = logs.entries().size();
    const engine::Dict d = store.get_interior_data(c.id);
    EXPECT_TRUE(d.is_object());
    EXPECT_EQ(engine::get_bool(d, "dungeon"), c.found);
    if (*c.warning) {
      ASSERT_EQ(logs.entries().size(), before + 1);
      EXPECT_NE(logs.entries().back().text.find(c.warning), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace client
