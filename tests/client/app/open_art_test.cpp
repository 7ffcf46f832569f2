// The sets kept beside the data: each mounts only when complete (its stamp
// is written last), says once how to make it when it is not, and a file in
// it then lies over the shipped one at the same path; the fetched set lies
// over the drawn sheets.
#include "client/app/open_art.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

struct Set {
  const char* name;
  const char* dir;
  const char* stamp;
  std::function<bool(const std::string&)> mount;
  const char* absent_hint;  // what the absent line tells to run
};

const Set SETS[] = {
    {"open art", OPEN_ART_DIR, OPEN_ART_STAMP, [](const std::string& b) { return mount_open_art(b); }, "tools/fetch-art"},
    {"drawn sheets", DRAWN_ART_DIR, DRAWN_ART_STAMP, [](const std::string& b) { return mount_drawn_art(b); },
     "tools/sheets"},
};

constexpr const char* SHEET = "assets/lpc/races/human/body/walk.png";

class ArtSets : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  engine::LogCapture logs;
  void TearDown() override { engine::vfs::deinit(); }
};

TEST_F(ArtSets, OnlyACompleteSetMountsOverTheData) {
  enum class State { Absent, Unstamped, Complete };
  const struct {
    const char* name;
    State state;
  } cases[] = {{"absent", State::Absent}, {"drawn but cut short", State::Unstamped}, {"complete", State::Complete}};
  for (const Set& set : SETS)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(set.name) + ", " + c.name);
      engine::test::ScopedTempDir base;
      ASSERT_TRUE(base.put(SHEET, "shipped"));
      if (c.state != State::Absent) ASSERT_TRUE(base.put(std::string(set.dir) + "/" + SHEET, "from the set"));
      if (c.state == State::Complete) ASSERT_TRUE(base.put(set.stamp, "stamp"));
      ASSERT_TRUE(engine::vfs::init(base.path()));
      logs.clear();
      const bool complete = c.state == State::Complete;
      EXPECT_EQ(set.mount(""), complete);
      EXPECT_EQ(engine::vfs::read(SHEET).value_or(""), complete ? "from the set" : "shipped");
      EXPECT_EQ(logs.count(set.absent_hint), complete ? 0u : 1u) << logs.joined();
      EXPECT_EQ(logs.count("montad"), complete ? 1u : 0u) << logs.joined();
      engine::vfs::deinit();
    }
}

TEST_F(ArtSets, TheFetchedSetLiesOverTheDrawnSheets) {
  ASSERT_TRUE(tmp.put(SHEET, "shipped"));
  for (const Set& set : SETS) {
    ASSERT_TRUE(tmp.put(std::string(set.dir) + "/" + SHEET, set.name));
    ASSERT_TRUE(tmp.put(set.stamp, "stamp"));
  }
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  // The order the client mounts them in.
  ASSERT_TRUE(mount_drawn_art());
  ASSERT_TRUE(mount_open_art());
  EXPECT_EQ(engine::vfs::read(SHEET).value_or(""), "open art");
  EXPECT_EQ(drawn_art_folder(), tmp.path() + "/drawn");
}

}  // namespace
}  // namespace client
