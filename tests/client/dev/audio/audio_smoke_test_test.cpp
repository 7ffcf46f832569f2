// The sound-set check over sounds held in memory and the silent mixer: each
// missing file and bad loop is a line and a fault, a quiet mixer is a fault,
// the full placeholder set passes; without a manager it brings its own.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/audio/audio_tables.h"
#include "client/debug/dev_tools.h"
#include "client/dev/audio/audio_smoke_test.h"
#include "engine/core/services.h"
#include "support/audio_world.h"

namespace client::dev::test {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

struct SmokeRun {
  audio_test::AudioWorld world;
  std::optional<int> code;
  std::vector<std::string> lines;
  AudioSmokeTest* check = nullptr;

  explicit SmokeRun(std::vector<std::string> names, bool with_manager, double seconds = 2.0)
      : world({}, with_manager) {
    for (const auto& n : names) world.add_sound(n, seconds);
    if (with_manager) engine::services::install<AudioManager>(world.manager);
  }
  void run() {
    AudioSmokeTest::Options o;
    o.make_manager = [this] {
      return std::make_unique<AudioManager>(std::make_unique<audio_test::MemoryFiles>(&world.files, &world.reads));
    };
    o.finish = [this](int c) { code = c; };
    ::testing::internal::CaptureStdout();
    check = world.tree.get_root()->add_child(std::make_unique<AudioSmokeTest>(std::move(o)));
    world.advance(70.0 / 60);
    lines = lines_of(::testing::internal::GetCapturedStdout());
  }
  size_t count(std::string_view prefix) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

std::vector<std::string> placeholder_names() {
  std::vector<std::string> out;
  for (std::string_view n : audio::all_sound_names()) out.emplace_back(n);
  return out;
}

// A process keeps only the low 8 bits of its exit code: 256 faults must not
// read as success, so the checks end with at most 255.
TEST(AudioSmoke, TheExitCodeIsTheFaultCountHeldTo255) {
  const struct {
    int faults, code;
  } cases[] = {{0, 0}, {1, 1}, {33, 33}, {255, 255}, {256, 255}, {300, 255}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    EXPECT_EQ(debug::DevToolRun::exit_status(c.faults), c.code);
  }
}

TEST(AudioSmoke, AnEmptyDataRootMakesItsOwnManagerAndCountsEveryFault) {
  SmokeRun r({}, false);
  r.run();
  ASSERT_NE(engine::services::get<AudioManager>(), nullptr);
  const size_t expected = smoke_sound_keys().size() + smoke_ambiences().size() + smoke_musics().size() + 1;
  EXPECT_EQ(r.count("FALTA sfx/"), smoke_sound_keys().size());
  EXPECT_EQ(r.count("FALTA ambient/"), smoke_ambiences().size());
  EXPECT_EQ(r.count("FALTA music/"), smoke_musics().size());
  EXPECT_EQ(r.lines.front(), "FALTA sfx/combat/hit_flesh");
  EXPECT_EQ(r.count("players tocando: 0 "), 1u);
  EXPECT_EQ(r.lines.back(), "RESULT FAIL " + std::to_string(expected));
  EXPECT_EQ(r.code, static_cast<int>(expected));
}

TEST(AudioSmoke, ThePlaceholderSetPasses) {
  SmokeRun r(placeholder_names(), true);
  r.run();
  EXPECT_EQ(r.count("FALTA"), 0u);
  EXPECT_EQ(r.count("LOOP ruim"), 0u);
  EXPECT_EQ(r.count("buses: "), 1u);
  ASSERT_EQ(r.count("players tocando: "), 1u);
  for (const auto& l : r.lines)
    if (l.rfind("players tocando: ", 0) == 0) {
      EXPECT_GE(std::stoi(l.substr(17)), AudioSmokeTest::MIN_PLAYING) << l;
      EXPECT_NE(l.find(" music=boss"), std::string::npos) << l;
      EXPECT_NE(l.find(" amb=ambient/winter"), std::string::npos) << l;
    }
  EXPECT_EQ(r.lines.back(), "RESULT OK");
  EXPECT_EQ(r.code, 0);
}

TEST(AudioSmoke, AnUnreadableAmbienceAndAQuietMixerAreFaults) {
  // Only the six keys, short: the one-shots end before the count and the
  // missing beds never start.
  SmokeRun quiet(smoke_sound_keys(), true, 0.05);
  quiet.run();
  EXPECT_EQ(quiet.count("FALTA sfx/"), 0u);
  EXPECT_EQ(quiet.count("FALTA ambient/spring"), 1u);
  EXPECT_EQ(quiet.count("players tocando: 0 "), 1u);
  EXPECT_EQ(quiet.code, static_cast<int>(quiet.count("FALTA")) + 1);

  std::vector<std::string> all = placeholder_names();
  // An ambience whose file holds no frames has no end to loop to.
  SmokeRun bad(all, true);
  bad.world.files["assets/audio/ambient/rain.wav"] = audio_test::wav(1, 16, 0);
  bad.run();
  EXPECT_EQ(bad.count("LOOP ruim rain") + bad.count("FALTA ambient/rain"), 1u);
  EXPECT_EQ(bad.lines.back(), "RESULT FAIL 1");
  EXPECT_EQ(bad.code, 1);
}

}  // namespace
}  // namespace client::dev::test
