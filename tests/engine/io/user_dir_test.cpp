/*
 * Exercises the user folder, the file helpers and ResumeFile against the real file system. Each
 * UserDirTest case gets its own temporary folder and points user_dir at a path inside it, so the
 * user's own data is not touched. Paths usually come from user_dir::path, go through a files call,
 * and are then checked by reading the disk back. The default-location test skips that override and
 * steers user_dir::root through environment variables, which ScopedEnv restores afterwards.
 */
#include "engine/io/user_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/resume_file.h"
#include "support/scoped_temp_dir.h"

using engine::test::ScopedTempDir;
namespace files = engine::files;
namespace user_dir = engine::user_dir;

namespace {

class UserDirTest : public ::testing::Test {
 protected:
  // Declaration order matters: root is built from tmp, and over from root. Destruction runs the
  // other way, so the override ends while the temporary folder still exists.
  ScopedTempDir tmp;
  std::string root = tmp.file("user/quintarra");
  user_dir::ScopedOverride over{root};
};

}  // namespace

namespace {
// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : _name(name) {
    // The old value is copied because setenv may invalidate the pointer getenv returned. An unset
    // variable leaves _old empty, which keeps it apart from one set to an empty string.
    if (const char* old = std::getenv(name)) _old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
  }

 private:
  // Kept as a bare pointer, so the name must outlive this object; the callers pass string
  // literals.
  const char* _name;
  std::optional<std::string> _old;
};
}  // namespace

TEST(UserDirDefault, FollowsXdgDataHomeElseHome) {
  ScopedTempDir tmp;
  ScopedEnv home("HOME", tmp.file("home"));
  {
    ScopedEnv xdg("XDG_DATA_HOME", tmp.file("xdg"));
    EXPECT_EQ(user_dir::root(), tmp.file("xdg/quintarra"));
    EXPECT_TRUE(files::is_dir(tmp.file("xdg/quintarra")));  // made on demand
  }
  // The inner scope has already put XDG_DATA_HOME back. A relative value is ignored, so the root
  // falls back to the folder under HOME.
  ScopedEnv relative("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(user_dir::root(), tmp.file("home/.local/share/quintarra"));
}

TEST_F(UserDirTest, OverrideIsCreatedOnDemandAndPathsStayInside) {
  // Building the override creates nothing; the first call to root() makes the folder.
  EXPECT_FALSE(files::exists(root));
  EXPECT_EQ(user_dir::root(), root);
  EXPECT_TRUE(files::is_dir(root));
  EXPECT_EQ(user_dir::path("updates/a.zip"), root + "/updates/a.zip");
  engine::LogCapture log;
  // A refused path comes back as an empty string, both for climbing out with ".." and for an
  // absolute path.
  EXPECT_EQ(user_dir::path("../escape"), "");
  EXPECT_EQ(user_dir::path("/etc/passwd"), "");
}

TEST_F(UserDirTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
  const std::string p = user_dir::path("deep/er/state.json");
  ASSERT_TRUE(files::write_atomic(p, "old content, longer").ok);
  // The second text is shorter on purpose: overwriting in place without truncating would leave the
  // tail of the old one. The size check expects exactly 3 bytes.
  ASSERT_TRUE(files::write_atomic(p, "new").ok);
  EXPECT_EQ(files::read_all(p).value_or(""), "new");
  EXPECT_EQ(files::list_files(user_dir::path("deep/er")), (std::vector<std::string>{"state.json"}));
  EXPECT_EQ(files::size(p).value_or(-1), 3);
  ASSERT_TRUE(files::write_atomic(p, "").ok);
  EXPECT_EQ(files::size(p).value_or(-1), 0);
}

TEST_F(UserDirTest, WriteFailureCarriesThePlatformText) {
  ASSERT_TRUE(files::make_dirs(user_dir::path("ro")).ok);
  ::chmod(user_dir::path("ro").c_str(), 0500);
  // Mode 0500 allows listing and entering but not creating entries, so the write must fail. The
  // mode is put back before the checks so that the folder can be cleaned up whatever they find.
  auto r = files::write_atomic(user_dir::path("ro/x.cfg"), "x");
  ::chmod(user_dir::path("ro").c_str(), 0700);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
    EXPECT_TRUE(files::list_files(user_dir::path("ro")).empty());
  }
  // A file standing where a folder must be.
  ASSERT_TRUE(files::write_atomic(user_dir::path("blocker"), "f").ok);
  auto r2 = files::write_atomic(user_dir::path("blocker/child.txt"), "x");
  EXPECT_FALSE(r2.ok);
  EXPECT_FALSE(r2.error.empty());
}

TEST_F(UserDirTest, FileOperations) {
  const std::string a = user_dir::path("a.txt");
  ASSERT_TRUE(files::write_all(a, "one").ok);
  ASSERT_TRUE(files::append(a, "+two").ok);
  EXPECT_EQ(files::read_all(a).value_or(""), "one+two");
  ASSERT_TRUE(files::make_dirs(user_dir::path("x/y/z")).ok);
  ASSERT_TRUE(files::make_dirs(user_dir::path("x/y/z")).ok);  // present is fine
  ASSERT_TRUE(files::rename(a, user_dir::path("x/moved.txt")).ok);
  EXPECT_FALSE(files::exists(a));
  // Listings hold bare names of direct children only: y appears, but y/z does not.
  EXPECT_EQ(files::list_dirs(user_dir::path("x")), (std::vector<std::string>{"y"}));
  EXPECT_EQ(files::list_files(user_dir::path("x")), (std::vector<std::string>{"moved.txt"}));
  EXPECT_TRUE(files::is_file(user_dir::path("x/moved.txt")));
  EXPECT_FALSE(files::remove_file(user_dir::path("x/y")).ok);  // not a file
  EXPECT_TRUE(files::remove_file(user_dir::path("x/moved.txt")).ok);
  // Removing a file that is already gone is a failure, not a quiet success.
  EXPECT_FALSE(files::remove_file(user_dir::path("x/moved.txt")).ok);
  EXPECT_FALSE(files::read_all(user_dir::path("x/moved.txt")).has_value());
  EXPECT_FALSE(files::size(user_dir::path("x")).has_value());
}

TEST_F(UserDirTest, TreeDeletionStaysInsideTheUserFolder) {
  tmp.put("outside/keep.txt", "keep");
  ASSERT_TRUE(files::write_all(user_dir::path("patches/p/1.bin"), "1").ok);
  engine::LogCapture log;
  // Covers the root itself, with and without a trailing slash, its parent reached in two ways, an
  // unrelated folder, the file system root and an empty path. Only something strictly below the
  // root may be deleted.
  const std::string refused[] = {tmp.file("outside"), root, root + "/", root + "/..", root + "/patches/../..", "/",
                                 ""};
  for (const std::string& p : refused) EXPECT_FALSE(files::remove_tree(p).ok) << p;
  // A link inside pointing outside is resolved before the check.
  ASSERT_EQ(::symlink(tmp.file("outside").c_str(), user_dir::path("link").c_str()), 0);
  EXPECT_FALSE(files::remove_tree(user_dir::path("link/..")).ok);
  EXPECT_TRUE(files::exists(tmp.file("outside/keep.txt")));

  EXPECT_TRUE(files::remove_tree(user_dir::path("patches")).ok);
  EXPECT_FALSE(files::exists(user_dir::path("patches")));
  EXPECT_TRUE(files::exists(root));
}

TEST_F(UserDirTest, ResumeFileWritesAtOffsetsAndKeepsContent) {
  const std::string p = user_dir::path("updates/part.bin");
  {
    engine::ResumeFile f;
    ASSERT_TRUE(f.open(p).ok);
    ASSERT_TRUE(f.write("hello").ok);
    EXPECT_EQ(f.position(), 5);
  }
  engine::ResumeFile f;
  ASSERT_TRUE(f.open(p).ok);
  EXPECT_EQ(f.size().value_or(-1), 5);  // not truncated by reopening
  // Reopening keeps the 5 bytes, so seeking to the size makes the next write append. write_at then
  // replaces only the first byte, turning "hello world" into "Jello world".
  ASSERT_TRUE(f.seek(*f.size()).ok);
  ASSERT_TRUE(f.write(" world").ok);
  ASSERT_TRUE(f.write_at(0, "J").ok);
  ASSERT_TRUE(f.sync().ok);
  // Asking for 100 bytes when 11 remain returns those 11; a short read at the end is no error.
  EXPECT_EQ(f.read_at(0, 100).value_or(""), "Jello world");
  ASSERT_TRUE(f.truncate(4).ok);
  // Truncating pulls the position back to the new end, so a following write would leave no gap.
  EXPECT_EQ(f.position(), 4);
  f.close();
  EXPECT_EQ(files::read_all(p).value_or(""), "Jell");
  EXPECT_FALSE(f.write("x").ok);
}

TEST(ExecutableDir, IsTheTestBinaryFolder) {
  const std::string dir = engine::executable_dir();
  // Relies on the test binary being named test_engine_io; renaming the target means changing this
  // string.
  EXPECT_TRUE(files::is_file(dir + "/test_engine_io")) << dir;
}
