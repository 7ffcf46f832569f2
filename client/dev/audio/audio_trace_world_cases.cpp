// The audio trace's cases of the world around the fight: money, quests,
// places, gathering, shops, the windows, ambience, auras and the voice limits.
#include "client/dev/audio/audio_trace_kit.h"

#include <functional>
#include <string>
#include <vector>

#include "client/audio/audio_manager.h"
#include "client/audio/soundscape_model.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/world/audio_hooks.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"

namespace client::dev::trace_kit {

using engine::Dict;
using engine::Vector2;

// Each entry gives a name, a description, the stimulus, a string such as "SFX" or "UI", and the
// check that judges the outcome. The order is part of the data: the exit case comes after two
// cases that set a context, the boss case reads the hero's position after the village case has
// moved it, and the second level-up case clears what the first leaves behind. Insert new cases
// with that carried state in mind.
void add_world_cases(std::vector<TraceCase>& c) {
  const Dict none = Dict::object();
  c.push_back({"coin", "HUDManager.gold_changed (subiu)",
               [](TraceStage& s) {
                 if (!s.hud) return;
                 // Two amounts, so that the second is a rise over a known one, 10 to 25, whatever
                 // total stood before. A single emission would depend on the gold the HUD had
                 // already reported.
                 s.hud->gold_changed.emit(10);
                 s.hud->gold_changed.emit(25);
               },
               "UI", played("ui/coin")});
  c.push_back({"quest", "HUDManager.quest_updated",
               [](TraceStage& s) {
                 if (!s.hud) return;
                 // The same quest id goes from 0/1 to 1/1, so the second update is a change in
                 // progress and not a repeat. The check is met by one quest stream and doesn't
                 // tell which update played it.
                 s.hud->quest_updated.emit("trace_quest", "Trace", "0/1");
                 s.hud->quest_updated.emit("trace_quest", "Trace", "1/1");
               },
               "UI", played("ui/quest")});
  c.push_back({"chest", "NetworkClient.chest_opened",
               net([](NetworkClient& n) { n.chest_opened.emit(ChestCell{1, 1}, "t"); }), "SFX", played("world/chest")});
  // Checks two separate results of one context change: the door stream that played, and the bed
  // the soundscape model has settled on.
  c.push_back({"door+interior", "interior_manager -> set_context(interior)",
               manager([](AudioManager& m, TraceStage&) { m.set_context("interior"); }), "SFX",
               both(played("world/door"), scape([](const auto& sc) { return sc.bed() == "ambient/interior"; }))});
  // Judged by the model alone: the bed must be the cave's and some music key must be set. Which
  // key is left open, so a change of cave music doesn't break the case.
  c.push_back({"cave", "interior_manager -> set_context(cave)",
               manager([](AudioManager& m, TraceStage&) { m.set_context("cave"); }), "",
               scape([](const auto& sc) { return sc.bed() == "ambient/cave" && !sc.music_key().empty(); })});
  // Leaves the context the cave case set, and expects the door sound that the interior case also
  // looks for. The bed that follows isn't checked here.
  c.push_back({"exit", "interior_manager -> set_context('')",
               manager([](AudioManager& m, TraceStage&) { m.set_context(""); }), "SFX", played("world/door")});
  // The same message serves this case and the next; the record's "kind" is what separates them,
  // ore expecting world/mine and tree expecting world/chop.
  c.push_back({"mine", "craft_message gather_result ore", craft("gather_result", Dict({{"kind", "ore"}})), "SFX",
               played("world/mine")});
  c.push_back({"chop", "craft_message gather_result tree", craft("gather_result", Dict({{"kind", "tree"}})), "SFX",
               played("world/chop")});
  c.push_back({"fish", "craft_message gather_minigame (fish, hit)",
               net([](NetworkClient& n) {
                 // The start message must come first: it is the one that names the fish, while the
                 // result carries just the hit. Sent alone, the result would have nothing in it to
                 // tie it to a splash.
                 n.craft_message_received.emit("gather_minigame_start", Dict({{"kind", "fish"}}));
                 n.craft_message_received.emit("gather_minigame_result", Dict({{"hit", true}}));
               }),
               "SFX", played("world/splash")});
  // The record is an empty object, so the anvil is expected from the message type alone. The
  // craft.levelup.forge case sends the same type with a level gained.
  c.push_back({"craft", "craft_message craft_result", craft("craft_result", none), "SFX", played("world/anvil")});
  c.push_back({"shop.buy", "NetworkClient.shop_result_received ok",
               net([](NetworkClient& n) { n.shop_result_received.emit(Dict({{"ok", true}})); }), "UI", played("ui/coin")});
  // Same signal as the purchase above with "ok" turned false; the flag alone moves the expected
  // sound from ui/coin to ui/error.
  c.push_back({"shop.error", "shop_result_received !ok",
               net([](NetworkClient& n) { n.shop_result_received.emit(Dict({{"ok", false}})); }), "UI",
               played("ui/error")});
  c.push_back({"equip", "NetworkClient.equip_received (2a em diante)",
               net([](NetworkClient& n) {
                 // Sent twice because the sound is due from the second message on, as the
                 // description says. With one emission the case would depend on whether equipment
                 // had been received earlier.
                 n.equip_received.emit(Dict::array());
                 n.equip_received.emit(Dict::array());
               }),
               "UI", played("ui/equip")});
  c.push_back({"pickup", "NetworkClient.loot_received",
               net([](NetworkClient& n) { n.loot_received.emit("x", 1, "common", ""); }), "UI", played("ui/pickup")});
  c.push_back({"ui.click/open/close", "ui_kit / draggable_window", manager([](AudioManager& m, TraceStage&) {
                 // Three interface sounds go out in one stimulus, but the check looks for ui/open
                 // alone. Click and close show up in the trace without deciding the result.
                 m.ui("click");
                 m.ui("open");
                 m.ui("close");
               }),
               "UI", played("ui/open")});
  c.push_back({"biome", "WorldLoader.biome_changed",
               [](TraceStage& s) {
                 if (s.loader) s.loader->biome_changed.emit(6);
               },
               "", scape([](const auto& sc) { return sc.bed() == "ambient/desert"; })});
  c.push_back({"night", "DayNight.night_changed",
               [](TraceStage& s) {
                 // The hooks get a pass over the world before the signal goes out, so keep the
                 // poll ahead of the emission.
                 if (s.hooks) s.hooks->poll();
                 if (s.day_night) s.day_night->night_changed.emit(true);
               },
               "",
               [](TraceStage& s) {
                 // The model's night flag says what should sound, the layer says what does. Asking
                 // for both catches a model that turned to night while its stream never started.
                 return s.audio && s.audio->soundscape().night() &&
                        layer_playing(s, audio::SoundscapeModel::NIGHT);
               }});
  c.push_back({"weather", "WeatherSystem.biome_changed",
               [](TraceStage& s) {
                 if (s.weather) s.weather->biome_changed.emit("swamp");
               },
               "",
               [](TraceStage& s) {
                 // The stimulus names a biome and the check expects a weather, so the step from
                 // swamp to rain is under test too. As with night, the layer must really be
                 // playing.
                 return s.audio && s.audio->soundscape().weather() == "rain" &&
                        layer_playing(s, audio::SoundscapeModel::WEATHER);
               }});
  c.push_back({"village+bell/anvil", "poll: marcador de vila do WorldLoader",
               [](TraceStage& s) {
                 // The hero and the camera are both moved, since the poll goes by the world and
                 // hearing goes by the view. The check expects the village context here, so the
                 // stage's village marker has to cover this point.
                 const Vector2 village{3000, 3000};
                 if (s.hero) s.hero->set_global_position(village);
                 if (s.camera) {
                   s.camera->set_global_position(village);
                   // The listener follows at once, not at the next drawn frame.
                   s.camera->reset_smoothing();
                   s.camera->update_view(engine::Vector2{}, 0);
                 }
                 if (!s.hooks) return;
                 // Cleared before the poll, so that a wait still running doesn't hold back the
                 // village sound. Either the anvil or the bell satisfies the check, because which
                 // of them comes is not fixed.
                 s.hooks->reset_village_wait();
                 s.hooks->poll();
               },
               "SFX",
               both(scape([](const auto& sc) { return sc.context() == "village"; }),
                    [](TraceStage& s) { return trace_played(s.log, "world/anvil") || trace_played(s.log, "world/bell"); })});
  c.push_back({"boss", "poll: MonsterManager rank boss perto",
               [](TraceStage& s) {
                 // The position is read when the case runs, not written as a constant, because the
                 // village case has moved the hero. The boss must stand beside the hero before the
                 // poll looks for one nearby.
                 if (s.boss) s.boss->set_global_position(trace_hero_pos(s));
                 if (s.hooks) s.hooks->poll();
               },
               "", scape([](const auto& sc) { return sc.boss() && sc.music_key() == "boss"; })});
  // A family cast that also heals must give two streams, the family's own and the general heal.
  // The resurrection case below sends no "heal" and asks for its family stream alone.
  c.push_back({"skill.fam.heal_bloom", "audio_event skill.cast {family} (VFX passa family)",
               feedback_at_hero("skill.cast",
                                Dict({{"element", "holy"}, {"own", true}, {"family", "heal_bloom"}, {"heal", true}})),
               "SFX", both(played("skill/heal_bloom"), played("spell/heal"))});
  c.push_back({"skill.fam.resurrection", "audio_event skill.cast family resurrection (+duck)",
               feedback_at_hero("skill.cast", Dict({{"element", "holy"}, {"own", true}, {"family", "resurrection"}})),
               "SFX", played("skill/resurrection")});
  // Enters at the audio manager's event instead of the feedback hub, so a failure here while the
  // two cases above pass points at the manager's own handling of "family".
  c.push_back({"skill.fam.fire_nova", "AudioManager.event(skill, family)",
               event_at_hero("skill", Dict({{"family", "fire_nova"}})), "SFX", played("skill/fire_nova")});
  c.push_back({"gather.hit.ore", "VFX/coleta -> event(gather, hit)",
               event_at_hero("gather", Dict({{"craft", "ore"}, {"kind", "hit"}})), "SFX", played("gather_hit_ore")});
  // A perfect strike is layered: the tree's ordinary hit must sound along with the perfect accent,
  // so both names are required.
  c.push_back({"gather.perfect.tree", "VFX/coleta -> event(gather, perfect)",
               event_at_hero("gather", Dict({{"craft", "tree"}, {"kind", "perfect"}})), "SFX",
               both(played("gather_hit_tree"), played("gather_perfect"))});
  c.push_back({"gather.depleted.fish", "VFX/coleta -> event(gather, depleted)",
               event_at_hero("gather", Dict({{"craft", "fish"}, {"kind", "depleted"}})), "SFX",
               played("gather_depleted_fish")});
  c.push_back({"gather.hit.herb", "VFX/coleta -> event(gather, hit)",
               event_at_hero("gather", Dict({{"craft", "herb"}, {"kind", "hit"}})), "SFX", played("gather_hit_herb")});
  c.push_back({"craft.levelup.ore", "craft_message gather_result levelsGained>0",
               [](TraceStage& s) {
                 // Forgotten before the message goes out, so that a level-up remembered from
                 // earlier can't suppress this one.
                 if (s.audio) s.audio->forget_level_up();
                 // Ore must give two streams, the general one and the mining one. The dot closing
                 // "ui/craft_levelup." pins the name's end: a longer name such as
                 // ui/craft_levelup_mining doesn't contain it and so can't pass for the general
                 // sound.
                 if (s.net) s.net->craft_message_received.emit("gather_result", Dict({{"kind", "ore"}, {"levelsGained", 1}}));
               },
               "", both(played("ui/craft_levelup."), played("craft_levelup_mining"))});
  c.push_back({"craft.levelup.forge", "craft_message craft_result levelsGained>0",
               [](TraceStage& s) {
                 if (s.audio) {
                   // The previous case has just played this same sound, so its cooldown has to be
                   // dropped as well as the remembered level-up. The record names no craft, and
                   // just the general sound is checked.
                   s.audio->forget_cooldown("sfx/ui/craft_levelup");
                   s.audio->forget_level_up();
                 }
                 if (s.net) s.net->craft_message_received.emit("craft_result", Dict({{"levelsGained", 1}}));
               },
               "", played("ui/craft_levelup.")});
  c.push_back({"aura.in.holy", "event(aura, in)", event_at_hero("aura", Dict({{"style", "holy"}, {"phase", "in"}})),
               "SFX", played("aura/in_holy")});
  c.push_back({"aura.out.holy", "event(aura, out)", event_at_hero("aura", Dict({{"style", "holy"}, {"phase", "out"}})),
               "SFX", played("aura/out_holy")});
  // Sent straight to the manager with no position in the record, unlike the in and out phases,
  // which go through event_at_hero.
  c.push_back({"aura.equip.gold", "event(aura, equip)",
               manager([](AudioManager& m, TraceStage&) { m.event("aura", Dict({{"style", "gold"}, {"phase", "equip"}})); }),
               "SFX", played("aura/equip_gold")});
  c.push_back({"aura.loop.fire", "aura_loop_start(host)",
               manager([](AudioManager& m, TraceStage& s) { m.aura_loop_start("fire", s.hero); }), "",
               both(
                   [](TraceStage& s) {
                     // The log shows that a stream started; this walk shows that it goes on. It
                     // needs a player among the hero's direct children that is playing now and
                     // whose stream loops, so a one-shot under the same name fails.
                     if (!s.hero) return false;
                     for (engine::Node* n : s.hero->get_children())
                       if (auto* p = dynamic_cast<engine::AudioPlayer2D*>(n))
                         if (p->is_playing() && p->get_stream() &&
                             p->get_stream()->get_loop_mode() != engine::LoopMode::None)
                           return true;
                     return false;
                   },
                   played("aura/loop_fire"))});
  // Its description keeps the distance it was first written for; the
  // stimulus stands well past the sound limit.
  c.push_back({"far.cull", "evento a 5000 px não ocupa voz",
               manager([](AudioManager& m, TraceStage&) { m.play("sfx/combat/hit_flesh", Vector2{-9000, 0}); }), "",
               // Judged by the stimulus's own record: the village's ambience may sound in the same gap.
               [](TraceStage& s) {
                 // The first record naming hit_flesh decides, and it must read "far". With the
                 // hero and camera left at (3000, 3000) by the village case, the sound at (-9000,
                 // 0) lies about 12,370 px away. Without such a record the case fails, so silence
                 // alone is no proof.
                 for (const Dict& r : s.log)
                   if (engine::get_str(r, "base").find("hit_flesh") != std::string::npos)
                     return engine::get_str(r, "result") == "far";
                 return false;
               }});
  c.push_back({"burst.cooldown", "mesmo som 5x no mesmo frame",
               manager([](AudioManager& m, TraceStage&) {
                 // All five calls happen within one stimulus, leaving no frame between them for
                 // the cooldown to run out.
                 for (int i = 0; i < 5; ++i) m.play("sfx/world/door");
               }),
               "",
               [](TraceStage& s) {
                 // Exactly one door record may read "ok". Two or more mean the cooldown let a
                 // repeat through, and zero means that even the first was refused, so the door
                 // sound must be off its cooldown when the case starts.
                 int ok = 0;
                 for (const Dict& r : s.log) ok += engine::get_str(r, "result") == "ok" && engine::get_str(r, "base").find("door") != std::string::npos;
                 return ok == 1;
               }});
}

}  // namespace client::dev::trace_kit
