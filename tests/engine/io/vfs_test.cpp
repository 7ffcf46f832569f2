/*
 * Checks that one virtual path resolves through a stack of layers: a base folder at the bottom,
 * with zip packs mounted over it in order. The vfs functions work on shared process-wide state, so
 * a test has to init() before it reads and deinit() when it is done, which the fixture does for
 * the tests built on it. Misses, broken packs and paths that try to leave the base must come back
 * as empty results. The lifecycle tests drive init and deinit by hand, and the last test covers
 * the path helpers alone.
 */
#include "engine/io/vfs.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/path_util.h"
#include "support/pack_builder.h"
#include "support/scoped_temp_dir.h"

using engine::test::PackBuilder;
using engine::test::ScopedTempDir;
namespace vfs = engine::vfs;

namespace {

class VfsTest : public ::testing::Test {
 protected:
  // The same path, data/items.json, is given different text in the base and in both packs, so the
  // text read back names the layer that answered. The packs are written beside the base folder,
  // not inside it, and so never show up in its listings. init() comes last; if its ASSERT fails,
  // gtest skips the test body.
  void SetUp() override {
    tmp.put("base/data/items.json", "base-items");
    tmp.put("base/data/only_base.txt", "b");
    tmp.put("base/assets/sfx/hit_1.wav", "h1");
    tmp.put("base/resources/r.txt", "r");
    PackBuilder()
        .add("data/items.json", "pack1-items")
        .add("data/only_pack1.txt", "p1")
        .add("assets/sfx/hit_2.wav", "h2")
        .write(tmp.file("pack1.zip"));
    PackBuilder()
        .add("data/items.json", "pack2-items")
        .add("assets/sfx/hit_3.wav", "h3")
        .add("assets/sfx/hit_1.wav", "h1-pack2")
        .write(tmp.file("pack2.zip"));
    ASSERT_TRUE(vfs::init(tmp.file("base")));
  }
  void TearDown() override {
    // The miss cache setting is switched off here so that a test that turned it on does not pass
    // it to the next one.
    vfs::set_miss_cache(false);
    vfs::deinit();
  }
  // Outlives the deinit() in TearDown, because gtest destroys the fixture only after TearDown has
  // run.
  ScopedTempDir tmp;
};

}  // namespace

TEST_F(VfsTest, LaterPacksWinAndListingSeesEveryLayer) {
  EXPECT_EQ(vfs::read("data/items.json").value_or(""), "base-items");
  ASSERT_TRUE(vfs::mount_pack(tmp.file("pack1.zip")));
  EXPECT_EQ(vfs::read("data/items.json").value_or(""), "pack1-items");
  ASSERT_TRUE(vfs::mount_pack(tmp.file("pack2.zip")));
  EXPECT_EQ(vfs::read("data/items.json").value_or(""), "pack2-items");
  EXPECT_EQ(vfs::read("assets/sfx/hit_1.wav").value_or(""), "h1-pack2");
  EXPECT_EQ(vfs::read("data/only_base.txt").value_or(""), "b");
  EXPECT_EQ(vfs::read("data/only_pack1.txt").value_or(""), "p1");
  // hit_1.wav is in both the base and pack2 but is listed once. The comparison is exact, so the
  // merged names must also come back sorted.
  EXPECT_EQ(vfs::list("assets/sfx"), (std::vector<std::string>{"hit_1.wav", "hit_2.wav", "hit_3.wav"}));
  EXPECT_EQ(vfs::list(""), (std::vector<std::string>{"assets", "data", "resources"}));
  EXPECT_TRUE(vfs::is_dir("assets/sfx"));
  EXPECT_FALSE(vfs::is_dir("data/items.json"));
  // Packs are reported in mount order, so the one that wins a lookup is last.
  EXPECT_EQ(vfs::mounted_packs(), (std::vector<std::string>{tmp.file("pack1.zip"), tmp.file("pack2.zip")}));

  // Mounting pack1 again puts it on top.
  ASSERT_TRUE(vfs::mount_pack(tmp.file("pack1.zip")));
  EXPECT_EQ(vfs::read("data/items.json").value_or(""), "pack1-items");
  ASSERT_TRUE(vfs::unmount_pack(tmp.file("pack1.zip")));
  EXPECT_EQ(vfs::read("data/items.json").value_or(""), "pack2-items");
}

TEST_F(VfsTest, RangesReadTheSameBytesAsTheWholeFile) {
  // Loose and packed, so both kinds of archive seek.
  std::string long_text;
  // 7 and 26 share no factor, so the letters repeat only every 26 bytes and a read that starts a
  // few bytes off gives different text. Byte 2345 is 'a' + 16415 % 26, which is 'a' + 9, or 'j'.
  for (int i = 0; i < 5000; ++i) long_text += static_cast<char>('a' + (i * 7) % 26);
  // Written after init() and still expected to be found, so the contents of the base must not be
  // fixed at start.
  tmp.put("base/assets/music/loose.ogg", long_text);
  PackBuilder().add("assets/music/packed.ogg", long_text).write(tmp.file("music.zip"));
  ASSERT_TRUE(vfs::mount_pack(tmp.file("music.zip")));
  struct Case {
    const char* name;
    int64_t offset, n;
    int64_t want;  // bytes read, or -1
  };
  // A range that crosses the end is shortened: 4900 + 500 passes 5000, so 100 bytes come back.
  // Starting at or after the end gives 0, not an error; only the negative offset gives -1.
  const Case cases[] = {
      {"the start", 0, 100, 100},       {"the middle", 2345, 1000, 1000}, {"cut short by the end", 4900, 500, 100},
      {"at the very end", 5000, 10, 0}, {"past the end", 6000, 10, 0},    {"a negative offset", -1, 10, -1},
  };
  for (const char* path : {"assets/music/loose.ogg", "assets/music/packed.ogg"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(vfs::file_size(path), std::optional<int64_t>(5000));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string buf(static_cast<size_t>(c.n), '\0');
      const int64_t got = vfs::read_range(path, c.offset, buf.data(), c.n);
      ASSERT_EQ(got, c.want);
      // The guard is needed because substr throws when its start lies beyond the string, as it
      // would for offsets 6000 and -1 (huge once cast to size_t).
      if (got > 0) EXPECT_EQ(buf.substr(0, static_cast<size_t>(got)), long_text.substr(static_cast<size_t>(c.offset), got));
    }
  }
  char b[4];
  EXPECT_EQ(vfs::read_range("assets/music/none.ogg", 0, b, 4), -1);
  EXPECT_EQ(vfs::read_range("../outside.ogg", 0, b, 4), -1);
  EXPECT_EQ(vfs::file_size("assets/music/none.ogg"), std::nullopt);
  EXPECT_EQ(vfs::file_size("assets/music"), std::nullopt) << "a folder has no bytes";
}

TEST_F(VfsTest, MissesAndBadPacksAreResultsNotFailures) {
  engine::LogCapture log;
  EXPECT_FALSE(vfs::read("data/nope.json").has_value());
  EXPECT_FALSE(vfs::exists("data/nope.json"));
  EXPECT_TRUE(vfs::list("no/such/folder").empty());
  EXPECT_FALSE(vfs::read("data").has_value());  // a folder is not a file
  // Starts with the two letters that open a real zip, so looking at those alone is not enough to
  // reject it.
  tmp.put("broken.zip", "PK not really a zip");
  EXPECT_FALSE(vfs::mount_pack(tmp.file("broken.zip")));
  EXPECT_FALSE(vfs::mount_pack(tmp.file("absent.zip")));
  EXPECT_TRUE(vfs::mounted_packs().empty());
  EXPECT_EQ(vfs::read("data/items.json").value_or(""), "base-items");
}

TEST_F(VfsTest, MissCacheForgetsOnMount) {
  vfs::set_miss_cache(true);
  // This lookup gives the cache a miss to remember. Without it the check after the mount would
  // pass even if mounting forgot nothing.
  EXPECT_FALSE(vfs::exists("data/only_pack1.txt"));
  ASSERT_TRUE(vfs::mount_pack(tmp.file("pack1.zip")));
  EXPECT_TRUE(vfs::exists("data/only_pack1.txt"));
}

TEST_F(VfsTest, PathsAreNormalised) {
  const char* same[] = {"data/items.json", "data//items.json", "./data/items.json", "data\\items.json",
                        "data/./items.json", "res://data/items.json", "data/items.json/"};
  for (const char* p : same) EXPECT_EQ(vfs::read(p).value_or("<miss>"), "base-items") << p;
}

TEST_F(VfsTest, EscapesAreRefusedAndLogged) {
  tmp.put("secret.txt", "secret");  // beside the base: must stay unreachable
  // "data/.." is refused although it would only lead back to the base, and backslashes and drive
  // letters count on every platform.
  const char* escapes[] = {"../x",          "../secret.txt", "/etc/passwd",    "data/../../x", "data/../../secret.txt",
                           "C:\\x",         "c:/windows",    "a\\..\\..\\b",   "..",           "data/..",
                           "\\etc\\passwd", "//etc/passwd",  "data/\x01x",     "file:///etc/passwd"};
  for (const char* p : escapes) {
    // A new capture for each path, so a refusal logged for an earlier one cannot satisfy the
    // check.
    engine::LogCapture log;
    EXPECT_FALSE(vfs::read(p).has_value()) << p;
    EXPECT_FALSE(vfs::exists(p)) << p;
    EXPECT_TRUE(vfs::list(p).empty()) << p;
    EXPECT_TRUE(log.contains("[Vfs] path refused")) << p;
  }
  engine::LogCapture log;
  // The length 20 is 15 for the path, 1 for the zero byte and 4 for "../x". Without it the view
  // would stop at the zero byte and name a valid file.
  EXPECT_FALSE(vfs::read(std::string_view("data/items.json\0../x", 20)).has_value());
  EXPECT_FALSE(vfs::read_disk_fallback("../secret.txt").has_value());
}

TEST_F(VfsTest, DiskFallbackOnlyThroughItsOwnCall) {
  tmp.put("loose.txt", "loose");
  EXPECT_EQ(vfs::read_disk_fallback("data/items.json").value_or(""), "base-items");
  // An absolute path works here, while read() refuses the same path below.
  EXPECT_EQ(vfs::read_disk_fallback(tmp.file("loose.txt")).value_or(""), "loose");
  engine::LogCapture log;
  EXPECT_FALSE(vfs::read(tmp.file("loose.txt")).has_value());
}

TEST_F(VfsTest, RealPathOnlyForLooseFiles) {
  ASSERT_TRUE(vfs::mount_pack(tmp.file("pack1.zip")));
  EXPECT_EQ(vfs::real_path("data/only_base.txt").value_or(""), tmp.file("base/data/only_base.txt"));
  // A packed file has no path of its own on disk, so callers must cope with an empty result even
  // for a file that exists.
  EXPECT_FALSE(vfs::real_path("data/only_pack1.txt").has_value());
}

TEST(VfsLifecycle, InitIsRepeatableAndDeinitIsSafe) {
  ScopedTempDir a, b;
  a.put("data/x.txt", "A");
  b.put("data/x.txt", "B");
  vfs::deinit();
  vfs::deinit();
  EXPECT_FALSE(vfs::read("data/x.txt").has_value());
  ASSERT_TRUE(vfs::init(a.path()));
  EXPECT_EQ(vfs::read("data/x.txt").value_or(""), "A");
  // A second init() with no deinit() between must replace the old base; both folders hold the same
  // path, so the text shows which one is in use.
  ASSERT_TRUE(vfs::init(b.path()));
  EXPECT_EQ(vfs::read("data/x.txt").value_or(""), "B");
  EXPECT_EQ(vfs::base_dir(), b.path());
  vfs::deinit();
  EXPECT_FALSE(vfs::is_initialised());
}

TEST(VfsLifecycle, DataDirFromTheEnvironmentWins) {
  ScopedTempDir a;
  ::setenv("QUINTARRA_DATA_DIR", a.path().c_str(), 1);
  EXPECT_EQ(vfs::discover_base_dir(), a.path());
  ::unsetenv("QUINTARRA_DATA_DIR");
  // Test binaries live in the build tree: discovery finds the source tree.
  EXPECT_FALSE(vfs::discover_base_dir().empty());
}

TEST(PathUtil, Helpers) {
  using namespace engine::path_util;
  EXPECT_EQ(file_name("a/b/c.png"), "c.png");
  EXPECT_EQ(file_name("a\\b\\"), "b");
  EXPECT_EQ(extension_lower("A/B.Tar.PNG"), "png");
  // The dot belongs to the folder, so there is no extension; a leading dot, as in the next case,
  // does not start one either.
  EXPECT_EQ(extension_lower("a.dir/file"), "");
  EXPECT_EQ(extension_lower(".hidden"), "");
  EXPECT_EQ(sanitised_basename("../../etc/pa ss;wd"), "pa_ss_wd");
  EXPECT_EQ(sanitised_basename(".."), "_");
  // The replacement works on bytes: "õ" takes two in UTF-8 and so becomes two underscores.
  EXPECT_EQ(sanitised_basename("Missões.png"), "Miss__es.png");
  EXPECT_EQ(join("a/", "/b"), "a/b");
  // An empty path is valid and stands for the root, which is why the fallback is "x": it tells an
  // empty result from a refusal.
  EXPECT_EQ(normalise_relative("").value_or("x"), "");
}
