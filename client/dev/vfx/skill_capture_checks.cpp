// The preview's captures of monster skills, basic attacks and cast bars.
#include "client/dev/vfx/capture_script_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/session/auth_manager.h"
#include "client/world/actors/monster_manager.h"
#include "client/net/network_client.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/remote_player_entity.h"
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
  // "species" and "rotating" are not elements themselves, so they get a fixed one each (fire and
  // ice) and the event carries a concrete value; a missing or empty element becomes "none".
  static std::string element_of(const Dict& rec) {
    std::string e = engine::get_str(rec, "element", "none");
    if (e == "species") return "fire";
    if (e == "rotating") return "ice";
    return e.empty() ? "none" : e;
  }
  void build() override {
    // Stays an empty object when the file is missing or invalid: the error is logged, each id
    // below is then skipped, and the run still reaches its final line.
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
      // Either a cast time or a shape is enough. A skill with a shape but cast_ms 0 still sends a
      // start event, with castMs 0, and the wait of 0 seconds that follows does not yield.
      const bool telegraphed = cast_ms > 0 || !shape.empty();
      // Long casts are shortened for the film: a cast_ms of 2500 is announced as 600 and waited
      // for 0.6 s, while one of 400 keeps its own length.
      const double wind = std::min(cast_ms, 600.0);
      // Called from a script step, so the positions are those of that moment and not of build().
      // The record is captured by copy because `table` is gone by the time the steps play.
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
        // A circle_target shape starts at the hero, half a unit off on both axes; the other shapes
        // start at the monster, or at (110, 0) when "m1" is not there.
        const engine::Vector2 origin = shape == "circle_target" ? hero + engine::Vector2{0.5f, 0.5f} : mob;
        e["origin"] = Dict::object();
        e["origin"]["x"] = origin.x;
        e["origin"]["y"] = origin.y;
        // The direction runs from the monster to the hero, in degrees: with the hero at (0, 0) and
        // the monster at (110, 0) the vector is (-110, 0), which is 180.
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
        // Kept for the end event, so that it repeats the origin and direction announced at the
        // start even if someone has moved since. An instant skill sends no start, and its end
        // event is the first one out.
        _pending = e;
      });
      if (telegraphed) script.wait(wind / 1000.0);
      script.call([this] {
        if (NetworkClient* n = _p.net()) n->mob_cast_received.emit("mob_cast_end", _pending);
      });
      double t = 0;
      int i = 0;
      // The times count from the end event while the script waits for differences: 0.12, then
      // 0.23, then 0.25 s. The frames taken by the image steps come on top.
      for (double when : {0.12, 0.35, 0.6}) {
        script.wait(when - t).image(id + "_" + std::to_string(i++) + ".png");
        t = when;
      }
      // Empties the stage so that the effects of this skill do not show in the images of the next.
      script.wait(0.5).call([this] { _p.clear_stage(); });
    }
    script.print("PREVIEW_DONE mobskills");
  }
  // The event of the skill being filmed; each skill overwrites it in its first call step, before
  // the end event reads it.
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
  // A class without an entry gets an empty list, and the run then only waits and prints a count of
  // 0.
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
    // With this switch the attack request is left out, and the images show only the style
    // selection and the damage event.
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
      // "1" takes every style of the class; any other value is a comma-separated choice, so
      // "flame,frost" on a mage films two of the five. Unknown ids match nothing and are passed
      // over.
      if (wanted != "1" && std::find(picked.begin(), picked.end(), st.id) == picked.end()) continue;
      const std::string style = st.id;
      // Each round sends the full list again and changes only the selected id; `styles` is
      // captured by copy because it is local to build().
      script.call([this, style, styles] {
        Dict list = Dict::object();
        list["selected"] = style;
        list["styles"] = styles;
        list["share"] = 9.99;
        list["mult"] = 1.0;
        if (NetworkClient* n = _p.net()) n->basic_attack_list_received.emit(list);
      });
      // Leaves a frame between choosing the style and attacking with it.
      script.frames(1);
      if (!before)
        script.call([] {
          if (auto* auth = engine::services::get<AuthManager>()) auth->attack("Goblin", "magic", "m1");
        });
      // The hit is staged here and does not wait for a server: image 0 comes 0.1 s after the
      // attack, the damage 0.15 s later, image 1 on the next drawn frame and image 2 after a
      // further 0.2 s.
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
    // Counts the styles the class has, not those filmed: a mage prints 5 even when only two were
    // picked.
    script.print("PREVIEW_DONE basic " + std::to_string(all.size()));
  }
};

// `castbar`: cast tags over the hero, an ally and the goblin, with guild
// plates on the two players.
class CastBarRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  void build() override {
    const std::string tag = _p.switches().get_str("tag", "x");
    // Made in a step and not in build(), so the ally joins the stage once the script plays. The
    // preview takes it over through add_child, and the returned pointer is what setup, the guild
    // plate and _ally use from then on.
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
    // The three tags are raised in one step, so they start together and can be compared in one
    // image; whoever is absent is skipped and the others still show.
    script.wait(0.6).call([this] {
      SkillFeedback* fb = capture::hub();
      if (!fb) return;
      const engine::Color c(1.0f, 0.6f, 0.2f);
      if (Player* h = _p.get_player()) fb->show_cast(h, "Bola de Fogo", c, 3000, "mine");
      if (_ally) fb->show_cast(_ally.get(), "Escudo", c, 3000, "remote");
      if (MonsterEntity* m = _p.monsters() ? _p.monsters()->get_monster("m1") : nullptr)
        fb->show_cast(m, "Golpe", c, 3000, "mob");
    });
    // Image 0 shows the tags untouched. The hero's skill echo comes right after it, so images 1
    // and 2 show the stage 0.3 and 0.8 s after that echo.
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
  // Carries the ally from the step that creates it to the one that shows its cast, which tests it
  // first.
  engine::Ref<RemotePlayerEntity> _ally;
};

}  // namespace

// Matches the mode exactly and returns null for one that is not handled here, which the caller has
// to test. The run is only constructed at this point; its steps are queued by build().
std::unique_ptr<CaptureRun> make_check_run(std::string_view mode, SkillVfxPreview& p, std::string dir) {
  if (mode == "mobskills") return std::make_unique<MobSkillsRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "basic") return std::make_unique<BasicRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "castbar") return std::make_unique<CastBarRun>(p, std::move(dir), CAPTURE_WHO);
  return nullptr;
}

}  // namespace client::dev
