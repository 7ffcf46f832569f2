/*
 * Drives the soundscape model without any audio device: a fixture supplies the hooks, the tests
 * change biome, night, weather, context or combat, and the layers are read back as short strings.
 * Setters act at once on the target level and the chosen stream, while fades, stops and the combat
 * hold move only when run() advances the clock. A test therefore has to run past a fade before it
 * checks a settled level or a stopped voice.
 */
#include "client/audio/soundscape_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/audio/audio_tables.h"

namespace client::audio {
namespace {

// The model over every soundscape file but the ones a case leaves out,
// recording doors, ducks and cut-offs.
struct Scape {
  // The hook reads this list at call time, so a test can fill it after construction but before the
  // change that would start the sound.
  std::vector<std::string> missing;
  int doors = 0;
  std::vector<std::pair<float, double>> ducks;
  float cutoff = 0;
  // The hooks capture this, so a copied Scape would go on reporting into the old one. The model is
  // declared last so that the fields its hooks write to are already initialised when it is built.
  // The fixed 0.5 stands in for the random source and makes start offsets repeatable.
  SoundscapeModel m{SoundscapeModel::Hooks{
      [this](std::string_view s) {
        for (const auto& x : missing)
          if (x == s) return false;
        return true;
      },
      [] { return 0.5; },
      [this] { ++doors; },
      [this](float db, double hold) { ducks.emplace_back(db, hold); },
      [this](float hz) { cutoff = hz; },
  }};
  // The active index is looked up on every call, because a change of bed or music can move to
  // another voice. To follow the outgoing voice, keep its index before the change.
  const LayerVoice& bed() const { return m.voice(m.active_ambient()); }
  const LayerVoice& music() const { return m.voice(m.active_music()); }
  const LayerVoice& night() const { return m.voice(SoundscapeModel::NIGHT); }
  const LayerVoice& weather() const { return m.voice(SoundscapeModel::WEATHER); }
  void run(double seconds) {
    // Small steps let fades and stops happen in between, as they would over frames. The 1e-9 keeps
    // rounding in the summed t from adding a step: 3.0 seconds is 60 steps, not 61.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) m.advance(0.05);
  }
};

// A layer as seen from outside: "" silent, else "sound@db" heading to
// where its fade ends, "!" when it is on its way out.
std::string state(const LayerVoice& v) {
  if (!v.playing) return "";
  // The level is printed in tenths of a decibel, so -8 reads "@-80" and -60 reads "@-600". It is
  // the target and not the current level, which is why it can be checked right after a change.
  return v.sound + "@" + std::to_string(static_cast<int>(v.to_db * 10)) + (v.stop_after ? "!" : "");
}

TEST(SoundscapeModel, ContextsFollowTheirTable) {
  struct Case {
    const char* name;
    std::function<void(Scape&)> before;
    const char* context;
    int doors;
    std::string bed, music, night, weather;
    float cutoff;
  };
  // Three seconds outlast the 2.5 s fades of bed and rain, so the context change starts from
  // settled layers.
  auto outdoors_night_rain = [](Scape& s) {
    s.m.set_biome(0);
    s.m.set_night(true);
    s.m.set_weather("rain");
    s.run(3.0);
  };
  // Indoors and in the cave, night and rain head for -60 dB and then stop; in the village they
  // stay. cutoff starts at 0 in the fixture, so even the 16000 of the open air must have come
  // through the hook.
  const std::vector<Case> cases = {
      {"into a house from the open world", outdoors_night_rain, "interior", 1, "ambient/interior@-80",
       "music/village@-90", "ambient/night@-600!", "ambient/rain@-600!", 2500},
      {"into a village", outdoors_night_rain, "village", 0, "ambient/village@-80", "music/night@-90",
       "ambient/night@-130", "ambient/rain@-120", 16000},
      {"from a cave into a house: no door",
       [](Scape& s) {
         s.m.set_context("cave");
         // Entering the cave from outdoors counts a door of its own; the reset leaves only the
         // move from cave to house to be counted.
         s.doors = 0;
       },
       "interior", 0, "ambient/interior@-80", "music/village@-90", "", "", 2500},
      {"into a cave at night", outdoors_night_rain, "cave", 1, "ambient/cave@-80", "music/cave@-90",
       "ambient/night@-600!", "ambient/rain@-600!", 9000},
      {"winter night outdoors: night music, no night layer",
       [](Scape& s) {
         s.m.set_biome(2);
         s.m.set_night(true);
       },
       "", 0, "ambient/winter@-80", "music/night@-90", "", "", 16000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scape s;
    c.before(s);
    s.m.set_context(c.context);
    EXPECT_EQ(s.doors, c.doors);
    EXPECT_EQ(state(s.bed()), c.bed);
    EXPECT_EQ(state(s.music()), c.music);
    EXPECT_EQ(state(s.night()), c.night);
    EXPECT_EQ(state(s.weather()), c.weather);
    EXPECT_EQ(s.cutoff, c.cutoff);
  }
}

TEST(SoundscapeModel, WeatherFadesOutFasterGoingInsideAndBack) {
  Scape s;
  s.m.set_weather("rain");
  EXPECT_EQ(state(s.weather()), "ambient/rain@-120");
  EXPECT_DOUBLE_EQ(s.weather().fade_time, 2.5);
  s.run(3.0);
  s.m.set_context("cave");
  EXPECT_DOUBLE_EQ(s.weather().fade_time, 1.0);
  // One step more than the 1.0 s fade, so that the stop has happened whichever way the summed
  // steps round.
  s.run(1.05);
  EXPECT_EQ(state(s.weather()), "");
  s.m.set_context("");
  EXPECT_EQ(state(s.weather()), "ambient/rain@-120");
  EXPECT_DOUBLE_EQ(s.weather().fade_time, 2.5);
  // The layer had stopped, so it starts again from silence at -60 and not from its old -12.
  EXPECT_FLOAT_EQ(s.weather().db, -60);
  // "storm" is louder only when set directly.
  s.m.set_weather("storm");
  EXPECT_EQ(state(s.weather()), "ambient/storm@-90");
  // Setting the same night value again must not pull the storm off its -9 dB.
  s.m.set_night(false);
  EXPECT_EQ(state(s.weather()), "ambient/storm@-90");
  s.m.set_weather("");
  EXPECT_EQ(state(s.weather()), "ambient/storm@-600!");
}

TEST(SoundscapeModel, MusicPriorityIsBossThenCombatThenNightThenArea) {
  struct Step {
    const char* what;
    std::function<void(Scape&)> act;
    const char* music;
  };
  // The steps build on each other in one Scape, so their order is part of the test. No time passes
  // before "the hold ends", which is why combat music returns when the boss goes, and why the 6.1
  // s are enough to end it.
  const std::vector<Step> steps = {
      {"the area", [](Scape& s) { s.m.set_biome(5); }, "swamp"},
      {"night", [](Scape& s) { s.m.set_night(true); }, "night"},
      {"a fight", [](Scape& s) { s.m.combat_ping(); }, "combat"},
      {"a boss during the fight", [](Scape& s) { s.m.set_boss(true); }, "boss"},
      {"a hit keeps the boss", [](Scape& s) { s.m.combat_ping(); }, "boss"},
      {"the boss goes while the hold runs", [](Scape& s) { s.m.set_boss(false); }, "combat"},
      {"the hold ends", [](Scape& s) { s.run(6.1); }, "night"},
      {"a boss with no fight", [](Scape& s) { s.m.set_boss(true); }, "boss"},
      {"the boss goes after the hold", [](Scape& s) { s.m.set_boss(false); }, "night"},
      {"day", [](Scape& s) { s.m.set_night(false); }, "swamp"},
      {"a cave at night: no night music",
       [](Scape& s) {
         s.m.set_context("cave");
         s.m.set_night(true);
       },
       "cave"},
  };
  Scape s;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.act(s);
    EXPECT_EQ(s.m.music_key(), st.music);
    // The key and the playing stream are checked apart, since the key can be right while nothing
    // plays.
    EXPECT_EQ(s.music().sound, std::string("music/") + st.music);
    const float level = std::string_view(st.music) == "combat" || std::string_view(st.music) == "boss" ? -7.5f : -9.0f;
    EXPECT_FLOAT_EQ(s.music().to_db, level);
  }
  // The second combat ping came while the boss was already on and must not add a duck.
  ASSERT_EQ(s.ducks.size(), 2u);  // each boss start
  EXPECT_EQ(s.ducks[0], (std::pair<float, double>{-10.0f, 0.3}));
}

TEST(SoundscapeModel, ChangesThatChangeNothingLeaveThePlayersAlone) {
  Scape s;
  s.m.set_biome(9);
  EXPECT_EQ(s.m.biome(), 6);
  EXPECT_EQ(state(s.bed()), "ambient/desert@-80");
  s.m.set_biome(-1);
  EXPECT_EQ(s.m.biome(), 0);
  s.m.set_night(true);
  s.run(3.0);
  // Start counters reveal a restart that state() would miss, because a stream started again shows
  // the same name and target.
  const uint32_t bed = s.bed().starts, night = s.night().starts, music = s.music().starts;
  s.m.set_night(true);  // refreshes, but the right streams already play
  s.m.set_context("");
  EXPECT_EQ(s.bed().starts, bed);
  EXPECT_EQ(s.night().starts, night);
  EXPECT_EQ(s.music().starts, music);
  EXPECT_EQ(s.doors, 0);
}

TEST(SoundscapeModel, FadesRunFromAndToSilence) {
  Scape s;
  s.m.set_biome(1);
  EXPECT_FLOAT_EQ(s.bed().db, -60);
  // The fixed 0.5 from the random hook times 4 gives 2.0.
  EXPECT_DOUBLE_EQ(s.bed().offset, 2.0);  // random in [0, 4)
  s.run(1.25);
  EXPECT_NEAR(s.bed().db, -34, 0.01);  // halfway from -60 to -8
  // Together 2.55 s, one step past the 2.5 s fade.
  s.run(1.3);
  EXPECT_FLOAT_EQ(s.bed().db, -8);
  // A new bed starts on another voice while the old one fades out, so the old index is needed to
  // see that it really stops.
  const int old = s.m.active_ambient();
  s.m.set_biome(2);
  EXPECT_NE(s.m.active_ambient(), old);
  s.run(2.55);
  EXPECT_FALSE(s.m.voice(old).playing);
  EXPECT_EQ(state(s.bed()), "ambient/winter@-80");
}

TEST(SoundscapeModel, AStartDuringAFadeOutIsNotSilencedByIt) {
  Scape s;
  s.m.set_night(true);
  s.run(3.0);
  s.m.set_context("cave");  // the night layer starts its way out
  s.run(1.0);
  s.m.set_context("");  // back before it ended
  EXPECT_EQ(state(s.night()), "ambient/night@-130");
  // Long enough for the end of the first fade-out to pass. A stop left pending from it would
  // silence the layer here.
  s.run(3.0);
  EXPECT_EQ(state(s.night()), "ambient/night@-130");
  EXPECT_FLOAT_EQ(s.night().db, -13);
}

TEST(SoundscapeModel, MissingFilesStaySilentButAreStillCurrent) {
  Scape s;
  s.missing = {"music/swamp", "ambient/swamp"};
  s.m.set_biome(5);
  // Key and bed name move on even though no file can be played, so the next change is measured
  // from the swamp and starts its own music normally.
  EXPECT_EQ(s.m.music_key(), "swamp");
  EXPECT_EQ(s.m.bed(), "ambient/swamp");
  EXPECT_EQ(state(s.music()), "");
  EXPECT_EQ(state(s.bed()), "");
  s.m.set_biome(0);
  EXPECT_EQ(state(s.music()), "music/field_day@-90");
}

}  // namespace
}  // namespace client::audio
