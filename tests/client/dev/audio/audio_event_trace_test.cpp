// The sound trace's rules: its case table as printed, the judgement of one
// case from its records and the voices, and the printed line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/dev/audio/audio_event_trace.h"
#include "engine/io/dict.h"

namespace client::dev::test {
namespace {

using engine::Dict;

TEST(AudioEventTrace, TheCasesRunInTheirOrderWithTheirPrintedDescriptions) {
  // Row order is part of the contract. The bus checks below use fixed indexes, and the whole-run
  // test reads far.cull and burst.cooldown at 62 and 63, so a case inserted earlier shifts those
  // numbers as well as this table.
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
  // Both sizes are asserted before the loop, which indexes the two lists together and would
  // otherwise read past the shorter one.
  ASSERT_EQ(cases.size(), expected.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    // The trace shows a number counted from 1, while the indexes used after the loop count from 0.
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(cases[i].id, expected[i].first);
    EXPECT_EQ(cases[i].description, expected[i].second);
    // Each case needs something to set it off; the check, by contrast, may be absent.
    EXPECT_TRUE(cases[i].stimulus);
  }
  // The buses a case expects: the interface sounds, a few "any" cases, the rest effects.
  EXPECT_EQ(cases[26].bus, "UI");
  // Index 33 is "cave". An empty bus means that any bus will do, and also that the case may pass
  // with nothing played.
  EXPECT_EQ(cases[33].bus, "");
  EXPECT_EQ(cases[0].bus, "SFX");
  EXPECT_FALSE(cases[4].check);  // a remote swing only has to sound
}

// Builds the record of a sound that started. The fixed volume and pitch reappear in the printed
// line as "-3.0dB p1.04". A positional sound carries a two-number array in "pos"; a flat one
// carries an empty value, so the key is present either way.
Dict ok(const std::string& base, const std::string& stream, const std::string& bus, bool pos = false) {
  Dict d{{"base", base}, {"bus", bus}, {"vol", -3.0}, {"result", "ok"}, {"stream", stream}, {"pitch", 1.04}};
  d["pos"] = pos ? Dict::array({1.0, 2.0}) : Dict();
  return d;
}
// A refused sound has no stream or pitch, since nothing was started. Code that reads these records
// has to look at "result" before relying on those keys.
Dict refused(const std::string& base, const std::string& result) {
  return Dict{{"base", base}, {"bus", "SFX"}, {"vol", 0.0}, {"result", result}, {"pos", Dict()}};
}

TEST(AudioEventTrace, ACaseIsJudgedByItsRecordsTheVoicesAndItsCheck) {
  const std::string hit = "res://assets/audio/sfx/combat/hit_flesh_2.wav", coin = "res://assets/audio/sfx/ui/coin.wav",
                    loop = "res://assets/audio/sfx/aura/loop_fire.wav";
  // `bus` is what the case expects, empty for any. `playing` stands in for the mixer's voices, and
  // `check` is the already computed outcome of the case's own test. `error` is the exact text
  // wanted, empty for a pass.
  struct Case {
    const char* name;
    std::vector<Dict> log;
    std::string bus;
    std::vector<std::string> playing;  // "stream@bus"
    bool check;
    std::string error;
  };
  // An ok record is not enough: its stream must also be heard on the bus the record names, even
  // when the case accepts any bus. The bus rule runs one way, so an interface sound passes where
  // effects are expected but an effect fails where the interface is. A silent voice is reported
  // ahead of a failed check. The aura loop passes with no voice listed, because it plays under its
  // host instead.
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
    // Both stream and bus have to match: an entry ending in "@UI" does not answer a question about
    // the same stream on SFX. The lambda refers to the current case, so it is used only within
    // this iteration.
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
  // Found by id rather than by position, so reordering the table does not point this test at other
  // cases.
  for (const TraceCase& c : trace_cases()) {
    if (c.id == "far.cull") cull = &c;
    if (c.id == "burst.cooldown") burst = &c;
  }
  // Stops here if either case is gone, because the rows below call through these pointers.
  ASSERT_TRUE(cull && burst);
  // Starts as an ok record and has its result overwritten, so it keeps the position and an empty
  // stream. The verdict has to come from "result", not from whether a stream key exists.
  Dict far = ok("sfx/combat/hit_flesh", "", "SFX", true);
  far["result"] = "far";
  const Dict anvil = ok("sfx/world/anvil", "res://assets/audio/sfx/world/anvil_1.wav", "SFX", true);
  const Dict door = ok("sfx/world/door", "res://assets/audio/sfx/world/door.wav", "SFX");
  // A copy of the door record that differs in the result alone, so the burst check can tell the
  // five apart by nothing else.
  Dict cooled = door;
  cooled["result"] = "cooldown";
  // The cull passes when the far sound was refused, wherever the anvil falls in the log; it fails
  // if that sound played or left no record at all. The burst passes with one door started and four
  // cooled down, the anvil not being counted, and fails as soon as two doors started.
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
    // A fresh stage for each row with nothing but its log filled in: these two checks must reach
    // their answer from the records alone.
    TraceStage stage;
    stage.log = r.log;
    EXPECT_EQ(r.c->check(stage), r.passes);
  }
}

TEST(AudioEventTrace, TheLinePadsTheIdAndListsWhatPlayedOrElseEveryResult) {
  // One refusal sits between two played sounds. Once anything has played the line leaves refusals
  // out, so "crit" must not appear in it.
  const std::vector<Dict> played = {ok("sfx/combat/hit_flesh", "res://assets/audio/sfx/combat/hit_flesh_2.wav", "SFX", true),
                                    refused("sfx/combat/crit", "cooldown"),
                                    ok("sfx/ui/coin", "res://assets/audio/sfx/ui/coin.wav", "UI")};
  // The id is padded to 22 characters so the verdicts line up. An empty error prints OK. Each
  // sound shows its file name without the folders, its bus, volume and pitch, then 2D if it has a
  // position; the coin has none, which leaves the space at the end of the line.
  EXPECT_EQ(trace_case_line("hit.own", "desc", played, ""),
            "EVT hit.own                OK    [desc]  hit_flesh_2.wav@SFX -3.0dB p1.04 2D, coin.wav@UI -3.0dB p1.04 ");
  // With nothing played, the brackets list every result in order, and the error follows them.
  const std::vector<Dict> refusals = {refused("a", "far"), refused("b", "cooldown")};
  EXPECT_EQ(trace_case_line("far.cull", "d", refusals, "nenhum som tocou"),
            "EVT far.cull               FAIL  [d]  [far, cooldown] nenhum som tocou");
  // With no records the brackets stay, empty, so the line keeps its shape.
  EXPECT_EQ(trace_case_line("x", "d", {}, "e"), "EVT x                      FAIL  [d]  [] e");
  // The name is given without the leading "sfx/" that the record's base carries.
  EXPECT_TRUE(trace_played(played, "ui/coin"));
  EXPECT_FALSE(trace_played(played, "combat/crit"));  // refused, so not played
}

}  // namespace
}  // namespace client::dev::test
