// The audio manager's buses: made where missing, volumes from the settings,
// the mute on focus loss and the music's ducking.
#include "client/audio/audio_manager.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "support/audio_world.h"
#include "client/audio/audio_tables.h"
#include "client/util/settings_store.h"
#include "engine/io/config_value.h"
#include "engine/audio/audio_effect.h"
#include "engine/core/node.h"
#include "engine/render/node_2d.h"

namespace client {
namespace {

using audio_test::AudioWorld;
using engine::Dict;
using engine::Vector2;

TEST(AudioManagerBuses, MakesMissingBusesAndAddsEffectsOnlyWhereThereAreNone) {
  engine::AudioMixer mixer;
  audio_test::MixerGuard guard(mixer);
  const int music = mixer.add_bus("Music");
  // Put in before the manager is built, so the count of one further down shows that the manager
  // kept this effect and added no second.
  mixer.add_bus_effect(music, std::make_shared<engine::AudioEffectLowPass>(500.0f));  // a shipped layout's own
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
  AudioManager m(std::make_unique<audio_test::MemoryFiles>(&files, &reads));
  struct Case {
    const char* bus;
    const char* send;
    engine::AudioEffectKind kind;
  };
  for (const Case c : {Case{"Master", "Master", engine::AudioEffectKind::Limiter},
                       Case{"Music", "Master", engine::AudioEffectKind::LowPass},
                       Case{"SFX", "Master", engine::AudioEffectKind::Compressor},
                       Case{"Ambient", "Master", engine::AudioEffectKind::LowPass}, Case{"UI", "SFX", engine::AudioEffectKind::Amplify}}) {
    SCOPED_TRACE(c.bus);
    const int i = mixer.get_bus_index(c.bus);
    ASSERT_GE(i, 0);
    // Master is where the other sends end, so its own send is left unchecked and its table entry
    // is only a filler.
    if (std::string_view(c.bus) != "Master") EXPECT_EQ(mixer.get_bus_send(i), c.send);
    // UI is expected to stay without effects. The kind in its row is a filler too, since the
    // continue skips the comparison.
    if (std::string_view(c.bus) == "UI") {
      EXPECT_EQ(mixer.get_bus_effect_count(i), 0);
      continue;
    }
    ASSERT_EQ(mixer.get_bus_effect_count(i), 1);
    EXPECT_EQ(mixer.get_bus_effect(i, 0)->kind(), c.kind);
  }
  auto* comp = dynamic_cast<engine::AudioEffectCompressor*>(mixer.get_bus_effect(mixer.get_bus_index("SFX"), 0).get());
  ASSERT_TRUE(comp);
  EXPECT_EQ(comp->get_threshold_db(), -10);
  EXPECT_EQ(comp->get_ratio(), 3);
  EXPECT_EQ(comp->get_attack_us(), 2000);
  EXPECT_EQ(comp->get_release_ms(), 120);
  // Bus 0 is Master. The comparison is a near one because -0.3 has no exact binary form.
  EXPECT_NEAR(dynamic_cast<engine::AudioEffectLimiter*>(mixer.get_bus_effect(0, 0).get())->get_ceiling_db(), -0.3, 1e-6);
  // A first Music effect that is no amplifier: ducking does nothing.
  m.duck(-9, 1);
  EXPECT_EQ(m.duck_db(), 0.0f);
  // The two voice pools and the soundscape's slots must add up to 38, so a change to the size of
  // one has to be matched in another or here.
  EXPECT_EQ(m.pool_size(false) + m.pool_size(true) + audio::SoundscapeModel::SLOTS, 38);
}

TEST(AudioManagerBuses, VolumesComeFromTheSettingsFile) {
  struct Case {
    const char* name;
    const char* file;
    float master, music, sfx, ambient;
  };
  const std::vector<Case> cases = {
      {"no file: the defaults", nullptr, 0.8f, 0.5f, 0.7f, 0.4f},
      {"values and a word", "[audio]\nmaster=1.0\nmusic=0\nsfx=\"loud\"\nambient=0.25\n", 1.0f, 0.0001f, 0.7f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::ScopedTempDir dir;
    // The override has to stand before the manager joins the tree: no call below asks for a
    // reload, so the volumes must be right straight after add_child.
    engine::user_dir::ScopedOverride user(dir.path());
    // With a null file nothing is written and the directory stays empty, which is the defaults
    // case.
    if (c.file) ASSERT_TRUE(dir.put("settings.cfg", c.file));
    engine::AudioMixer mixer;
    audio_test::MixerGuard guard(mixer);
    engine::SceneTree tree;
    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
    tree.get_root()->add_child(std::make_unique<AudioManager>(std::make_unique<audio_test::MemoryFiles>(&files, &reads)));
    auto db = [&](const char* bus) { return mixer.get_bus_volume_db(mixer.get_bus_index(bus)); };
    // The settings are linear and the buses hold decibels: 0.5 gives about -6.02 dB and 0.25 about
    // -12.04. A music value of 0 is expected as 0.0001, which is -80 dB, because the logarithm of
    // zero is no finite level. The word given for sfx falls back to the default 0.7, about -3.1
    // dB.
    EXPECT_NEAR(db("Master"), 20 * std::log10(c.master), 1e-3);
    EXPECT_NEAR(db("Music"), 20 * std::log10(c.music), 1e-3);
    EXPECT_NEAR(db("SFX"), 20 * std::log10(c.sfx), 1e-3);
    EXPECT_NEAR(db("Ambient"), 20 * std::log10(c.ambient), 1e-3);
  }
}

TEST(AudioManagerBuses, FocusLossMutesOnlyWhenTheSettingSaysSo) {
  for (const bool setting : {true, false}) {
    SCOPED_TRACE(setting ? "mute_unfocused on" : "mute_unfocused off");
    AudioWorld w;
    // Written after the manager was built, so the manager has to follow a setting that changes
    // while it runs.
    SettingsStore::set_value("audio", "mute_unfocused", engine::ConfigValue(setting));
    w.manager->on_focus_changed(false);
    EXPECT_EQ(w.mixer.is_bus_mute(0), setting);
    w.manager->on_focus_changed(true);
    EXPECT_FALSE(w.mixer.is_bus_mute(0));
  }
  // Muted elsewhere while the setting is off: regaining focus leaves it so.
  AudioWorld w;
  SettingsStore::set_value("audio", "mute_unfocused", engine::ConfigValue(false));
  // Muted straight on the mixer, past the manager, which may lift only a mute it set itself.
  w.mixer.set_bus_mute(0, true);
  w.manager->on_focus_changed(false);
  w.manager->on_focus_changed(true);
  EXPECT_TRUE(w.mixer.is_bus_mute(0));
}

TEST(AudioManagerBuses, DuckingDipsTheMusicAndComesBack) {
  AudioWorld w({"sfx/spell/fire"});
  w.manager->duck(-7, 0.6);
  w.advance(0.2);
  // With 0.08 s down and a 0.6 s hold, the dip is at its full depth from 0.08 s to 0.68 s, so 0.2
  // s lies well inside.
  EXPECT_NEAR(w.manager->duck_db(), -7, 1e-3);
  w.advance(0.6);
  // Now at 0.8 s, about 0.12 s into the release. The last look comes at 1.8 s, past the release's
  // end at 1.48 s.
  EXPECT_GT(w.manager->duck_db(), -7);
  w.advance(1.0);
  EXPECT_NEAR(w.manager->duck_db(), 0, 1e-3);
}

TEST(AudioManagerBuses, TheDuckReleasesOverEightTenthsOfASecond) {
  // 0.08 s down, the hold, then the release: half-way at 0.4 s into it, not yet back at 0.75 s.
  AudioWorld w({"sfx/spell/fire"});
  w.manager->duck(-8, 0.5);
  // 0.58 is the fall of 0.08 s plus the hold of 0.5 s. Then 0.4 of the release's 0.8 s brings -8
  // dB half-way back, to -4.
  w.advance(0.58 + 0.4);
  EXPECT_NEAR(w.manager->duck_db(), -4, 0.4);
  w.advance(0.35);
  // At 0.75 s into the release a straight ramp still has 0.05 / 0.8 of 8 dB left, about -0.5 dB,
  // which is clearly under the bound.
  EXPECT_LT(w.manager->duck_db(), -0.2);
  w.advance(0.2);
  EXPECT_NEAR(w.manager->duck_db(), 0, 1e-3);
}

}  // namespace
}  // namespace client
