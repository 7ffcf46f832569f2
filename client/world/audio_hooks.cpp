/*
 * Turns what happens in the game into calls on the audio manager. On entering the tree it connects
 * to the network client, the HUD and the skill feedback, and the handlers choose the sound, its
 * place and its loudness. State that has to be looked up, such as the hero's weapon, a village
 * nearby or a boss, is read by poll on a timer; the weapon it stores is later used by on_damage.
 * The world is reached through the functions in _w, which may be unset, so callers test them
 * first. The manager from _m() can be null as well and is checked before use.
 */
#include "client/world/audio_hooks.h"

#include <algorithm>
#include <cctype>

#include "client/audio/audio_tables.h"
#include "client/combat/skill_feedback.h"
#include "client/faces/hero_face.h"
#include "client/faces/skill_feedback_face.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/environment/environment_sources.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_scene.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"

namespace client {

using engine::Dict;
using engine::Vector2;
using Pos = AudioManager::Pos;

namespace {
int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// Null while the node is outside a tree or another kind of scene is running.
WorldScene* world_scene(engine::Node& self) {
  auto* tree = self.get_tree();
  return tree ? dynamic_cast<WorldScene*>(tree->current_scene()) : nullptr;
}
}  // namespace

// The functions run long after this call, so those that need the node or the scene look again each
// time and give an empty answer when it is gone.
AudioHooks::World AudioHooks::scene_world(engine::Node& self) {
  World w;
  engine::Ref<engine::Node> me(&self);
  w.player_pos = [me]() -> std::optional<Vector2> {
    if (!me || !me->get_tree()) return std::nullopt;
    return local_hero_position();
  };
  w.actor = [](const std::string& name) -> std::optional<Actor> {
    auto* hub = dynamic_cast<SkillFeedback*>(engine::services::get<SkillFeedbackFace>());
    engine::Node2D* n = hub ? hub->named_node(name) : nullptr;
    if (!n) return std::nullopt;
    // The flag tells monsters from other actors; on_damage passes it on when choosing the death
    // sound.
    return Actor{n->get_global_position(), dynamic_cast<MonsterEntity*>(n) != nullptr};
  };
  w.villages = [me]() {
    std::vector<Vector2> out;
    WorldScene* scene = me ? world_scene(*me) : nullptr;
    if (WorldLoader* loader = scene ? scene->world_loader() : nullptr)
      for (const auto& m : loader->markers().list)
        if (m.kind == "vila") out.push_back(m.pos);
    return out;
  };
  w.monsters = [me]() {
    std::vector<Monster> out;
    WorldScene* scene = me ? world_scene(*me) : nullptr;
    // Only bosses are copied out, as poll needs nothing else from the list.
    if (MonsterManager* mm = scene ? scene->monster_manager() : nullptr)
      for (MonsterEntity* e : mm->get_all())
        if (e && e->rank == "boss") out.push_back({e->get_global_position(), e->rank, e->state});
    return out;
  };
  w.day_night = []() -> NightSource* {
    return engine::services::has<NightSource>() ? engine::services::get<NightSource>() : nullptr;
  };
  w.weather = []() -> WeatherSource* {
    return engine::services::has<WeatherSource>() ? engine::services::get<WeatherSource>() : nullptr;
  };
  w.hero_class = []() -> std::string {
    if (!engine::services::has<AuthManager>()) return "";
    return engine::get_str(engine::services::get<AuthManager>()->get_current_character(), "class");
  };
  // The session and the HUD each hold a name, and _mine accepts either of them.
  w.my_names = []() {
    std::vector<std::string> names;
    if (engine::services::has<GameSession>()) names.push_back(engine::services::get<GameSession>()->player_name);
    if (engine::services::has<HUDManager>()) names.push_back(engine::services::get<HUDManager>()->player_name);
    return names;
  };
  return w;
}

AudioHooks::AudioHooks(AudioManager* manager) : engine::Node(NAME), _manager(manager) {}

AudioHooks* AudioHooks::of(AudioManager& manager) { return manager.get_first_child_of<AudioHooks>(); }

void AudioHooks::_enter_tree() {
  set_process_mode(engine::ProcessMode::Always);
  // A world supplied beforehand is kept. player_pos is the field tested, so such a world must set
  // it or the whole struct is replaced.
  if (!_w.player_pos) _w = scene_world(*this);
  namespace services = engine::services;
  if (services::has<NetworkClient>()) {
    NetworkClient* net = services::get<NetworkClient>();
    net->damage_received.connect(this, &AudioHooks::on_damage);
    net->player_died_received.connect(this, [this](const Dict&) {
      if (auto* m = _m()) m->death();
    });
    net->player_respawned_received.connect(this, [this](const Dict&) {
      if (auto* m = _m()) m->spell("holy", std::nullopt, "buff", false);
    });
    net->level_up_received.connect(this, [this](const int&, const int&, const int&, const int&, const int&) {
      if (auto* m = _m()) m->level_up();
    });
    net->player_cast_started.connect(this, [this](const std::string&, const int& ms, const bool&) { on_cast(ms); });
    net->item_used_received.connect(this, [this](const Dict&) {
      if (auto* m = _m()) m->potion();
    });
    net->item_error_received.connect(this, [this](const Dict&) {
      if (auto* m = _m()) m->ui("error");
    });
    net->error_received.connect(this, [this](const std::string&) {
      if (auto* m = _m()) m->ui("error");
    });
    net->loot_received.connect(this, [this](const std::string&, const int&, const std::string&, const std::string&) {
      if (auto* m = _m()) m->ui("pickup");
    });
    net->chest_opened.connect(this, [this](const ChestCell&, const std::string&) {
      if (auto* m = _m()) m->event("chest");
    });
    net->shop_result_received.connect(this, [this](const Dict& d) {
      // A reply without "ok" counts as a failure.
      if (auto* m = _m()) m->ui(engine::get_bool(d, "ok", false) ? "coin" : "error");
    });
    net->trade_completed.connect(this, [this](const Dict&) {
      if (auto* m = _m()) m->ui("coin");
    });
    net->equip_received.connect(this, [this](const Dict&) { on_equip(); });
    net->craft_message_received.connect(this, &AudioHooks::on_craft);
    net->player_moved.connect(this, [this](const std::string& user, const double& x, const double& y,
                                           const std::string& anim, const std::string&) { on_moved(user, x, y, anim); });
  }
  if (services::has<HUDManager>()) {
    HUDManager* hud = services::get<HUDManager>();
    hud->gold_changed.connect(this, &AudioHooks::on_gold);
    hud->quest_updated.connect(this, [this](const std::string&, const std::string&, const std::string&) { on_quest(); });
  }
  if (auto* hub = dynamic_cast<SkillFeedback*>(services::has<SkillFeedbackFace>() ? services::get<SkillFeedbackFace>() : nullptr))
    hub->audio_event.connect(this, &AudioHooks::on_feedback);
}

// The timer is reset rather than topped up, so a long frame leads to one poll and no catching up.
void AudioHooks::_process(double delta) {
  _poll_left -= delta;
  if (_poll_left > 0) return;
  _poll_left = POLL_S;
  poll();
}

bool AudioHooks::_mine(const std::string& name) const {
  if (name.empty() || !_w.my_names) return false;
  for (const auto& n : _w.my_names())
    if (n == name) return true;
  return false;
}

// The two unknowns are treated differently: a sound without a position is not near, but with no
// hero position everything that has one counts as near.
bool AudioHooks::_near(std::optional<Vector2> pos) const {
  if (!pos) return false;
  const auto me = _w.player_pos ? _w.player_pos() : std::nullopt;
  return !me || pos->distance_to(*me) < NEAR_PX;
}

// Damage to the hero is handled first and returns, so a hit on oneself is heard as being hurt and
// not as an attack. For other targets, the hero's own hits are heard even when the target can't be
// found, while those of others need a known position close by and play 6 lower.
void AudioHooks::on_damage(const Damage& d) {
  AudioManager* m = _m();
  if (!m) return;
  if (_mine(d.target)) {
    if (d.evaded)
      m->miss();
    else if (d.amount <= 0)
      m->hit("", std::nullopt, false, true);
    else {
      m->hurt();
      // The critical sound is laid over the hurt sound and does not replace it.
      if (d.isCritical) m->play("sfx/combat/crit", std::nullopt, -2, 0.04f);
    }
    return;
  }
  // The id is preferred; the name is the fallback when the message has none.
  const auto actor = _w.actor ? _w.actor(d.targetId.empty() ? d.target : d.targetId) : std::nullopt;
  const Pos pos = actor ? Pos(actor->pos) : std::nullopt;
  const bool own = _mine(d.attacker);
  if (!own && !_near(pos)) return;
  const float offset = own ? 0.0f : -6.0f;
  if (d.evaded) {
    m->miss(pos, own);
  } else {
    // The weapon type is known for the hero alone, from poll; other attackers sound like a sword.
    m->hit(own ? std::string_view(m->weapon) : "sword", pos, d.isCritical, d.amount <= 0, own, offset);
  }
  // Needs real damage, so a blocked or evaded blow on a target already at 0 HP does not repeat the
  // death sound. A target that can't be found counts as a monster.
  if (d.targetHp <= 0 && d.amount > 0 && !d.evaded) m->death(pos, !actor || actor->monster);
}

// Chooses by the event name; unknown names make no sound. A missing or "none" element becomes
// "arcane", and a missing "own" counts as the hero's, which skips the distance check.
void AudioHooks::on_feedback(const std::string& event, Vector2 position, const Dict& info) {
  AudioManager* m = _m();
  if (!m) return;
  std::string element = engine::get_str(info, "element", "arcane");
  if (element == "none") element = "arcane";
  const bool own = engine::get_bool(info, "own", true);
  const Pos pos = position;
  if (!own && !_near(pos)) return;
  if (event == "skill.cast") {
    std::string cat = engine::get_str(info, "category");
    std::transform(cat.begin(), cat.end(), cat.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Healing wins over the category: a "Buff" that heals gives "heal", one that doesn't gives
    // "buff", and other categories give "cast".
    const std::string kind = engine::get_bool(info, "heal", false) ? "heal" : (cat == "buff" || cat == "debuff") ? cat : "cast";
    const std::string family = engine::get_str(info, "family");
    // Skills with a family go through the manager's event call with the full details; the rest use
    // the plain spell sound of their element.
    if (!family.empty()) {
      m->event("skill", {{"family", family}, {"element", element}, {"kind", kind}, {"own", own},
                         {"pos", Dict::array({position.x, position.y})}});
    } else {
      m->spell(element, pos, kind, own);
    }
  } else if (event == "skill.hit") {
    m->spell(element, pos, "impact", own);
    if (engine::get_bool(info, "crit", false)) m->play("sfx/combat/crit", pos, own ? 0 : -5, 0.04f);
  } else if (event == "skill.dot") {
    // Bleeding and physical damage over time sound like a blow on flesh, other elements like their
    // spell.
    const bool flesh = element == "bleed" || element == "physical";
    const std::string spell = "sfx/spell/" + std::string(audio::element_spell(element, "nature"));
    m->play(flesh ? "sfx/combat/hit_flesh" : spell, pos, -14, 0.15f, "SFX", "dot");
  } else if (event == "skill.stun") {
    m->play("sfx/combat/hit_blunt", pos, -3);
  } else if (event == "levelup.remote") {
    m->play("sfx/ui/levelup_remote", pos, -6, 0, "SFX", "levelup.remote");
  } else if (event == "passive.learn") {
    m->play("sfx/ui/levelup_remote", std::nullopt, -10, 0, "UI", "passive.learn");
  } else if (event == "mob.cast") {
    m->event("growl", {{"pos", Dict::array({position.x, position.y})}});
  } else if (event == "pet.capture.perfect" || event == "pet.capture.ok") {
    m->ui("quest");
  } else if (event == "pet.capture.fail") {
    m->ui("error");
  }
}

// Maps the replies about gathering, crafting and enchanting to sounds. Level gains are played
// after the sound of the action itself, and for gathering even when the kind has no sound of its
// own.
void AudioHooks::on_craft(const std::string& type, const Dict& d) {
  AudioManager* m = _m();
  if (!m) return;
  const int levels = engine::get_int(d, "levelsGained", 0);
  if (type == "gather_minigame_start") {
    // Remembered because the result may come without a kind; on_craft then uses this one.
    _minigame_kind = engine::get_str(d, "kind");
  } else if (type == "gather_result" || type == "gather_minigame_result") {
    const std::string kind = engine::get_str(d, "kind", _minigame_kind);
    // A missed minigame ends here, with neither a gathering sound nor a level-up.
    if (type == "gather_minigame_result" && !engine::get_bool(d, "hit", false)) return;
    const std::string_view ev = audio::gather_event(kind);
    if (ev == "herb") {
      m->ui("pickup", m->after_depleted(kind));
    } else if (!ev.empty()) {
      Dict data = Dict::object();
      // The position is added only when the hero's is known; otherwise the event goes out without
      // one.
      if (auto p = _w.player_pos ? _w.player_pos() : std::nullopt) data["pos"] = Dict::array({p->x, p->y});
      m->event(ev, data);
    }
    if (levels > 0) m->craft_level_up(kind);
  } else if (type == "craft_result") {
    m->event("anvil");
    if (levels > 0) {
      std::string craft = engine::get_str(d, "craft");
      if (craft.empty()) craft = engine::get_str(d, "craftId");
      m->craft_level_up(craft);
    }
  } else if (type == "craft_error" || type == "enchant_error" || type == "imbue_error" || type == "disassemble_error") {
    m->ui("error");
  } else if (type == "enchant_result" || type == "imbue_result" || type == "disassemble_result") {
    // Disassembling has no spell sound, but its level gains count for the same craft as enchanting
    // and imbuing.
    if (type != "disassemble_result") m->spell("arcane", std::nullopt, "buff", false);
    if (levels > 0) m->craft_level_up("encantamento");
  }
}

// Movement messages can repeat the same animation many times, so swings and steps are limited per
// user. The two timers are separate, and a swing does not hold back the next step. Only a sound
// that was played resets its timer, so a steady stream of messages can't silence it.
void AudioHooks::on_moved(const std::string& user, double x, double y, const std::string& animation) {
  AudioManager* m = _m();
  const Vector2 pos{static_cast<float>(x), static_cast<float>(y)};
  if (!m || !_near(pos)) return;
  const int64_t now = now_ms();
  if (animation == "slash" || animation == "thrust" || animation == "shoot") {
    auto it = _last_swing.find(user);
    // After a swing at 1000 ms, one at 1400 is dropped and one at 1401 plays.
    if (it != _last_swing.end() && now - it->second <= 400) return;
    _last_swing[user] = now;
    m->swing(animation == "shoot" ? "bow" : "sword", pos, -9);
    return;
  }
  // Looks for the word inside the name, so longer animation names containing "walk" count too.
  if (animation.find("walk") == std::string::npos) return;
  auto it = _last_step.find(user);
  if (it != _last_step.end() && now - it->second < 330) return;
  _last_step[user] = now;
  m->step(pos, -1, -1, "", false, user, -13);
}

// Plays only when the total grows. A negative stored value means there is nothing to compare with:
// -1 to 500 is silent, 500 to 520 plays, and 520 to 100 is silent.
void AudioHooks::on_gold(int64_t gold) {
  const int64_t last = _gold;
  _gold = gold;
  if (last >= 0 && gold > last)
    if (auto* m = _m()) m->ui("coin");
}

void AudioHooks::on_quest() {
  // The update that finds the flag unset only sets it and stays silent; later ones are heard.
  // on_equip works the same way.
  if (_quest_seen) {
    if (auto* m = _m()) m->event("quest");
  }
  _quest_seen = true;
}

void AudioHooks::on_equip() {
  if (_equip_seen) {
    if (auto* m = _m()) m->ui("equip");
  }
  _equip_seen = true;
}

// Instant casts make no sound here. The ducking lasts as long as the cast, converted to seconds:
// 1500 ms gives 1.5.
void AudioHooks::on_cast(int cast_ms) {
  AudioManager* m = _m();
  if (!m || cast_ms <= 0) return;
  m->play("sfx/spell/arcane", std::nullopt, -10, 0.05f);
  m->duck(-5, cast_ms / 1000.0);
}

void AudioHooks::on_weather_biome(const std::string& biome) {
  if (auto* m = _m()) m->set_weather(audio::weather_by_biome(biome));
}

// The order matters: night, weather and weapon are updated even without a hero position, while the
// village and boss checks below need one and keep their last result when it is missing.
void AudioHooks::poll() {
  AudioManager* m = _m();
  if (!m || !get_tree() || !get_tree()->current_scene()) return;
  // Looks for a source only while none is held, so the signal is connected once per source. The
  // source must also be an engine::Node, since the cast result is what stops the next poll from
  // connecting again.
  if (!_night_node) {
    _night = nullptr;
    if (NightSource* n = _w.day_night ? _w.day_night() : nullptr) {
      _night = n;
      _night_node = dynamic_cast<engine::Node*>(n);
      n->night_changed_signal().connect(this, [this](const bool& night) {
        if (auto* a = _m()) a->set_night(night);
      });
      // The signal reports later changes, so the present value has to be set by hand.
      m->set_night(n->night_now());
    }
  }
  if (!_weather_node) {
    _weather = nullptr;
    if (WeatherSource* w = _w.weather ? _w.weather() : nullptr) {
      _weather = w;
      _weather_node = dynamic_cast<engine::Node*>(w);
      w->biome_changed_signal().connect(this, &AudioHooks::on_weather_biome);
      on_weather_biome(w->weather_biome());
    }
  }
  if (_w.hero_class) {
    std::string cls = _w.hero_class();
    std::transform(cls.begin(), cls.end(), cls.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Refreshed on each poll, so a change of character reaches the attack sounds without a signal.
    m->weapon = std::string(audio::class_weapon(cls));
  }
  const auto me = _w.player_pos ? _w.player_pos() : std::nullopt;
  if (!me) return;
  const std::string& ctx = m->soundscape().context();
  // Only an empty or "village" context is touched; one set elsewhere for another purpose is left
  // alone.
  if (m->world() && (ctx.empty() || ctx == "village")) {
    _village.reset();
    for (Vector2 v : _w.villages ? _w.villages() : std::vector<Vector2>{})
      if (v.distance_to(*me) < VILLAGE_PX) {
        // The first marker in range is taken, which need not be the nearest.
        _village = v;
        break;
      }
    m->set_context(_village ? "village" : "");
    if (_village) {
      // The wait runs down only while the hero is in a village and pauses outside. When it is used
      // up, a new one between 7 and 18 is drawn.
      _village_left -= POLL_S;
      if (_village_left <= 0) {
        engine::Rng& rng = m->rng();
        _village_left = rng.randf_range(7, 18);
        // The sound comes from a random spot up to 260 by 200 pixels from the village marker: a
        // bell about one time in four, otherwise an anvil.
        const Vector2 at = *_village + Vector2{static_cast<float>(rng.randf_range(-260, 260)),
                                               static_cast<float>(rng.randf_range(-200, 200))};
        const bool bell = rng.randf() < 0.25;
        m->event(bell ? "bell" : "anvil", {{"pos", Dict::array({at.x, at.y})}});
      }
    }
  }
  bool boss = false;
  for (const Monster& mo : _w.monsters ? _w.monsters() : std::vector<Monster>{})
    if (mo.rank == "boss" && mo.state != "dead" && mo.pos.distance_to(*me) < BOSS_PX) boss = true;
  // Set on each poll that gets this far, so the boss state also ends once the boss is dead or out
  // of range.
  m->set_boss(boss);
}

}  // namespace client
