// What the preview's captures measure on its stage (the effect layers'
// snapshot, "m1" placed at a bearing), and the two modes that write it: the
// frame sequence and the placement check.
#include "client/dev/vfx/capture_script_run.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/hud/hud_manager.h"
#include "client/player/combat_components.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_projectile.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::dev {

namespace capture {
using engine::Dict;

// Offsets of 110 units from the hero, with y growing downwards, so south is positive. Whatever is
// not "S", "W" or "N" counts as east, a misspelt or lower-case letter included.
engine::Vector2 bearing(std::string_view b) {
  if (b == "S") return {0, 110};
  if (b == "W") return {-110, 0};
  if (b == "N") return {0, -110};
  return {110, 0};
}

// The number the frames are to be compared with. A basic attack counts as one whatever its
// template; otherwise the projectile layers are summed, each as at least one: counts of 3 and 0
// give 4. Without a template the answer is 0.
int expected_projectiles(const std::string& id, const Dict* tmpl) {
  if (id == "basic") return 1;
  int n = 0;
  if (tmpl)
    for (const Dict& layer : engine::array_ref(*tmpl, "layers"))
      if (layer.is_object() && engine::get_str(layer, "type") == "projectile")
        n += std::max(1, engine::get_int(layer, "count", 1));
  return n;
}

// Opens the record of one skill with an empty "frames" list, to which SeqRun appends one
// seq_frame() per image.
Dict seq_record(engine::Vector2 player, engine::Vector2 target, int expected) {
  Dict r = Dict::object();
  r["player"] = debug::point_text(player.x, player.y);
  r["target"] = debug::point_text(target.x, target.y);
  r["frames"] = Dict::array();
  r["expected"] = expected;
  return r;
}

// Keeps the two kinds of projectile apart: "projs" are those on the feedback hub's layer, "phys"
// the combat ones directly under the preview.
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

// Makes the entry independent of where the hero stands: a sprite at (150, 90) with the hero at
// (40, 90) is written as (110, 0). Only the file name of the texture is kept; a path without a
// slash is kept whole.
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
  // Without a hub, or while its layer hangs under another parent than this preview, the list of
  // placed projectiles stays empty.
  SkillFeedback* fb = engine::services::has<SkillFeedback>() ? hub() : nullptr;
  if (engine::Node2D* layer = fb ? fb->placed_layer() : nullptr; layer && layer->get_parent() == &p)
    for (engine::Node* c : layer->get_children())
      if (auto* pr = dynamic_cast<VfxProjectile*>(c)) out.projectiles.push_back(pr->get_global_position());
  // Looks at direct children only, unlike the sprite walk below, which goes down the whole tree.
  for (engine::Node* c : p.get_children())
    if (auto* pr = dynamic_cast<Projectile*>(c)) out.combat.push_back(pr->get_global_position());
  Player* hero = p.get_player();
  MonsterManager* mobs = p.monsters();
  // A std::function because the lambda calls itself. It goes down into every child, matching or
  // not, so a sprite nested under a hidden or unrelated node is still examined.
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    for (engine::Node* c : n->get_children()) {
      auto* s = dynamic_cast<engine::Sprite2D*>(c);
      // The texture path is what tells an effect from characters and scenery; sprites hidden by
      // themselves or by an ancestor are left out.
      if (s && s->is_visible_in_tree() && s->get_texture() &&
          s->get_texture()->path().find("assets/vfx") != std::string::npos) {
        EffectSprite e;
        e.tex = s->get_texture()->path();
        const engine::Transform2D g = s->get_global_transform();
        const engine::Vector2 scale = g.get_scale();
        // The size of one frame of the sheet: 256 × 64 with 4 columns and 1 row gives 64 × 64. The
        // lower bound of 1 avoids a division by zero.
        engine::Vector2 frame{float(s->get_texture()->width()) / float(std::max(1, s->get_hframes())),
                              float(s->get_texture()->height()) / float(std::max(1, s->get_vframes()))};
        // A sprite that shows a region takes its size from that rectangle instead of the sheet's
        // grid.
        if (s->is_region_enabled()) frame = s->get_region_rect().size;
        // Mirrored sprites have a negative scale; the absolute value keeps the size positive.
        e.w = frame.x * std::abs(scale.x);
        e.h = frame.y * std::abs(scale.y);
        e.at = g.origin;
        e.rot_deg = g.get_rotation() * 180.0f / 3.14159265f;
        e.z = s->get_z_index();
        e.alpha = s->get_modulate().a;
        e.frame = s->get_frame();
        // Climbs from the sprite and stops at the first match: the hero gives "caster", any direct
        // child of the monster manager gives "target", not just "m1". A sprite standing free on
        // the stage keeps an empty value.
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
  // The goal is set along with the position: the goal alone would leave the monster walking there
  // while it is filmed, and the position alone would leave it with its old goal.
  m->_on_move("m1", at.x, at.y);
  if (MonsterEntity* e = m->get_monster("m1")) e->set_position(at);
}

std::vector<std::string> split(std::string_view text) { return engine::split(text, ",", false); }
}  // namespace capture

namespace {
using engine::Dict;

// `seq`: each skill filmed frame by frame against "m1" at a bearing, with
// what its effect layers held per frame.
class SeqRun : public ScriptRun {
 public:
  using ScriptRun::ScriptRun;
  // The ids are read from the list while the steps are being queued, so the list has to be filled
  // before build() runs.
  void build() override {
    const debug::DevSwitches& sw = _p.switches();
    const int n = std::max(1, sw.get_int("n", 24));
    const std::string tag = sw.get_str("tag", "d");
    const engine::Vector2 off = capture::bearing(sw.get_str("bearing", "E"));
    // Below 0, the default, the skill is cast directly. From 0 up it is first requested from the
    // hub and its echo follows that many milliseconds later, so 150 means 0.15 s.
    const int lag = sw.get_int("lag", -1);
    int w = 1280, h = 720;
    if (engine::App* app = engine::App::current()) app->window_size(w, h);
    // The crop never exceeds the window: one of 800 × 300 gives 640 × 300.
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
        // Falls back to an empty record for an id without one; the id is set either way, since the
        // template is resolved from this record.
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
          // A timer of its own and not a script step, so the frames below are already being filmed
          // while the echo is still on its way.
          engine::wait_seconds(&_p, lag / 1000.0, [this, id] { _p.cast(id); });
        } else {
          _p.cast(id);
        }
      });
      for (int i = 0; i < n; ++i) {
        char name[160];
        std::snprintf(name, sizeof name, "%s_%s_%02d.png", tag.c_str(), id.c_str(), i);
        // The measurement is queued right before its image, so entry i of "frames" belongs to the
        // image numbered i.
        script.call([this, id, i] {
          if (_out.contains(id)) _out[id]["frames"].push_back(capture::seq_frame(i, capture::snapshot(_p)));
        });
        script.region(name, w / 2, h / 2, cw, ch);
      }
      script.wait(0.5);
    }
    // Turned into text only when the step is reached; during build() _out is still empty.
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
        // One frame passes between moving the target and casting at it, and the sprites are
        // measured 0.3 s after the cast.
        script.frames(1).call([this, id] { _p.cast(id); }).wait(0.3);
        script.call([this, id, bearing] {
          Dict list = Dict::array();
          const engine::Vector2 hero = _p.get_player() ? _p.get_player()->get_global_position() : engine::Vector2{};
          for (const capture::EffectSprite& e : capture::snapshot(_p).sprites) list.push_back(capture::qa_sprite(e, hero));
          // The first bearing creates the skill's object; the other three add their own key to it.
          if (!_out.contains(id)) _out[id] = Dict::object();
          _out[id][bearing] = std::move(list);
        });
        // One image per skill, for the east bearing only and after the measurement, so the switch
        // does not shift the moment measured.
        if (shots1 && bearing == "E") script.image(id + ".png");
        script.wait(0.7);
      }
    script.file("qa.json", [this] { return debug::dev_json(_out, 0); });
    script.print("PREVIEW_DONE qa " + std::to_string(_p.list().size()));
  }
  // Skill id, then bearing, then the list of sprites; it grows through the run and is written once
  // at the end.
  Dict _out = Dict::object();
};

}  // namespace

// As with the other factories, null means that the mode belongs elsewhere.
std::unique_ptr<CaptureRun> make_measure_run(std::string_view mode, SkillVfxPreview& p, std::string dir) {
  if (mode == "seq") return std::make_unique<SeqRun>(p, std::move(dir), CAPTURE_WHO);
  if (mode == "qa") return std::make_unique<QaRun>(p, std::move(dir), CAPTURE_WHO);
  return nullptr;
}

}  // namespace client::dev
