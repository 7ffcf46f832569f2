// The preview's captures of monster skills and basic attacks, the ground
// reticle, the measured frame sequence and placement, cast bars, the enchant
// glow and the leap.
#include "client/dev/vfx/capture_script_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "engine/render/viewport.h"
#include "client/debug/dev_json.h"
#include "client/session/auth_manager.h"
#include "client/world/actors/monster_manager.h"
#include "client/lpc/lpc_builder.h"
#include "client/net/network_client.h"
#include "client/vfx/vfx_db.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/hud/hud_manager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::dev {

namespace {
using engine::Dict;

// `mobskills`: the monster skills of the AI table, each telegraphed (or
// instant) from "m1" at the hero.
class MobSkillsRun : public ScriptRun {
 public:
  static constexpr const char* TABLE = "data/monsters/monster_ai_skills.json";
  using ScriptRun::ScriptRun;
  static std::string element_of(const Dict& rec) {
    std::string e = engine::get_str(rec, "element", "none");
    if (e == "species") return "fire";
    if (e == "rotating") return "ice";
    return e.empty() ? "none" : e;
  }
  void build() override {
    Dict table = Dict::object();
    if (auto text = engine::vfs::read(TABLE)) {
      if (auto parsed = engine::parse_json(*text); parsed && parsed->is_object()) table = engine::get_dict(*parsed, "skills");
      else engine::log_error(std::string(CAPTURE_WHO) + " " + TABLE + " inválido");
    } else {
      engine::log_error(std::string(CAPTURE_WHO) + " " + TABLE + " ausente");
    }
    script.wait(0.8);
    for (const std::string& id : capture::split(_p.switches().get_str("mobskills"))) {
      const Dict* rec = engine::find(table, id);
      if (!rec || !rec->is_object()) continue;
      const Dict tele = engine::get_dict(*rec, "telegraph");
      const std::string shape = engine::get_str(tele, "shape");
      const double cast_ms = engine::get_float(*rec, "cast_ms", 0);
      const bool telegraphed = cast_ms > 0 || !shape.empty();
      const double wind = std::min(cast_ms, 600.0);
      auto event = [this, id, rec = *rec, tele, shape] {
        Dict e = Dict::object();
        e["mobId"] = "m1";
        e["skillId"] = id;
        const std::string name = engine::get_str(rec, "name");
        e["name"] = name.empty() ? id : name;
        e["shape"] = shape;
        const engine::Vector2 hero = _p.get_player() ? _p.get_player()->get_global_position() : engine::Vector2{};
        MonsterEntity* m = _p.monsters() ? _p.monsters()->get_monster("m1") : nullptr;
        const engine::Vector2 mob = m ? m->get_global_position() : engine::Vector2{110, 0};
        const engine::Vector2 origin = shape == "circle_target" ? hero + engine::Vector2{0.5f, 0.5f} : mob;
        e["origin"] = Dict::object();
        e["origin"]["x"] = origin.x;
        e["origin"]["y"] = origin.y;
        e["dir_deg"] = (hero - mob).angle() * 180.0 / 3.14159265358979323846;
        e["size"] = tele;
        e["element"] = element_of(rec);
        e["hit"] = Dict::array();
        e["hit"].push_back(skills::HERO_NAME);
        e["effects"] = Dict::array();
        return e;
      };
      script.call([this, event, telegraphed, wind] {
        NetworkClient* n = _p.net();
        if (!n) return;
        Dict e = event();
        if (telegraphed) {
          e["castMs"] = wind;
          n->mob_cast_received.emit("mob_cast_start", e);
        } else {
          e["instant"] = true;
        }
        _pending = e;
      });
      if (telegraphed) script.wait(wind / 1000.0);
      script.call([this] {
        if (NetworkClient* n = _p.net()) n->mob_cast_received.emit("mob_cast_end", _pending);
      });
      double t = 0;
      int i = 0;
      for (double when : {0.12, 0.35, 0.6}) {
        script.wait(when - t).image(id + "_" + std::to_string(i++) + ".png");
        t = when;
      }
      script.wait(0.5).call([this] { _p.clear_stage(); });
    }
    script.print("PREVIEW_DONE mobskills");
  }
  Dict _pending;
};

// `basic`: the class's basic-attack styles, each hitting the goblin.
class BasicRun : public ScriptRun {
 public:
  struct Style {
    const char* id;
    const char* element;
    const char* icon;
  };
  static std::vector<Style> styles_of(std::string_view cls) {
    if (cls == "mage")
      return {{"arcane_orb", "arcane", "arcane_missile"}, {"flame", "fire", "firebolt"}, {"tide", "water", "ice_arrow"},
              {"frost", "ice", "frost_bolt"}, {"storm", "lightning", "spark"}};
    if (cls == "archer")
      return {{"straight", "none", "power_shot"}, {"ice_shot", "ice", "archer_ice_arrow"},
              {"venom", "poison", "poison_arrow"}, {"arcane_shot", "arcane", "archer_arcane_shot"}};
    if (cls == "warrior") return {{"strike", "none", "slash"}, {"bleed_cut", "bleed", "bleed"}, {"runic", "arcane", "slash"}};
    return {};
  }
  using ScriptRun::ScriptRun;
  void build() override {
    const std::string cls(_p.hero_class());
    const std::vector<Style> all = styles_of(cls);
    const std::string wanted = _p.switches().get_str("basic");
    const std::vector<std::string> picked = capture::split(wanted);
    const bool before = _p.switches().has("before");
    Dict styles = Dict::array();
    for (const Style& st : all) {
      Dict r = Dict::object();
      r["id"] = st.id;
      r["name"] = st.id;
      r["element"] = st.element;
      r["desc"] = "";
      r["iconSkill"] = st.icon;
      styles.push_back(std::move(r));
    }
    script.wait(0.8);
    for (const Style& st : all) {
      if (wanted != "1" && std::find(picked.begin(), picked.end(), st.id) == picked.end()) continue;
      const std::string style = st.id;
      script.call([this, style, styles] {
        Dict list = Dict::object();
        list["selected"] = style;
        list["styles"] = styles;
        list["share"] = 9.99;
        list["mult"] = 1.0;
        if (NetworkClient* n = _p.net()) n->basic_attack_list_received.emit(list);
      });
      script.frames(1);
      if (!before)
        script.call([] {
          if (auto* auth = engine::services::get<AuthManager>()) auth->attack("Goblin", "magic", "m1");
        });
      script.wait(0.1).image(cls + "_" + style + "_0.png").wait(0.15).call([this] {
        Damage d;
        d.target = "Goblin";
        d.attacker = skills::HERO_NAME;
        d.amount = 56;
        d.damageType = "magic";
        d.targetHp = 300;
        d.targetMaxHp = 400;
        if (NetworkClient* n = _p.net()) n->damage_received.emit(d);
      });
      script.image(cls + "_" + style + "_1.png").wait(0.2).image(cls + "_" + style + "_2.png");
      script.wait(0.8).call([this] { _p.clear_stage(); });
    }
    script.print("PREVIEW_DONE basic " + std::to_string(all.size()));
  }
};

// `ground`: the ground reticle of one skill aimed in and out of range, then
// confirmed and echoed at the aimed point.
class GroundRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  static engine::Vector2 centre() {
    engine::App* app = engine::App::current();
    return (app ? app->viewport().get_visible_size() : engine::Vector2{1280, 720}) * 0.5f;
  }
  void aim(engine::Vector2 off) {
    if (SkillFeedback* fb = capture::hub()) fb->update_touch_targeting(centre() + off);
  }
  void build() override {
    const std::string id = _p.switches().get_str("ground");
    script.call([this] { _p.emit_skill_list(skills::ListMode::Ground); }).wait(1.0);
    script.call([this, id] {
      if (SkillFeedback* fb = capture::hub()) fb->request_use(id, "");
      aim({90, -10});
    });
    script.wait(0.3).image("1_reticle_ok.png").call([this] { aim({300, -10}); });
    script.wait(0.3).image("2_reticle_out.png").call([this] { aim({90, -10}); });
    script.wait(0.2).call([this, id] {
      SkillFeedback* fb = capture::hub();
      if (!fb) return;
      const engine::Vector2 at = fb->reticle() ? fb->reticle()->get_global_position() : engine::Vector2{};
      fb->end_touch_targeting(true);
      Dict echo = Dict::parse(R"({"targetName": "Goblin", "targetId": "m1", "targetType": "monster", "damage": 80,
        "currentMp": 50, "maxMp": 100})");
      echo["skillId"] = id;
      echo["casterName"] = skills::HERO_NAME;
      echo["targetX"] = at.x;
      echo["targetY"] = at.y;
      if (NetworkClient* n = _p.net()) n->skill_used.emit(echo);
    });
    for (int i = 0; i < 4; ++i) script.wait(0.3).image("3_cast_" + std::to_string(i) + ".png");
    script.print("PREVIEW_DONE ground");
  }
};

// `seq`: each skill filmed frame by frame against "m1" at a bearing, with
// what its effect layers held per frame.
class SeqRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const debug::DevSwitches& sw = _p.switches();
    const int n = std::max(1, sw.get_int("n", 24));
    const std::string tag = sw.get_str("tag", "d");
    const engine::Vector2 off = capture::bearing(sw.get_str("bearing", "E"));
    const int lag = sw.get_int("lag", -1);
    int w = 1280, h = 720;
    if (engine::App* app = engine::App::current()) app->window_size(w, h);
    const int cw = std::min(640, w), ch = std::min(340, h);
    script.wait(0.5).call([this] { _p.emit_skill_list(skills::ListMode::AreaRadius); }).wait(0.5);
    for (const std::string& id : _p.list()) {
      script.call([this, off] {
        capture::place_target(_p, off);
        _p.clear_stage();
      });
      script.wait(0.4).call([this, id, lag] {
        Player* hero = _p.get_player();
        MonsterEntity* m = _p.monsters() ? _p.monsters()->get_monster("m1") : nullptr;
        Dict meta = skills::find(_p.records(), id) ? *skills::find(_p.records(), id) : Dict::object();
        meta["id"] = id;
        _out[id] = capture::seq_record(hero ? hero->get_global_position() : engine::Vector2{},
                                       m ? m->get_global_position() : engine::Vector2{},
                                       capture::expected_projectiles(id, VfxDb::resolve(meta).tmpl));
        if (id == "basic") {
          if (auto* auth = engine::services::get<AuthManager>()) auth->attack("Goblin", "physical", "m1");
        } else if (lag >= 0) {
          // The hub predicts against the HUD's mana; full, so no skill is
          // refused before its delayed echo.
          if (auto* hud = engine::services::get<HUDManager>()) hud->set_mana(100, 100);
          if (SkillFeedback* fb = capture::hub()) fb->request_use(id, "m1");
          engine::wait_seconds(&_p, lag / 1000.0, [this, id] { _p.cast(id); });
        } else {
          _p.cast(id);
        }
      });
      for (int i = 0; i < n; ++i) {
        char name[160];
        std::snprintf(name, sizeof name, "%s_%s_%02d.png", tag.c_str(), id.c_str(), i);
        script.call([this, id, i] {
          if (_out.contains(id)) _out[id]["frames"].push_back(capture::seq_frame(i, capture::snapshot(_p)));
        });
        script.region(name, w / 2, h / 2, cw, ch);
      }
      script.wait(0.5);
    }
    script.file(tag + "_seq.json", [this] { return debug::dev_json(_out, 0); });
    script.print("PREVIEW_DONE seq " + std::to_string(_p.list().size()));
  }
  Dict _out = Dict::object();
};

// `qa`: where each skill's effect sprites stand for "m1" at each bearing.
class QaRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const bool shots1 = _p.switches().has("shots1");
    script.call([this] { _p.emit_skill_list(skills::ListMode::Plain); }).wait(0.8);
    for (const std::string& id : _p.list())
      for (const char* b : {"E", "S", "W", "N"}) {
        const std::string bearing = b;
        script.call([this, bearing] {
          capture::place_target(_p, capture::bearing(bearing));
          _p.clear_stage();
        });
        script.frames(1).call([this, id] { _p.cast(id); }).wait(0.3);
        script.call([this, id, bearing] {
          Dict list = Dict::array();
          const engine::Vector2 hero = _p.get_player() ? _p.get_player()->get_global_position() : engine::Vector2{};
          for (const capture::EffectSprite& e : capture::snapshot(_p).sprites) list.push_back(capture::qa_sprite(e, hero));
          if (!_out.contains(id)) _out[id] = Dict::object();
          _out[id][bearing] = std::move(list);
        });
        if (shots1 && bearing == "E") script.image(id + ".png");
        script.wait(0.7);
      }
    script.file("qa.json", [this] { return debug::dev_json(_out, 0); });
    script.print("PREVIEW_DONE qa " + std::to_string(_p.list().size()));
  }
  Dict _out = Dict::object();
};

// `castbar`: cast tags over the hero, an ally and the goblin, with guild
// plates on the two players.
class CastBarRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const std::string tag = _p.switches().get_str("tag", "x");
    script.call([this] {
      auto ally = RemotePlayerEntity::instantiate();
      ally->set_look(Dict::object());
      RemotePlayerEntity* r = _p.add_child(std::move(ally));
      r->setup("r1", "Aliado", -80, 20, "warrior", 5);
      _ally = engine::Ref<RemotePlayerEntity>(r);
      if (GuildPlate* g = GuildPlate::attach(*r, r->name_label, r->lpc)) g->set_info("Aurora", "", "Membro", "");
      if (Player* h = _p.get_player())
        if (GuildPlate* g = GuildPlate::attach(*h, h->name_label(), h->lpc())) g->set_info("Aurora", "", "Mestre", "");
    });
    script.wait(0.6).call([this] {
      SkillFeedback* fb = capture::hub();
      if (!fb) return;
      const engine::Color c(1.0f, 0.6f, 0.2f);
      if (Player* h = _p.get_player()) fb->show_cast(h, "Bola de Fogo", c, 3000, "mine");
      if (_ally) fb->show_cast(_ally.get(), "Escudo", c, 3000, "remote");
      if (MonsterEntity* m = _p.monsters() ? _p.monsters()->get_monster("m1") : nullptr)
        fb->show_cast(m, "Golpe", c, 3000, "mob");
    });
    script.wait(0.8).image(tag + "_cast_0.png").call([this] {
      Dict echo = Dict::object();
      echo["skillId"] = "heal";
      echo["casterName"] = skills::HERO_NAME;
      echo["heal"] = 80;
      echo["currentMp"] = 80;
      echo["maxMp"] = 100;
      if (NetworkClient* n = _p.net()) n->skill_used.emit(echo);
    });
    script.wait(0.3).image(tag + "_cast_1.png").wait(0.5).image(tag + "_cast_2.png");
  }
  engine::Ref<RemotePlayerEntity> _ally;
};

// `enchaura`: the weapon's enchant glow and aura on the hero, before,
// during and after a buff.
class EnchantAuraRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const int lv = _p.switches().get_int("lv", 12);
    script.wait(1.0).call([this, lv] {
      Player* h = _p.get_player();
      if (!h || !h->lpc()) return;
      Dict enchant = Dict::object();
      enchant["weapon"] = lv;
      LPCBuilder::apply_enchant_glow(*h->lpc(), enchant);
      LPCBuilder::apply_enchant_aura(*h->lpc(), enchant);
    });
    script.wait(1.2).image("1_so_encantamento.png").call([this] {
      if (!_p.list().empty()) _p.cast(_p.list().front());
    });
    script.wait(1.2).image("2_com_buff.png").wait(6.5).image("3_depois_do_buff.png");
    script.print("PREVIEW_DONE enchaura");
  }
};

// `leaptest`: the hero's leap, filmed in steps and at its landing. The
// leap is the hero's own answer to a leaping echo.
class LeapRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    script.wait(1.0).call([this] {
      Player* h = _p.get_player();
      NetworkClient* n = _p.net();
      if (!h || !n) return;
      const engine::Vector2 from = h->get_global_position(), to = from + engine::Vector2{130, 20};
      Dict echo = Dict::object();
      echo["skillId"] = "";
      echo["casterName"] = skills::HERO_NAME;
      echo["casterFromX"] = from.x;
      echo["casterFromY"] = from.y;
      echo["casterToX"] = to.x;
      echo["casterToY"] = to.y;
      n->skill_used.emit(echo);
    });
    for (int i = 0; i < 16; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "leap_%02d.png", i);
      script.wait(i ? 0.06 : 0.0).image(name);
    }
    script.wait(0.5).image("leap_end.png");
  }
};

}  // namespace

std::unique_ptr<CaptureRun> make_check_run(std::string_view mode, SkillVfxPreview& p, std::string dir) {
  if (mode == "mobskills") return std::make_unique<MobSkillsRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "basic") return std::make_unique<BasicRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "seq") return std::make_unique<SeqRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "qa") return std::make_unique<QaRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "ground") return std::make_unique<GroundRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "enchaura") return std::make_unique<EnchantAuraRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "leaptest") return std::make_unique<LeapRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "castbar") return std::make_unique<CastBarRun>(p, std::move(dir), CAPTURE_WHO);
  return nullptr;
}

}  // namespace client::dev
