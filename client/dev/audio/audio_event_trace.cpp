#include "client/dev/audio/audio_event_trace.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "client/audio/audio_manager.h"
#include "client/audio/audio_tables.h"
#include "client/audio/soundscape_model.h"
#include "client/combat/skill_feedback.h"
#include "client/debug/dev_tools.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/world/audio_hooks.h"
#include "engine/app/app.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/clock.h"
#include "engine/core/frame_times.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"

namespace client::dev {

using engine::Dict;
using engine::Vector2;

namespace {

void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

std::string file_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_ok(const Dict& r) { return engine::get_str(r, "result") == "ok"; }
bool is_aura_loop(const Dict& r) { return engine::get_str(r, "base").rfind("sfx/aura/loop_", 0) == 0; }
bool positional(const Dict& r) {
  const auto p = r.find("pos");
  return p != r.end() && p->is_array();
}

class LoaderWorld final : public audio::SoundWorld {
 public:
  explicit LoaderWorld(TraceLoader* l) : _l(l) {}
  int biome_at(Vector2 pos) const override { return _l ? _l->get_biome_at(pos) : -1; }
  int terrain_at(Vector2 pos) const override { return _l ? _l->terrain_at(pos) : 0; }
  int current_biome() const override { return _l ? _l->current_biome : -1; }
  engine::Signal<int>* biome_changed() override { return _l ? &_l->biome_changed : nullptr; }
  bool alive() const override { return static_cast<bool>(_l); }

 private:
  engine::Ref<TraceLoader> _l;
};

// ---- what the cases do

constexpr Vector2 AT{40, 10};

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

Dict at(Vector2 p) { return Dict::array({p.x, p.y}); }
Vector2 hero_pos(TraceStage& s) { return s.hero ? s.hero->get_global_position() : Vector2{}; }
Dict with_hero(TraceStage& s, Dict d) {
  d["pos"] = at(hero_pos(s));
  return d;
}

using Stim = std::function<void(TraceStage&)>;
using Check = std::function<bool(TraceStage&)>;

Stim net(std::function<void(NetworkClient&)> f) {
  return [f = std::move(f)](TraceStage& s) {
    if (s.net) f(*s.net);
  };
}
Stim feedback(std::string event, Vector2 pos, Dict info) {
  return [=](TraceStage& s) {
    if (s.feedback) s.feedback->audio_event.emit(event, pos, info);
  };
}
Stim feedback_at_hero(std::string event, Dict info) {
  return [=](TraceStage& s) {
    if (s.feedback) s.feedback->audio_event.emit(event, hero_pos(s), info);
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

Check played(std::string part) {
  return [p = std::move(part)](TraceStage& s) { return trace_played(s.log, p); };
}
Check both(Check a, Check b) {
  return [a = std::move(a), b = std::move(b)](TraceStage& s) { return a(s) && b(s); };
}
Check scape(std::function<bool(const audio::SoundscapeModel&)> f) {
  return [f = std::move(f)](TraceStage& s) { return s.audio && f(s.audio->soundscape()); };
}
// A layer of the soundscape sounding on the ambience bus.
bool layer_playing(TraceStage& s, int slot) {
  engine::AudioPlayer* p = s.audio ? s.audio->scape_player(slot) : nullptr;
  return p && p->is_playing() && p->get_bus() == "Ambient";
}

std::vector<TraceCase> make_cases() {
  const Dict none = Dict::object();
  std::vector<TraceCase> c;
  c.push_back({"step.own", "player -> AudioManager.step (terreno via WorldLoader)",
               manager([](AudioManager& m, TraceStage&) { m.step(Vector2{300, 300}); }), "SFX", played("step/stone")});
  c.push_back({"step.remote", "NetworkClient.player_moved(walk)",
               net([](NetworkClient& n) { n.player_moved.emit("TraceOther", 50.0, 0.0, "walk", "down"); }), "SFX",
               played("step/snow")});
  c.push_back({"swing.own", "player _start_attack", manager([](AudioManager& m, TraceStage&) { m.swing("", AT); }),
               "SFX", played("combat/swing")});
  c.push_back({"bow.own", "player _spawn_arrow", manager([](AudioManager& m, TraceStage&) { m.swing("bow", AT); }),
               "SFX", played("bow_shot")});
  c.push_back({"swing.remote", "NetworkClient.player_moved(slash)",
               net([](NetworkClient& n) { n.player_moved.emit("TraceOther", 60.0, 0.0, "slash", "down"); }), "SFX", {}});
  auto hit = [](Damage dm) { return net([dm](NetworkClient& n) { n.damage_received.emit(dm); }); };
  c.push_back({"hit.own", "NetworkClient.damage_received (eu ataco)",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 12, false, false, 30, 50)), "SFX",
               both(played("hit_metal"), scape([](const auto& sc) { return sc.music_key() == "combat"; }))});
  c.push_back({"crit.own", "damage_received isCritical",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 30, true, false, 10, 50)), "SFX", played("combat/crit")});
  c.push_back({"miss.own", "damage_received evaded",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 0, false, true, 10, 50)), "SFX", played("combat/swing")});
  c.push_back({"block", "damage_received amount 0 em mim",
               hit(damage(AudioEventTrace::HERO_NAME, "Goblin", 0, false, false, 90, 100)), "SFX",
               played("combat/block")});
  c.push_back({"hurt", "damage_received alvo = eu",
               hit(damage(AudioEventTrace::HERO_NAME, "Goblin", 8, false, false, 80, 100)), "SFX",
               played("combat/hurt")});
  c.push_back({"kill", "damage_received targetHp 0",
               hit(damage("Goblin", AudioEventTrace::HERO_NAME, 40, false, false, 0, 50)), "SFX", played("monster_die")});
  c.push_back({"death.me", "NetworkClient.player_died_received",
               net([none](NetworkClient& n) { n.player_died_received.emit(none); }), "SFX", played("combat/death")});
  c.push_back({"respawn", "NetworkClient.player_respawned_received",
               net([none](NetworkClient& n) { n.player_respawned_received.emit(none); }), "SFX", played("spell/buff")});
  c.push_back({"skill.cast.fire", "SkillFeedback.audio_event skill.cast",
               feedback("skill.cast", AT, Dict({{"element", "fire"}, {"own", true}})), "SFX",
               both(played("spell/fire"), [](TraceStage& s) { return s.audio && s.audio->duck_db() < -0.5f; })});
  c.push_back({"skill.impact.ice", "audio_event skill.hit",
               feedback("skill.hit", AT, Dict({{"element", "ice"}, {"own", true}, {"crit", true}})), "SFX",
               both(played("spell/ice"), played("combat/crit"))});
  c.push_back({"skill.impact.lightning", "audio_event skill.hit",
               feedback("skill.hit", AT, Dict({{"element", "lightning"}, {"own", true}})), "SFX", played("spell/lightning")});
  for (const char* el : {"holy", "dark"})
    c.push_back({std::string("skill.cast.") + el, "audio_event skill.cast",
                 feedback("skill.cast", AT, Dict({{"element", el}, {"own", true}})), "SFX",
                 played(std::string("spell/") + el)});
  c.push_back({"skill.cast.nature", "audio_event skill.cast",
               feedback("skill.cast", AT, Dict({{"element", "nature"}, {"own", false}})), "SFX", played("spell/nature")});
  c.push_back({"skill.heal", "audio_event skill.cast heal",
               feedback("skill.cast", AT, Dict({{"element", "holy"}, {"heal", true}, {"own", true}})), "SFX",
               played("spell/heal")});
  c.push_back({"skill.buff", "audio_event skill.cast category Buff",
               feedback("skill.cast", AT, Dict({{"category", "Buff"}, {"own", true}})), "SFX", played("spell/buff")});
  c.push_back({"skill.debuff", "audio_event skill.cast category Debuff",
               feedback("skill.cast", AT, Dict({{"category", "Debuff"}, {"own", true}})), "SFX", played("spell/debuff")});
  c.push_back({"dot.tick", "audio_event skill.dot",
               feedback("skill.dot", AT, Dict({{"element", "poison"}, {"own", true}})), "SFX", played("spell/nature")});
  c.push_back({"stun", "audio_event skill.stun", feedback("skill.stun", AT, none), "SFX", played("hit_blunt")});
  c.push_back({"mob.cast", "audio_event mob.cast (rugido + ducking)", feedback("mob.cast", AT, Dict({{"own", false}})),
               "SFX", played("monster_growl")});
  c.push_back({"cast.bar", "NetworkClient.player_cast_started",
               net([](NetworkClient& n) { n.player_cast_started.emit("fireball", 900, true); }), "SFX",
               played("spell/arcane")});
  c.push_back({"levelup", "NetworkClient.level_up_received",
               net([](NetworkClient& n) { n.level_up_received.emit(5, 3, 200, 80, 0); }), "UI", played("ui/levelup")});
  c.push_back({"levelup.remote", "audio_event levelup.remote", feedback("levelup.remote", AT, Dict({{"own", false}})),
               "SFX", {}});
  c.push_back({"potion", "NetworkClient.item_used_received",
               net([none](NetworkClient& n) { n.item_used_received.emit(none); }), "UI", played("ui/potion")});
  c.push_back({"coin", "HUDManager.gold_changed (subiu)",
               [](TraceStage& s) {
                 if (!s.hud) return;
                 s.hud->gold_changed.emit(10);
                 s.hud->gold_changed.emit(25);
               },
               "UI", played("ui/coin")});
  c.push_back({"quest", "HUDManager.quest_updated",
               [](TraceStage& s) {
                 if (!s.hud) return;
                 s.hud->quest_updated.emit("trace_quest", "Trace", "0/1");
                 s.hud->quest_updated.emit("trace_quest", "Trace", "1/1");
               },
               "UI", played("ui/quest")});
  c.push_back({"chest", "NetworkClient.chest_opened",
               net([](NetworkClient& n) { n.chest_opened.emit(ChestCell{1, 1}, "t"); }), "SFX", played("world/chest")});
  c.push_back({"door+interior", "interior_manager -> set_context(interior)",
               manager([](AudioManager& m, TraceStage&) { m.set_context("interior"); }), "SFX",
               both(played("world/door"), scape([](const auto& sc) { return sc.bed() == "ambient/interior"; }))});
  c.push_back({"cave", "interior_manager -> set_context(cave)",
               manager([](AudioManager& m, TraceStage&) { m.set_context("cave"); }), "",
               scape([](const auto& sc) { return sc.bed() == "ambient/cave" && !sc.music_key().empty(); })});
  c.push_back({"exit", "interior_manager -> set_context('')",
               manager([](AudioManager& m, TraceStage&) { m.set_context(""); }), "SFX", played("world/door")});
  c.push_back({"mine", "craft_message gather_result ore", craft("gather_result", Dict({{"kind", "ore"}})), "SFX",
               played("world/mine")});
  c.push_back({"chop", "craft_message gather_result tree", craft("gather_result", Dict({{"kind", "tree"}})), "SFX",
               played("world/chop")});
  c.push_back({"fish", "craft_message gather_minigame (fish, hit)",
               net([](NetworkClient& n) {
                 n.craft_message_received.emit("gather_minigame_start", Dict({{"kind", "fish"}}));
                 n.craft_message_received.emit("gather_minigame_result", Dict({{"hit", true}}));
               }),
               "SFX", played("world/splash")});
  c.push_back({"craft", "craft_message craft_result", craft("craft_result", none), "SFX", played("world/anvil")});
  c.push_back({"shop.buy", "NetworkClient.shop_result_received ok",
               net([](NetworkClient& n) { n.shop_result_received.emit(Dict({{"ok", true}})); }), "UI", played("ui/coin")});
  c.push_back({"shop.error", "shop_result_received !ok",
               net([](NetworkClient& n) { n.shop_result_received.emit(Dict({{"ok", false}})); }), "UI",
               played("ui/error")});
  c.push_back({"equip", "NetworkClient.equip_received (2a em diante)",
               net([](NetworkClient& n) {
                 n.equip_received.emit(Dict::array());
                 n.equip_received.emit(Dict::array());
               }),
               "UI", played("ui/equip")});
  c.push_back({"pickup", "NetworkClient.loot_received",
               net([](NetworkClient& n) { n.loot_received.emit("x", 1, "common", ""); }), "UI", played("ui/pickup")});
  c.push_back({"ui.click/open/close", "ui_kit / draggable_window", manager([](AudioManager& m, TraceStage&) {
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
                 if (s.hooks) s.hooks->poll();
                 if (s.day_night) s.day_night->night_changed.emit(true);
               },
               "",
               [](TraceStage& s) {
                 return s.audio && s.audio->soundscape().night() &&
                        layer_playing(s, audio::SoundscapeModel::NIGHT);
               }});
  c.push_back({"weather", "WeatherSystem.biome_changed",
               [](TraceStage& s) {
                 if (s.weather) s.weather->biome_changed.emit("swamp");
               },
               "",
               [](TraceStage& s) {
                 return s.audio && s.audio->soundscape().weather() == "rain" &&
                        layer_playing(s, audio::SoundscapeModel::WEATHER);
               }});
  c.push_back({"village+bell/anvil", "poll: marcador de vila do WorldLoader",
               [](TraceStage& s) {
                 const Vector2 village{3000, 3000};
                 if (s.hero) s.hero->set_global_position(village);
                 if (s.camera) {
                   s.camera->set_global_position(village);
                   // The listener follows at once, not at the next drawn frame.
                   s.camera->reset_smoothing();
                   s.camera->update_view(engine::Vector2{}, 0);
                 }
                 if (!s.hooks) return;
                 s.hooks->reset_village_wait();
                 s.hooks->poll();
               },
               "SFX",
               both(scape([](const auto& sc) { return sc.context() == "village"; }),
                    [](TraceStage& s) { return trace_played(s.log, "world/anvil") || trace_played(s.log, "world/bell"); })});
  c.push_back({"boss", "poll: MonsterManager rank boss perto",
               [](TraceStage& s) {
                 if (s.boss) s.boss->set_global_position(hero_pos(s));
                 if (s.hooks) s.hooks->poll();
               },
               "", scape([](const auto& sc) { return sc.boss() && sc.music_key() == "boss"; })});
  c.push_back({"skill.fam.heal_bloom", "audio_event skill.cast {family} (VFX passa family)",
               feedback_at_hero("skill.cast",
                                Dict({{"element", "holy"}, {"own", true}, {"family", "heal_bloom"}, {"heal", true}})),
               "SFX", both(played("skill/heal_bloom"), played("spell/heal"))});
  c.push_back({"skill.fam.resurrection", "audio_event skill.cast family resurrection (+duck)",
               feedback_at_hero("skill.cast", Dict({{"element", "holy"}, {"own", true}, {"family", "resurrection"}})),
               "SFX", played("skill/resurrection")});
  c.push_back({"skill.fam.fire_nova", "AudioManager.event(skill, family)",
               event_at_hero("skill", Dict({{"family", "fire_nova"}})), "SFX", played("skill/fire_nova")});
  c.push_back({"gather.hit.ore", "VFX/coleta -> event(gather, hit)",
               event_at_hero("gather", Dict({{"craft", "ore"}, {"kind", "hit"}})), "SFX", played("gather_hit_ore")});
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
                 if (s.audio) s.audio->forget_level_up();
                 if (s.net) s.net->craft_message_received.emit("gather_result", Dict({{"kind", "ore"}, {"levelsGained", 1}}));
               },
               "", both(played("ui/craft_levelup."), played("craft_levelup_mining"))});
  c.push_back({"craft.levelup.forge", "craft_message craft_result levelsGained>0",
               [](TraceStage& s) {
                 if (s.audio) {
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
  c.push_back({"aura.equip.gold", "event(aura, equip)",
               manager([](AudioManager& m, TraceStage&) { m.event("aura", Dict({{"style", "gold"}, {"phase", "equip"}})); }),
               "SFX", played("aura/equip_gold")});
  c.push_back({"aura.loop.fire", "aura_loop_start(host)",
               manager([](AudioManager& m, TraceStage& s) { m.aura_loop_start("fire", s.hero); }), "",
               both(
                   [](TraceStage& s) {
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
                 for (const Dict& r : s.log)
                   if (engine::get_str(r, "base").find("hit_flesh") != std::string::npos)
                     return engine::get_str(r, "result") == "far";
                 return false;
               }});
  c.push_back({"burst.cooldown", "mesmo som 5x no mesmo frame",
               manager([](AudioManager& m, TraceStage&) {
                 for (int i = 0; i < 5; ++i) m.play("sfx/world/door");
               }),
               "",
               [](TraceStage& s) {
                 int ok = 0;
                 for (const Dict& r : s.log) ok += is_ok(r) && engine::get_str(r, "base").find("door") != std::string::npos;
                 return ok == 1;
               }});
  return c;
}

}  // namespace

// ---- the stub world

TraceLoader::TraceLoader() : engine::Node("WorldLoader") {
  terrain[5] = 5;
  markers.push_back({"vila", "Vila T", Vector2{3000, 3000}});
}

int TraceLoader::terrain_at(Vector2 pos) const {
  const int gx = static_cast<int>(std::floor(pos.x / CELL_PX)), gy = static_cast<int>(std::floor(pos.y / CELL_PX));
  if (gx < 0 || gy < 0 || gx >= WORLD_CELLS || gy >= WORLD_CELLS) return 0;
  return terrain[static_cast<size_t>(gy * WORLD_CELLS + gx)];
}

std::shared_ptr<audio::SoundWorld> trace_sound_world(TraceLoader* loader) {
  return std::make_shared<LoaderWorld>(loader);
}

std::vector<TraceBoss*> TraceMonsters::get_all() const {
  std::vector<TraceBoss*> out;
  for (const auto& b : list)
    if (b) out.push_back(b.get());
  return out;
}

// ---- verification

const std::vector<TraceCase>& trace_cases() {
  static const std::vector<TraceCase> cases = make_cases();
  return cases;
}

bool trace_played(const std::vector<Dict>& log, const std::string& part) {
  for (const Dict& r : log)
    if (is_ok(r) && engine::get_str(r, "stream").find(part) != std::string::npos) return true;
  return false;
}

std::string verify_trace_case(const std::vector<Dict>& log, const std::string& bus, const VoicePlaying& playing,
                              bool check_passed) {
  int oks = 0;
  for (const Dict& r : log) {
    if (!is_ok(r)) continue;
    ++oks;
    const std::string stream = engine::get_str(r, "stream"), on = engine::get_str(r, "bus");
    // A loop plays under its host, not among the manager's voices.
    if (!is_aura_loop(r) && !(playing && playing(stream, on)))
      return fmt::format("stream {} não está tocando em {}", stream, on);
  }
  if (!bus.empty()) {
    if (oks == 0) return "nenhum som tocou";
    for (const Dict& r : log) {
      if (!is_ok(r)) continue;
      const std::string on = engine::get_str(r, "bus");
      if (on != bus && !(bus == "SFX" && on == "UI")) return fmt::format("bus {} != esperado {}", on, bus);
    }
  }
  return check_passed ? "" : "checagem do evento falhou";
}

std::string trace_case_line(const std::string& id, const std::string& description, const std::vector<Dict>& log,
                            const std::string& error) {
  std::string played;
  for (const Dict& r : log) {
    if (!is_ok(r)) continue;
    if (!played.empty()) played += ", ";
    played += fmt::format("{}@{} {:.1f}dB p{:.2f}{}", file_name(engine::get_str(r, "stream")),
                          engine::get_str(r, "bus"), engine::get_float(r, "vol"), engine::get_float(r, "pitch", 1.0),
                          positional(r) ? " 2D" : "");
  }
  if (played.empty()) {
    played = "[";
    for (size_t i = 0; i < log.size(); ++i) played += (i ? ", " : "") + engine::get_str(log[i], "result");
    played += "]";
  }
  return fmt::format("EVT {:<22} {}  [{}]  {} {}", id, error.empty() ? "OK  " : "FAIL", description, played, error);
}

// ---- the run

AudioEventTrace::AudioEventTrace(Options options) : engine::Node("AudioEventTrace"), _o(std::move(options)) {
  set_process_mode(engine::ProcessMode::Always);
  _rng.randomize();
}

void AudioEventTrace::_enter_tree() {
  namespace services = engine::services;
  _manager = engine::Ref<AudioManager>(services::has<AudioManager>() ? services::get<AudioManager>() : nullptr);
  _stage.net = services::has<NetworkClient>() ? services::get<NetworkClient>() : nullptr;
  if (services::has<GameSession>()) services::get<GameSession>()->player_name = HERO_NAME;
}

void AudioEventTrace::_process(double) {
  if (_done) return;
  ++_frame;
  if (_frame == SETUP_FRAME && !_setup()) return;
  if (_frame < FIRST_CASE_FRAME) return;
  if (_next < trace_cases().size() || _verify_frame >= _frame)
    _case_step();
  else
    _cpu_step();
}

bool AudioEventTrace::_setup() {
  AudioManager* m = _manager.get();
  if (!m) {
    print("RESULT FAIL 1 (sem AudioManager global)");
    _end(1);
    return false;
  }
  namespace services = engine::services;
  _stage.audio = m;
  _stage.hud = services::has<HUDManager>() ? services::get<HUDManager>() : nullptr;
  _stage.feedback = services::has<SkillFeedback>() ? services::get<SkillFeedback>() : nullptr;
  _traced = m->traced.connect(this, [this](const Dict& d) { _stage.log.push_back(d); });
  _stage.hooks = AudioHooks::of(*m);

  auto scene = std::make_unique<engine::Node2D>("TraceScene");
  _stage.camera = scene->add_child<engine::Camera2D>("Camera");
  _stage.hero = scene->add_child<engine::Node2D>("Hero");
  _stage.hero->add_to_group("player");
  _stage.loader = scene->add_child(std::make_unique<TraceLoader>());
  _stage.day_night = scene->add_child(std::make_unique<TraceDayNight>());
  _stage.weather = scene->add_child(std::make_unique<TraceWeather>());
  _stage.boss = scene->add_child(std::make_unique<TraceBoss>());
  _stage.boss->set_global_position(Vector2{9000, 9000});
  auto* monsters = scene->add_child(std::make_unique<TraceMonsters>());
  monsters->list.emplace_back(_stage.boss);
  get_tree()->change_scene_to_node(std::move(scene));
  _stage.camera->make_current();
  m->bind_world(trace_sound_world(_stage.loader));

  if (AudioHooks* hooks = _stage.hooks) {
    // The hooks' own readers find the day and the weather by name; the hero,
    // the villages and the monsters are the stubs'.
    AudioHooks::World w = AudioHooks::scene_world(*hooks);
    engine::Ref<engine::Node2D> hero(_stage.hero);
    engine::Ref<TraceLoader> loader(_stage.loader);
    engine::Ref<TraceMonsters> mm(monsters);
    w.player_pos = [hero]() -> std::optional<Vector2> {
      if (!hero) return std::nullopt;
      return hero->get_global_position();
    };
    w.villages = [loader] {
      std::vector<Vector2> out;
      if (loader)
        for (const auto& mk : loader->markers)
          if (mk.kind == "vila") out.push_back(mk.pos);
      return out;
    };
    w.monsters = [mm] {
      std::vector<AudioHooks::Monster> out;
      if (mm)
        for (TraceBoss* b : mm->get_all()) out.push_back({b->get_global_position(), b->rank, b->state});
      return out;
    };
    hooks->set_world(std::move(w));
  }
  return true;
}

void AudioEventTrace::_case_step() {
  const auto& cases = trace_cases();
  if (_verify_frame == _frame && _next > 0) _verify(cases[_next - 1]);
  if (_next >= cases.size() || _frame <= _verify_frame || now_ms() < _next_at_ms) return;
  _stage.log.clear();
  cases[_next].stimulus(_stage);
  ++_next;
  _next_at_ms = now_ms() + CASE_GAP_MS;
  _verify_frame = _frame + VERIFY_AFTER;
}

void AudioEventTrace::_verify(const TraceCase& c) {
  const bool checked = !c.check || c.check(_stage);
  const std::string error = verify_trace_case(
      _stage.log, c.bus, [this](const std::string& s, const std::string& b) { return _voice_plays(s, b); }, checked);
  if (!error.empty()) ++_failures;
  print(trace_case_line(c.id, c.description, _stage.log, error));
}

bool AudioEventTrace::_voice_plays(const std::string& stream, const std::string& bus) const {
  const AudioManager* m = _stage.audio;
  if (!m) return false;
  auto plays = [&](const auto* p) {
    return p && p->is_playing() && p->get_stream() && p->get_stream()->get_path() == stream && p->get_bus() == bus;
  };
  for (engine::Node* n : m->get_children())
    if (plays(dynamic_cast<const engine::AudioPlayer*>(n)) || plays(dynamic_cast<const engine::AudioPlayer2D*>(n)))
      return true;
  return false;
}

int AudioEventTrace::_playing_voices() const {
  int n = 0;
  if (const AudioManager* m = _stage.audio)
    for (engine::Node* c : m->get_children()) {
      if (auto* p = dynamic_cast<const engine::AudioPlayer*>(c)) n += p->is_playing();
      if (auto* p = dynamic_cast<const engine::AudioPlayer2D*>(c)) n += p->is_playing();
    }
  return n;
}

int64_t AudioEventTrace::_burst() {
  static constexpr const char* NAMES[] = {"hit", "skill", "hurt", "step", "swing", "coin", "chop", "mine", "growl", "chest"};
  static constexpr const char* ELEMENTS[] = {"fire", "ice", "dark"};
  AudioManager* m = _stage.audio;
  if (!m) return 0;
  const Vector2 hero = hero_pos(_stage);
  std::vector<Dict> data;
  for (int i = 0; i < BURST; ++i) {
    const Vector2 p = hero + Vector2{static_cast<float>(_rng.randf_range(-300, 300)),
                                     static_cast<float>(_rng.randf_range(-200, 200))};
    data.push_back(Dict{{"pos", at(p)}, {"element", ELEMENTS[i % 3]}, {"key", fmt::format("bot{}", i)}, {"own", false}});
  }
  const uint64_t t0 = engine::clock().ticks_usec();
  for (int i = 0; i < BURST; ++i) m->event(NAMES[i % 10], data[static_cast<size_t>(i)]);
  return static_cast<int64_t>(engine::clock().ticks_usec() - t0);
}

void AudioEventTrace::_cpu_step() {
  ++_cpu;
  _samples.push_back(get_tree()->state<engine::FrameTimes>().process_ms);
  if (_cpu == COLD_STEP) _cold_us = _burst();
  if (_cpu == WARM_STEP) {
    _stage.log.clear();
    const int64_t warm = _burst();
    std::map<std::string, int> kinds;
    int stolen = 0;
    for (const Dict& r : _stage.log) {
      ++kinds[engine::get_str(r, "result")];
      stolen += !engine::get_str(r, "stolen").empty();
    }
    Dict counts = Dict::object();
    for (const auto& [k, n] : kinds) counts[k] = n;
    print(fmt::format(
        "CPU {} eventos (cache quente): {} us na chamada (frio: {} us); resultados {}; vozes roubadas {}; "
        "vozes tocando {}/{}",
        BURST, warm, _cold_us, engine::to_compact(counts), stolen, _playing_voices(),
        audio::POOL_2D + audio::POOL_FLAT + audio::SoundscapeModel::SLOTS));
  }
  if (_cpu < END_STEP) return;
  auto mean = [this](size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && i < _samples.size(); ++i, ++n) sum += _samples[i];
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  // Steps count from 1: the first 59 run before the cold burst, steps 90 to
  // 149 after the warm one.
  print(fmt::format("CPU frame process: base {:.3f} ms, com 30 sons {:.3f} ms (headless: driver Dummy, mixagem real "
                    "não medida)",
                    mean(0, COLD_STEP - 1), mean(WARM_STEP - 1, END_STEP - 1)));
  print(_failures == 0 ? std::string("RESULT OK") : fmt::format("RESULT FAIL {}", _failures));
  _end(debug::DevToolRun::exit_status(_failures));
}

void AudioEventTrace::_end(int code) {
  _done = true;
  _traced.disconnect();
  if (_o.finish) _o.finish(code);
}

void register_audio_trace(debug::DevTools& tools) {
  tools.add({AUDIO_TRACE_TOOL, AUDIO_TRACE_SCRIPT, false, [](debug::DevToolRun& run) {
               AudioEventTrace::Options o;
               o.finish = [&run](int code) { run.finish(code); };
               run.app().tree().get_root()->add_child(std::make_unique<AudioEventTrace>(std::move(o)));
             }});
}

}  // namespace client::dev
