// The sound trace: its case table as printed, the judgement of one case
// from its records and the voices, the printed line, and whole runs of the
// real manager with every placeholder sound on the silent mixer, through
// the real network client, HUD hub, feedback hub and hooks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/audio/audio_tables.h"
#include "client/combat/skill_feedback.h"
#include "client/dev/audio/audio_event_trace.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/world/audio_hooks.h"
#include "engine/core/services.h"
#include "support/audio_world.h"

namespace client::dev::test {
namespace {

using engine::Dict;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(AudioEventTrace, TheCasesRunInTheirOrderWithTheirPrintedDescriptions) {
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"step.own", "player -> AudioManager.step (terreno via WorldLoader)"},
      {"step.remote", "NetworkClient.player_moved(walk)"},
      {"swing.own", "player _start_attack"},
      {"bow.own", "player _spawn_arrow"},
      {"swing.remote", "NetworkClient.player_moved(slash)"},
      {"hit.own", "NetworkClient.damage_received (eu ataco)"},
      {"crit.own", "damage_received isCritical"},
      {"miss.own", "damage_received evaded"},
      {"block", "damage_received amount 0 em mim"},
      {"hurt", "damage_received alvo = eu"},
      {"kill", "damage_received targetHp 0"},
      {"death.me", "NetworkClient.player_died_received"},
      {"respawn", "NetworkClient.player_respawned_received"},
      {"skill.cast.fire", "SkillFeedback.audio_event skill.cast"},
      {"skill.impact.ice", "audio_event skill.hit"},
      {"skill.impact.lightning", "audio_event skill.hit"},
      {"skill.cast.holy", "audio_event skill.cast"},
      {"skill.cast.dark", "audio_event skill.cast"},
      {"skill.cast.nature", "audio_event skill.cast"},
      {"skill.heal", "audio_event skill.cast heal"},
      {"skill.buff", "audio_event skill.cast category Buff"},
      {"skill.debuff", "audio_event skill.cast category Debuff"},
      {"dot.tick", "audio_event skill.dot"},
      {"stun", "audio_event skill.stun"},
      {"mob.cast", "audio_event mob.cast (rugido + ducking)"},
      {"cast.bar", "NetworkClient.player_cast_started"},
      {"levelup", "NetworkClient.level_up_received"},
      {"levelup.remote", "audio_event levelup.remote"},
      {"potion", "NetworkClient.item_used_received"},
      {"coin", "HUDManager.gold_changed (subiu)"},
      {"quest", "HUDManager.quest_updated"},
      {"chest", "NetworkClient.chest_opened"},
      {"door+interior", "interior_manager -> set_context(interior)"},
      {"cave", "interior_manager -> set_context(cave)"},
      {"exit", "interior_manager -> set_context('')"},
      {"mine", "craft_message gather_result ore"},
      {"chop", "craft_message gather_result tree"},
      {"fish", "craft_message gather_minigame (fish, hit)"},
      {"craft", "craft_message craft_result"},
      {"shop.buy", "NetworkClient.shop_result_received ok"},
      {"shop.error", "shop_result_received !ok"},
      {"equip", "NetworkClient.equip_received (2a em diante)"},
      {"pickup", "NetworkClient.loot_received"},
      {"ui.click/open/close", "ui_kit / draggable_window"},
      {"biome", "WorldLoader.biome_changed"},
      {"night", "DayNight.night_changed"},
      {"weather", "WeatherSystem.biome_changed"},
      {"village+bell/anvil", "poll: marcador de vila do WorldLoader"},
      {"boss", "poll: MonsterManager rank boss perto"},
      {"skill.fam.heal_bloom", "audio_event skill.cast {family} (VFX passa family)"},
      {"skill.fam.resurrection", "audio_event skill.cast family resurrection (+duck)"},
      {"skill.fam.fire_nova", "AudioManager.event(skill, family)"},
      {"gather.hit.ore", "VFX/coleta -> event(gather, hit)"},
      {"gather.perfect.tree", "VFX/coleta -> event(gather, perfect)"},
      {"gather.depleted.fish", "VFX/coleta -> event(gather, depleted)"},
      {"gather.hit.herb", "VFX/coleta -> event(gather, hit)"},
      {"craft.levelup.ore", "craft_message gather_result levelsGained>0"},
      {"craft.levelup.forge", "craft_message craft_result levelsGained>0"},
      {"aura.in.holy", "event(aura, in)"},
      {"aura.out.holy", "event(aura, out)"},
      {"aura.equip.gold", "event(aura, equip)"},
      {"aura.loop.fire", "aura_loop_start(host)"},
      {"far.cull", "evento a 5000 px não ocupa voz"},
      {"burst.cooldown", "mesmo som 5x no mesmo frame"},
  };
  const auto& cases = trace_cases();
  ASSERT_EQ(cases.size(), 64u);
  ASSERT_EQ(cases.size(), expected.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(cases[i].id, expected[i].first);
    EXPECT_EQ(cases[i].description, expected[i].second);
    EXPECT_TRUE(cases[i].stimulus);
  }
  // The buses a case expects: the interface sounds, a few "any" cases, the rest effects.
  EXPECT_EQ(cases[26].bus, "UI");
  EXPECT_EQ(cases[33].bus, "");
  EXPECT_EQ(cases[0].bus, "SFX");
  EXPECT_FALSE(cases[4].check);  // a remote swing only has to sound
}

Dict ok(const std::string& base, const std::string& stream, const std::string& bus, bool pos = false) {
  Dict d{{"base", base}, {"bus", bus}, {"vol", -3.0}, {"result", "ok"}, {"stream", stream}, {"pitch", 1.04}};
  d["pos"] = pos ? Dict::array({1.0, 2.0}) : Dict();
  return d;
}
Dict refused(const std::string& base, const std::string& result) {
  return Dict{{"base", base}, {"bus", "SFX"}, {"vol", 0.0}, {"result", result}, {"pos", Dict()}};
}

TEST(AudioEventTrace, ACaseIsJudgedByItsRecordsTheVoicesAndItsCheck) {
  const std::string hit = "res://assets/audio/sfx/combat/hit_flesh_2.wav", coin = "res://assets/audio/sfx/ui/coin.wav",
                    loop = "res://assets/audio/sfx/aura/loop_fire.wav";
  struct Case {
    const char* name;
    std::vector<Dict> log;
    std::string bus;
    std::vector<std::string> playing;  // "stream@bus"
    bool check;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a playing sound on its bus", {ok("sfx/combat/hit_flesh", hit, "SFX")}, "SFX", {hit + "@SFX"}, true, ""},
      {"an ok record whose voice is silent", {ok("sfx/combat/hit_flesh", hit, "SFX")}, "SFX", {}, true,
       "stream " + hit + " não está tocando em SFX"},
      {"the voice plays the stream on another bus", {ok("sfx/combat/hit_flesh", hit, "SFX")}, "", {hit + "@UI"}, true,
       "stream " + hit + " não está tocando em SFX"},
      {"nothing played where a bus is expected", {refused("sfx/combat/hit_flesh", "cooldown")}, "SFX", {}, true,
       "nenhum som tocou"},
      {"nothing played, any bus", {refused("sfx/combat/hit_flesh", "far")}, "", {}, true, ""},
      {"an effect where the interface was expected", {ok("sfx/combat/hit_flesh", hit, "SFX")}, "UI", {hit + "@SFX"},
       true, "bus SFX != esperado UI"},
      {"an interface sound where effects are expected", {ok("sfx/ui/coin", coin, "UI")}, "SFX", {coin + "@UI"}, true,
       ""},
      {"the extra check fails", {ok("sfx/ui/coin", coin, "UI")}, "UI", {coin + "@UI"}, false,
       "checagem do evento falhou"},
      {"the voices fail before the check", {ok("sfx/ui/coin", coin, "UI")}, "UI", {}, false,
       "stream " + coin + " não está tocando em UI"},
      {"an aura loop plays under its host", {ok("sfx/aura/loop_fire", loop, "SFX")}, "", {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto playing = [&c](const std::string& stream, const std::string& bus) {
      for (const auto& p : c.playing)
        if (p == stream + "@" + bus) return true;
      return false;
    };
    EXPECT_EQ(verify_trace_case(c.log, c.bus, playing, c.check), c.error);
  }
}

// The hero stays in the village after its case, so the ambience's anvil or
// bell may sound during a later case: the cull and burst checks judge their
// own stimulus's records, not whatever came last.
TEST(AudioEventTrace, TheCullAndBurstChecksIgnoreTheVillagesAmbience) {
  const TraceCase* cull = nullptr;
  const TraceCase* burst = nullptr;
  for (const TraceCase& c : trace_cases()) {
    if (c.id == "far.cull") cull = &c;
    if (c.id == "burst.cooldown") burst = &c;
  }
  ASSERT_TRUE(cull && burst);
  Dict far = ok("sfx/combat/hit_flesh", "", "SFX", true);
  far["result"] = "far";
  const Dict anvil = ok("sfx/world/anvil", "res://assets/audio/sfx/world/anvil_1.wav", "SFX", true);
  const Dict door = ok("sfx/world/door", "res://assets/audio/sfx/world/door.wav", "SFX");
  Dict cooled = door;
  cooled["result"] = "cooldown";
  struct Row {
    const char* name;
    const TraceCase* c;
    std::vector<Dict> log;
    bool passes;
  } rows[] = {
      {"the far sound refused, then an anvil", cull, {far, anvil}, true},
      {"an anvil, then the far sound refused", cull, {anvil, far}, true},
      {"the far sound played", cull, {ok("sfx/combat/hit_flesh", "x.wav", "SFX", true)}, false},
      {"no record of the far sound", cull, {anvil}, false},
      {"one door of five and an anvil", burst, {door, cooled, cooled, cooled, cooled, anvil}, true},
      {"two doors", burst, {door, door, cooled, cooled, cooled}, false},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    TraceStage stage;
    stage.log = r.log;
    EXPECT_EQ(r.c->check(stage), r.passes);
  }
}

TEST(AudioEventTrace, TheLinePadsTheIdAndListsWhatPlayedOrElseEveryResult) {
  const std::vector<Dict> played = {ok("sfx/combat/hit_flesh", "res://assets/audio/sfx/combat/hit_flesh_2.wav", "SFX", true),
                                    refused("sfx/combat/crit", "cooldown"),
                                    ok("sfx/ui/coin", "res://assets/audio/sfx/ui/coin.wav", "UI")};
  EXPECT_EQ(trace_case_line("hit.own", "desc", played, ""),
            "EVT hit.own                OK    [desc]  hit_flesh_2.wav@SFX -3.0dB p1.04 2D, coin.wav@UI -3.0dB p1.04 ");
  const std::vector<Dict> refusals = {refused("a", "far"), refused("b", "cooldown")};
  EXPECT_EQ(trace_case_line("far.cull", "d", refusals, "nenhum som tocou"),
            "EVT far.cull               FAIL  [d]  [far, cooldown] nenhum som tocou");
  EXPECT_EQ(trace_case_line("x", "d", {}, "e"), "EVT x                      FAIL  [d]  [] e");
  EXPECT_TRUE(trace_played(played, "ui/coin"));
  EXPECT_FALSE(trace_played(played, "combat/crit"));  // refused, so not played
}

// The client's services the hooks listen to, then the hooks, over a manager
// that has every placeholder sound.
struct TraceWorld : audio_test::AudioWorld {
  explicit TraceWorld(bool with_manager = true) : AudioWorld(all_names(), with_manager) {
    if (with_manager) engine::services::install<AudioManager>(manager);
    engine::services::install<NetworkClient>(&net);
    engine::services::add(tree, std::make_unique<GameSession>());
    engine::services::add(tree, std::make_unique<HUDManager>());
    auto* hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
    engine::services::install<SkillFeedbackFace>(hub);
    if (with_manager) manager->add_child(std::make_unique<AudioHooks>(manager));
  }
  // The hooks listen to the network client: they go first.
  ~TraceWorld() { tree.get_root()->free_children(); }
  static std::vector<std::string> all_names() {
    std::vector<std::string> v;
    for (auto n : audio::all_sound_names()) v.emplace_back(n);
    return v;
  }
  void run(double seconds) {
    AudioEventTrace::Options o;
    o.finish = [this](int c) { code = c; };
    ::testing::internal::CaptureStdout();
    trace = tree.get_root()->add_child(std::make_unique<AudioEventTrace>(std::move(o)));
    // The viewport moves the listener with the current camera, as the app's loop does.
    for (double t = 0; t < seconds && !code; t += 1.0 / 60) {
      advance(1.0 / 60);
      viewport.update_camera(&tree, 1.0 / 60);
    }
    lines = lines_of(::testing::internal::GetCapturedStdout());
  }
  NetworkClient net{NetConfig{}};
  AudioEventTrace* trace = nullptr;
  std::optional<int> code;
  std::vector<std::string> lines;
};

TEST(AudioEventTrace, EveryCasePassesOnThePlaceholderSetThenTheBurstsAreCounted) {
  TraceWorld w;
  w.run(60);
  std::string failed;
  for (const auto& l : w.lines)
    if (l.find("FAIL") != std::string::npos) failed += l + "\n";
  ASSERT_EQ(w.code, 0) << failed;
  std::vector<std::string> evt, cpu;
  for (const auto& l : w.lines) {
    if (l.rfind("EVT ", 0) == 0) evt.push_back(l);
    if (l.rfind("CPU ", 0) == 0) cpu.push_back(l);
  }
  ASSERT_EQ(evt.size(), trace_cases().size());
  for (size_t i = 0; i < evt.size(); ++i) {
    SCOPED_TRACE(evt[i]);
    EXPECT_EQ(evt[i].rfind(fmt::format("EVT {:<22} OK  ", trace_cases()[i].id), 0), 0u);
  }
  // The far sound is refused and leaves no voice; five doors in one frame start one.
  EXPECT_NE(evt[62].find("[far]"), std::string::npos) << evt[62];
  EXPECT_EQ(evt[63].find("door"), evt[63].rfind("door")) << evt[63];
  ASSERT_EQ(cpu.size(), 2u);
  EXPECT_EQ(cpu[0].rfind("CPU 30 eventos (cache quente): ", 0), 0u) << cpu[0];
  EXPECT_NE(cpu[0].find("/38"), std::string::npos) << cpu[0];
  EXPECT_EQ(cpu[1].rfind("CPU frame process: base ", 0), 0u) << cpu[1];
  EXPECT_EQ(w.lines.back(), "RESULT OK");
  EXPECT_EQ(w.trace->stage().hero->get_global_position(), (engine::Vector2{3000, 3000}));
}

TEST(AudioEventTrace, MissingSoundsFailTheirCasesAndTheCountIsTheExitCode) {
  TraceWorld w;
  // Without the fire family's sound and the door, the cases that ask for
  // them fail; the rest still run.
  w.files.erase("assets/audio/sfx/skill/fire_nova.wav");
  w.files.erase("assets/audio/sfx/world/door.wav");
  w.run(60);
  std::vector<std::string> failed;
  for (const auto& l : w.lines)
    if (l.rfind("EVT ", 0) == 0 && l.find(" FAIL  [") != std::string::npos) failed.push_back(l.substr(4, l.find(' ', 4) - 4));
  EXPECT_EQ(failed, (std::vector<std::string>{"door+interior", "exit", "skill.fam.fire_nova", "burst.cooldown"}));
  EXPECT_EQ(w.lines.back(), "RESULT FAIL " + std::to_string(failed.size()));
  EXPECT_EQ(w.code, static_cast<int>(failed.size()));
}

TEST(AudioEventTrace, WithoutTheAudioManagerItEndsAtOnceWithOne) {
  TraceWorld w(false);
  w.run(1);
  EXPECT_EQ(w.code, 1);
  ASSERT_FALSE(w.lines.empty());
  EXPECT_EQ(w.lines.back().rfind("RESULT FAIL 1", 0), 0u);
  EXPECT_NE(w.lines.back().find("AudioManager"), std::string::npos);
  EXPECT_EQ(w.lines.size(), 1u);
}

}  // namespace
}  // namespace client::dev::test
