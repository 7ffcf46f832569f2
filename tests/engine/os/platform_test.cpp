/*
 * Exercises the platform layer through a fake that records what it is asked to do, and through the
 * real one where a process has to start. platform() returns the current object; a
 * ScopedPlatformOverride swaps it for its own scope, and overrides nest. The fake is steered by
 * setting its fields or by apply_switches, and keeps started programs, opened URLs and opened
 * folders in lists that the tests compare. A refused URL or folder gives a result whose ok is
 * false and leaves its list as it was.
 */
#include "engine/os/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/os/fake_platform.h"
#include "engine/os/real_platform.h"
#include "support/scoped_temp_dir.h"

using engine::FakePlatform;
using engine::platform;

TEST(Platform, FakeIsWhatPlatformReturnsWhileOverridden) {
  // Kept as a reference so that the last line can prove by address that the same object is back.
  engine::Platform& real = platform();
  EXPECT_EQ(real.os_name(), "linux");
  EXPECT_TRUE(real.is_desktop());
  EXPECT_EQ(real.safe_area(), engine::SafeArea{});
  EXPECT_GE(real.cpu_count(), 1);
  EXPECT_TRUE(real.gpu_adapter_name().empty());
  {
    FakePlatform fake;
    fake.name = "android";
    fake.touch = true;
    fake.cpus = 2;
    fake.keyboard_height = 310;
    fake.native_area = {0, 48, 0, 24};
    engine::ScopedPlatformOverride over(fake);
    EXPECT_EQ(&platform(), &fake);
    EXPECT_TRUE(platform().is_phone());
    EXPECT_FALSE(platform().is_desktop());
    EXPECT_TRUE(platform().has_feature("mobile"));
    EXPECT_FALSE(platform().has_feature("pc"));
    EXPECT_TRUE(platform().has_touch_screen());
    EXPECT_EQ(platform().cpu_count(), 2);
    EXPECT_EQ(platform().virtual_keyboard_height(), 310);
    EXPECT_EQ(platform().safe_area(), (engine::SafeArea{0, 48, 0, 24}));
    // Wins over native_area, which the fake reported until now.
    platform().set_safe_area_override(engine::SafeArea{10, 20, 30, 40});
    EXPECT_EQ(platform().safe_area(), (engine::SafeArea{10, 20, 30, 40}));
    platform().show_virtual_keyboard(engine::KeyboardKind::Email);
    EXPECT_TRUE(platform().virtual_keyboard_shown());
    EXPECT_EQ(platform().virtual_keyboard_kind(), engine::KeyboardKind::Email);
    {
      FakePlatform web;
      web.name = "web";
      web.web_ios = true;
      engine::ScopedPlatformOverride inner(web);
      EXPECT_TRUE(platform().is_web());
      EXPECT_EQ(platform().feature_tags(), (std::vector<std::string>{"web", "web_ios"}));
    }
    EXPECT_EQ(&platform(), &fake);
  }
  EXPECT_EQ(&platform(), &real);
}

TEST(Platform, TheStandInSwitchesMakeADesktopRunAPhoneWithCutOutsAndAKeyboard) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> switches;
    bool phone;
    engine::SafeArea area;
    // Height reported once a field has asked for the keyboard; before that the fake answers 0,
    // whatever the switch says.
    int keyboard_shown;
    // A value that does not parse leaves its setting at the default and logs a line: "1,2,3" has
    // three insets instead of four, so the area stays all zero.
    bool warned;
  };
  const Case cases[] = {
      {"none", {}, false, {}, 0, false},
      {"a phone", {{"fake-phone", "1"}}, true, {}, 0, false},
      {"cut-outs", {{"safe-area", "47,0,47,21"}}, false, {47, 0, 47, 21}, 0, false},
      {"a keyboard", {{"osk-height", "320"}}, false, {}, 320, false},
      {"all three", {{"fake-phone", "1"}, {"safe-area", "90,0,0,0"}, {"osk-height", "300"}}, true, {90, 0, 0, 0}, 300,
       false},
      {"three numbers", {{"safe-area", "1,2,3"}}, false, {}, 0, true},
      {"a negative inset", {{"safe-area", "-1,0,0,0"}}, false, {}, 0, true},
      {"words", {{"safe-area", "a,b,c,d"}}, false, {}, 0, true},
      {"a keyboard of no number", {{"osk-height", "alto"}}, false, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform fake;
    engine::LogCapture log;
    fake.apply_switches(c.switches);
    EXPECT_EQ(fake.is_phone(), c.phone);
    EXPECT_EQ(fake.has_touch_screen(), c.phone);
    EXPECT_EQ(fake.has_feature("mobile"), c.phone);
    EXPECT_EQ(fake.safe_area(), c.area);
    EXPECT_EQ(fake.virtual_keyboard_height(), 0) << "no keyboard while no field asked for one";
    fake.show_virtual_keyboard(engine::KeyboardKind::Default);
    EXPECT_EQ(fake.virtual_keyboard_height(), c.keyboard_shown);
    EXPECT_EQ(log.contains("[Platform]"), c.warned);
  }
}

TEST(Platform, QuitRequestReachesTheLoopAndTheHandler) {
  FakePlatform fake;
  int heard = -1;
  // The handler is told on top of the stored state: request_quit(3) sets the flag and the exit
  // code for a polling loop and also calls this with 3.
  fake.set_quit_handler([&](int code) { heard = code; });
  EXPECT_FALSE(fake.quit_requested());
  fake.request_quit(3);
  EXPECT_TRUE(fake.quit_requested());
  EXPECT_EQ(fake.exit_code(), 3);
  EXPECT_EQ(heard, 3);
}

TEST(Platform, RestartStartsTheSameProgramWithItsArgumentsThenQuits) {
  FakePlatform fake;
  fake.arguments = {"--server=127.0.0.1", "--", "user arg"};
  ASSERT_TRUE(fake.restart().ok);
  ASSERT_EQ(fake.started.size(), 1u);
  EXPECT_EQ(fake.started[0].program, fake.exe_path);
  EXPECT_EQ(fake.started[0].args, fake.arguments);
  // Quitting depends on the new process having started; the failing case below shows that a failed
  // start leaves this one running.
  EXPECT_TRUE(fake.quit_requested());
  EXPECT_EQ(fake.exit_code(), 0);

  FakePlatform failing;
  failing.spawn_error = "nope";
  engine::LogCapture log;
  EXPECT_FALSE(failing.restart().ok);
  EXPECT_FALSE(failing.quit_requested());  // still running: nothing replaced it
}

TEST(Platform, OnlyHttpsUrlsAreOpened) {
  // Besides other schemes, the list has https URLs with no host and with a space, newline or tab
  // inside, so a check of the prefix alone would let some through.
  const char* refused[] = {"http://example.com",  "file:///etc/passwd", "javascript:alert(1)", "https://",
                           "https:///path",       "ftp://x",            "-https://x",          "https://a b",
                           "https://x\n--option", "https://x\tb",       "",                    "xdg-open https://x"};
  FakePlatform fake;
  for (const char* url : refused) {
    engine::LogCapture log;
    EXPECT_FALSE(fake.open_url(url).ok) << url;
    EXPECT_TRUE(log.contains("[Platform] URL refused")) << url;
  }
  EXPECT_TRUE(fake.opened_urls.empty());
  // The scheme is compared without regard to case, and the URL is handed on unchanged: $(id) stays
  // plain text.
  ASSERT_TRUE(fake.open_url("HTTPS://quintarra.example/ajuda?x=1&y=$(id)").ok);
  EXPECT_EQ(fake.opened_urls, (std::vector<std::string>{"HTTPS://quintarra.example/ajuda?x=1&y=$(id)"}));

  // The real platform refuses before anything is started.
  engine::RealPlatform real;
  engine::LogCapture log;
  EXPECT_FALSE(real.open_url("http://example.com").ok);
}

TEST(Platform, OpenFolderNeedsAnExistingFolder) {
  engine::test::ScopedTempDir tmp;
  FakePlatform fake;
  engine::LogCapture log;
  EXPECT_FALSE(fake.open_folder(tmp.file("missing")).ok);
  EXPECT_FALSE(fake.open_folder("").ok);
  // The path is normalised before it is recorded: "/./" after the folder name ends up as a single
  // slash.
  ASSERT_TRUE(fake.open_folder(tmp.path() + "/./").ok);
  EXPECT_EQ(fake.opened_folders, (std::vector<std::string>{tmp.path() + "/"}));
}

TEST(RealPlatform, StartsADetachedProcessWithoutAShell) {
  engine::test::ScopedTempDir tmp;
  engine::RealPlatform real;
  EXPECT_TRUE(real.start_detached("/bin/true", {}).ok);
  EXPECT_TRUE(real.start_detached("true", {"ignored"}).ok);  // found in PATH
  // Arguments arrive whole; a shell would have split or expanded them.
  const std::string odd = tmp.file("a b;$(id)*.txt");
  ASSERT_TRUE(real.start_detached("touch", {odd}).ok);
  // The child is not ours to wait for: poll (bounded) for its result.
  for (int i = 0; i < 1000 && !std::filesystem::exists(odd); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(odd));
  // Exactly one entry means the odd name arrived in one piece; split at the blank or the
  // semicolon, it would have made other files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
  engine::LogCapture log;
  // A program that cannot be started is reported to the caller even though the process would be
  // detached.
  EXPECT_FALSE(real.start_detached("/no/such/program", {}).ok);
  EXPECT_FALSE(real.start_detached("", {}).ok);
  // The explicit length keeps the zero byte in the string. Program arguments are passed as
  // zero-terminated text, so it would arrive as just "a"; the call is refused instead.
  EXPECT_FALSE(real.start_detached("/bin/true", {std::string("a\0b", 3)}).ok);
  EXPECT_GT(real.pid(), 0);
}

// The answers follow the macros of the build: is_dev_run() must be false without QUINTARRA_DEV,
// and NDEBUG turns is_debug_build() off. Headless is a setting of the object instead, off until it
// is set.
TEST(RealPlatform, BuildFlags) {
  engine::RealPlatform real;
#ifdef QUINTARRA_DEV
  EXPECT_TRUE(real.is_dev_build());
  // Tests run from the build tree of the sources.
  EXPECT_TRUE(real.is_dev_run());
  EXPECT_FALSE(real.project_dir().empty());
#else
  EXPECT_FALSE(real.is_dev_run());
#endif
#ifdef NDEBUG
  EXPECT_FALSE(real.is_debug_build());
#else
  EXPECT_TRUE(real.is_debug_build());
#endif
  EXPECT_FALSE(real.is_headless());
  real.set_headless(true);
  EXPECT_TRUE(real.is_headless());
}
