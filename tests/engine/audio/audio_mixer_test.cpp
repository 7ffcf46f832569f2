#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_test_util.h"
#include "engine/audio/audio_output.h"

namespace engine {
namespace {

using namespace audio_test;

// One voice playing `stream` on `bus` of a fresh mixer.
struct OneVoice {
  AudioMixer mixer;
  int voice = mixer.create_voice();
  explicit OneVoice(std::shared_ptr<const AudioStream> stream, const std::string& bus = "Master", float pitch = 1) {
    mixer.voice_set_bus(voice, bus);
    mixer.voice_set_pitch(voice, pitch);
    mixer.voice_play(voice, std::move(stream));
  }
};

// ---------------------------------------------------------------- effects

TEST(AudioMixerTest, LimiterNeverLetsASampleAboveItsCeiling) {
  struct Case {
    float amp;
    float ceiling_db;
  };
  for (const Case c : {Case{0.5f, -0.3f}, Case{1.0f, -0.3f}, Case{3.0f, -0.3f}, Case{8.0f, -6.0f}}) {
    SCOPED_TRACE(testing::Message() << "amp " << c.amp << " ceiling " << c.ceiling_db);
    OneVoice v(sine(220, 1.0, c.amp));
    v.mixer.add_bus_effect(0, std::make_shared<AudioEffectLimiter>(c.ceiling_db));
    auto out = render(v.mixer, 1.0);
    float ceiling = db_to_linear(c.ceiling_db);
    EXPECT_LE(peak(out, 0), ceiling * 1.000001f);
    EXPECT_LE(peak(out, 1), ceiling * 1.000001f);
    // Below the ceiling the sound passes untouched.
    if (c.amp < ceiling) {
      EXPECT_NEAR(peak(out, 0), c.amp, 1e-3);
    }
  }
}

TEST(AudioMixerTest, CompressorReducesASteadyToneByItsRatio) {
  // Threshold −10 dB, ratio 3: every dB above −10 comes out as a third.
  struct Case {
    float in_db;
    float out_db;
  };
  for (const Case c : {Case{-20, -20}, Case{-10, -10}, Case{-4, -8}, Case{0, -6.667f}}) {
    SCOPED_TRACE(testing::Message() << "in " << c.in_db << " dB");
    OneVoice v(sine(440, 1.0, db_to_linear(c.in_db)));
    v.mixer.add_bus_effect(0, std::make_shared<AudioEffectCompressor>(-10, 3, 2000, 120));
    auto out = render(v.mixer, 1.0);
    EXPECT_NEAR(to_db(peak(out, 0, 24000)), c.out_db, 0.3);
  }
}

TEST(AudioMixerTest, LowPassPassesLowTonesAndCutsHighOnes) {
  struct Case {
    double tone_hz;
    float cutoff_hz;
    float min_db, max_db;  // out peak relative to the tone's
  };
  const Case cases[] = {
      {200, 16000, -0.2f, 0.2f},
      {200, 2500, -0.5f, 0.2f},
      {8000, 1000, -80, -30},  // three octaves above: about 36 dB down
      {9000, 2500, -80, -18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tone_hz << " Hz through " << c.cutoff_hz << " Hz");
    OneVoice v(sine(c.tone_hz, 0.5, 0.5f));
    v.mixer.add_bus_effect(0, std::make_shared<AudioEffectLowPass>(c.cutoff_hz));
    auto out = render(v.mixer, 0.5);
    float rel = to_db(peak(out, 0, 4800) / 0.5f);
    EXPECT_GE(rel, c.min_db);
    EXPECT_LE(rel, c.max_db);
  }
}

TEST(AudioMixerTest, ChangesWhilePlayingGlideInsteadOfClicking) {
  // A low tone's steepest step is small; a jump in gain or cutoff would
  // show as a single step far above it.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AudioEffect>()> make;
    std::function<void(AudioEffect&)> change;
  };
  const Case cases[] = {
      {"cutoff 16000 → 20 Hz", [] { return std::make_shared<AudioEffectLowPass>(16000); },
       [](AudioEffect& e) { static_cast<AudioEffectLowPass&>(e).set_cutoff_hz(20); }},
      {"amplify 0 → −30 dB", [] { return std::make_shared<AudioEffectAmplify>(0); },
       [](AudioEffect& e) { static_cast<AudioEffectAmplify&>(e).set_volume_db(-30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneVoice v(sine(100, 1.0, 0.8f));
    auto fx = c.make();
    v.mixer.add_bus_effect(0, fx);
    auto before = render(v.mixer, 0.3);
    float steady = max_step(before, 0, 4800);
    c.change(*fx);
    auto after = render(v.mixer, 0.3);
    EXPECT_LE(max_step(after, 0), steady * 1.05f);
    // It does get there.
    EXPECT_LT(peak(after, 0, 9600), peak(before, 0, 4800) * 0.2f);
  }
  // The same for a voice's own volume and a bus's.
  OneVoice v(sine(100, 1.0, 0.8f));
  auto before = render(v.mixer, 0.2);
  float steady = max_step(before, 0, 4800);
  v.mixer.voice_set_volume_db(v.voice, -40);
  v.mixer.set_bus_volume_db(0, -10);
  auto after = render(v.mixer, 0.2);
  EXPECT_LE(max_step(after, 0), steady * 1.05f);
  EXPECT_LT(peak(after, 0, 4800), 0.8f * db_to_linear(-49));
}

// ---------------------------------------------------------------- voices

TEST(AudioMixerTest, PitchScalesTheFrequencyAcrossSourceRates) {
  struct Case {
    int source_rate;
    float pitch;
    int expect_crossings;  // in one second at 441 Hz × pitch
  };
  for (const Case c : {Case{48000, 1, 441}, Case{48000, 2, 882}, Case{44100, 1, 441}, Case{44100, 2, 882},
                       Case{22050, 0.5f, 220}}) {
    SCOPED_TRACE(testing::Message() << c.source_rate << " Hz source, pitch " << c.pitch);
    OneVoice v(sine(441, 3.0, 0.5f, c.source_rate), "Master", c.pitch);
    auto out = render(v.mixer, 1.0);
    EXPECT_NEAR(crossings(out, 0), c.expect_crossings, 2);
  }
}

TEST(AudioMixerTest, ForwardLoopRunsOnWithoutAClickAtTheSeam) {
  // 0.05 s of a 200 Hz tone is exactly ten periods: the seam joins smoothly
  // when the sample after the loop's last one is its first one.
  auto tone = sine(200, 0.05, 0.5f, 44100);
  OneVoice v(tone->looped(0, tone->frames()));
  auto out = render(v.mixer, 1.0);
  EXPECT_TRUE(v.mixer.voice_is_playing(v.voice));
  EXPECT_NEAR(crossings(out, 0), 200, 2);
  // Steepest step of a 200 Hz sine at 0.5: 0.5 × 2π × 200 / 48000.
  EXPECT_LE(max_step(out, 0), 0.5 * 2 * M_PI * 200 / 48000 * 1.05);
  EXPECT_GT(peak(out, 0, 40000), 0.49f);
  // A loop over part of the stream plays the head once, then the part.
  std::vector<float> steps(100);
  for (int i = 0; i < 100; ++i) steps[i] = i < 50 ? 1.0f : 0.25f;
  OneVoice part(AudioStream::from_samples(steps, 1, 48000)->looped(50, 100));
  auto o = render(part.mixer, 0.01);
  EXPECT_FLOAT_EQ(o[2 * 10], 1.0f);
  EXPECT_FLOAT_EQ(o[2 * 400], 0.25f);
}

TEST(AudioMixerTest, VoicesReportPlayingPositionAndEnd) {
  AudioMixer m;
  int v = m.create_voice();
  auto s = sine(300, 0.5, 0.5f);
  EXPECT_FALSE(m.voice_is_playing(v));
  m.voice_play(v, s, 0.2);
  // Known before the mixing side has seen it.
  EXPECT_TRUE(m.voice_is_playing(v));
  EXPECT_NEAR(m.voice_position(v), 0.2, 1e-9);
  render(m, 0.1);
  EXPECT_NEAR(m.voice_position(v), 0.3, 0.01);
  render(m, 0.25);
  EXPECT_FALSE(m.voice_is_playing(v));
  m.voice_play(v, s);
  m.voice_stop(v);
  EXPECT_FALSE(m.voice_is_playing(v));
  render(m, 0.01);
  EXPECT_FALSE(m.voice_is_playing(v));
  EXPECT_EQ(m.voice_stream(v), s);
  // Offsets beyond the end start at the end; a null stream stops.
  m.voice_play(v, s, 99);
  EXPECT_NEAR(m.voice_position(v), 0.5, 1e-9);
  render(m, 0.01);
  EXPECT_FALSE(m.voice_is_playing(v));
  m.voice_play(v, nullptr);
  EXPECT_FALSE(m.voice_is_playing(v));
}

// ---------------------------------------------------------------- buses

TEST(AudioMixerTest, BusesRouteByNameWithVolumeMuteAndSends) {
  struct Case {
    const char* name;
    const char* voice_bus;
    float sfx_db, ui_db;
    bool mute_sfx;
    float expect;  // peak of a 0.5 tone at the output
  };
  const Case cases[] = {
      {"straight to Master", "Master", 0, 0, false, 0.5f},
      {"SFX at −6 dB", "SFX", -6, 0, false, 0.5f * db_to_linear(-6)},
      {"UI sends through SFX: gains multiply", "UI", -6, -6, false, 0.5f * db_to_linear(-12)},
      {"muted SFX silences UI too", "UI", 0, 0, true, 0},
      {"a missing bus is skipped", "Nowhere", 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer m;
    m.add_bus("Music");
    int sfx = m.add_bus("SFX");
    int ui = m.add_bus("UI");
    m.set_bus_send(ui, "SFX");
    m.set_bus_volume_db(sfx, c.sfx_db);
    m.set_bus_volume_db(ui, c.ui_db);
    m.set_bus_mute(sfx, c.mute_sfx);
    int v = m.create_voice();
    m.voice_set_bus(v, c.voice_bus);
    m.voice_play(v, sine(300, 1.0, 0.5f));
    auto out = render(m, 0.5);
    EXPECT_NEAR(peak(out, 0, 4800), c.expect, 2e-3);
    EXPECT_TRUE(m.voice_is_playing(v));  // skipped or muted, it still runs
    EXPECT_NEAR(m.voice_position(v), 0.5, 0.01);
  }
}

TEST(AudioMixerTest, BusListLookupAndFirstEffectQuery) {
  AudioMixer m;
  EXPECT_EQ(m.get_bus_count(), 1);
  EXPECT_EQ(m.get_bus_name(0), "Master");
  int amb = m.add_bus("Ambient");
  EXPECT_EQ(m.add_bus("Ambient"), amb);
  EXPECT_EQ(m.get_bus_count(), 2);
  EXPECT_EQ(m.get_bus_index("Ambient"), 1);
  EXPECT_EQ(m.get_bus_index("Nope"), -1);
  EXPECT_EQ(m.get_bus_send(amb), "Master");
  EXPECT_EQ(m.get_bus_effect(amb, 0), nullptr);
  auto lp = std::make_shared<AudioEffectLowPass>(16000);
  EXPECT_TRUE(m.add_bus_effect(amb, lp));
  EXPECT_FALSE(m.add_bus_effect(0, lp));  // one bus per effect
  EXPECT_TRUE(m.add_bus_effect(amb, std::make_shared<AudioEffectAmplify>()));
  EXPECT_EQ(m.get_bus_effect_count(amb), 2);
  auto first = m.get_bus_effect(amb, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->kind(), AudioEffectKind::LowPass);
  EXPECT_EQ(audio_effect_kind_name(first->kind()), "low_pass");
  EXPECT_EQ(m.get_bus_effect(-1, 0), nullptr);
  EXPECT_EQ(m.get_bus_effect(amb, 5), nullptr);
  // Sending in a loop goes to Master instead.
  int a = m.add_bus("A"), b = m.add_bus("B");
  m.set_bus_send(a, "B");
  m.set_bus_send(b, "A");
  int v = m.create_voice();
  m.voice_set_bus(v, "A");
  m.voice_play(v, sine(300, 1.0, 0.5f));
  EXPECT_GT(peak(render(m, 0.2), 0), 0.3f);
}

// ---------------------------------------------------------------- offline and silent

TEST(AudioMixerTest, OfflineRenderingIsDeterministic) {
  auto run = [] {
    AudioMixer m;
    int sfx = m.add_bus("SFX");
    m.add_bus_effect(sfx, std::make_shared<AudioEffectCompressor>());
    m.add_bus_effect(0, std::make_shared<AudioEffectLimiter>());
    for (int i = 0; i < 8; ++i) {
      int v = m.create_voice();
      m.voice_set_bus(v, i % 2 ? "SFX" : "Master");
      m.voice_set_pitch(v, 0.8f + 0.1f * i);
      m.voice_set_pan_gains(v, 1.0f, 0.5f);
      m.voice_play(v, sine(200 + 50 * i, 0.3, 0.4f, 44100), 0.01 * i);
    }
    return render(m, 0.5);
  };
  EXPECT_EQ(run(), run());
}

TEST(AudioMixerTest, SilentOutputAdvancesVoicesAtThePaceOfFrames) {
  AudioMixer m;
  SilentAudioOutput out(m);
  int a = m.create_voice(), b = m.create_voice();
  m.voice_play(a, sine(300, 0.5));
  m.voice_play(b, sine(300, 0.2)->looped(0, 0));
  EXPECT_EQ(m.playing_voice_count(), 2);
  for (int i = 0; i < 18; ++i) out.pump(1.0 / 60);  // 0.3 s
  EXPECT_NEAR(m.voice_position(a), 0.3, 0.002);
  EXPECT_EQ(m.playing_voice_count(), 2);
  for (int i = 0; i < 18; ++i) out.pump(1.0 / 60);
  EXPECT_FALSE(m.voice_is_playing(a));
  EXPECT_TRUE(m.voice_is_playing(b));  // the loop goes on
  EXPECT_EQ(m.playing_voice_count(), 1);
  EXPECT_TRUE(out.is_silent());
}

TEST(AudioMixerTest, HeadlessRunsOpenTheSilentOutput) {
  AudioMixer m;
  auto out = open_audio_output(m, /*headless=*/true);
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->is_silent());
}

TEST(AudioMixerTest, DeviceOutputPullsTheMixerFromItsOwnThread) {
  // The test run's dummy driver opens a device that plays nowhere.
  AudioMixer m;
  auto out = open_audio_output(m, /*headless=*/false);
  ASSERT_TRUE(out);
  if (out->is_silent()) GTEST_SKIP() << "no audio driver here: " << out->description();
  int v = m.create_voice();
  m.voice_play(v, sine(300, 5.0));
  // Commands posted while the device mixes: none may be lost or torn.
  for (int i = 0; i < 2000; ++i) m.voice_set_volume_db(v, -float(i % 40));
  bool advanced = false;
  for (int i = 0; i < 200 && !advanced; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    out->pump(0.01);
    advanced = m.voice_position(v) > 0.05;
  }
  EXPECT_TRUE(advanced);
  EXPECT_TRUE(m.voice_is_playing(v));
  EXPECT_EQ(m.dropped_commands(), 0u);
  out.reset();  // closes the device before the mixer goes
}

}  // namespace
}  // namespace engine
