// The audio manager's gate (cooldown, distance, file, voices) and its files:
// variants, Ogg before WAV, broken files, the trace and the looping form.
#include "client/audio/audio_manager.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "support/audio_world.h"
#include "support/ogg_bytes.h"
#include "engine/core/log.h"
#include "client/audio/audio_tables.h"
#include "engine/audio/audio_effect.h"
#include "engine/core/node.h"
#include "engine/os/environment.h"
#include "engine/render/node_2d.h"

namespace client {
namespace {

using audio_test::AudioWorld;
using engine::Dict;
using engine::Vector2;

// Counts exact matches, used on the list of files read to tell one read from several.
int count_of(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

TEST(AudioManagerGate, RefusesInTheOrderCooldownDistanceFileVoices) {
  struct Case {
    const char* name;
    // Makes the attempts and moves the clock. It takes the world as an argument because each row
    // gets a new one.
    std::function<void(AudioWorld&)> act;
    // One word for each attempt in order, refused ones included, so a missing or an extra attempt
    // fails the row as well.
    std::vector<std::string> results;
  };
  const std::vector<Case> cases = {
      {"five doors in one frame: one starts",
       [](AudioWorld& w) {
         // The clock stands still through the loop, so all five fall in the same instant and only
         // the first gets past the cooldown.
         for (int i = 0; i < 5; ++i) w.manager->event("door");
       },
       {"ok", "cooldown", "cooldown", "cooldown", "cooldown"}},
      {"the door again once its gap has passed",
       [](AudioWorld& w) {
         w.manager->event("door");
         // The door's gap is 400 ms, so 399 is just short of it. The refusal here must not start
         // the gap anew, or the attempt 1 ms later would be refused too.
         w.clock.advance_msec(399);
         w.manager->event("door");
         w.clock.advance_msec(1);
         w.manager->event("door");
       },
       {"ok", "cooldown", "ok"}},
      {"a name with no gap of its own waits 45 ms",
       [](AudioWorld& w) {
         w.manager->play("sfx/combat/block");
         // The same edge for the default gap: refused at 44 ms, played at 45.
         w.clock.advance_msec(44);
         w.manager->play("sfx/combat/block");
         w.clock.advance_msec(1);
         w.manager->play("sfx/combat/block");
       },
       {"ok", "cooldown", "ok"}},
      {"own keys keep their own timers with the name's gap",
       [](AudioWorld& w) {
         // The last argument is the key the timer is kept under. Both a and b start at the same
         // instant although the name is one, and the second a is refused.
         w.manager->play("sfx/world/door", {}, 0, 0, "SFX", "a");
         w.manager->play("sfx/world/door", {}, 0, 0, "SFX", "b");
         w.manager->play("sfx/world/door", {}, 0, 0, "SFX", "a");
       },
       {"ok", "ok", "cooldown"}},
      {"5000 px from the camera is far and takes no voice; near plays",
       [](AudioWorld& w) {
         w.camera_at({0, 0});
         // The far attempt comes first on purpose: the near one in the same instant still plays,
         // so being out of range did not start the cooldown.
         w.manager->play("sfx/combat/block", Vector2{5000, 0});
         w.manager->play("sfx/combat/block", Vector2{1000, 0});
       },
       {"far", "ok"}},
      {"the limit is 1,100 px from the camera: at it plays, past it is far",
       [](AudioWorld& w) {
         w.camera_at({0, 0});
         w.manager->play("sfx/combat/block", Vector2{1100, 0});
         // Clears the cooldown, which is checked before the distance and would otherwise hide the
         // answer this row is after.
         w.clock.advance_msec(500);
         // One pixel past the limit, and along the other axis, so the check cannot rest on x
         // alone.
         w.manager->play("sfx/combat/block", Vector2{0, 1101});
       },
       {"ok", "far"}},
      {"without a camera a far position still plays",
       [](AudioWorld& w) { w.manager->play("sfx/combat/block", Vector2{5000, 0}); },
       {"ok"}},
      {"a missing file, and a refused attempt does not start the cooldown",
       [](AudioWorld& w) {
         w.manager->play("sfx/combat/nothing_here");
         // The camera is needed here because without one the door at 5000 px would play and not be
         // refused as far.
         w.camera_at({0, 0});
         w.manager->play("sfx/world/door", Vector2{5000, 0});
         w.manager->play("sfx/world/door", Vector2{10, 0});
       },
       {"missing", "far", "ok"}},
      {"a fourth voice of one name past its cooldown",
       [](AudioWorld& w) {
         // The plays fall at 0, 50, 100 and 150 ms, each past the 45 ms gap. The fourth is refused
         // because three voices of the name are still taken.
         for (int i = 0; i < 4; ++i) {
           w.manager->play("sfx/combat/block");
           w.clock.advance_msec(50);
         }
         // Giving a position sends the sound to the positional pool, so the limit of three voices
         // to a name is counted within one pool and not over both.
         w.manager->play("sfx/combat/block", Vector2{0, 0});  // the other pool has room
       },
       {"ok", "ok", "ok", "voices", "ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only these two sounds have files, so any other name in a row comes out as missing.
    AudioWorld w({"sfx/world/door", "sfx/combat/block"});
    c.act(w);
    EXPECT_EQ(w.results(), c.results);
  }
}

TEST(AudioManagerGate, AFullPoolGivesUpItsOldestVoice) {
  AudioWorld w({"sfx/combat/block"});
  std::vector<std::string> names;
  // One name for each voice: three voices is the most a single name may hold, so repeating one
  // sound could not fill the pool.
  for (int i = 0; i < audio::POOL_FLAT; ++i) {
    names.push_back("sfx/x/n" + std::to_string(i));
    w.add_sound(names.back());
  }
  for (const auto& n : names) {
    ASSERT_TRUE(w.manager->play(n));
    // Spreads the start times, so that there is one oldest voice: n0 starts at 0 ms, n1 at 10, and
    // so on.
    w.clock.advance_msec(10);
  }
  EXPECT_EQ(w.manager->playing_voices(), audio::POOL_FLAT);
  ASSERT_TRUE(w.manager->play("sfx/combat/block"));
  // The report of the new sound names the one it pushed out. The number of voices stays at the
  // pool's size, as the place is taken over and not added.
  EXPECT_EQ(engine::get_str(w.reports.back(), "stolen"), "sfx/x/n0");
  EXPECT_EQ(w.manager->playing_voices(), audio::POOL_FLAT);
  // The next steal takes the next oldest.
  w.clock.advance_msec(50);
  // The sound just pushed out comes back. Its own cooldown is long over, and since its old voice
  // is gone the oldest one left is n1.
  ASSERT_TRUE(w.manager->play("sfx/x/n0"));
  EXPECT_EQ(engine::get_str(w.reports.back(), "stolen"), "sfx/x/n1");
}

TEST(AudioManagerFiles, VariantsAreCountedOnceAndTheUnnumberedFileServesAlone) {
  AudioWorld w;
  for (const char* n : {"sfx/ui/click", "sfx/ui/open", "sfx/ui/open_1", "sfx/ui/open_2", "sfx/ui/open_4"})
    w.add_sound(n, 0.05);
  std::set<std::string> streams;
  for (int i = 0; i < 40; ++i) {
    // Each sound lasts 0.05 s, so after 0.1 s the last one has ended and the limit of voices to a
    // name cannot refuse a play.
    w.advance(0.1);
    w.manager->ui("open");
    ASSERT_EQ(w.last_result(), "ok");
    // The report holds the path of the file chosen. Forty plays give both variants ample chance to
    // turn up in the set.
    streams.insert(engine::get_str(w.reports.back(), "stream"));
  }
  // _3 is missing, so _4 is never reached; the unnumbered file is not used.
  EXPECT_EQ(streams, (std::set<std::string>{"assets/audio/sfx/ui/open_1.wav", "assets/audio/sfx/ui/open_2.wav"}));
  w.manager->ui("click");
  EXPECT_EQ(engine::get_str(w.reports.back(), "stream"), "assets/audio/sfx/ui/click.wav");
  // Each file read once for the run; a missing name is asked for once.
  w.manager->play("sfx/none");
  w.clock.advance_msec(100);
  w.manager->play("sfx/none");
  EXPECT_EQ(w.results().back(), "missing");
  // Open was played forty times from two variants, yet the file was read once, so what was loaded
  // is kept for the later plays.
  EXPECT_EQ(count_of(w.reads, "assets/audio/sfx/ui/open_1.wav"), 1);
  // No read at all for the name without a file: it is turned away before an attempt to open it.
  EXPECT_EQ(count_of(w.reads, "assets/audio/sfx/none.wav"), 0);
}

TEST(AudioManagerFiles, ABrokenFileIsSilentAndReportedMissing) {
  AudioWorld w;
  w.files["assets/audio/sfx/ui/click.wav"] = audio_test::wav(1, 16, 100).substr(0, 30);  // truncated header
  w.files["assets/audio/sfx/ui/open.wav"] = audio_test::wav(1, 24, 100);                // 24-bit is not ours
  w.manager->ui("click");
  EXPECT_EQ(w.last_result(), "missing");
  w.manager->ui("open");
  // Looks at both attempts together: a file that cannot be decoded must not leave a voice taken.
  EXPECT_EQ(w.manager->playing_voices(), 0);
}

TEST(AudioManagerFiles, OggVorbisComesBeforeWavAndABrokenOneIsSilentWithOneWarning) {
  // Comes back empty where the library cannot encode Vorbis. The test is skipped then, since its
  // rows need real Ogg bytes.
  const std::string ogg = engine::test::ogg_sine(330, 0.4, 0.5f, 22050, 2);
  if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::set<std::string> streams;  // what 30 plays chose; empty: silent
  };
  const std::string w = audio_test::wav(2, 16, 400);
  const std::vector<Case> cases = {
      {"both forms: the Ogg", {{"music/x.ogg", ogg}, {"music/x.wav", w}}, {"assets/audio/music/x.ogg"}},
      {"only the WAV", {{"music/x.wav", w}}, {"assets/audio/music/x.wav"}},
      {"variants of either form",
       {{"music/x_1.ogg", ogg}, {"music/x_2.wav", w}, {"music/x_2.ogg", ogg}, {"music/x.wav", w}},
       {"assets/audio/music/x_1.ogg", "assets/audio/music/x_2.ogg"}},
      {"a cut Ogg", {{"music/x.ogg", ogg.substr(0, ogg.size() / 2)}, {"music/x.wav", w}}, {}},
      {"not Ogg at all", {{"music/x.ogg", "just some text, not a sound"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioWorld world;
    for (const auto& [name, bytes] : c.files) world.files["assets/audio/" + name] = bytes;
    engine::LogCapture log;
    std::set<std::string> streams;
    // Thirty plays let each variant turn up in the set, and for a broken file show that the later
    // tries stay as silent as the first.
    for (int i = 0; i < 30; ++i) {
      world.advance(0.5);  // each play has ended before the next
      world.manager->play("music/x", std::nullopt, 0, 0, "Music");
      // A play that does not start has to be missing. A refusal by cooldown or voices would mean
      // that the spacing of the plays is off and the set of streams incomplete.
      if (world.last_result() == "ok") streams.insert(engine::get_str(world.reports.back(), "stream"));
      else EXPECT_EQ(world.last_result(), "missing");
    }
    EXPECT_EQ(streams, c.streams);
    // One warning for thirty tries, so a broken file is remembered and not complained of each
    // time. The cut Ogg has a good WAV beside it and is still silent: the choice of the Ogg is not
    // taken back when it fails to decode.
    EXPECT_EQ(log.count("som ilegível"), c.streams.empty() ? 1u : 0u) << log.joined();
  }
  // The looping form of an Ogg piece runs over every frame it decodes to.
  AudioWorld world;
  world.files["assets/audio/ambient/y.ogg"] = ogg;
  // Asks for the stream itself, by its path with the ending, so no variant is chosen and no voice
  // is needed.
  auto loop = world.manager->_stream("ambient/y.ogg", true);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->get_loop_mode(), engine::LoopMode::Forward);
  // The end is held against the stream's own frame count and not a fixed number; 0.4 s at 22050 Hz
  // is about 8820 frames.
  EXPECT_EQ(loop->get_loop_end(), loop->frames());
  EXPECT_NEAR(loop->length_seconds(), 0.4, 0.01);
  EXPECT_TRUE(loop->is_streamed()) << "music and ambience are decoded as they play";
  EXPECT_EQ(loop->data(), nullptr);
  EXPECT_EQ(loop->held_bytes(), 0u) << "its file is read as it plays, not kept";
}

TEST(AudioManagerFiles, WithTheTraceVariableEachAttemptPrintsItsResultThenTheFileOrTheName) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    std::vector<std::string> lines;  // what the log holds, in order
  };
  const std::vector<Case> cases = {
      {"on",
       "1",
       {"[AUDIO] ok assets/audio/sfx/world/door_1.wav bus=SFX vol=-3.0 pitch=",
        "[AUDIO] missing sfx/ui/nada bus=UI vol=-4.0 pitch=1.00 flat"}},
      {"off", "0", {}},
      {"unset", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::EnvironmentOverride env(true);
    // Set before the world is built, so the test holds whether the manager reads the variable at
    // its start or at each play.
    if (c.value) env.set("AUDIO_TRACE", *c.value);
    AudioWorld world({"sfx/world/door_1"});
    engine::LogCapture log;
    // Only door_1 has a file, so the line must show the path that was picked and not the name
    // asked for. The sound without a file has no path, and its line shows the name.
    world.manager->play("sfx/world/door", std::nullopt, -3);
    world.manager->ui("nada");
    std::vector<std::string> lines;
    for (const auto& e : log.entries())
      if (e.text.rfind("[AUDIO]", 0) == 0) lines.push_back(e.text);
    // This has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(lines.size(), c.lines.size()) << log.joined();
    // Compares only how a line begins: the expected text for the door ends at the pitch, so the
    // value that follows is left open.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
  }
}

TEST(AudioManagerFiles, TheLoopingFormEndsAtTheLastFrameOfTheData) {
  struct Case {
    int channels, bits, frames;
  };
  for (const Case c : {Case{1, 8, 1000}, Case{2, 8, 900}, Case{1, 16, 800}, Case{2, 16, 700}}) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.bits) + " bit");
    AudioWorld w;
    w.files["assets/audio/ambient/x.wav"] = audio_test::wav(c.channels, c.bits, c.frames);
    auto loop = w.manager->_stream("ambient/x.wav", true);
    // Both forms come from the same file, and asking for the plain one after the looping one must
    // change neither: the loop modes are checked on both afterwards.
    auto once = w.manager->_stream("ambient/x.wav", false);
    ASSERT_TRUE(loop && once);
    // The size of the sound data without the header. 700 frames of 2 channels at 16 bits are 2800
    // bytes, and 4 bytes to a frame lead back to 700.
    const long long bytes = static_cast<long long>(c.frames) * c.channels * c.bits / 8;
    EXPECT_EQ(loop->get_loop_end(), audio::loop_end_frame(bytes, c.bits, c.channels));
    // Holds the result against the plain frame count as well, so that a mistake in loop_end_frame
    // cannot pass by agreeing with itself.
    EXPECT_EQ(loop->get_loop_end(), c.frames);
    EXPECT_FALSE(once->is_streamed()) << "effects are decoded whole";
    EXPECT_EQ(loop->get_loop_begin(), 0);
    EXPECT_EQ(loop->get_loop_mode(), engine::LoopMode::Forward);
    EXPECT_EQ(once->get_loop_mode(), engine::LoopMode::None);
  }
}

}  // namespace
}  // namespace client
