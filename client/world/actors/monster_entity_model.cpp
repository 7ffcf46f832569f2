/*
 * Turns a monster's server record into the values its look, movement, plate and click area need,
 * through functions that touch no node. Record::from reads the record; its visual id and state
 * then choose a picture, through the manifest (parse_manifest, family_entry, manifest_anim,
 * manifest_sheet) or through the older tables in legacy_source. The movement functions take the
 * previous estimate or facing as an argument and return the next, so the caller must keep it
 * between calls. plate_state and declutter decide the overhead text for one monster and for a
 * whole crowd. Nothing here is kept between calls; the two sprite tables are constant.
 */
#include "client/world/actors/monster_entity_model.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client::monster {

using engine::Color;
using engine::Rect2;
using engine::Vector2;

namespace {

// False just for a number that is NaN or infinite.
bool finite_number(const engine::Dict& r, const char* key) {
  const engine::Dict* v = engine::find(r, key);
  if (!v || !v->is_number()) return true;  // absent or wrongly typed: the default
  return std::isfinite(v->get<double>());
}

// The search resumes after the inserted text. Replacing "_idle_" with itself, as legacy_source
// does for an idle orc, would otherwise find the same spot forever. An empty `from` would match
// everywhere, so it returns early.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The file name's part of a path and the folders before it.
std::pair<std::string, std::string> split_path(const std::string& path) {
  // The slash stays with the folder part, so dir + file gives the path back: "a/b.png" becomes
  // "a/" and "b.png".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace

// `previous_element` is the fallback for the element, so a later record that leaves it out keeps
// the one already shown. template_id has to be read before visual_id, which falls back to it.
Record Record::from(const engine::Dict& r, const std::string& previous_element) {
  Record m;
  m.id = engine::get_str(r, "id");
  m.template_id = engine::get_str(r, "templateId");
  m.visual_id = engine::get_str(r, "visualId", m.template_id);
  m.monster_name = engine::get_str(r, "name", "Monstro");
  m.level = engine::get_int(r, "level", 1);
  m.rank = engine::get_str(r, "rank", "normal");
  m.max_hp = engine::get_int(r, "maxHp", 30);
  m.current_hp = engine::get_int(r, "currentHp", 30);
  m.state = engine::to_lower_ascii(engine::get_str(r, "state", "idle"));
  m.aggro_target = engine::get_str(r, "aggroTarget");
  m.elite = engine::get_bool(r, "elite");
  m.owner = engine::get_str(r, "ownerUsername");
  // An owner alone is enough to make a monster summoned, even when the record lacks the flag.
  m.summoned = engine::get_bool(r, "summoned") || !m.owner.empty();
  // A fresh product each time, so a second record of a pet stays at 0.6.
  float scale = float(engine::get_float(r, "scale", 1.0));
  // The pet factor needs an owner; the summoned flag alone does not shrink. Clamping comes after
  // the product, so a small pet still ends no lower than MIN_SCALE.
  if (!m.owner.empty()) scale *= PET_SCALE;
  m.scale = std::clamp(scale, MIN_SCALE, MAX_SCALE);
  m.element = engine::get_str(r, "element", previous_element);
  for (const auto& a : engine::array_ref(r, "affixes"))
    if (a.is_string()) m.affixes.push_back(a.get<std::string>());
  m.shield_hp = engine::get_int(r, "shieldHp", 0);
  m.position = {float(engine::get_float(r, "x")), float(engine::get_float(r, "y"))};
  // The position is filled in even when a coordinate is not finite, so position_ok must be checked
  // before it is used.
  m.position_ok = finite_number(r, "x") && finite_number(r, "y");
  return m;
}

Color rank_color(std::string_view rank) {
  if (rank == "elite") return Color(0.6f, 0.2f, 0.9f);
  if (rank == "boss") return Color(1.0f, 0.4f, 0.0f);
  return Color(0.9f, 0.3f, 0.3f);
}

// The order of the monster's affixes decides, not the order of the table: {"maldito", "veloz"}
// gives the shadow colour. Unknown affixes are passed over, and gold is left when none matches.
Color aura_color(const std::vector<std::string>& affixes) {
  struct Row {
    std::string_view affix;
    Color color;
  };
  static constexpr Row AFFIX_COLORS[] = {
      {"veloz", Palette::ELEM_WIND},       {"blindado", Palette::RARITY_COMMON}, {"vampirico", Palette::ELEM_BLEED},
      {"vampírico", Palette::ELEM_BLEED},  {"regenerador", Palette::ELEM_POISON}, {"explosivo", Palette::ELEM_FIRE},
      {"maldito", Palette::ELEM_SHADOW},   {"convocador", Palette::ELEM_ARCANE},  {"escudado", Palette::ELEM_WATER},
  };
  for (const std::string& a : affixes) {
    // Lowercasing has to understand UTF-8, or the accented letter of "VAMPÍRICO" would stay upper
    // case and miss its row.
    const std::string low = engine::utf8_lower(a);
    for (const Row& row : AFFIX_COLORS)
      if (row.affix == low) return row.color;
  }
  return Palette::GOLD;
}

// Guards ids that become part of a file path: without dots and slashes, "../x" cannot lead out of
// the sprite folder. The ranges are compared by hand, so the locale has no say and the bytes of
// accented letters are refused.
bool plain_id(std::string_view id) {
  if (id.empty()) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Moves at the fastest of three speeds: the base one, a tenth above the estimate so the entity
// does not trail a steady walker, and the one that would close the gap in CATCHUP_S. If 200 px/s
// wins with 50 px to go, a dt of 0.1 s gives a step of 20 px, or 0.4 of the way.
Vector2 smooth(Vector2 at, Vector2 target, double est_speed, double dt) {
  const float d = at.distance_to(target);
  if (d <= MIN_MOVE_PX) return target;
  const double speed = std::max({double(INTERP_SPEED), 1.1 * est_speed, double(d) / CATCHUP_S});
  const double step = speed * dt;
  // Landing exactly on the target stops a long frame from overshooting it.
  if (step >= d) return target;
  return at + (target - at) * float(step / d);
}

// Blends each fresh sample into the running estimate: 20 px in 100 ms is a sample of 200 px/s, and
// an estimate of 100 moves SPEED_BLEND of the way towards it. A real move after a long gap, or
// with no earlier update (last_ms is 0), leaves the estimate alone, since its duration says
// nothing about speed.
double estimate_speed(double est, Vector2 move, uint64_t last_ms, uint64_t now_ms) {
  const float len = move.length();
  // The times are unsigned, so the order is tested before subtracting; a clock that stepped back
  // would otherwise wrap to a huge gap.
  const bool recent = last_ms > 0 && now_ms >= last_ms && now_ms - last_ms < SPEED_GAP_MS;
  if (recent && len > MIN_MOVE_PX) {
    // The floor on dt keeps two updates in the same millisecond from dividing by zero.
    const double dt = std::max(SPEED_MIN_DT, double(now_ms - last_ms) / 1000.0);
    return est + (len / dt - est) * SPEED_BLEND;
  }
  // Standing still pulls the estimate towards zero, whatever the time since the last update.
  if (len <= MIN_MOVE_PX) return est + (0.0 - est) * SPEED_BLEND;
  return est;
}

// The current axis is favoured so a near-diagonal path does not flicker between rows. With a
// factor of 1.2, a move of (10, 11) keeps a monster facing right on the horizontal, as 12 > 11,
// while one facing down stays down, as 10 < 13.2. Within an axis the sign decides at once.
// Positive y is down.
int facing_for_move(int row, Vector2 move) {
  if (move.length() <= MIN_MOVE_PX) return row;
  const float ax = std::abs(move.x), ay = std::abs(move.y);
  const bool sideways = row == DIR_LEFT || row == DIR_RIGHT;
  const bool horizontal = sideways ? ax * FACE_HYSTERESIS > ay : ax > ay * FACE_HYSTERESIS;
  if (horizontal) return move.x > 0 ? DIR_RIGHT : DIR_LEFT;
  return move.y > 0 ? DIR_DOWN : DIR_UP;
}

// Empty when the other is too far to matter or too close to give a direction. A tie such as (30,
// 30) goes to the vertical axis.
std::optional<int> facing_toward(Vector2 delta) {
  const float d = delta.length();
  if (d > FACE_RANGE || d < FACE_MIN_PX) return std::nullopt;
  if (std::abs(delta.x) > std::abs(delta.y)) return delta.x > 0 ? DIR_RIGHT : DIR_LEFT;
  return delta.y > 0 ? DIR_DOWN : DIR_UP;
}

// emplace does not overwrite, so on a duplicate id the entry already in `into` wins and the order
// of merging matters.
void merge_manifest(Manifest& into, const Manifest& extra) {
  for (const auto& [id, entry] : extra) into.emplace(id, entry);
}

// Tolerates a damaged file: without an "entries" object the manifest is empty, and an entry that
// is not an object is skipped while the rest still load.
Manifest parse_manifest(const engine::Dict& file) {
  Manifest out;
  const engine::Dict* entries = engine::find(file, "entries");
  if (!entries || !entries->is_object()) return out;
  for (const auto& [id, e] : entries->items()) {
    if (!e.is_object()) continue;
    ManifestEntry entry;
    if (const engine::Dict* anims = engine::find(e, "anims"); anims && anims->is_object())
      for (const auto& [name, a] : anims->items()) entry.anims[name] = std::max(1, engine::get_int(a, "frames", 1));
    // The limits keep frame size and scale positive and bounded whatever the file says: a
    // frame_size of 0 becomes 1, and 4000 becomes 1024.
    entry.frame_size = std::clamp(engine::get_int(e, "frame_size", 64), 1, 1024);
    entry.scale_hint = float(std::clamp(engine::get_float(e, "client_scale_hint", 1.0), 0.01, 16.0));
    if (const engine::Dict* t = engine::find(e, "tint"); t && t->is_object())
      entry.tint = Tint{float(engine::get_float(*t, "hue", 0.0)), float(engine::get_float(*t, "sat", 1.0)),
                        float(engine::get_float(*t, "val", 1.0))};
    out[id] = std::move(entry);
  }
  return out;
}

// Picks the state's own animation if the entry has it, else the first of Run, Walk and Idle that
// it has. An attack without an "Attack" sheet therefore shows "Run" if there is one.
std::string manifest_anim(const ManifestEntry& entry, const std::string& state) {
  const auto has = [&](const char* a) { return entry.anims.count(a) > 0; };
  std::string want = "Idle";
  if (state == "patrol" || state == "returning") want = "Walk";
  else if (state == "aggro") want = has("Run") ? "Run" : "Walk";
  else if (state == "attack") want = "Attack";
  else if (state == "hurt") want = "Hurt";
  else if (state == "dead") want = "Death";
  if (has(want.c_str())) return want;
  for (const char* a : {"Run", "Walk", "Idle"})
    if (has(a)) return a;
  // "Idle" comes back even when the entry does not list it, so a frame count lookup must cope with
  // a missing key.
  return "Idle";
}

// The id appears as folder and as file prefix: "imp" with "Walk" ends in
// "imp/Walk/imp_Walk_full.png". The id is not checked here, so the caller must pass a plain one.
std::string manifest_sheet(const std::string& visual_id, const std::string& anim) {
  return std::string(SPRITES_ROOT) + visual_id + "/" + anim + "/" + visual_id + "_" + anim + "_full.png";
}

// Each path must end in "Idle1.png", the part imported_frames replaces to reach the other actions
// and frames.
const std::vector<std::pair<std::string_view, std::string_view>> IMPORTED_MONSTER_SPRITES = {
    {"rpg_demon", "assets/monsters/source/rpg_monsters/PNG/demon/Idle1.png"},
    {"rpg_dragon", "assets/monsters/source/rpg_monsters/PNG/dragon/Idle1.png"},
    {"rpg_jinn", "assets/monsters/source/rpg_monsters/PNG/jinn_animation/Idle1.png"},
    {"rpg_lizard", "assets/monsters/source/rpg_monsters/PNG/lizard/Idle1.png"},
    {"rpg_medusa", "assets/monsters/source/rpg_monsters/PNG/medusa/Idle1.png"},
    {"rpg_small_dragon", "assets/monsters/source/rpg_monsters/PNG/small_dragon/Idle1.png"},
};

// The number is the cell size handed on as frame_size. legacy_source rewrites these idle paths by
// pattern, so a new row must follow its group: "_idle/" and "_idle_" for ids starting with "orc",
// "/Idle/" and "Idle" for the others.
const std::vector<LegacySheet> SHEET_MONSTER_SPRITES = {
    {"orc1", "assets/monsters/source/orcs/PNG/Orc1/Orc1_idle/orc1_idle_full.png", 64},
    {"orc2", "assets/monsters/source/orcs/PNG/Orc2/Orc2_idle/orc2_idle_full.png", 64},
    {"orc3", "assets/monsters/source/orcs/PNG/Orc3/orc3_idle/orc3_idle_full.png", 64},
    {"slime1", "assets/monsters/source/slimes/PNG/Slime1/Idle/Slime1_Idle_full.png", 32},
    {"slime2", "assets/monsters/source/slimes/PNG/Slime2/Idle/Slime2_Idle_full.png", 32},
    {"slime3", "assets/monsters/source/slimes/PNG/Slime3/Idle/Slime3_Idle_full.png", 32},
    {"plant1", "assets/monsters/source/predator_plants/PNG/Plant1/Idle/Plant1_Idle_full.png", 32},
    {"plant2", "assets/monsters/source/predator_plants/PNG/Plant2/Idle/Plant2_Idle_full.png", 32},
    {"plant3", "assets/monsters/source/predator_plants/PNG/Plant3/Idle/Plant3_Idle_full.png", 32},
    {"ember_wolf", "assets/monsters/sprites/ember_wolf/Idle/ember_wolf_Idle_full.png", 32},
    {"venom_slime", "assets/monsters/sprites/venom_slime/Idle/venom_slime_Idle_full.png", 64},
    {"plague_ogre", "assets/monsters/sprites/plague_ogre/Idle/plague_ogre_Idle_full.png", 64},
    {"storm_golem", "assets/monsters/sprites/storm_golem/Idle/storm_golem_Idle_full.png", 128},
    {"cinder_imp", "assets/monsters/sprites/cinder_imp/Idle/cinder_imp_Idle_full.png", 128},
    {"ash_wraith", "assets/monsters/sprites/ash_wraith/Idle/ash_wraith_Idle_full.png", 64},
    {"frost_watcher", "assets/monsters/sprites/frost_watcher/Idle/frost_watcher_Idle_full.png", 64},
    {"swamp_boar", "assets/monsters/sprites/swamp_boar/Idle/swamp_boar_Idle_full.png", 32},
};

std::string family_entry(const std::string& visual_id, const Manifest& entries) {
  if (!plain_id(visual_id)) return {};
  // Splits at underscores and drops empty words, so "a__b" gives "a" and "b". The pieces are views
  // into the id, which must outlive them.
  const auto words = [](std::string_view id) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at <= id.size();) {
      const size_t end = std::min(id.find('_', at), id.size());
      if (end > at) out.push_back(id.substr(at, end - at));
      at = end + 1;
    }
    return out;
  };
  const auto mine = words(visual_id);
  if (mine.empty()) return {};
  // The family's own name first ("wolf" for "ember_wolf").
  const std::string own(mine.back());
  if (own != visual_id && entries.count(own)) return own;
  std::string any;
  for (const auto& [id, entry] : entries) {  // in name order
    if (id == visual_id || !plain_id(id)) continue;
    const auto theirs = words(id);
    if (!theirs.empty() && theirs.back() == mine.back()) return id;
    // A weaker match is just remembered, because a later id may still share the last word and win.
    if (any.empty())
      for (std::string_view w : mine)
        if (std::find(theirs.begin(), theirs.end(), w) != theirs.end()) any = id;
  }
  return any;
}

// Aggro uses "Walk" here, where manifest_anim prefers "Run".
std::string legacy_action(const std::string& state) {
  if (state == "aggro" || state == "patrol" || state == "returning") return "Walk";
  if (state == "attack") return "Attack";
  if (state == "dead") return "Death";
  if (state == "hurt") return "Hurt";
  return "Idle";
}

// Tries the sheet table, then the imported table, then a single picture named after the id. The
// path stays empty if the id is in neither table and not plain. For an imported monster it is the
// first idle frame whatever the state; imported_frames finds the rest.
LegacySource legacy_source(const std::string& visual_id, const std::string& state) {
  LegacySource out;
  const std::string action = legacy_action(state);
  for (const LegacySheet& s : SHEET_MONSTER_SPRITES) {
    if (s.id != visual_id) continue;
    out.sheet = true;
    out.frame_size = s.cell > 0 ? s.cell : 32;
    auto [dir, file] = split_path(std::string(s.idle));
    // For "orc1" attacking, "Orc1_idle/orc1_idle_full.png" becomes
    // "Orc1_attack/orc1_attack_full.png". For a dead "slime1", "Slime1/Idle/Slime1_Idle_full.png"
    // becomes "Slime1/Death/Slime1_Death_full.png".
    if (visual_id.rfind("orc", 0) == 0) {
      const std::string low = engine::to_lower_ascii(action);
      file = replace_all(file, "_idle_", "_" + low + "_");
      dir = replace_all(dir, "_idle/", "_" + low + "/");
    } else {
      file = replace_all(file, "Idle", action);
      dir = replace_all(dir, "/Idle/", "/" + action + "/");
    }
    out.path = dir + file;
    return out;
  }
  for (const auto& [id, first] : IMPORTED_MONSTER_SPRITES) {
    if (id != visual_id) continue;
    out.imported = true;
    out.path = std::string(first);
    return out;
  }
  // Only a plain name may become part of a path.
  if (plain_id(visual_id)) out.path = std::string(MONSTER_ASSET_ROOT) + visual_id + ".png";
  return out;
}

// Gaps are skipped rather than ending the search: if files 1, 2 and 4 exist the list has three
// entries, so an index is not a file number. Empty when the action has no files.
std::vector<std::string> imported_frames(const std::string& base, const std::string& action,
                                         const std::function<bool(const std::string&)>& exists) {
  std::vector<std::string> out;
  for (int n = 1; n <= 6; ++n) {
    const std::string path = replace_all(base, "Idle1.png", action + std::to_string(n) + ".png");
    if (exists(path)) out.push_back(path);
  }
  return out;
}

std::string skeleton_class(const std::string& template_id) { return template_id == "dark_mage" ? "Mage" : "Warrior"; }

// The layered look shows death with "hurt", while a living hurt monster shares "walk" with aggro
// and attack.
std::string layered_anim(const std::string& state) {
  if (state == "idle" || state == "patrol" || state == "returning") return "idle";
  if (state == "dead") return "hurt";
  return "walk";
}

std::string plate_text(int level, const std::string& name, bool summoned) {
  if (summoned) return name;
  return "Nv. " + std::to_string(level) + "  " + name;
}

// The elite flag outranks summoned, so an elite pet has a gold name, though plate_role still calls
// it "pet". The flag is separate from the rank "elite", which gives the rank colour.
Color plate_name_color(bool elite, bool summoned, std::string_view rank) {
  if (elite) return Palette::GOLD_BRIGHT;
  if (summoned) return Palette::MP_BLUE_BRT;
  return rank_color(rank);
}

Color plate_fill(bool elite, float ratio) { return elite ? Palette::GOLD : Palette::hp_color_for_pct(ratio); }

std::string plate_role(bool summoned, std::string_view rank, bool elite) {
  if (summoned) return "pet";
  if (rank == "boss") return "boss";
  if (elite || rank == "elite") return "elite";
  return "enemy";
}

// An untouched monster that is neither targeted nor in aggro shows no bar, and its name only when
// near. Both divisors are at least 1, so a maximum of 0 cannot divide by zero. The ratios are not
// clamped: health above the maximum gives more than 1.
PlateState plate_state(const PlateInputs& in) {
  PlateState s;
  s.ratio = float(in.current_hp) / float(std::max(in.max_hp, 1));
  const bool damaged = in.current_hp < in.max_hp;
  s.bar = !in.dead && (damaged || in.targeted || in.aggro);
  // Tested first, so a pet hidden this way stays hidden even when targeted or damaged.
  s.shield_ratio = in.shield > 0 ? float(in.shield) / float(std::max(in.shield_max, 1)) : 0.0f;
  if (in.summoned && !in.has_aggro_target && in.hide_other_pets)
    s.visible = false;
  else
    s.visible = !in.dead && (in.name_near || in.targeted || in.aggro || damaged);
  return s;
}

// Without a look to measure, starts from a 32 px square around the origin. abs() turns a rectangle
// of negative size the right way round before it grows; the minimum size is then applied about the
// centre, so a tiny look gains equally on both sides.
Rect2 fit_click(std::optional<Rect2> base) {
  const Rect2 r = base ? base->abs() : Rect2(-16, -16, 32, 32);
  const Rect2 grown = r.grow(CLICK_MARGIN);
  const Vector2 c = grown.center();
  const Vector2 size{std::max(grown.size.x, CLICK_MIN), std::max(grown.size.y, CLICK_MIN)};
  return Rect2(c - size * 0.5f, size);
}

// Hands out labels greedily from the nearest candidate to `reference`, one per name and at most
// MAX_LABELS, each moved up until it meets no earlier box. Ids must be unique, as the table holds
// one decision per id.
DeclutterTable declutter(const std::vector<Candidate>& candidates, Vector2 reference) {
  DeclutterTable table;
  std::map<std::string, int> per_name;
  for (const Candidate& c : candidates) ++per_name[c.name];
  std::vector<std::pair<double, size_t>> order;
  order.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    double key = double((candidates[i].position - reference).length_squared());
    // Puts targeted candidates ahead of any other within a million pixels, whose squared distance
    // is below 1e12.
    if (candidates[i].targeted) key -= 1e12;
    order.emplace_back(key, i);
  }
  // A stable sort keeps equal distances in input order, so ties do not swap labels while that
  // order holds.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Rect2> placed{Rect2(reference + PLAYER_BOX.position, PLAYER_BOX.size)};
  std::vector<std::string> labelled;
  int labels = 0;
  const auto meets = [&placed](const Rect2& box) {
    return std::any_of(placed.begin(), placed.end(), [&box](const Rect2& p) { return p.intersects(box); });
  };
  for (const auto& [key, i] : order) {
    const Candidate& c = candidates[i];
    if (c.targeted) {
      // The target keeps the default decision and takes up no name, label slot or box, so another
      // of the same name can still be labelled.
      table[c.id] = LabelDecision{};
      continue;
    }
    const bool named = std::find(labelled.begin(), labelled.end(), c.name) != labelled.end();
    if (!named && labels < MAX_LABELS) {
      labelled.push_back(c.name);
      ++labels;
      // Counts this one and its namesakes within GROUP_R, the target included: of three wolves
      // with one far off, the label reads " x2". per_name merely spares the scan for a name that
      // occurs once.
      int n = 1;
      if (per_name[c.name] > 1)
        for (const Candidate& o : candidates)
          if (&o != &c && o.name == c.name && (o.position - c.position).length_squared() <= GROUP_R * GROUP_R) ++n;
      float y = 0;
      Rect2 box(c.position + Vector2{-LABEL_W / 2, y - LABEL_LIFT}, {LABEL_W, LABEL_H});
      int tries = 0;
      // The break comes before y changes, so y still belongs to the box that fitted. Tries go to
      // 0, -LABEL_STEP, -2 * LABEL_STEP and so on.
      for (; tries < LABEL_TRIES; ++tries) {
        box = Rect2(c.position + Vector2{-LABEL_W / 2, y - LABEL_LIFT}, {LABEL_W, LABEL_H});
        if (!meets(box)) break;
        y -= LABEL_STEP;
      }
      // With every try blocked the label takes LABEL_LAST untested, so it may overlap another.
      if (tries == LABEL_TRIES) {
        y = LABEL_LAST;
        box = Rect2(c.position + Vector2{-LABEL_W / 2, y - LABEL_LIFT}, {LABEL_W, LABEL_H});
      }
      placed.push_back(box);
      LabelDecision d;
      if (n > 1) d.suffix = " x" + std::to_string(n);
      d.offset = {0, y};
      table[c.id] = d;
      continue;
    }
    // Reached by a repeated name or once the label slots are used up.
    table[c.id] = LabelDecision{false, "", true, {}};
  }
  return table;
}

}  // namespace client::monster
