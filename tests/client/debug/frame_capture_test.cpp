// A capture is taken from the next drawn frame, not before; the centred
// rectangle is held inside the frame; the PNG's folder is made; the
// callback hears of success and failure; the hook it replaced still runs.
#include <gtest/gtest.h>

#include "client/debug/dev_paths.h"
#include "client/debug/dev_switches.h"
#include "client/debug/frame_capture.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::debug::test {
namespace {

// A 40 × 30 frame whose pixel (x, y) says where it came from.
bool test_frame(engine::Image& out) {
  // The 40 × 30 size matches what the tests pass to the hook and the frame given to centred_rect,
  // so a crop's expected origin can be worked out by hand.
  out = engine::Image(40, 30);
  // x goes in the top byte, y in the next, and the low byte stays 0xff. Pixel (32, 0) is therefore
  // 0x200000ff, and reading one corner of a saved PNG tells where the crop began.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) out.set_pixel(x, y, (uint32_t(x) << 24) | (uint32_t(y) << 16) | 0xff);
  return true;
}

// An unreadable file gives nullopt, so a caller can assert on the result before it touches the
// image.
std::optional<engine::Image> read_png(const std::string& path) {
  auto bytes = engine::files::read_all(path);
  if (!bytes) return std::nullopt;
  return engine::Image::decode(*bytes, path);
}

TEST(FrameCapture, CentredRectangleIsHeldInsideTheFrame) {
  struct Case {
    const char* what;
    int cx, cy, cw, ch;
    CaptureRect r;
  };
  // The origin is the centre less half the size, then pulled back so the rectangle fits. Inside:
  // 20 - 5 = 15 and 15 - 3 = 12. Past the right and bottom: 39 - 5 = 34 is held to 40 - 10 = 30,
  // and 29 - 3 = 26 to 30 - 6 = 24. The size survives the move unless it exceeds the frame.
  const Case cases[] = {
      {"inside", 20, 15, 10, 6, {15, 12, 10, 6}},
      {"past the left and top", 2, 1, 10, 6, {0, 0, 10, 6}},
      {"past the right and bottom", 39, 29, 10, 6, {30, 24, 10, 6}},
      {"larger than the frame", 20, 15, 100, 100, {0, 0, 40, 30}},
      {"no size: the whole frame", 5, 5, 0, 0, {0, 0, 40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(centred_rect(40, 30, c.cx, c.cy, c.cw, c.ch), c.r);
  }
}

TEST(FrameCapture, TakesTheNextDrawnFrameOnlyAndChainsThePreviousHook) {
  engine::test::ScopedTempDir tmp;
  int earlier_hook = 0;
  FrameCapture::Hook hook = [&earlier_hook](int, int) { ++earlier_hook; };
  std::vector<std::pair<bool, std::string>> saved;
  // No real count is negative, so -1 shows that the callback has not run.
  int frames_at_save = -1;
  {
    // The capture puts itself into the hook variable, so calling `hook` from here on goes through
    // it. The variable is declared outside this block because it must still exist when the capture
    // ends and puts the earlier hook back.
    FrameCapture capture(hook, test_frame);
    hook(40, 30);  // a frame before the request
    const std::string path = tmp.file("a/b/shot.png");
    // Centre (38, 2) with size 8 × 4 asks for origin (34, 0); x is held to 40 - 8 = 32. The
    // callback reads frames_seen() to show that the frame being saved is already counted when it
    // runs.
    capture.capture_centred(path, 38, 2, 8, 4, [&](bool ok, const std::string& p) {
      saved.emplace_back(ok, p);
      frames_at_save = capture.frames_seen();
    });
    EXPECT_TRUE(saved.empty()) << "nothing before the next frame";
    EXPECT_TRUE(capture.pending());
    hook(40, 30);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].first);
    EXPECT_EQ(saved[0].second, path);
    EXPECT_EQ(frames_at_save, 2);
    hook(40, 30);
    EXPECT_EQ(saved.size(), 1u) << "one request, one capture";
    auto png = read_png(path);
    ASSERT_TRUE(png) << "the folders were made";
    EXPECT_EQ(png->width(), 8);
    EXPECT_EQ(png->height(), 4);
    EXPECT_EQ(png->get_pixel(0, 0), (32u << 24) | (0u << 16) | 0xff) << "clamped to the right edge";
  }
  // Three frames passed through the capture: before, during and after the request. The earlier
  // hook ran for each of them, not just for the idle ones.
  EXPECT_EQ(earlier_hook, 3);
  hook(40, 30);
  EXPECT_EQ(earlier_hook, 4) << "the earlier hook is back once the capture goes";
}

TEST(FrameCapture, AFailedReadOrWriteIsReportedWithThePath) {
  engine::test::ScopedTempDir tmp;
  // A plain file stands where the second case needs a folder, so making the folder for
  // file/shot.png must fail.
  ASSERT_TRUE(tmp.put("file", "x"));
  struct Case {
    const char* what;
    bool read_ok;
    std::string path;
  };
  const Case cases[] = {
      {"no pixels", false, tmp.file("shot.png")},
      {"folder is a file", true, tmp.file("file/shot.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty hook means there is no earlier one to chain to, and the frame must still be
    // handled.
    FrameCapture::Hook hook;
    FrameCapture capture(hook, [&c](engine::Image& out) { return c.read_ok && test_frame(out); });
    engine::LogCapture logs;
    // Starts as true, so a callback that never runs fails the test just as a false success would.
    bool ok = true;
    capture.capture(c.path, [&ok](bool o, const std::string&) { ok = o; });
    hook(40, 30);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(logs.contains(c.path)) << logs.joined();
  }
  // A second request before the frame replaces the first, which hears of it.
  FrameCapture::Hook hook;
  FrameCapture capture(hook, test_frame);
  std::vector<bool> results;
  // The replaced request reports false before the later one reports true, so the results come in
  // the order the requests were made.
  capture.capture(tmp.file("one.png"), [&](bool o, const std::string&) { results.push_back(o); });
  capture.capture(tmp.file("two.png"), [&](bool o, const std::string&) { results.push_back(o); });
  hook(40, 30);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_TRUE(engine::files::exists(tmp.file("two.png")));
  EXPECT_FALSE(engine::files::exists(tmp.file("one.png")));
}

TEST(DevPaths, OutputFolderFromTheSwitchElseTheUserFolderAndTheDataRootOnDisk) {
  engine::test::ScopedTempDir tmp;
  engine::user_dir::ScopedOverride user(tmp.file("user"));
  EXPECT_EQ(output_dir(DevSwitches({"--out=/x/y"}), "out", "bench"), "/x/y");
  // A switch with an empty value counts as not given, and the user folder is used.
  EXPECT_EQ(output_dir(DevSwitches({"--out="}), "out", "bench"), tmp.file("user") + "/bench");
  EXPECT_EQ(output_dir(DevSwitches(), "out", "bench"), tmp.file("user") + "/bench");

  ASSERT_TRUE(tmp.put("root/data/game_info.json", "{}"));
  ASSERT_TRUE(engine::vfs::init(tmp.file("root")));
  EXPECT_EQ(data_root_path("artifacts/tileset_catalog"), engine::vfs::base_dir() + "/artifacts/tileset_catalog");
  // Capturing starts after the accepted path, so the two entries counted below belong to the two
  // refusals: one path climbs out of the root, the other is absolute.
  engine::LogCapture logs;
  EXPECT_EQ(data_root_path("../out"), "");
  EXPECT_EQ(data_root_path("/etc"), "");
  EXPECT_EQ(logs.entries().size(), 2u);
  // The root was set for the whole process, so it is released here before another test can run
  // against a deleted folder.
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::debug::test
