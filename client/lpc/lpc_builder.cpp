/*
 * Builds a figure in numbered steps, each adding named layers to the character, with later steps
 * finding, replacing or changing earlier ones by name; the order of the steps therefore matters as
 * much as the z values. Sheets pass through probe, load and any recolouring before they become a
 * layer. Equipment and weapon steps only note material key, effect and aura on a layer, and the
 * glow pass at the end turns those notes into shared materials. The animation filter and the
 * material cache are kept in one state object and outlast a single build.
 */
#include "client/lpc/lpc_builder.h"

#include <algorithm>
#include <map>

#include "client/lpc/lpc_dual_wield.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_materials.h"
#include "client/lpc/lpc_mouth.h"
#include "client/lpc/lpc_palette.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/silhouette_aura.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/shader_registry.h"

namespace client {

using engine::Dict;
using V = LPCEquipmentVisuals;

namespace {

ImageSet load(const SheetSet& set) { return load_sheets(set, LPCBuilder::only_anims()); }

// A customization value becomes one folder name only when it is a plain name.
SheetSet custom(const std::string& kind, const std::string& value) {
  // A refused value gives an empty set, which ends as no layer, just like a folder without sheets.
  if (!path_value_ok(value, PathPart::Name)) return {};
  return probe_sheets("customization/" + kind + "/" + value);
}

LPCLayer* add(LPCCharacter& c, const std::string& name, ImageSet images, int z) {
  // Missing sheets are no error here: no layer is made, and later steps must expect null from
  // get_layer() for that name.
  if (images.empty()) return nullptr;
  return c.add_layer(name, std::move(images), z);
}

// Decides more than the mouth: the races in this list get no beard and no hair either.
bool is_bald(const LPCRace& race) {
  return std::find(LPCBuilder::NO_MOUTH_RACES.begin(), LPCBuilder::NO_MOUTH_RACES.end(), race.race_name) !=
         LPCBuilder::NO_MOUTH_RACES.end();
}

void set_images(LPCLayer* layer, ImageSet images) {
  if (layer) layer->set_textures(std::move(images));
}

engine::Vector3 v3(const Rgb& c) { return {float(c.r), float(c.g), float(c.b)}; }

engine::Dict rgb_array(float r, float g, float b) { return Dict::array({r, g, b}); }

// State of the tree: made on first use, gone with the tree.
struct BuilderState {
  std::vector<std::string> only_anims;
  std::map<std::string, std::shared_ptr<engine::Material>> materials;
};

}  // namespace

std::vector<std::string>& LPCBuilder::only_anims() { return engine::services::state<BuilderState>().only_anims; }

// Rounds a level down to the nearest step that has its own look: 3 gives 0, 8 gives 7, 11 gives
// 10, 15 gives 12. Levels in one step can then share a material.
int LPCBuilder::glow_bucket(int level) {
  if (level >= 12) return 12;
  if (level >= 10) return 10;
  if (level >= 7) return 7;
  if (level >= 4) return 4;
  return 0;
}

void LPCBuilder::build(LPCCharacter& c, const LPCRace& race, const LPCClass& klass, const std::string& sex_in,
                       const std::optional<LPCCustomization>& cust, const Dict& equip_in, const Dict& enchant) {
  // 1-3: a clean node, blocked hands dropped, one sex throughout.
  c.clear_layers();
  // Equipment that is not an object counts as none. Both dictionaries are locals of the whole
  // function because `equip` is a reference and is read until the off-hand step.
  Dict storage;
  const Dict input = equip_in.is_object() ? equip_in : Dict::object();
  const Dict& equip = V::without_blocked_hands(input, storage);
  c.two_handed = V::main_hands(equip) >= 2;
  // A race without genders uses the male folders throughout, class clothes and weapons included,
  // whatever sex was asked for.
  const std::string sex = race.has_gender ? sex_in : "male";

  // 4: quiver and the class weapon behind the body.
  add(c, "quiver", load(klass.get_quiver_paths(sex)), 8);
  add(c, "weapon_behind", load(klass.get_weapon_behind_paths(sex)), 9);

  // 5-6: the body, from a lending race recoloured to this race's skin.
  const bool borrowed = !race.recolor_from.empty();
  // Only body, head and ears come from the lending race; wounds and eyes are still looked up on
  // the race itself.
  const LPCRace& sheet_race = borrowed ? *LPCRegistry::get_race(race.recolor_from) : race;
  auto skin = [&](ImageSet set, bool recolour) {
    if (recolour) LPCPalette::apply_body_recolor(set, race.body_color);
    return set;
  };
  // Three sources for the body: a lending race's sheets recoloured, the human female sheets
  // recoloured for a female Orc, or the race's own sheets left as drawn. The Orc case touches the
  // body alone, so her head keeps the Orc's own sheets and colour.
  if (borrowed)
    add(c, "body", skin(load(sheet_race.get_body_paths(sex)), true), 10);
  else if (sex == "female" && race.race_name == "Orc")
    add(c, "body", skin(load(probe_sheets("races/human/female/body")), true), 10);
  else
    add(c, "body", load(race.get_body_paths(sex)), 10);

  // Without body sheets the hero would be a bare name plate: say which
  // folder is missing, once, and draw a plain figure meanwhile.
  const bool bodiless = !c.get_layer("body");
  c.set_fallback_figure(bodiless);
  if (bodiless) {
    const std::string folder = "assets/lpc/races/" + sheet_race.folder_name() + "/" +
                               (sex == "female" && sheet_race.has_gender ? "female/" : "") + "body";
    engine::log_warning_once("lpc-body:" + folder,
                             "LPCBuilder: sprites do corpo não encontrados em " + folder + "; figura simples no lugar");
  }

  // 7: wounds.
  for (const auto& [name, set] : race.get_wound_paths(sex)) add(c, "wound_" + name, load(set), 15);

  // 8: class clothes.
  auto cloth = [](ImageSet set, const std::string& variant) {
    LPCPalette::apply_cloth_recolor(set, variant);
    return set;
  };
  // The stack follows z and not the order of these calls: feet at 25 lie over legs at 20, and the
  // torso at 35 over both. An item may later take one of these layers away by naming it in
  // `replaces`.
  add(c, "feet", cloth(load(klass.get_feet_paths(sex)), klass.feet_cloth), 25);
  add(c, "legs", cloth(load(klass.get_legs_paths(sex)), klass.legs_cloth), 20);
  add(c, "torso", cloth(load(klass.get_torso_paths(sex)), klass.torso_cloth), 35);

  // 9-11: head, ears, eyes.
  add(c, "head", skin(load(sheet_race.get_head_paths(sex)), borrowed), 100);
  // Customization ears and noses are recoloured for any race whose colour is neither empty nor
  // "light", even when its body is not borrowed. The race's own ears follow `borrowed` instead,
  // since unborrowed sheets already have its colour.
  const bool own_skin = race.body_color.empty() || race.body_color == "light";
  if (cust && cust->ears_style != "none")
    add(c, "ears_cust", skin(load(custom("ears", cust->ears_style)), !own_skin), 105);
  else
    add(c, "ears", skin(load(sheet_race.get_ears_paths(sex)), borrowed), 105);
  // Kept as a set because the mouth step loads the same sheets a second time, the first images
  // having moved into the eye layer. A race without eye sheets gets no mouth.
  const SheetSet eye_set =
      cust && cust->eye_color != "none" ? custom("eyes", cust->eye_color) : race.get_eyes_paths(sex);
  add(c, cust && cust->eye_color != "none" ? "eyes_cust" : "eyes", load(eye_set), 105);

  // 12: the drawn mouth, from the eye sheets.
  if (!is_bald(race) && !eye_set.empty()) {
    const std::string style = cust ? cust->mouth_style : "neutral";
    const std::string colour = cust ? cust->mouth_color : "natural";
    if (style != "none") add(c, "mouth", LPCMouth::build_textures(load(eye_set), ANIM_DEFS, style, colour), 105);
  }

  // 13-15: nose, expression, beard.
  if (cust && cust->nose_style != "none")
    add(c, "nose", skin(load(custom("nose", cust->nose_style)), !own_skin), 105);
  if (race.race_name == "Human" && cust && cust->face_expression != "none")
    add(c, "face", load(custom("faces", cust->face_expression)), 106);
  // Hair and beard share this choice. An empty colour or "orange" leaves the sheets as they were
  // drawn.
  const bool hair_tinted = cust && !cust->hair_color.empty() && cust->hair_color != "orange";
  auto hair_colour = [&](ImageSet set) {
    if (hair_tinted) LPCPalette::apply_hair_recolor(set, cust->hair_color);
    return set;
  };
  if (cust && cust->beard_style != "none" && !is_bald(race))
    add(c, "beard", hair_colour(load(custom("beards", cust->beard_style))), 110);

  // 16: hair, with its back part.
  if (!is_bald(race)) {
    // Three outcomes: a chosen style is loaded, a customization with "none" leaves the head
    // without hair, and only a figure with no customization at all gets the shared hair.
    if (cust && cust->hair_style != "none") {
      std::string style = cust->hair_style;
      // Ids found in the table are mapped to the folder now in use, so "short" loads "parted" and
      // "long_hair" loads "long". Other ids pass through unchanged.
      for (const auto& [old_id, now] : HAIR_ALIAS)
        if (style == old_id) style = std::string(now);
      // A style is either one folder or a pair of fg and bg folders, tried in that order. custom()
      // also returns nothing for a refused name, so the name is checked again before it is joined
      // into a path. The back part goes to z 9, under the body at 10; a style in one folder leaves
      // `back` empty and adds no such layer.
      SheetSet front = custom("hair", style), back;
      if (front.empty() && path_value_ok(style)) {
        front = probe_sheets("customization/hair/" + style + "/fg");
        back = probe_sheets("customization/hair/" + style + "/bg");
      }
      add(c, "hair", hair_colour(load(front)), 120);
      add(c, "hair_bg", hair_colour(load(back)), 9);
    } else if (!cust) {
      add(c, "hair", load(probe_sheets("shared/hair")), 120);
    }
  }

  // 17: equipment layers.
  for (const LayerEntry& e : V::layers_for(equip, sex)) {
    // A refused folder was named once, escaped, by the path check.
    if (!path_value_ok(e.path, PathPart::Folder)) continue;
    ImageSet images = load(probe_sheets(e.path));
    if (images.empty()) {
      engine::log_warning("LPCBuilder: sprites do equipamento não encontrados em assets/lpc/" + e.path);
      continue;
    }
    // Done only after the images were found, so an item with missing sheets leaves the clothing it
    // would replace in place instead of a bare body.
    if (!e.replaces.empty()) c.remove_layer(e.replaces);
    LPCLayer* layer = c.add_layer(e.layer, std::move(images), e.z);
    // Nothing is drawn differently yet: these fields are read by apply_enchant_glow() at the end
    // of the build.
    layer->mat_key = e.color;
    layer->fx = e.fx;
    layer->aura = e.layer.starts_with("eq_wings") || e.layer.starts_with("eq_offhand");
  }

  // 18-21: the main weapon, its effect, size and material.
  ImageSet weapon_images = load(klass.get_weapon_paths(sex));
  const auto override_visual = V::weapon_override(equip, sex);
  if (override_visual) {
    ImageSet own = load(probe_sheets(override_visual->path));
    // An equipped weapon takes the class weapon's place only when its own sheets load. The back
    // half must then go as well, or part of the class weapon would show behind the new one; a
    // weapon with no back folder has none.
    if (!own.empty()) {
      c.remove_layer("weapon_behind");
      weapon_images = std::move(own);
      if (!override_visual->back.empty())
        add(c, "weapon_behind", load(probe_sheets(override_visual->back)), 9);
    }
  }
  add(c, "weapon", std::move(weapon_images), 140);
  LPCLayer* weapon = c.get_layer("weapon");
  LPCLayer* behind = c.get_layer("weapon_behind");
  const std::string fx = V::weapon_fx(equip);
  // Front and back halves get the same effect, scale and thrust value, so that the two still fit
  // together as one weapon.
  for (LPCLayer* l : {behind, weapon}) {
    if (!l) continue;
    if (!fx.empty()) {
      l->fx = fx;
      l->aura = override_visual.has_value();
    }
    if (override_visual) {
      const std::string& path = override_visual->path;
      if (path.ends_with("/longsword") || path.ends_with("/waraxe") || path.find("/hammer_t") != std::string::npos)
        l->visual_scale = 1.2f;
      if (path.ends_with("/halberd")) l->thrust_boost = 22;
    }
  }
  const std::string material = V::weapon_material(equip);
  // Dagger materials are painted into the texels here, while a material with a six-colour ramp is
  // only noted as mat_key and coloured by the shader. Any other name leaves the weapon as drawn.
  if (!material.empty()) {
    for (LPCLayer* l : {weapon, behind}) {
      if (!l) continue;
      if (LPCPalette::is_dagger_material(material)) {
        ImageSet set = l->textures();
        if (LPCPalette::apply_dagger_material(set, material)) l->set_textures(std::move(set));
      } else if (LPCMaterials::palette(material).size() == 6) {
        l->mat_key = material;
      }
    }
  }

  // 22: a second weapon in the off hand.
  if (engine::has(equip, "offhand") && !V::offhand_has_sprite(equip)) {
    const auto own = V::offhand_weapon(equip, sex);
    struct Pair {
      const char* main;
      const char* off;
      int z;
      std::string folder;
    };
    const Pair pairs[] = {{"weapon", "offhand", 140, own ? own->path : ""},
                          {"weapon_behind", "offhand_behind", 9, own ? own->back : ""}};
    for (const Pair& p : pairs) {
      LPCLayer* main = c.get_layer(p.main);
      ImageSet source;
      // A second weapon with its own visual but no back folder gets no back half; it never falls
      // back to the main weapon's.
      if (own)
        source = p.folder.empty() ? ImageSet{} : load(probe_sheets(p.folder));
      else if (main)
        source = main->textures();
      if (source.empty()) continue;
      ImageSet mirrored = LPCDualWield::mirror_textures(source);
      if (own && LPCPalette::is_dagger_material(own->color)) LPCPalette::apply_dagger_material(mirrored, own->color);
      LPCLayer* off = add(c, p.off, std::move(mirrored), p.z);
      if (!off) continue;
      off->frame_shift = OFFHAND_SHIFT;
      off->idle_column = LPCDualWield::OFF_IDLE_COL;
      off->idle_shift = {engine::Vector2(LPCDualWield::OFF_IDLE_SHIFT[0].x, LPCDualWield::OFF_IDLE_SHIFT[0].y),
                         engine::Vector2(LPCDualWield::OFF_IDLE_SHIFT[1].x, LPCDualWield::OFF_IDLE_SHIFT[1].y)};
      off->hold_side_anims = {"slash", "thrust"};
      // A copied weapon takes over the main layer's key and effect. One with its own visual uses
      // its own, and a dagger colour sets no key because it was painted in just above.
      if (!own) {
        if (main) off->mat_key = main->mat_key, off->fx = main->fx;
      } else {
        off->fx = own->fx;
        if (!LPCPalette::is_dagger_material(own->color) && LPCMaterials::palette(own->color).size() == 6)
          off->mat_key = own->color;
      }
    }
    const std::array<engine::Vector2, 2> idle_shift{
        engine::Vector2(LPCDualWield::IDLE_SHIFT[0].x, LPCDualWield::IDLE_SHIFT[0].y),
        engine::Vector2(LPCDualWield::IDLE_SHIFT[1].x, LPCDualWield::IDLE_SHIFT[1].y)};
    // Only a figure with two weapons gets this guard pose for the main hand; with one weapon the
    // layers keep their default idle.
    for (const char* name : {"weapon", "weapon_behind"})
      if (LPCLayer* l = c.get_layer(name)) {
        l->idle_shift = idle_shift;
        l->idle_column = LPCDualWield::IDLE_GUARD_COL;
      }
    const std::array<engine::Vector2, 2> off_shift{};
    for (const auto& [source_name, copy_name, shift] :
         {std::tuple{"weapon_behind", "weapon_behind_idle", idle_shift},
          std::tuple{"offhand_behind", "offhand_behind_idle", off_shift}}) {
      // The back halves lie at z 9, behind the body. For idle, a copy is made from the walk sheet
      // and put at 141, just over the front weapons at 140. It holds the idle animation alone.
      // When there is no walk sheet or it yields no idle, the source stays as it was: its hide
      // flag is set only once a copy exists to stand in for it.
      LPCLayer* src = c.get_layer(source_name);
      if (!src) continue;
      SheetImage walk = src->textures().get("walk");
      auto idle = walk ? LPCDualWield::idle_from_walk(*walk) : std::nullopt;
      if (!idle) continue;
      LPCLayer* copy = c.add_layer(copy_name,
                                   ImageSet{{{"idle", std::make_shared<const engine::Image>(std::move(*idle))}}}, 141);
      copy->idle_shift = shift;
      // The copy must carry the same key and effect, or the weapon would change its look when the
      // figure stops walking.
      copy->mat_key = src->mat_key;
      copy->fx = src->fx;
      src->hide_on_idle_side = true;
    }
    // The arms move by the same OFFHAND_SHIFT that the off-hand layers carry in frame_shift; with
    // differing values the hand and its weapon would fall out of step.
    for (std::string_view name : LPCDualWield::BODY_ARM_LAYERS)
      if (LPCLayer* l = c.get_layer(name))
        set_images(l, LPCDualWield::mirror_arms(l->textures(), ANIM_DEFS, OFFHAND_SHIFT));
  }

  // 23-25: arrow, the smaller head, the glow pass.
  add(c, "arrow", load(klass.get_arrow_paths(sex)), 150);
  // Placed after all head pieces exist, so that helmet, earring and eyewear from the equipment
  // step shrink with the head. A new layer worn on the head must join HEAD_LAYERS or it will sit
  // too large at 1 against 0.93.
  for (std::string_view name : HEAD_LAYERS)
    if (LPCLayer* l = c.get_layer(name)) l->head_scale = HEAD_SCALE;
  // The sheets every figure shows at once, made now rather than in its first
  // steps; those of layers dropped along the way never.
  for (LPCLayer* l : c.layers())
    for (std::string_view anim : EAGER_ANIMS) l->make_sheet(anim);
  c.apply_frame();
  // Has to come last, since it reads the key, effect and aura that the equipment and weapon steps
  // left on the layers.
  apply_enchant_glow(c, enchant);
}

void LPCBuilder::make_sheets(LPCCharacter& c, std::string_view anim) {
  for (LPCLayer* l : c.layers()) l->make_sheet(anim);
}

void LPCBuilder::apply_enchant_glow(LPCCharacter& c, const Dict& enchant) {
  // Levels are gathered by layer name first, as one enchanted slot may light several layers. When
  // two slots name the same layer, the one read later decides. Layers not named count as level 0.
  std::map<std::string, int, std::less<>> levels;
  if (enchant.is_object())
    for (auto it = enchant.begin(); it != enchant.end(); ++it) {
      const int level = static_cast<int>(engine::as_int64(it.value()));
      for (std::string_view layer : V::glow_layers(it.key())) levels[std::string(layer)] = level;
    }
  for (LPCLayer* l : c.layers()) {
    const std::string& name = l->get_name();
    const float sway = name.starts_with("eq_cape") ? 1.0f : name.starts_with("eq_wings") ? 0.6f : 0.0f;
    const auto it = levels.find(name);
    const int level = it == levels.end() ? 0 : it->second;
    std::shared_ptr<engine::Material> m;
    // 4 is the lowest level with a glow step, so a plain layer at level 3 needs no material and
    // keeps the cheaper way of drawing.
    if (!l->mat_key.empty() || !l->fx.empty() || sway != 0 || level >= 4)
      m = material_for(l->mat_key, level, l->fx, l->aura, sway);
    // A plain layer draws its frame's box, one with a material all of it.
    if (bool(m) != bool(l->get_material())) l->queue_redraw();
    // A null material is set as well; it clears what an earlier pass left, so the pass can be
    // repeated on the same figure with other enchantments.
    l->set_material(std::move(m));
  }
}

std::shared_ptr<engine::Material> LPCBuilder::material_for(const std::string& key, int level, const std::string& fx,
                                                           bool aura, float sway) {
  auto& cache = engine::services::state<BuilderState>().materials;
  const int bucket = glow_bucket(level);
  char sway_text[16];
  std::snprintf(sway_text, sizeof sway_text, "%g", sway);
  // The key holds the glow step and not the level, so levels 7, 8 and 9 meet in one entry. No
  // material key, level 8, "ember", no aura and sway 0.6 give "|7|ember|false|0.6". Figures share
  // the stored object: changing a uniform on it later would change each layer that uses it.
  const std::string cache_key =
      key + "|" + std::to_string(bucket) + "|" + fx + "|" + (aura ? "true" : "false") + "|" + sway_text;
  if (auto it = cache.find(cache_key); it != cache.end()) return it->second;

  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(GEAR_SHADER)) shaders.add(GEAR_SHADER, gear_shader_source());
  auto m = engine::Material::make(GEAR_SHADER);
  m->set_fallback(engine::MaterialFallback::Plain);
  // These numbers must match the fx branches in the shader text; an unknown effect becomes 0 and
  // draws nothing extra.
  m->set_uniform("fx", fx == "ember" ? 1 : fx == "shimmer" ? 2 : fx == "sparkle" ? 3 : 0);
  const auto ramp = LPCMaterials::palette(key);
  // The shader's palette has exactly six entries, so a ramp of another size turns the recolouring
  // off and the sheet's own colours stay.
  const bool on = ramp.size() == 6;
  m->set_uniform("material_on", on);
  if (on) {
    std::vector<engine::Vector3> palette, accent;
    for (const Rgb& c : ramp) palette.push_back(v3(c));
    for (const Rgb& c : LPCMaterials::accent(key)) accent.push_back(v3(c));
    m->set_uniform("palette", palette);
    m->set_uniform("accent", accent);
    const auto hs = LPCMaterials::hue_sat(key);
    m->set_uniform("hue_shift", hs.has_value());
    if (hs) {
      m->set_uniform("target_hue", float(hs->hue));
      m->set_uniform("target_sat", float(hs->sat));
    }
  }
  // An enchant glow takes precedence. Only without one does a layer marked as aura get a fixed
  // glow in its effect's colour; an effect on an unmarked layer changes the texels but adds no
  // glow.
  if (bucket > 0) {
    const auto glow = V::glow_params(bucket);
    m->set_uniform("glow_on", true);
    m->set_uniform("glow_color", glow->color);
    m->set_uniform("intensity", glow->intensity);
    m->set_uniform("speed", glow->speed);
  } else if (aura && !fx.empty()) {
    const engine::Color colour = fx == "ember"     ? engine::Color(1.0f, 0.42f, 0.1f)
                                 : fx == "shimmer" ? engine::Color(0.72f, 0.72f, 1.0f)
                                 : fx == "sparkle" ? engine::Color(1.0f, 0.95f, 0.7f)
                                                   : engine::Color::white();
    m->set_uniform("glow_on", true);
    m->set_uniform("glow_color", colour);
    m->set_uniform("intensity", 0.42f);
    m->set_uniform("speed", 1.8f);
  }
  if (sway > 0) m->set_uniform("sway", sway);
  cache[cache_key] = m;
  return m;
}

// Unlike the glow on single layers, the aura follows the highest level among the enchanted items.
// Levels 10 and 11 give "holy", 12 and up "fire"; anything lower, or no enchantment, removes an
// aura set before.
void LPCBuilder::apply_enchant_aura(LPCCharacter& c, const Dict& enchant) {
  int level = 0;
  if (enchant.is_object())
    for (const Dict& v : enchant) level = std::max(level, static_cast<int>(engine::as_int64(v)));
  const int bucket = glow_bucket(level);
  SilhouetteAura* aura = engine::services::get<SilhouetteAura>();
  if (!aura) return;
  if (bucket < 10) {
    aura->remove_ambient(c);
    return;
  }
  const engine::Color edge = V::glow_params(bucket)->color;
  // The core is the edge colour moved 55 percent toward white: a channel of 0.2 becomes 0.64.
  const engine::Color core = edge.lerp(engine::Color::white(), 0.55f);
  const bool fire = bucket == 12;
  Dict options = Dict::object();
  options["core"] = rgb_array(core.r, core.g, core.b);
  options["edge"] = rgb_array(edge.r, edge.g, edge.b);
  options["style"] = fire ? "fire" : "holy";
  options["prio"] = 1;
  options["density"] = fire ? 0.4 : 0.3;
  options["radius"] = 2.0;
  options["rise"] = fire ? 12.0 : 8.0;
  options["alpha"] = 0.6;
  aura->attach(c, options, 99999.0);
}

// Uniform names here must stay equal to those set in material_for(). Brightness picks two
// neighbouring ramp colours: 0.5 gives t = 2.5, so entries 2 and 3 are mixed half and half. Full
// brightness gives t = 5, and the limit of 4 on the index keeps the upper entry at 5, inside the
// array. Effects and glow add to the colour only, while alpha stays the sheet's, so clear texels
// remain clear.
const char* LPCBuilder::gear_shader_source() {
  // Gear drawn in its material: shades mapped onto the six-colour ramp by
  // brightness (the brightest accents taking the accent colours), tinted
  // families pulled toward their hue, and a pulsing enchant glow; capes and
  // wings sway. Within both GLSL 3.30 core and GLSL ES 3.00.
  return R"(in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_time;
uniform int fx;
uniform bool material_on;
uniform vec3 palette[6];
uniform vec3 accent[3];
uniform bool hue_shift;
uniform float target_hue;
uniform float target_sat;
uniform bool glow_on;
uniform vec4 glow_color;
uniform float intensity;
uniform float speed;
uniform float sway;
out vec4 frag_color;

vec3 hsv2rgb(vec3 c) {
  vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
  return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
  vec2 uv = v_uv;
  uv.x += sin(u_time * 2.0 + uv.y * 40.0) * 0.0015 * sway;
  vec4 src = texture(u_texture, uv);
  vec3 rgb = src.rgb;
  if (material_on) {
    float lum = dot(src.rgb, vec3(0.299, 0.587, 0.114));
    float t = clamp(lum, 0.0, 1.0) * 5.0;
    int i = int(min(floor(t), 4.0));
    vec3 lo = palette[0];
    vec3 hi = palette[1];
    for (int k = 1; k < 5; ++k) {
      if (k == i) { lo = palette[k]; hi = palette[k + 1]; }
    }
    rgb = mix(lo, hi, t - float(i));
    float chroma = max(src.r, max(src.g, src.b)) - min(src.r, min(src.g, src.b));
    if (chroma > 0.45) rgb = mix(accent[2], accent[0], clamp(1.0 - lum, 0.0, 1.0));
    if (hue_shift) {
      float v = max(rgb.r, max(rgb.g, rgb.b));
      rgb = mix(rgb, hsv2rgb(vec3(target_hue, target_sat, v)), 0.6);
    }
  }
  if (fx == 1) rgb += vec3(0.25, 0.08, 0.0) * (0.5 + 0.5 * sin(u_time * 6.0 + uv.y * 30.0));
  if (fx == 2) rgb += vec3(0.12, 0.12, 0.2) * max(0.0, sin(u_time * 3.0 + (uv.x + uv.y) * 20.0));
  if (fx == 3) rgb += vec3(0.3) * step(0.985, fract(sin(dot(floor(uv * 64.0), vec2(12.9898, 78.233)) + floor(u_time * 4.0)) * 43758.5453));
  if (glow_on) {
    float pulse = 0.5 + 0.5 * sin(u_time * speed);
    rgb += glow_color.rgb * intensity * 0.35 * pulse;
  }
  frag_color = vec4(clamp(rgb, 0.0, 1.0), src.a) * v_color;
}
)";
}

size_t LPCBuilder::release_unheld_sheets() {
  // The textures first: a texture no layer shows still holds its sheet.
  size_t bytes = LPCCharacter::release_unshown_sheets();
  // In the other order, a sheet held only by an unshown texture would stay until the next call.
  bytes += made_sheets().release_unheld();
  return bytes;
}

}  // namespace client
