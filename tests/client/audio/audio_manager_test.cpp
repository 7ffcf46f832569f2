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
#include "client/util/settings_store.h"
#include "engine/io/config_value.h"
#include "engine/audio/audio_effect.h"
#include "engine/core/node.h"
#include "engine/os/environment.h"
#include "engine/render/node_2d.h"

namespace client {
namespace {

using audio_test::AudioWorld;
using engine::Dict;
using engine::Vector2;

int count_of(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

TEST(AudioManagerGate, RefusesInTheOrderCooldownDistanceFileVoices) {
  struct Case {
    const char* name;
    std::function<void(AudioWorld&)> act;
    std::vector<std::string> results;
  };
  const std::vector<Case> cases = {
      {"five doors in one frame: one starts",
       [](AudioWorld& w) {
         for (int i = 0; i < 5; ++i) w.manager->event("door");
       },
       {"ok", "cooldown", "cooldown", "cooldown", "cooldown"}},
      {"the door again once its gap has passed",
       [](AudioWorld& w) {
         w.manager->event("door");
         w.clock.advance_msec(399);
         w.manager->event("door");
         w.clock.advance_msec(1);
         w.manager->event("door");
       },
       {"ok", "cooldown", "ok"}},
      {"a name with no gap of its own waits 45 ms",
       [](AudioWorld& w) {
         w.manager->play("sfx/combat/block");
         w.clock.advance_msec(44);
         w.manager->play("sfx/combat/block");
         w.clock.advance_msec(1);
         w.manager->play("sfx/combat/block");
       },
       {"ok", "cooldown", "ok"}},
      {"own keys keep their own timers with the name's gap",
       [](AudioWorld& w) {
         w.manager->play("sfx/world/door", {}, 0, 0, "SFX", "a");
         w.manager->play("sfx/world/door", {}, 0, 0, "SFX", "b");
         w.manager->play("sfx/world/door", {}, 0, 0, "SFX", "a");
       },
       {"ok", "ok", "cooldown"}},
      {"5000 px from the camera is far and takes no voice; near plays",
       [](AudioWorld& w) {
         w.camera_at({0, 0});
         w.manager->play("sfx/combat/block", Vector2{5000, 0});
         w.manager->play("sfx/combat/block", Vector2{1000, 0});
       },
       {"far", "ok"}},
      {"the limit is 1,100 px from the camera: at it plays, past it is far",
       [](AudioWorld& w) {
         w.camera_at({0, 0});
         w.manager->play("sfx/combat/block", Vector2{1100, 0});
         w.clock.advance_msec(500);
         w.manager->play("sfx/combat/block", Vector2{0, 1101});
       },
       {"ok", "far"}},
      {"without a camera a far position still plays",
       [](AudioWorld& w) { w.manager->play("sfx/combat/block", Vector2{5000, 0}); },
       {"ok"}},
      {"a missing file, and a refused attempt does not start the cooldown",
       [](AudioWorld& w) {
         w.manager->play("sfx/combat/nothing_here");
         w.camera_at({0, 0});
         w.manager->play("sfx/world/door", Vector2{5000, 0});
         w.manager->play("sfx/world/door", Vector2{10, 0});
       },
       {"missing", "far", "ok"}},
      {"a fourth voice of one name past its cooldown",
       [](AudioWorld& w) {
         for (int i = 0; i < 4; ++i) {
           w.manager->play("sfx/combat/block");
           w.clock.advance_msec(50);
         }
         w.manager->play("sfx/combat/block", Vector2{0, 0});  // the other pool has room
       },
       {"ok", "ok", "ok", "voices", "ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioWorld w({"sfx/world/door", "sfx/combat/block"});
    c.act(w);
    EXPECT_EQ(w.results(), c.results);
  }
}

TEST(AudioManagerGate, AFullPoolGivesUpItsOldestVoice) {
  AudioWorld w({"sfx/combat/block"});
  std::vector<std::string> names;
  for (int i = 0; i < audio::POOL_FLAT; ++i) {
    names.push_back("sfx/x/n" + std::to_string(i));
    w.add_sound(names.back());
  }
  for (const auto& n : names) {
    ASSERT_TRUE(w.manager->play(n));
    w.clock.advance_msec(10);
  }
  EXPECT_EQ(w.manager->playing_voices(), audio::POOL_FLAT);
  ASSERT_TRUE(w.manager->play("sfx/combat/block"));
  EXPECT_EQ(engine::get_str(w.reports.back(), "stolen"), "sfx/x/n0");
  EXPECT_EQ(w.manager->playing_voices(), audio::POOL_FLAT);
  // The next steal takes the next oldest.
  w.clock.advance_msec(50);
  ASSERT_TRUE(w.manager->play("sfx/x/n0"));
  EXPECT_EQ(engine::get_str(w.reports.back(), "stolen"), "sfx/x/n1");
}

TEST(AudioManagerFiles, VariantsAreCountedOnceAndTheUnnumberedFileServesAlone) {
  AudioWorld w;
  for (const char* n : {"sfx/ui/click", "sfx/ui/open", "sfx/ui/open_1", "sfx/ui/open_2", "sfx/ui/open_4"})
    w.add_sound(n, 0.05);
  std::set<std::string> streams;
  for (int i = 0; i < 40; ++i) {
    w.advance(0.1);
    w.manager->ui("open");
    ASSERT_EQ(w.last_result(), "ok");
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
  EXPECT_EQ(count_of(w.reads, "assets/audio/sfx/ui/open_1.wav"), 1);
  EXPECT_EQ(count_of(w.reads, "assets/audio/sfx/none.wav"), 0);
}

TEST(AudioManagerFiles, ABrokenFileIsSilentAndReportedMissing) {
  AudioWorld w;
  w.files["assets/audio/sfx/ui/click.wav"] = audio_test::wav(1, 16, 100).substr(0, 30);  // truncated header
  w.files["assets/audio/sfx/ui/open.wav"] = audio_test::wav(1, 24, 100);                // 24-bit is not ours
  w.manager->ui("click");
  EXPECT_EQ(w.last_result(), "missing");
  w.manager->ui("open");
  EXPECT_EQ(w.manager->playing_voices(), 0);
}

TEST(AudioManagerFiles, OggVorbisComesBeforeWavAndABrokenOneIsSilentWithOneWarning) {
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
    for (int i = 0; i < 30; ++i) {
      world.advance(0.5);  // each play has ended before the next
      world.manager->play("music/x", std::nullopt, 0, 0, "Music");
      if (world.last_result() == "ok") streams.insert(engine::get_str(world.reports.back(), "stream"));
      else EXPECT_EQ(world.last_result(), "missing");
    }
    EXPECT_EQ(streams, c.streams);
    EXPECT_EQ(log.count("som ilegível"), c.streams.empty() ? 1u : 0u) << log.joined();
  }
  // The looping form of an Ogg piece runs over every frame it decodes to.
  AudioWorld world;
  world.files["assets/audio/ambient/y.ogg"] = ogg;
  auto loop = world.manager->_stream("ambient/y.ogg", true);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->get_loop_mode(), engine::LoopMode::Forward);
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
    if (c.value) env.set("AUDIO_TRACE", *c.value);
    AudioWorld world({"sfx/world/door_1"});
    engine::LogCapture log;
    world.manager->play("sfx/world/door", std::nullopt, -3);
    world.manager->ui("nada");
    std::vector<std::string> lines;
    for (const auto& e : log.entries())
      if (e.text.rfind("[AUDIO]", 0) == 0) lines.push_back(e.text);
    ASSERT_EQ(lines.size(), c.lines.size()) << log.joined();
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
    auto once = w.manager->_stream("ambient/x.wav", false);
    ASSERT_TRUE(loop && once);
    const long long bytes = static_cast<long long>(c.frames) * c.channels * c.bits / 8;
    EXPECT_EQ(loop->get_loop_end(), audio::loop_end_frame(bytes, c.bits, c.channels));
    EXPECT_EQ(loop->get_loop_end(), c.frames);
    EXPECT_FALSE(once->is_streamed()) << "effects are decoded whole";
    EXPECT_EQ(loop->get_loop_begin(), 0);
    EXPECT_EQ(loop->get_loop_mode(), engine::LoopMode::Forward);
    EXPECT_EQ(once->get_loop_mode(), engine::LoopMode::None);
  }
}

class FakeWorld final : public audio::SoundWorld {
 public:
  int biome_at(Vector2) const override { return biome; }
  int terrain_at(Vector2) const override { return terrain; }
  int current_biome() const override { return current; }
  engine::Signal<int>* biome_changed() override { return &changed; }
  bool alive() const override { return true; }
  int biome = 0, terrain = 0, current = -1;
  engine::Signal<int> changed;
};

TEST(AudioManagerSounds, FootstepsFindTheirSurface) {
  struct Case {
    const char* name;
    const char* context;
    int world_biome, world_terrain;  // -2: no world bound
    Dict step;
    std::string expect;
  };
  const std::vector<Case> cases = {
      {"indoors, wood", "interior", -2, 0, Dict::object(), "sfx/step/wood -90"},
      {"in a cave, stone", "cave", -2, 0, Dict::object(), "sfx/step/stone -90"},
      {"a cliff cell under the position", "", 0, 5, {{"pos", {10, 10}}}, "sfx/step/stone -90"},
      {"land in the winter biome", "", 2, 0, {{"pos", {10, 10}}}, "sfx/step/snow -90"},
      {"a given surface wins over the context", "cave", -2, 0, {{"surface", "sand"}}, "sfx/step/sand -90"},
      {"running is 3 dB louder", "", -2, 0, {{"running", true}}, "sfx/step/marsh -60"},
      {"the caller's biome wins over the loader's", "", 2, 0, {{"pos", {1, 1}}, {"biome", 6}}, "sfx/step/sand -90"},
      {"no world: the area biome", "", -2, 0, {{"pos", {1, 1}}}, "sfx/step/marsh -90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioWorld w({"sfx/step/wood", "sfx/step/stone", "sfx/step/snow", "sfx/step/sand", "sfx/step/grass",
                  "sfx/step/marsh", "sfx/world/door"});
    w.manager->set_biome(5);
    auto world = std::make_shared<FakeWorld>();
    if (c.world_biome != -2) {
      world->biome = c.world_biome;
      world->terrain = c.world_terrain;
      w.manager->bind_world(world);
    }
    w.manager->set_context(c.context);
    w.reports.clear();
    w.manager->event("step", c.step);
    EXPECT_EQ(w.started(), std::vector<std::string>{c.expect});
  }
}

TEST(AudioManagerSounds, EventsPlayTheirSoundsAtTheirLevels) {
  struct Case {
    const char* name;
    Dict data;
    std::vector<std::string> expect;
  };
  const std::vector<Case> cases = {
      {"swing", Dict::object(), {"sfx/combat/swing -30"}},
      {"swing", {{"weapon", "staff"}}, {"sfx/spell/arcane -70"}},
      {"swing", {{"weapon", "mace"}}, {"sfx/combat/swing_heavy -30"}},
      {"hit", {{"weapon", "axe"}, {"crit", true}}, {"sfx/combat/hit_metal -20", "sfx/combat/hit_flesh -50", "sfx/combat/crit 10"}},
      {"hit", {{"weapon", "club"}}, {"sfx/combat/hit_flesh -20"}},  // the second hit_flesh falls in its cooldown
      {"hit", {{"blocked", true}}, {"sfx/combat/block 0"}},
      {"miss", Dict::object(), {"sfx/combat/swing -100"}},
      {"spell", {{"element", "frost"}, {"kind", "impact"}, {"own", false}},
       {"sfx/spell/ice -70", "sfx/combat/hit_flesh -100"}},
      {"spell", {{"element", "fire"}, {"kind", "impact"}}, {"sfx/spell/fire -30", "sfx/combat/hit_flesh -60", "sfx/spell/explosion -60"}},
      {"spell", {{"element", "holy"}, {"kind", "heal"}}, {"sfx/spell/heal -20"}},
      {"skill", Dict::object(), {"sfx/spell/arcane 0"}},
      {"skill", {{"family", "fire_nova"}, {"element", "fire"}}, {"sfx/skill/fire_nova -40", "sfx/spell/fire -40"}},
      {"skill", {{"family", "poison_cloud"}, {"own", false}}, {"sfx/skill/poison_cloud -140"}},
      {"gather", {{"craft", "mining"}, {"kind", "perfect"}}, {"sfx/world/gather_hit_ore -40", "sfx/world/gather_perfect -60"}},
      {"gather", {{"craft", "herbalism"}, {"kind", "depleted"}}, {"sfx/world/gather_depleted_herb -80"}},
      {"gather", {{"craft", "fishing"}}, {"sfx/world/gather_hit_fish -70"}},
      {"gather", {{"craft", "cooking"}}, {}},
      {"aura", {{"style", "fire"}}, {"sfx/aura/in_fire -90"}},
      {"aura", {{"style", "gold"}, {"phase", "equip"}}, {"sfx/aura/equip_gold -160"}},
      {"aura", {{"style", "red"}, {"phase", "equip"}, {"own", false}}, {}},
      {"hurt", Dict::object(), {"sfx/combat/hurt -20"}},
      {"death", {{"monster", true}}, {"sfx/combat/monster_die -20"}},
      {"death", Dict::object(), {"sfx/combat/death 0"}},
      {"level_up", Dict::object(), {"sfx/ui/levelup 0"}},
      {"potion", Dict::object(), {"sfx/ui/potion -40"}},
      {"coin", Dict::object(), {"sfx/ui/coin -40"}},
      {"quest", Dict::object(), {"sfx/ui/quest -20"}},
      {"chest", Dict::object(), {"sfx/world/chest 0"}},
      {"door", Dict::object(), {"sfx/world/door -30"}},
      {"mine", Dict::object(), {"sfx/world/mine -20"}},
      {"chop", Dict::object(), {"sfx/world/chop -20"}},
      {"fish", Dict::object(), {"sfx/world/splash -30"}},
      {"anvil", Dict::object(), {"sfx/world/anvil -60"}},
      {"bell", Dict::object(), {"sfx/world/bell -90"}},
      {"growl", Dict::object(), {"sfx/combat/monster_growl -20"}},
      {"thunder", Dict::object(), {"sfx/world/thunder -60"}},
      {"ui", Dict::object(), {"sfx/ui/click -40"}},
      {"ui", {{"name", "error"}}, {"sfx/ui/error -40"}},
      {"dance", Dict::object(), {}},
  };
  std::vector<std::string> all;
  for (auto n : audio::all_sound_names()) all.emplace_back(n);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.data.dump());
    AudioWorld w(all);
    w.manager->event(c.name, c.data);
    EXPECT_EQ(w.started(), c.expect);
    if (c.expect.empty()) EXPECT_TRUE(w.reports.empty());
  }
}

TEST(AudioManagerSounds, OtherPlayersSkillFamiliesAreSpacedButOursAreNot) {
  AudioWorld w({"sfx/skill/fire_nova", "sfx/skill/holy_lance"});
  const Dict foreign = {{"family", "fire_nova"}, {"own", false}};
  const Dict foreign2 = {{"family", "holy_lance"}, {"own", false}};
  w.manager->event("skill", foreign);
  w.clock.advance_msec(100);
  w.manager->event("skill", foreign2);  // another family, still within 200 ms of the first
  EXPECT_EQ(w.started(), std::vector<std::string>{"sfx/skill/fire_nova -90"});
  w.clock.advance_msec(100);
  w.manager->event("skill", foreign2);
  EXPECT_EQ(w.started().size(), 2u);
  // Ours: only each family's own cooldown.
  w.reports.clear();
  w.clock.advance_msec(300);
  w.manager->event("skill", {{"family", "fire_nova"}});
  w.clock.advance_msec(10);
  w.manager->event("skill", {{"family", "holy_lance"}});
  EXPECT_EQ(w.started(), (std::vector<std::string>{"sfx/skill/fire_nova -40", "sfx/skill/holy_lance -40"}));
}

TEST(AudioManagerSounds, CraftLevelUpWaitsForTheOwnLevelUpAndPlaysOnce) {
  AudioWorld w({"sfx/ui/levelup", "sfx/ui/craft_levelup", "sfx/ui/craft_levelup_mining"});
  w.manager->level_up();
  w.advance(0.5);
  w.manager->craft_level_up("mining");
  EXPECT_EQ(w.started().size(), 1u);  // the level-up only
  w.advance(1.1);
  EXPECT_EQ(w.started().size(), 1u);
  w.advance(0.2);
  EXPECT_EQ(w.started(), (std::vector<std::string>{"sfx/ui/levelup 0", "sfx/ui/craft_levelup -100",
                                                   "sfx/ui/craft_levelup_mining -120"}));
  // A second one within 2 s: the jingle's cooldown keeps it to one.
  w.advance(1.0);
  w.manager->craft_level_up("ore");
  EXPECT_EQ(w.started().size(), 3u);
  EXPECT_EQ(engine::get_str(w.reports.back(), "result"), "cooldown");
}

TEST(AudioManagerSounds, AfterDepletedIsQuieterForAWhile) {
  AudioWorld w({"sfx/world/gather_depleted_ore"});
  EXPECT_EQ(w.manager->after_depleted("mining"), 0.0f);
  w.manager->gather("ore", "depleted");
  w.clock.advance_msec(300);
  EXPECT_EQ(w.manager->after_depleted("mining"), -3.0f);
  EXPECT_EQ(w.manager->after_depleted("tree"), 0.0f);
  w.clock.advance_msec(200);
  EXPECT_EQ(w.manager->after_depleted("mining"), 0.0f);
}

TEST(AudioManagerLoops, AuraLoopsAreCappedPerHostAndInAll) {
  AudioWorld w({"sfx/aura/loop_fire", "sfx/aura/loop_holy", "sfx/aura/loop_wind"});
  auto* root = w.tree.get_root();
  auto* a = root->add_child<engine::Node2D>("A");
  auto* b = root->add_child<engine::Node2D>("B");
  auto* c = root->add_child<engine::Node2D>("C");
  struct Case {
    const char* name;
    engine::Node* host;
    const char* style;
    bool started;
  };
  const std::vector<Case> cases = {
      {"a first loop", a, "fire", true},
      {"a second on the same host", a, "holy", false},
      {"gold is no loop style", b, "gold", false},
      {"a style with no file", b, "water", false},
      {"a second host", b, "holy", true},
      {"a third loop", c, "wind", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(w.manager->aura_loop_start(k.style, k.host), k.started);
  }
  EXPECT_EQ(w.manager->loop_count(), 2);
  // A host that leaves frees its place.
  a->queue_free();
  w.advance(1.0 / 60);
  EXPECT_TRUE(w.manager->aura_loop_start("wind", c));
  w.manager->aura_loop_stop(c);
  EXPECT_EQ(w.manager->loop_count(), 1);
}

TEST(AudioManagerBuses, MakesMissingBusesAndAddsEffectsOnlyWhereThereAreNone) {
  engine::AudioMixer mixer;
  audio_test::MixerGuard guard(mixer);
  const int music = mixer.add_bus("Music");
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
    if (std::string_view(c.bus) != "Master") EXPECT_EQ(mixer.get_bus_send(i), c.send);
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
  EXPECT_NEAR(dynamic_cast<engine::AudioEffectLimiter*>(mixer.get_bus_effect(0, 0).get())->get_ceiling_db(), -0.3, 1e-6);
  // A first Music effect that is no amplifier: ducking does nothing.
  m.duck(-9, 1);
  EXPECT_EQ(m.duck_db(), 0.0f);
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
    engine::user_dir::ScopedOverride user(dir.path());
    if (c.file) ASSERT_TRUE(dir.put("settings.cfg", c.file));
    engine::AudioMixer mixer;
    audio_test::MixerGuard guard(mixer);
    engine::SceneTree tree;
    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
    tree.get_root()->add_child(std::make_unique<AudioManager>(std::make_unique<audio_test::MemoryFiles>(&files, &reads)));
    auto db = [&](const char* bus) { return mixer.get_bus_volume_db(mixer.get_bus_index(bus)); };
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
    SettingsStore::set_value("audio", "mute_unfocused", engine::ConfigValue(setting));
    w.manager->on_focus_changed(false);
    EXPECT_EQ(w.mixer.is_bus_mute(0), setting);
    w.manager->on_focus_changed(true);
    EXPECT_FALSE(w.mixer.is_bus_mute(0));
  }
  // Muted elsewhere while the setting is off: regaining focus leaves it so.
  AudioWorld w;
  SettingsStore::set_value("audio", "mute_unfocused", engine::ConfigValue(false));
  w.mixer.set_bus_mute(0, true);
  w.manager->on_focus_changed(false);
  w.manager->on_focus_changed(true);
  EXPECT_TRUE(w.mixer.is_bus_mute(0));
}

TEST(AudioManagerBuses, DuckingDipsTheMusicAndComesBack) {
  AudioWorld w({"sfx/spell/fire"});
  w.manager->duck(-7, 0.6);
  w.advance(0.2);
  EXPECT_NEAR(w.manager->duck_db(), -7, 1e-3);
  w.advance(0.6);
  EXPECT_GT(w.manager->duck_db(), -7);
  w.advance(1.0);
  EXPECT_NEAR(w.manager->duck_db(), 0, 1e-3);
}

TEST(AudioManagerBuses, TheDuckReleasesOverEightTenthsOfASecond) {
  // 0.08 s down, the hold, then the release: half-way at 0.4 s into it, not yet back at 0.75 s.
  AudioWorld w({"sfx/spell/fire"});
  w.manager->duck(-8, 0.5);
  w.advance(0.58 + 0.4);
  EXPECT_NEAR(w.manager->duck_db(), -4, 0.4);
  w.advance(0.35);
  EXPECT_LT(w.manager->duck_db(), -0.2);
  w.advance(0.2);
  EXPECT_NEAR(w.manager->duck_db(), 0, 1e-3);
}

}  // namespace
}  // namespace client
