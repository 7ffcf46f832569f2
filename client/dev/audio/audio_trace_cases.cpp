// The audio trace's cases: each a stimulus the game gives and the sound it
// must make, apart from the trace that plays and checks them.
#include "client/dev/audio/audio_event_trace.h"
#include "client/dev/audio/audio_trace_kit.h"

#include <functional>
#include <string>
#include <vector>

#include "client/audio/audio_manager.h"
#include "client/audio/soundscape_model.h"
#include "client/combat/skill_feedback.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/world/audio_hooks.h"
#include "engine/audio/audio_player.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"

namespace client::dev {

using engine::Dict;
using engine::Vector2;

namespace trace_kit {

// Takes the event data by value, so the case's own copy stays as written, and replaces any "pos"
// it held. The hero's place is read when the stimulus fires, not when the case is built.
Dict with_hero(TraceStage& s, Dict d) {
  d["pos"] = trace_point(trace_hero_pos(s));
  return d;
}

// With no network client the stimulus does nothing, the log stays empty and a case that names a
// bus fails with "nenhum som tocou" instead of crashing. The three wrappers for feedback and
// manager guard their service the same way.
Stim net(std::function<void(NetworkClient&)> f) {
  return [f = std::move(f)](TraceStage& s) {
    if (s.net) f(*s.net);
  };
}
// Everything is captured by value, because the stimulus runs long after make_cases has returned.
Stim feedback(std::string event, Vector2 pos, Dict info) {
  return [=](TraceStage& s) {
    if (s.feedback) s.feedback->audio_event.emit(event, pos, info);
  };
}
// Unlike feedback, the position is looked up at the moment of the signal, so it follows a hero
// that an earlier case has moved.
Stim feedback_at_hero(std::string event, Dict info) {
  return [=](TraceStage& s) {
    if (s.feedback) s.feedback->audio_event.emit(event, trace_hero_pos(s), info);
  };
}
Stim manager(std::function<void(AudioManager&, TraceStage&)> f) {
  return [f = std::move(f)](TraceStage& s) {
    if (s.audio) f(*s.audio, s);
  };
}
Stim event_at_hero(std::string name, Dict d) {
  return manager([=](AudioManager& m, TraceStage& s) { m.event(name, with_hero(s, d)); });
}
Stim craft(std::string type, Dict d) {
  return net([=](NetworkClient& n) { n.craft_message_received.emit(type, d); });
}

// Matches part of the stream's path, so "combat/swing" accepts any variant of that sound.
Check played(std::string part) {
  return [p = std::move(part)](TraceStage& s) { return trace_played(s.log, p); };
}
// Both functions must be set, since calling an empty one throws. The second is not run when the
// first fails.
Check both(Check a, Check b) {
  return [a = std::move(a), b = std::move(b)](TraceStage& s) { return a(s) && b(s); };
}
// Reads the soundscape at the verdict, two frames after the stimulus, and fails when there is no
// manager.
Check scape(std::function<bool(const audio::SoundscapeModel&)> f) {
  return [f = std::move(f)](TraceStage& s) { return s.audio && f(s.audio->soundscape()); };
}
// A layer of the soundscape sounding on the ambience bus.
bool layer_playing(TraceStage& s, int slot) {
  // The layer may have no player at all, which counts as not playing.
  engine::AudioPlayer* p = s.audio ? s.audio->scape_player(slot) : nullptr;
  return p && p->is_playing() && p->get_bus() == "Ambient";
}

}  // namespace trace_kit

namespace {

// ---- what the cases do

constexpr Vector2 AT{40, 10};

// Makes a physical hit; hp is what the target has left after it, so 0 means a kill. Fields not set
// here keep their defaults.
Damage damage(std::string target, std::string attacker, int amount, bool crit, bool evaded, int hp, int max_hp) {
  Damage d;
  d.target = std::move(target);
  d.attacker = std::move(attacker);
  d.amount = amount;
  d.damageType = "physical";
  d.isCritical = crit;
  d.evaded = evaded;
  d.targetHp = hp;
  d.targetMaxHp = max_hp;
  return d;
}

// The order is part of the test: all cases share one manager and one stub scene, so music, ducking
// and positions left by one case are still there for the next. Inserting or moving a case can
// change what its neighbours hear.
std::vector<TraceCase> make_cases() {
  using namespace trace_kit;
  const Dict none = Dict::object();
  std::vector<TraceCase> c;
  // (300, 300) falls in the one stub cell with terrain 5, and stone is the sound expected for it.
  c.push_back({"step.own", "player -> AudioManager.step (terreno via WorldLoader)",
               manager([](AudioManager& m, TraceStage&) { m.step(Vector2{300, 300}); }), "SFX", played("step/stone")});
  // (50, 0) lies in cell 0, where the terrain is 0, and the stub reports biome 2 everywhere. The
  // snow expected here therefore tells this step apart from the stone of step.own.
  c.push_back({"step.remote", "NetworkClient.player_moved(walk)",
               net([](NetworkClient& n) { n.player_moved.emit("TraceOther", 50.0, 0.0, "walk", "down"); }), "SFX",
               played("step/snow")});
  c.push_back({"swing.own", "player _start_attack", manager([](AudioManager& m, TraceStage&) { m.swing("", AT); }),
               "SFX", played("combat/swing")});
  c.push_back({"bow.own", "player _spawn_arrow", manager([](AudioManager& m, TraceStage&) { m.swing("bow", AT); }),
               "SFX", played("bow_shot")});
  // With no check, any sound that plays on the effects bus satisfies the case. The mover is the
  // one from step.remote, now 10 px further on.
  c.push_back({"swing.remote", "NetworkClient.player_moved(slash)",
               net([](NetworkClient& n) { n.player_moved.emit("TraceOther", 60.0, 0.0, "slash", "down"); }), "SFX", {}});
  auto hit = [](Damage dm) { return net([dm](NetworkClient& n) { n.damage_received.emit(dm); }); };
  // The attacker carries the session's player name, which makes the hit the hero's own. Besides
  // the metal hit, the music must have turned to "combat" by the verdict.
  c.push_back({"hit.own", "NetworkClient.damage_received (eu ataco)",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 12, false, false, 30, 50)), "SFX",
               both(played("hit_metal"), scape([](const auto& sc) { return sc.music_key() == "combat"; }))});
  c.push_back({"crit.own", "damage_received isCritical",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 30, true, false, 10, 50)), "SFX", played("combat/crit")});
  // The amount is 0 here as in the block case, but the evaded flag asks for a swing instead of a
  // block.
  c.push_back({"miss.own", "damage_received evaded",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 0, false, true, 10, 50)), "SFX", played("combat/swing")});
  // Here the hero is the target and nothing was evaded, so an amount of 0 means the blow was
  // blocked.
  c.push_back({"block", "damage_received amount 0 em mim",
               hit(damage(AudioEventTrace::HERO_NAME, "Goblin", 0, false, false, 90, 100)), "SFX",
               played("combat/block")});
  c.push_back({"hurt", "damage_received alvo = eu",
               hit(damage(AudioEventTrace::HERO_NAME, "Goblin", 8, false, false, 80, 100)), "SFX",
               played("combat/hurt")});
  // The same own hit as before, except that the target's health ends at 0, which must bring the
  // death sound.
  c.push_back({"kill", "damage_received targetHp 0",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 40, false, false, 0, 50)), "SFX", played("monster_die")});
  // Sends an empty object rather than a null value, as the respawn and potion cases do too.
  c.push_back({"death.me", "NetworkClient.player_died_received",
               net([none](NetworkClient& n) { n.player_died_received.emit(none); }), "SFX", played("combat/death")});
  c.push_back({"respawn", "NetworkClient.player_respawned_received",
               net([none](NetworkClient& n) { n.player_respawned_received.emit(none); }), "SFX", played("spell/buff")});
  // Besides the fire sound, the ducking must still be below -0.5 dB two frames after the cast.
  c.push_back({"skill.cast.fire", "SkillFeedback.audio_event skill.cast",
               feedback("skill.cast", AT, Dict({{"element", "fire"}, {"own", true}})), "SFX",
               both(played("spell/fire"), [](TraceStage& s) { return s.audio && s.audio->duck_db() < -0.5f; })});
  // One event must give two sounds, the ice impact and the critical hit on top of it.
  c.push_back({"skill.impact.ice", "audio_event skill.hit",
               feedback("skill.hit", AT, Dict({{"element", "ice"}, {"own", true}, {"crit", true}})), "SFX",
               both(played("spell/ice"), played("combat/crit"))});
  c.push_back({"skill.impact.lightning", "audio_event skill.hit",
               feedback("skill.hit", AT, Dict({{"element", "lightning"}, {"own", true}})), "SFX", played("spell/lightning")});
  for (const char* el : {"holy", "dark"})
    c.push_back({std::string("skill.cast.") + el, "audio_event skill.cast",
                 feedback("skill.cast", AT, Dict({{"element", el}, {"own", true}})), "SFX",
                 played(std::string("spell/") + el)});
  // The only one of the cast cases here with own set to false: a cast by someone else must be
  // heard as well.
  c.push_back({"skill.cast.nature", "audio_event skill.cast",
               feedback("skill.cast", AT, Dict({{"element", "nature"}, {"own", false}})), "SFX", played("spell/nature")});
  // The element is holy, yet the heal flag has to win: "spell/holy" would fail this case.
  c.push_back({"skill.heal", "audio_event skill.cast heal",
               feedback("skill.cast", AT, Dict({{"element", "holy"}, {"heal", true}, {"own", true}})), "SFX",
               played("spell/heal")});
  // No element is given, so the category alone has to choose the sound; the debuff case works the
  // same way.
  c.push_back({"skill.buff", "audio_event skill.cast category Buff",
               feedback("skill.cast", AT, Dict({{"category", "Buff"}, {"own", true}})), "SFX", played("spell/buff")});
  c.push_back({"skill.debuff", "audio_event skill.cast category Debuff",
               feedback("skill.cast", AT, Dict({{"category", "Debuff"}, {"own", true}})), "SFX", played("spell/debuff")});
  // Poison is expected to share the nature sound.
  c.push_back({"dot.tick", "audio_event skill.dot",
               feedback("skill.dot", AT, Dict({{"element", "poison"}, {"own", true}})), "SFX", played("spell/nature")});
  c.push_back({"stun", "audio_event skill.stun", feedback("skill.stun", AT, none), "SFX", played("hit_blunt")});
  c.push_back({"mob.cast", "audio_event mob.cast (rugido + ducking)", feedback("mob.cast", AT, Dict({{"own", false}})),
               "SFX", played("monster_growl")});
  // Starting a cast has its own arcane sound, even for a skill named "fireball".
  c.push_back({"cast.bar", "NetworkClient.player_cast_started",
               net([](NetworkClient& n) { n.player_cast_started.emit("fireball", 900, true); }), "SFX",
               played("spell/arcane")});
  // The bus must be exactly "UI" here, as the allowance between the two buses works only for cases
  // that expect "SFX".
  c.push_back({"levelup", "NetworkClient.level_up_received",
               net([](NetworkClient& n) { n.level_up_received.emit(5, 3, 200, 80, 0); }), "UI", played("ui/levelup")});
  c.push_back({"levelup.remote", "audio_event levelup.remote", feedback("levelup.remote", AT, Dict({{"own", false}})),
               "SFX", {}});
  c.push_back({"potion", "NetworkClient.item_used_received",
               net([none](NetworkClient& n) { n.item_used_received.emit(none); }), "UI", played("ui/potion")});
  // Appended last, so these cases meet the manager in the state that all the cases above have
  // left.
  add_world_cases(c);
  return c;
}

}  // namespace

// Built on the first call and kept for the whole program. The trace holds only an index between
// frames, so each call must return the same list in the same order.
const std::vector<TraceCase>& trace_cases() {
  static const std::vector<TraceCase> cases = make_cases();
  return cases;
}

}  // namespace client::dev
