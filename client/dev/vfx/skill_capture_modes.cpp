#include "client/dev/vfx/skill_capture_modes.h"
#include "client/dev/vfx/capture_script_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/debug/dev_paths.h"
#include "client/debug/frame_capture.h"
#include "client/world/actors/monster_manager.h"
#include "client/net/network_client.h"
#include "client/player/combat_components.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/vfx_projectile.h"
#include "client/vfx/vfx_sprites.h"
#include "client/world/actors/guild_plate.h"
#include "engine/ui/color_rect.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "client/player/player.h"
#include "client/world/actors/monster_entity.h"
#include "engine/core/services.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::dev {
namespace capture {
using engine::Dict;

engine::Vector2 bearing(std::string_view b) {
  if (b == "S") return {0, 110};
  if (b == "W") return {-110, 0};
  if (b == "N") return {0, -110};
  return {110, 0};
}

int expected_projectiles(const std::string& id, const Dict* tmpl) {
  if (id == "basic") return 1;
  int n = 0;
  if (tmpl)
    for (const Dict& layer : engine::array_ref(*tmpl, "layers"))
      if (layer.is_object() && engine::get_str(layer, "type") == "projectile")
        n += std::max(1, engine::get_int(layer, "count", 1));
  return n;
}

Dict seq_record(engine::Vector2 player, engine::Vector2 target, int expected) {
  Dict r = Dict::object();
  r["player"] = debug::point_text(player.x, player.y);
  r["target"] = debug::point_text(target.x, target.y);
  r["frames"] = Dict::array();
  r["expected"] = expected;
  return r;
}

Dict seq_frame(int i, const Snapshot& s) {
  Dict f = Dict::object();
  f["i"] = i;
  f["projs"] = Dict::array();
  for (engine::Vector2 p : s.projectiles) f["projs"].push_back(debug::point_text(p.x, p.y));
  f["sprites"] = Dict::array();
  for (const EffectSprite& e : s.sprites) {
    Dict d = Dict::object();
    d["tex"] = e.tex;
    d["w"] = e.w;
    d["h"] = e.h;
    d["x"] = e.at.x;
    d["y"] = e.at.y;
    f["sprites"].push_back(std::move(d));
  }
  f["phys"] = Dict::array();
  for (engine::Vector2 p : s.combat) f["phys"].push_back(debug::point_text(p.x, p.y));
  return f;
}

Dict qa_sprite(const EffectSprite& s, engine::Vector2 hero) {
  Dict d = Dict::object();
  const size_t slash = s.tex.rfind('/');
  d["tex"] = slash == std::string::npos ? s.tex : s.tex.substr(slash + 1);
  const engine::Vector2 rel = s.at - hero;
  d["rel_caster"] = debug::point_text(rel.x, rel.y);
  d["rot"] = s.rot_deg;
  d["w"] = s.w;
  d["h"] = s.h;
  d["z"] = s.z;
  d["attached"] = s.attached;
  d["a"] = s.alpha;
  d["frame"] = s.frame;
  return d;
}
SkillFeedback* hub() { return engine::services::get<SkillFeedback>(); }

// What the effect layers hold now.
Snapshot snapshot(SkillVfxPreview& p) {
  Snapshot out;
  SkillFeedback* fb = engine::services::has<SkillFeedback>() ? hub() : nullptr;
  if (engine::Node2D* layer = fb ? fb->placed_layer() : nullptr; layer && layer->get_parent() == &p)
    for (engine::Node* c : layer->get_children())
      if (auto* pr = dynamic_cast<VfxProjectile*>(c)) out.projectiles.push_back(pr->get_global_position());
  for (engine::Node* c : p.get_children())
    if (auto* pr = dynamic_cast<Projectile*>(c)) out.combat.push_back(pr->get_global_position());
  Player* hero = p.get_player();
  MonsterManager* mobs = p.monsters();
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    for (engine::Node* c : n->get_children()) {
      auto* s = dynamic_cast<engine::Sprite2D*>(c);
      if (s && s->is_visible_in_tree() && s->get_texture() &&
          s->get_texture()->path().find("assets/vfx") != std::string::npos) {
        EffectSprite e;
        e.tex = s->get_texture()->path();
        const engine::Transform2D g = s->get_global_transform();
        const engine::Vector2 scale = g.get_scale();
        engine::Vector2 frame{float(s->get_texture()->width()) / float(std::max(1, s->get_hframes())),
                              float(s->get_texture()->height()) / float(std::max(1, s->get_vframes()))};
        if (s->is_region_enabled()) frame = s->get_region_rect().size;
        e.w = frame.x * std::abs(scale.x);
        e.h = frame.y * std::abs(scale.y);
        e.at = g.origin;
        e.rot_deg = g.get_rotation() * 180.0f / 3.14159265f;
        e.z = s->get_z_index();
        e.alpha = s->get_modulate().a;
        e.frame = s->get_frame();
        for (engine::Node* up = s->get_parent(); up; up = up->get_parent()) {
          if (up == hero) e.attached = "caster";
          else if (mobs && up->get_parent() == mobs) e.attached = "target";
          if (!e.attached.empty()) break;
        }
        out.sprites.push_back(std::move(e));
      }
      walk(c);
    }
  };
  walk(&p);
  return out;
}

// Puts "m1" and its movement goal at the hero plus `off`.
void place_target(SkillVfxPreview& p, engine::Vector2 off) {
  Player* h = p.get_player();
  MonsterManager* m = p.monsters();
  if (!h || !m) return;
  const engine::Vector2 at = h->get_position() + off;
  m->_on_move("m1", at.x, at.y);
  if (MonsterEntity* e = m->get_monster("m1")) e->set_position(at);
}

std::vector<std::string> split(std::string_view text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t comma = text.find(',', at);
    const std::string_view part = text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
    if (!part.empty()) out.emplace_back(part);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return out;
}
}  // namespace capture

namespace {
using engine::Dict;

constexpr const char* WHO = CAPTURE_WHO;
using capture::hub;
using capture::place_target;
using capture::snapshot;
using capture::split;



// `shots`: every listed skill cast, pictures after each delay.
class ShotsRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    std::vector<double> delays;
    for (const std::string& d : split(_p.switches().get_str("delay", "0.3,0.6"))) {
      char* end = nullptr;
      const double v = std::strtod(d.c_str(), &end);
      if (end && *end == 0) delays.push_back(v);
      else engine::log_warning(std::string(WHO) + " atraso inválido em --delay: \"" + d.substr(0, 32) + "\"");
    }
    script.wait(0.8);
    for (const std::string& id : _p.list()) {
      script.call([this] { _p.emit_skill_list(skills::ListMode::AreaNames); }).frames(1);
      script.call([this, id] {
        _p.cast(id);
        _p.act_move(id);
      });
      double at = 0;
      for (size_t k = 0; k < delays.size(); ++k) {
        const double next = std::max(at + 0.01, delays[k]);
        script.wait(next - at).image(id + "_" + std::to_string(k) + ".png");
        at = next;
      }
      script.wait(0.6).call([this] { _p.clear_stage(); });
    }
    script.print("PREVIEW_DONE " + std::to_string(_p.list().size()));
  }
};

// `levelup`: the hub's level-up effect on the hero.
class LevelUpRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(0.6).call([this] {
      if (SkillFeedback* fb = hub(); fb && _p.get_player()) fb->play_level_up(_p.get_player(), 12);
    });
    for (int i = 0; i < 6; ++i) script.wait(0.4).image("lvl_" + std::to_string(i) + ".png");
  }
};

// `hits`: damage of each kind on the skeleton.
class HitsRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(0.8);
    for (const std::string& kind : split(_p.switches().get_str("hits"))) {
      script.call([this, kind] {
        Damage d;
        d.target = "Esqueleto";
        d.attacker = skills::HERO_NAME;
        d.isCritical = kind == "crit";
        d.damageType = kind == "arrow" ? "projectile" : kind == "magic" ? "magic" : "physical";
        d.amount = d.isCritical ? 300 : 90;
        d.targetHp = 500;
        d.targetMaxHp = 900;
        if (Player* h = _p.get_player(); h && h->lpc()) h->lpc()->play(kind == "pierce" ? "thrust" : "slash");
        if (NetworkClient* n = _p.net()) n->damage_received.emit(d);
      });
      double at = 0;
      int i = 0;
      for (double t : {0.04, 0.1, 0.2, 0.45}) {
        script.wait(t - at).image(kind + "_" + std::to_string(i++) + ".png");
        at = t;
      }
      script.wait(0.7);
    }
  }
};

// `dots`: a damage-over-time skill per type, then its ticks.
class DotsRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  static std::string skill_for(const std::string& type) {
    if (type == "magic") return "burn";
    if (type == "poison") return "poison_strike";
    return "bleed";
  }
  void build() override {
    script.wait(0.8);
    for (const std::string& type : split(_p.switches().get_str("dots"))) {
      const std::string skill = skill_for(type);
      script.call([this, skill] {
        _p.cast(skill);
        Dict echo = Dict::object();
        echo["skillId"] = skill;
        echo["casterName"] = skills::HERO_NAME;
        echo["targetName"] = "Esqueleto";
        echo["dotApplied"] = true;
        echo["dotDurationMs"] = skills::DOT_MS;
        if (NetworkClient* n = _p.net()) n->skill_used.emit(echo);
      });
      script.wait(1.0).call([this] { _p.clear_stage(); });
      for (int i = 0; i < 2; ++i) {
        script.call([this, type, i] {
          NetworkClient* n = _p.net();
          if (!n) return;
          for (const char* target : {"Esqueleto", "Lobo"}) {
            Dict tick = Dict::object();
            tick["target"] = target;
            tick["caster"] = skills::HERO_NAME;
            tick["amount"] = 12 + 3 * i;
            tick["damageType"] = type;
            tick["isCritical"] = false;
            tick["targetHp"] = 500;
            tick["targetMaxHp"] = 900;
            n->dot_tick_received.emit(tick);
          }
        });
        script.wait(0.12).image("dot_" + type + "_" + std::to_string(i) + ".png").wait(0.5);
      }
    }
    script.print("PREVIEW_DONE dots");
  }
};

// `petcap`: the capture zone, a caught and a missed capture.
class PetCaptureRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void pet(const char* type, const char* json) {
    if (NetworkClient* n = _p.net()) n->pet_message_received.emit(type, Dict::parse(json));
  }
  void build() override {
    script.wait(0.6).call([this] { pet("pet_capture_zone", R"({"monsterId": "m3", "idleTimeoutMs": 8000})"); });
    script.wait(0.6).image("pc_0.png");
    script.call([this] { pet("pet_capture_result", R"({"success": true, "minigame": "perfect"})"); });
    script.wait(0.5).image("pc_1.png").wait(1.2);
    script.call([this] { pet("pet_capture_result", R"({"success": false, "minigame": "miss"})"); });
    script.wait(0.3).image("pc_2.png");
  }
};

// `elemental`: the seven elementals in a row and one following the hero.
class ElementalRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(0.6).call([this] {
      Player* h = _p.get_player();
      if (!h) return;
      const char* elements[] = {"water", "fire", "earth", "wind", "arcane", "ice", "lightning"};
      for (int i = 0; i < 7; ++i)
        if (ElementalEntity* e = ElementalEntity::spawn(&_p, nullptr, elements[i])) {
          e->set_position(h->get_position() + engine::Vector2{-110.0f + 50.0f * float(i), 70});
          _spawned.emplace_back(e);
        }
      if (ElementalEntity* e = ElementalEntity::spawn(&_p, h, "water")) _spawned.emplace_back(e);
    });
    script.wait(0.55).image("elem_0.png").wait(0.55).image("elem_1.png").wait(0.55);
    script.call([this] {
      for (auto& e : _spawned)
        if (e) e->heal_pulse();
    });
    script.image("elem_2.png").wait(0.2).image("elem_3.png");
  }
  std::vector<engine::Ref<ElementalEntity>> _spawned;
};

// `mobcast`: two telegraphed monster casts on a layer of their own.
class MobCastRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.call([this] { _p.add_child<TelegraphLayer>(); }).wait(0.6).call([this] {
      NetworkClient* n = _p.net();
      Player* h = _p.get_player();
      if (!n || !h) return;
      const engine::Vector2 at = h->get_position();
      Dict t1 = Dict::parse(R"({"mobId": "t1", "skillId": "x", "name": "Golpe Sismico", "shape": "circle_target",
        "size": {"radius_tiles": 3}, "castMs": 2500, "element": "fire", "rank": "boss"})");
      t1["origin"] = point(at + engine::Vector2{-20, 10});
      Dict t2 = Dict::parse(R"({"mobId": "t2", "skillId": "y", "name": "Sopro", "shape": "cone", "dir_deg": 200.0,
        "size": {"angle_deg": 70, "length_tiles": 6}, "castMs": 2500, "element": "ice", "rank": "elite"})");
      t2["origin"] = point(at + engine::Vector2{90, 40});
      n->mob_cast_received.emit("mob_cast_start", t1);
      n->mob_cast_received.emit("mob_cast_start", t2);
    });
    for (int i = 0; i < 3; ++i) script.wait(i ? 0.7 : 0.0).image("mc_" + std::to_string(i) + ".png");
  }
  static Dict point(engine::Vector2 p) {
    Dict d = Dict::object();
    d["x"] = p.x;
    d["y"] = p.y;
    return d;
  }
};

// `ringpos`: the heal aura at an offset under the hero, with markers at
// the hero and at the offset point.
class RingPosRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const int off = _p.switches().get_int("off", 0);
    script.wait(1.0).call([this, off] {
      Player* h = _p.get_player();
      if (!h) return;
      const engine::Vector2 at = h->get_global_position() + engine::Vector2{0, float(off)};
      vfx_sprites::play_sprite_at(&_p, "fx_aura_heal", at, 1.0, engine::Color::white(), -1);
      marker(h->get_global_position(), engine::Color(1, 0, 0));
      marker(at, engine::Color(0, 1, 0));
    });
    script.wait(0.25).image("ring_off" + std::to_string(off) + ".png").print("PREVIEW_DONE ringpos");
  }
  void marker(engine::Vector2 at, engine::Color c) {
    auto* m = _p.add_child<engine::ColorRect>("Marker");
    m->set_color(c);
    m->set_position(at - engine::Vector2{1, 1});
    m->set_size({2, 2});
    m->set_z_index(100);
    m->set_mouse_filter(engine::MouseFilter::Ignore);
  }
};

// `gather`: the eight gathering sprite effects in two rows, three rounds.
class GatherRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    static constexpr const char* NAMES[8] = {"gather_ore_hit",     "gather_ore_break",   "gather_wood_hit",
                                             "gather_wood_fall",   "gather_fish_splash", "gather_fish_catch",
                                             "gather_herb_burst",  "gather_perfect_star"};
    script.wait(0.8);
    for (int round = 0; round < 3; ++round) {
      script.call([this] {
        for (int i = 0; i < 8; ++i) {
          const engine::Vector2 at{-60.0f + 56.0f * float(i % 4), -20.0f + 70.0f * float(i / 4)};
          vfx_sprites::play_sprite_at(&_p, NAMES[i], at, 0.75, engine::Color::white(), 5, i == 7);
        }
      });
      double t = 0;
      int k = 0;
      for (double when : {0.04, 0.12, 0.22}) {
        script.wait(when - t).image("g_" + std::to_string(round * 3 + k++) + ".png");
        t = when;
      }
      script.wait(0.8);
    }
    script.print("PREVIEW_DONE gather");
  }
};

// `gif`: a film of each entry, one region saved per frame, driven from the
// preview's frames.
class FilmRun : public CaptureRun {
 public:
  static constexpr int SETTLE = 20, TAIL = 13;
  FilmRun(SkillVfxPreview& p, std::string dir) : CaptureRun(p, std::move(dir)) {
    const debug::DevSwitches& s = p.switches();
    for (const std::string& e : split(s.get_str("gids", "fireball"))) {
      const size_t at = e.find('@');
      _entries.push_back({e.substr(0, at), at == std::string::npos ? "" : e.substr(at + 1)});
    }
    _frames = std::max(1, s.get_int("frames", 48));
    _cx = s.get_int("cx", 330), _cy = s.get_int("cy", 270);
    _cw = std::max(1, s.get_int("cw", 420)), _ch = std::max(1, s.get_int("ch", 240));
  }
  bool per_frame() const override { return true; }
  void frame(double) override {
    if (_done) return;
    if (!_started) {
      _started = true;
      engine::App* app = engine::App::current();
      if (!debug::make_output_dir(_dir, WHO) || !app) return end(1);
      _capture = std::make_unique<debug::FrameCapture>(*app);
      _p.emit_skill_list(skills::ListMode::Plain);
    }
    if (_entry >= _entries.size()) {
      print_line("PREVIEW_DONE gif");
      return end(0);
    }
    const Entry& e = _entries[_entry];
    if (_tick == 0 && !e.cls.empty()) _p.set_class(skills::class_index(e.cls));
    if (_tick == SETTLE) {
      _p.cast(e.id);
      _p.act_move(e.id);
    }
    if (_tick >= SETTLE && _tick < SETTLE + _frames) {
      char name[32];
      std::snprintf(name, sizeof name, "_%03d.png", _tick - SETTLE);
      _capture->capture_centred(_dir + "/" + e.id + name, _cx, _cy, _cw, _ch, [this](bool ok, const std::string&) {
        if (!ok) end(1);
      });
    }
    if (++_tick >= SETTLE + _frames + TAIL) {
      _p.clear_stage();
      _tick = 0;
      ++_entry;
    }
  }

 private:
  struct Entry {
    std::string id, cls;
  };
  void end(int code) {
    _done = true;
    finish(code);
  }
  std::vector<Entry> _entries;
  int _frames = 48, _cx = 0, _cy = 0, _cw = 1, _ch = 1;
  size_t _entry = 0;
  int _tick = 0;
  bool _started = false, _done = false;
  std::unique_ptr<debug::FrameCapture> _capture;
};

// A run that cannot start for a missing switch: said on the error channel,
// ended with 1.
class MissingSwitch : public CaptureRun {
 public:
  MissingSwitch(SkillVfxPreview& p, std::string why) : CaptureRun(p, ""), _why(std::move(why)) {}
  void start() override {
    engine::log_error(std::string(WHO) + " " + _why);
    finish(1);
  }
  std::string _why;
};

// A mode that is none of the capture switches: said on the error channel,
// ended with 1 so a caller never reads it as a capture that worked.
class MissingRun : public CaptureRun {
 public:
  MissingRun(SkillVfxPreview& p, std::string mode) : CaptureRun(p, ""), _mode(std::move(mode)) {}
  void start() override {
    engine::log_error(std::string(WHO) + " modo de captura indisponível: --" + _mode);
    finish(1);
  }
  std::string _mode;
};
}  // namespace

CaptureRun::~CaptureRun() = default;

std::string CaptureRun::default_dir(const std::string& last_component) {
  return engine::user_dir::path("captures/" + last_component);
}

void CaptureRun::finish(int code) {
  if (_p.finish) return _p.finish(code);
  if (engine::App* app = engine::App::current()) app->request_quit(code);
}

std::unique_ptr<CaptureRun> CaptureRun::make(SkillVfxPreview& p, const std::string& mode) {
  const debug::DevSwitches& s = p.switches();
  // The folder of a mode that names it in its own value, or in --shots
  // with its default under the user folder.
  auto own = [&] { return s.get_str(mode); };
  auto shots_or = [&](const char* last) {
    const std::string given = s.get_str("shots");
    return given.empty() ? default_dir(last) : given;
  };
  if (mode == "gif") return std::make_unique<FilmRun>(p, own());
  if (mode == "shots") return std::make_unique<ShotsRun>(p, own(), WHO);
  if (mode == "levelup") return std::make_unique<LevelUpRun>(p, shots_or("lvl"), WHO);
  if (mode == "hits") return std::make_unique<HitsRun>(p, shots_or("hits"), WHO);
  if (mode == "dots") return std::make_unique<DotsRun>(p, shots_or("dots"), WHO);
  if (mode == "petcap") return std::make_unique<PetCaptureRun>(p, shots_or("pc"), WHO);
  if (mode == "mobskills") {
    if (s.get_str("shots").empty()) return std::make_unique<MissingSwitch>(p, "--mobskills precisa de --shots=<pasta>");
    return make_check_run("mobskills", p, s.get_str("shots"));
  }
  if (mode == "basic") return make_check_run("basic", p, shots_or("basic"));
  if (mode == "seq") return make_check_run("seq", p, own());
  if (mode == "qa") return make_check_run("qa", p, own());
  if (mode == "ground") return make_check_run("ground", p, shots_or("ground"));
  if (mode == "enchaura") return make_check_run("enchaura", p, own());
  if (mode == "leaptest") return make_check_run("leaptest", p, shots_or("leap"));
  if (mode == "gatherworld") return make_gather_world_run(p, own());
  if (mode == "castbar") return make_check_run("castbar", p, shots_or("cb"));
  if (mode == "mobcast") return std::make_unique<MobCastRun>(p, shots_or("mc"), WHO);
  if (mode == "ringpos") return std::make_unique<RingPosRun>(p, own(), WHO);
  if (mode == "gather") return std::make_unique<GatherRun>(p, own(), WHO);
  if (mode == "elemental") return std::make_unique<ElementalRun>(p, shots_or("elem"), WHO);
  if (mode == "stationsview") return make_stations_view_run(p, own());
  return std::make_unique<MissingRun>(p, mode);
}

}  // namespace client::dev
