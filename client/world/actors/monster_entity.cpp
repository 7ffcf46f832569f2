/*
 * Shows one monster: keeps the server's values for it, chooses the picture that stands for it, and
 * moves, animates and labels it and takes its clicks. Updates come in through setup and the update
 * methods; a change of state, health or record ends in _refresh_visual, which rebuilds the picture
 * when its signature changed and then refits the plate and click area. _process glides towards the
 * last reported position, and a slower check decides whether the monster is on screen and so worth
 * animating. Manifest, textures, tints and the name declutter table are shared between monsters
 * through MonsterShared.
 */
#include "client/world/actors/monster_entity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "client/faces/hero_face.h"
#include "client/hud/ui_blocker.h"
#include "client/hud/world/world_labels.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/sprite_top.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/monster_body.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/settings_store.h"
#include "client/world/actors/monster_entity_elemental.h"
#include "client/world/actors/monster_sprite.h"
#include "client/world/actors/nameplate.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/npc_actor.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace client {

namespace m = monster;
using engine::Color;
using engine::Rect2;
using engine::Vector2;

namespace {

// The last-resort look: a square in the rank's colour, centred on the origin.
class BodyRect : public engine::Node2D {
 public:
  BodyRect() : engine::Node2D("Body") {}
  std::string_view get_class() const override { return "MonsterBody"; }
  Rect2 rect{-16, -16, 32, 32};
  Color color = m::rank_color("normal");
  // Called at each refresh, even while another look is shown, so an equal look must not cost a
  // redraw.
  void set_look(Rect2 r, Color c) {
    if (r == rect && c == color) return;
    rect = r;
    color = c;
    queue_redraw();
  }
  // A generic creature rather than a bare square, in the rank's colour.
  void _draw(engine::DrawList& list) override { monster_body::draw(list, rect, color); }
};

// Shifts colours in HSV, so a hue shift of 0.5 turns red into cyan and leaves saturation and value
// alone. The 1.0e-10 keeps grey and black texels, where the divisors are zero, from dividing by
// zero. The vertex colour is multiplied in after the tint, so it is not shifted itself.
const char* TINT_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float hue_shift;
uniform float sat_mult;
uniform float val_mult;
out vec4 frag_color;
vec3 rgb2hsv(vec3 c) {
  vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  float e = 1.0e-10;
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}
vec3 hsv2rgb(vec3 c) {
  vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
  return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}
void main() {
  vec4 c = texture(u_texture, v_uv);
  vec3 hsv = rgb2hsv(c.rgb);
  // The hue shift is in turns (1.0 is the whole circle).
  hsv.x = fract(hsv.x + hue_shift);
  hsv.y = clamp(hsv.y * sat_mult, 0.0, 1.0);
  hsv.z = clamp(hsv.z * val_mult, 0.0, 1.0);
  frag_color = vec4(hsv2rgb(hsv), c.a) * v_color;
}
)";

// What every monster of the tree shares: the manifest (read once), the
// textures by path (failures too), one tint material per tint (a crowd of
// one kind batches as one) and the name declutter table.
struct MonsterShared {
  bool manifest_read = false;
  m::Manifest manifest;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures;
  std::map<std::array<float, 3>, std::shared_ptr<engine::Material>> tints;
  m::DeclutterTable declutter;
  double declutter_ms = -1000;
};

MonsterShared& shared() { return engine::services::state<MonsterShared>(); }

const m::Manifest& manifest() {
  MonsterShared& s = shared();
  if (!s.manifest_read) {
    // Set before the reading, so that a missing or unreadable file is not tried again for each
    // monster.
    s.manifest_read = true;
    // The files are merged in this order. A missing one is passed over in silence; one that exists
    // but does not parse is logged and skipped, and the other still counts.
    for (const char* path : {m::MANIFEST_PATH, m::MANIFEST_ART_PATH}) {
      const auto text = engine::vfs::read(path);
      std::optional<engine::Dict> file = text ? engine::parse_object(*text) : std::nullopt;
      if (text && !file) engine::log_warning("[MonsterEntity] manifesto de sprites ilegível: " + std::string(path));
      if (file) m::merge_manifest(s.manifest, m::parse_manifest(*file));
    }
  }
  return s.manifest;
}

std::shared_ptr<engine::Texture> load_tex(const std::string& path) {
  auto& cache = shared().textures;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto tex = engine::vfs::exists(path) ? places::load_texture(path) : nullptr;
  cache[path] = tex;
  return tex;
}

double now_ms() { return double(engine::clock().ticks_msec()); }

bool hide_other_pets() { return SettingsStore::get_bool("ui", "hide_other_pets"); }

}  // namespace

void ElementalStandin::set_element(const std::string& element) {
  if (element == _element) return;
  _element = element;
  queue_redraw();
}

void ElementalStandin::_draw(engine::DrawList& list) {
  Color c = Palette::ELEM_WATER;
  // An element without a palette colour of its own keeps the water colour.
  if (auto named = Palette::by_name("ELEM_" + engine::to_upper_ascii(_element))) c = *named;
  list.draw_rect(LOOK, Color(c.r, c.g, c.b, 0.55f));
  list.draw_rect(LOOK, Color(c.r, c.g, c.b, 0.95f), false, 2);
}

ElementalNode* spawn_elemental(engine::Node2D* parent, engine::Node* owner, const std::string& element) {
  if (auto* spawner = engine::services::get<ElementalSpawner>())
    if (ElementalNode* e = spawner->spawn(parent, owner, element)) return e;
  auto* e = parent->add_child<ElementalStandin>();
  e->set_element(element);
  return e;
}

MonsterEntity::MonsterEntity() : engine::Node2D("Monster") {
  // All the possible pictures except the elemental are created here once and kept; changing the
  // look later switches their visibility and does not create nodes again.
  auto* body = add_child<BodyRect>();
  _body = body;
  _lpc = add_child<LPCCharacter>();
  _lpc->set_position(NpcActor::LPC_OFFSET);
  _lpc->set_visible(false);
  _sprite = add_child<MonsterSprite>("MonsterSprite");
  _sprite->set_centered(true);
  _sprite->set_texture_filter(engine::TextureFilter::Nearest);
  _sprite->set_visible(false);
  _state_label = add_child<engine::Label>("StateLabel", "!");
  _state_label->set_theme(HudTheme::get());
  _state_label->set_theme_type_variation("SmallLabel");
  _state_label->add_theme_color_override("font_color", m::MARKER_COLOR);
  _state_label->add_theme_color_override("font_outline_color", Palette::BG_DEEPEST);
  _state_label->add_theme_constant_override("outline_size", 4);
  _state_label->set_horizontal_alignment(engine::HAlignment::Center);
  _state_label->set_vertical_alignment(engine::VAlignment::Center);
  _state_label->set_mouse_filter(engine::MouseFilter::Ignore);
  _state_label->set_position({-40, 22});
  _state_label->set_size({80, 22});
  _state_label->set_visible(false);
  _click = add_child<engine::Area2D>("ClickArea");
  // The area serves only for picking by pointer: with no mask and no monitoring it takes no part
  // in overlap checks between bodies.
  _click->set_collision_mask(0);
  _click->set_monitoring(false);
  _click->set_monitorable(false);
  _click->set_input_pickable(true);
  // Its own shape: resizing one monster's area never resizes another's.
  _click_shape = _click->add_child<engine::CollisionShape2D>("CollisionShape");
  _click_shape->set_position(_hit_rect.center());
  _click_shape->set_rect_size(_hit_rect.size);
  _click->input_event.connect(this, [this](engine::InputEvent* e, engine::Vector2 at) { _on_click_input(e, at); });
  // Spread the many monsters' checks over frames.
  _check_t = engine::global_rng().randf() * m::CHECK_S;
}

MonsterEntity::~MonsterEntity() = default;

engine::Sprite2D* MonsterEntity::sprite() const { return _sprite; }

void MonsterEntity::_ready() {
  engine::Node2D::_ready();
  set_process(true);
  // Catches up on a refresh asked for before the node was ready, which _refresh_visual only noted
  // down.
  if (_refresh_pending) _refresh_visual();
}

// Copies the plain values only. Shield and position are left to setup, because they need the
// previous maximum and the previous target.
void MonsterEntity::_apply_record(const m::Record& r) {
  id = r.id;
  template_id = r.template_id;
  visual_id = r.visual_id;
  monster_name = r.monster_name;
  level = r.level;
  rank = r.rank;
  max_hp = r.max_hp;
  current_hp = r.current_hp;
  state = r.state;
  aggro_target = r.aggro_target;
  scale_factor = r.scale;
  is_elite = r.elite;
  summoned = r.summoned;
  element_name = r.element;
  affixes = r.affixes;
}

void MonsterEntity::setup(const engine::Dict& record) {
  const m::Record r = m::Record::from(record, element_name);
  _apply_record(r);
  update_shield(r.shield_hp);
  if (!r.position_ok) {
    // Logged once per monster id, so a server repeating a bad position does not flood the log. The
    // rest of the record still applies.
    engine::log_warning_once("monster-position:" + id, "[MonsterEntity] posição inválida ignorada para " + id);
  } else {
    // The first position, and any jump beyond TELEPORT_PX, is taken at once; shorter distances are
    // left to the smoothing in _process.
    if (!_has_target || r.position.distance_to(get_position()) > m::TELEPORT_PX) set_position(r.position);
    _target_pos = r.position;
    _has_target = true;
  }
  _refresh_visual();
}

void MonsterEntity::update_position(float x, float y) {
  // A NaN or infinity let through here would enter _target_pos and the speed estimate, and spoil
  // the later positions computed from them.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::log_warning_once("monster-position:" + id, "[MonsterEntity] posição inválida ignorada para " + id);
    return;
  }
  const Vector2 at{x, y};
  // The dead stay where they fell.
  if (!is_dead() && at.distance_to(get_position()) > m::TELEPORT_PX) set_position(at);
  // Measured from the previous target and not from where the monster is drawn, so the lag of the
  // smoothing does not distort the speed or the facing.
  const Vector2 move = at - _target_pos;
  const uint64_t now = engine::clock().ticks_msec();
  _est_speed = m::estimate_speed(_est_speed, move, _last_upd_ms, now);
  _last_upd_ms = std::max<uint64_t>(now, 1);
  // Without an earlier target the move would be counted from an unset position, and the monster
  // would turn in a meaningless direction.
  if (_has_target) {
    const int row = m::facing_for_move(_dir_row, move);
    if (row != _dir_row) {
      _dir_row = row;
      _apply_monster_frame();
    }
  }
  _target_pos = at;
  _has_target = true;
}

void MonsterEntity::update_state(const std::string& new_state, const std::string& new_aggro) {
  // Lowered so that the comparisons with "aggro" and the signature see one spelling.
  const std::string s = engine::to_lower_ascii(new_state);
  if (s == state && new_aggro == aggro_target) return;
  state = s;
  aggro_target = new_aggro;
  _refresh_visual();
}

void MonsterEntity::update_shield(int value) {
  shield_hp = std::max(0, value);
  // The highest shield seen serves as the full bar: after 50, a value of 20 shows two fifths. It
  // never shrinks, so a new smaller shield is also measured against the old peak.
  _shield_max = std::max(_shield_max, float(shield_hp));
  if (_plate) _update_plate();
}

void MonsterEntity::update_hp(int health, int maximum) {
  // Compared before current_hp is overwritten. Healing or an equal value does not flash, and
  // neither does a monster that is dead after the update.
  const bool dropped = health < current_hp;
  current_hp = health;
  max_hp = maximum;
  if (dropped && !is_dead()) _flash_hit();
  _refresh_visual();
}

void MonsterEntity::set_targeted(bool on) {
  _targeted = on;
  if (_plate) _plate->set_focus(on);
  // Before the node is ready the flag is enough: _refresh_visual passes _targeted to the plate
  // when it creates it.
  if (!is_node_ready()) return;
  if (_plate) _update_plate();
  queue_redraw();
}

TargetMonster MonsterEntity::as_target() const {
  TargetMonster t;
  t.id = id;
  t.monster_name = monster_name;
  t.level = level;
  t.rank = rank;
  t.is_elite = is_elite;
  t.state = state;
  t.current_hp = current_hp;
  t.max_hp = max_hp;
  return t;
}

// Moves the local rectangle by the global position alone, and widens it by extra on each side.
Rect2 MonsterEntity::hit_rect_global(float extra) const {
  const Vector2 at = get_global_position();
  return Rect2(_hit_rect.position + at, _hit_rect.size).grow(extra);
}

// Asks the looks in the same order as _fit_click_area: elemental, sprite, layered figure, drawn
// body. A new look has to be added to both, or the plate and the click area would follow different
// pictures. Up is negative y.
float MonsterEntity::_visual_top() const {
  if (_elemental) return ElementalNode::LOOK.position.y * _elemental->get_scale().y;
  if (_sprite->is_visible() && _sprite->get_texture()) return sprite_top::sprite_top(_sprite);
  if (_lpc->is_visible()) return sprite_top::lpc_top(*_lpc);
  const auto* body = static_cast<const BodyRect*>(_body);
  return body->rect.position.y;
}

// ------------------------------------------------------------------ looks

void MonsterEntity::_show_only(engine::CanvasItem* which) {
  // Passing null hides all three, which is how the elemental, a separate node, gets the place to
  // itself.
  _body->set_visible(which == _body);
  _lpc->set_visible(which == _lpc);
  _sprite->set_visible(which == _sprite);
}

void MonsterEntity::_refresh_visual() {
  if (!is_node_ready()) {
    _refresh_pending = true;
    return;
  }
  _refresh_pending = false;
  // Holds what the choice and size of the picture depend on. Level, health and rank are missing on
  // purpose: they only affect the plate and the body's colour, which are set below at each
  // refresh. State belongs here because it selects the sheet or animation.
  const std::string sig = visual_id + "|" + state + "|" + std::to_string(scale_factor) + "|" + (is_elite ? "1" : "0") +
                          "|" + element_name;
  if (sig != _signature) {
    _signature = sig;
    // The two special ids come first, then the manifest, and the legacy chain takes whatever the
    // manifest could not show.
    if (visual_id == "mage_elemental") _apply_elemental_visual();
    else if (visual_id == "player_clone") _apply_clone_visual();
    else if (!_apply_manifest_visual(visual_id)) _apply_legacy_visual();
  }
  // A scale of 1.5 gives a 48 wide square from -24 to 24, so the body stays centred on the origin.
  const float side = 32.0f * scale_factor;
  static_cast<BodyRect*>(_body)->set_look(Rect2(-side / 2, -side / 2, side, side), m::rank_color(rank));
  if (!_plate) {
    _plate = add_child<Nameplate>();
    // The monster may have been targeted before it had a plate, so the flag is handed over here.
    _plate->set_focus(_targeted);
    if (auto theme = HudTheme::get())
      if (const auto* f = theme->find_font("font", "SmallLabel")) _plate->font = *f;
  }
  _plate->setup(m::plate_text(level, monster_name, summoned), m::plate_name_color(is_elite, summoned, rank),
                is_elite ? Palette::GOLD : Palette::HP_GREEN);
  if (UIRouterLink::new_mobile_hud()) _plate->role = m::plate_role(summoned, rank, is_elite);
  _update_plate();
  _fit_click_area();
  // Repeated because _fit_click_area has just moved _hit_rect, whose bottom edge _update_plate
  // passes to the plate. Without this call a monster that changed size would keep its plate laid
  // out for the old rectangle.
  _update_plate();
  _state_label->set_visible(state == "aggro");
  set_modulate(Color(1, 1, 1, is_dead() ? m::DEAD_ALPHA : 1.0f));
  if (_elemental) _elemental->set_visible(!is_dead());
  queue_redraw();
}

bool MonsterEntity::_apply_manifest_visual(const std::string& id) {
  const auto& entries = manifest();
  auto it = entries.find(id);
  // The id becomes part of a file path below, so it must pass plain_id as well as be listed. Each
  // return of false comes before anything is changed, which lets the caller go on to another look.
  if (it == entries.end() || !m::plain_id(id)) return false;
  const m::ManifestEntry& e = it->second;
  const std::string anim = m::manifest_anim(e, state);
  const std::string path = m::manifest_sheet(id, anim);
  auto tex = load_tex(path);
  if (!tex) return false;
  _look = "manifest";
  _show_only(_sprite);
  _release_elemental();
  // Starts again at the first frame only for a different sheet; a refresh that keeps the sheet,
  // such as a change of scale, does not make the animation jump.
  if (tex != _sprite->get_texture()) _frame = 0;
  _sprite->set_texture(tex);
  _sprite->set_centered(true);
  _sprite->set_region_enabled(true);
  _sprite->set_scale(Vector2(1, 1) * (e.scale_hint * scale_factor));
  _frame_size = e.frame_size;
  auto fit = e.anims.find(anim);
  // An animation the entry does not list counts as one still frame.
  _frame_count = fit == e.anims.end() ? 1 : fit->second;
  _manifest = true;
  // _apply_monster_frame prefers imported textures to the sheet, so any left from an earlier look
  // would cover this one.
  _imported.clear();
  _imported_tex.clear();
  _sprite_path = path;
  if (e.tint) {
    auto& shaders = engine::ShaderRegistry::shared();
    if (!shaders.has(m::TINT_SHADER)) shaders.add(m::TINT_SHADER, TINT_FRAGMENT);
    // A reference into the shared map, so making the material below also stores it for the next
    // monster with the same three values.
    std::shared_ptr<engine::Material>& mat = shared().tints[{e.tint->hue, e.tint->sat, e.tint->val}];
    if (!mat) {
      mat = engine::Material::make(m::TINT_SHADER);
      mat->set_fallback(engine::MaterialFallback::Plain);
      mat->set_uniform("hue_shift", e.tint->hue);
      mat->set_uniform("sat_mult", e.tint->sat);
      mat->set_uniform("val_mult", e.tint->val);
    }
    // The tint keeps each texel's alpha: a clear one stays clear.
    _sprite->set_clear_keeping(mat);
    _sprite->set_material(mat);
  } else {
    // Clears the tint an earlier look may have left on the sprite.
    _sprite->set_material(nullptr);
  }
  _apply_monster_frame();
  return true;
}

void MonsterEntity::_apply_legacy_visual() {
  _release_elemental();
  _manifest = false;
  _sprite->set_material(nullptr);
  const m::LegacySource src = m::legacy_source(visual_id, state);
  _frame_size = src.frame_size > 0 ? src.frame_size : m::MONSTER_FRAME_SIZE;
  _imported.clear();
  _imported_tex.clear();
  if (src.imported) {
    // Imported art has one file per frame. Files that fail to load stay in the list as null, so
    // the textures keep the same indexes as the paths.
    _imported = m::imported_frames(src.path, m::legacy_action(state),
                                   [](const std::string& p) { return engine::vfs::exists(p); });
    for (const std::string& p : _imported) _imported_tex.push_back(load_tex(p));
  }
  auto tex = src.path.empty() ? nullptr : load_tex(src.path);
  if (tex) {
    _look = "legacy";
    _sprite_path = src.path;
    _show_only(_sprite);
    _sprite->set_texture(tex);
    _sprite->set_centered(true);
    _sprite->set_region_enabled(!src.imported);
    _sprite->set_scale(Vector2(1, 1) * (m::LEGACY_SCALE * scale_factor));
    // The frame count comes from the sheet's width: 256 wide with frames of 64 gives 4. An image
    // narrower than one frame still counts as 1.
    _frame_count = src.imported ? 1 : std::max(1, tex->width() / _frame_size);
    _frame = 0;
    _imported_frame = 0;
    _apply_monster_frame();
    return;
  }
  _sprite_path.clear();
  // Dropped because there is no legacy picture: an old texture must not go on being animated or
  // measured for the plate.
  _sprite->set_texture(nullptr);
  if (visual_id == "lpc_skeleton") {
    _look = "skeleton";
    _apply_layered("Skeleton", m::skeleton_class(template_id), "male");
    return;
  }
  // No art of its own: its family's (a wolf drawn as a wolf), else the drawn body.
  if (const std::string kin = m::family_entry(visual_id, manifest()); !kin.empty() && _apply_manifest_visual(kin)) {
    // Set after the call, because _apply_manifest_visual has written "manifest" here. The
    // relative's tint and scale hint are used along with its sheet.
    _look = "family";
    return;
  }
  _look = "body";
  _show_only(_body);
}

void MonsterEntity::_apply_layered(const std::string& race_name, const std::string& class_name, const std::string& sex) {
  _show_only(_lpc);
  auto race = LPCRegistry::get_race(race_name);
  auto klass = LPCRegistry::get_lpc_class(class_name);
  // With an unknown race or class nothing is built, but the figure is still placed and told its
  // animation.
  if (race && klass) LPCBuilder::build(*_lpc, *race, *klass, sex);
  _lpc->set_scale(Vector2(1, 1) * scale_factor);
  // The offset grows with the figure, so the point that rests on the origin at scale 1 stays there
  // at any scale.
  _lpc->set_position(NpcActor::LPC_OFFSET * scale_factor);
  _lpc->play(m::layered_anim(state), "down");
  _lpc->apply_frame();
}

void MonsterEntity::_apply_clone_visual() {
  _release_elemental();
  _look = "clone";
  _manifest = false;
  _show_only(_lpc);
  auto* session = engine::services::get<GameSession>();
  // The clone copies the character selected in the session; without a session or a selection it
  // falls back to a human warrior.
  auto race = session && session->selected_race ? session->selected_race : LPCRegistry::get_race("Human");
  auto klass = session && session->selected_class ? session->selected_class : LPCRegistry::get_lpc_class("Warrior");
  const std::string sex = session ? session->selected_sex : std::string("male");
  engine::Dict equip = engine::Dict::object(), levels = engine::Dict::object();
  if (auto* auth = engine::services::get<AuthManager>()) {
    // The worn equipment and its levels come from the account's current items, read when the look
    // is applied and not followed afterwards.
    equip = LPCEquipmentVisuals::from_items(auth->get_equipped());
    levels = LPCEquipmentVisuals::levels_from_items(auth->get_equipped());
  }
  if (race && klass)
    LPCBuilder::build(*_lpc, *race, *klass, sex, session ? session->selected_customization : std::nullopt, equip, levels);
  _lpc->set_modulate(m::TINT_CLONE);
  _lpc->set_scale(Vector2(1, 1) * scale_factor);
  _lpc->set_position(NpcActor::LPC_OFFSET * scale_factor);
  _lpc->play(m::layered_anim(state), "down");
  _lpc->apply_frame();
}

void MonsterEntity::_apply_elemental_visual() {
  _look = "elemental";
  _manifest = false;
  _show_only(nullptr);
  // An elemental already present is kept and only given the new element, so a change of state does
  // not replace the node.
  if (!_elemental) {
    _elemental = spawn_elemental(this, nullptr, element_name);
    _elemental->set_scale({m::ELEMENTAL_SCALE, m::ELEMENTAL_SCALE});
  }
  _elemental->set_element(element_name);
  _elemental->set_visible(!is_dead());
}

void MonsterEntity::_release_elemental() {
  if (!_elemental) return;
  _elemental->queue_free();
  // queue_free deletes later, so the pointer is cleared now; otherwise _visual_top and
  // _fit_click_area would go on measuring a node about to vanish.
  _elemental = nullptr;
}

void MonsterEntity::_apply_monster_frame() {
  if (!_sprite->get_texture()) return;
  if (!_imported_tex.empty()) {
    // The modulo keeps the index valid when a new state brought fewer pictures. A picture that
    // failed to load leaves the previous one showing.
    const size_t i = size_t(_imported_frame) % _imported_tex.size();
    if (_imported_tex[i]) _sprite->set_texture(_imported_tex[i]);
    return;
  }
  if (!_sprite->is_region_enabled()) return;
  // Manifest sheets have a row per facing; legacy sheets are read from row 0. With frames of 64,
  // frame 2 in row 3 takes the region that starts at 128, 192.
  const int row = _manifest ? _dir_row : 0;
  const float fs = float(_frame_size);
  _sprite->set_region_rect(Rect2(float(_frame) * fs, float(row) * fs, fs, fs));
}

void MonsterEntity::_advance_frames(double delta) {
  if (!_sprite->is_visible() || !_sprite->get_texture()) return;
  // Other sheets have no death animation to play out here, so a dead monster stops on its current
  // frame.
  if (is_dead() && !_manifest) return;
  _frame_t += delta;
  // Takes as many steps as the elapsed time holds and keeps the remainder, so the animation runs
  // at the same speed at any frame rate.
  while (_frame_t >= m::FRAME_S) {
    _frame_t -= m::FRAME_S;
    if (_imported_tex.size() > 1) {
      _imported_frame = (_imported_frame + 1) % int(_imported_tex.size());
      _apply_monster_frame();
    } else if (_frame_count > 1) {
      // The death animation plays once and holds.
      if (is_dead() && _manifest) {
        if (_frame < _frame_count - 1) ++_frame;
      } else {
        _frame = (_frame + 1) % _frame_count;
      }
      _apply_monster_frame();
    }
  }
}

// --------------------------------------------------------------- per frame

engine::Node2D* MonsterEntity::_local_player() const {
  return local_hero();
}

void MonsterEntity::_face_aggro_target() {
  // Turning needs the facing rows, which only manifest sheets have here; for any other look the
  // work would show nothing.
  if (state != "aggro" || aggro_target.empty() || !_manifest || !_sprite->is_visible()) return;
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  const engine::Node2D* who = nullptr;
  const auto* net = engine::services::get<NetworkClient>();
  // The target is given by name: the player's own name means the local hero, any other is looked
  // up among the remote players. When nobody is found the monster keeps its facing.
  if (net && aggro_target == net->get_username()) {
    who = _local_player();
  } else if (engine::services::has<RemotePlayerManager>()) {
    who = engine::services::get<RemotePlayerManager>()->get_player(aggro_target);
  }
  if (!who) return;
  const auto row = m::facing_toward(who->get_global_position() - get_global_position());
  if (!row || *row == _dir_row) return;
  _dir_row = *row;
  _apply_monster_frame();
}

void MonsterEntity::_flash_hit() {
  if (!_sprite->is_visible()) return;
  _sprite->set_self_modulate(m::FLASH);
  // Zero or more means a flash is running and negative means none, so a second hit simply starts
  // it again from the beginning.
  _flash_t = 0;
}

void MonsterEntity::_process(double delta) {
  // Smoothing runs off screen too, so a monster coming back is in place.
  if (_has_target && !is_dead()) {
    const Vector2 at = get_position();
    const Vector2 next = m::smooth(at, _target_pos, _est_speed, delta);
    if (next != at) set_position(next);
  }
  if (_flash_t >= 0) {
    _flash_t += delta;
    // Runs from 0 to 1 over FLASH_S. Red stays at 1 while green and blue climb from the flash
    // colour back to 1, so the sprite ends with its normal colours.
    const float t = float(std::min(1.0, _flash_t / m::FLASH_S));
    _sprite->set_self_modulate(Color(1, m::FLASH.g + (1 - m::FLASH.g) * t, m::FLASH.b + (1 - m::FLASH.b) * t));
    if (t >= 1) _flash_t = -1;
  }
  _check_t += delta;
  if (_check_t >= m::CHECK_S) {
    // Subtracting keeps each monster's random phase from the constructor. After a stall longer
    // than a period the rest is dropped, so the check does not run in several frames in a row to
    // catch up.
    _check_t -= m::CHECK_S;
    if (_check_t > m::CHECK_S) _check_t = 0;
    _check_on_screen();
  }
  // Movement and the hit flash above go on off screen; cutting, animation, turning and the elite
  // pulse below are saved.
  if (!_on_screen) return;
  _sprite_cut();
  engine::AnimationStep step;
  _advance_frames(delta);
  _face_t += delta;
  if (_face_t >= m::FACE_S) {
    _face_t = 0;
    _face_aggro_target();
  }
  if (is_elite && !is_dead()) {
    _pulse_t += delta;
    // The pulse time adds up in each frame, but the aura is redrawn only on the animation steps
    // that are due.
    if (engine::AnimationStep::due()) queue_redraw();
  }
}

// Cut to its box only where the cut quad takes the texels the whole frame
// would: where the screen puts no line between texels on a pixel centre.
void MonsterEntity::_sprite_cut() {
  if (!_sprite->is_visible() || !_sprite->get_texture()) return;
  // Without an app there is no transform to test, so the sprite is not cut.
  engine::App* app = engine::App::current();
  const bool free = app && monster_sprite::tie_free(app->viewport().get_final_transform() * _sprite->get_global_transform(),
                                                    _sprite->get_rect().position);
  _sprite->set_cut(free);
}

void MonsterEntity::_check_on_screen() {
  if (engine::App* app = engine::App::current()) {
    const engine::Viewport& vp = app->viewport();
    const Vector2 screen = vp.get_canvas_transform().xform(get_global_position());
    _on_screen = vp.get_visible_rect().grow(m::SCREEN_MARGIN).has_point(screen);
  } else {
    // Without an app there is no viewport to test against, so the monster counts as visible and
    // keeps animating.
    _on_screen = true;
  }
  const engine::Node2D* player = _local_player();
  // With no local player every monster counts as near. Squared lengths are compared, which spares
  // the square root.
  const bool near = !player || (player->get_global_position() - get_global_position()).length_squared() <
                                   m::NAME_NEAR_PX * m::NAME_NEAR_PX;
  if (near != _name_near) {
    _name_near = near;
    _update_plate();
  }
  _declutter_name();
}

void MonsterEntity::_update_plate() {
  if (!_plate) return;
  m::PlateInputs in;
  in.current_hp = current_hp;
  in.max_hp = max_hp;
  in.shield = shield_hp;
  in.shield_max = int(_shield_max);
  in.dead = is_dead();
  in.targeted = _targeted;
  in.aggro = state == "aggro";
  in.summoned = summoned;
  in.has_aggro_target = !aggro_target.empty();
  in.name_near = _name_near;
  in.hide_other_pets = summoned && hide_other_pets();
  const m::PlateState s = m::plate_state(in);
  _plate->fill_color = m::plate_fill(is_elite, s.ratio);
  // Redrawn by set_state only when something it shows changed. The picture's
  // top is also a mark on the node for the effects, which cannot see this class.
  const float top = _visual_top();
  // Written before the plate's early exits can matter to anyone else: the mark follows the picture
  // even when the plate itself ends up invisible.
  set_meta("_visual_top", top);
  _plate->set_state(s.ratio, s.bar, top, s.shield_ratio, _hit_rect.end().y - m::CLICK_MARGIN);
  _plate->set_visible(s.visible);
}

void MonsterEntity::_declutter_name() {
  // While the prompt time lies ahead, the plates of summoned monsters stay hidden; the first check
  // after it passes lets _update_plate decide again below.
  if (summoned && uint64_t(now_ms()) < NpcActor::prompt_until) {
    if (_plate) _plate->set_visible(false);
    return;
  }
  if (summoned && _plate && !_plate->is_visible()) _update_plate();
  // The hiding is undone and decided afresh at each check, so a duplicate that has been wounded or
  // targeted since gets its plate back.
  if (_dc_hidden) {
    _dc_hidden = false;
    _update_plate();
  }
  if (!_plate || !_on_screen || !_plate->is_visible()) return;
  MonsterShared& s = shared();
  const double now = now_ms();
  // The first monster to find the table too old rebuilds it for its siblings too, and the others
  // just read it. A crowd of 50 thus builds one table per interval and not 50.
  if (now - s.declutter_ms >= m::DECLUTTER_MS) {
    s.declutter_ms = now;
    std::vector<m::Candidate> cands;
    if (engine::Node* parent = get_parent())
      for (engine::Node* child : parent->get_children()) {
        auto* e = dynamic_cast<MonsterEntity*>(child);
        // Summoned monsters are left out of the grouping, so they find no entry below and get the
        // default decision.
        if (!e || e->is_dead() || !e->_on_screen || !e->_plate || e->summoned) continue;
        cands.push_back({e->id, e->monster_name, e->get_global_position(), e->_targeted});
      }
    const engine::Node2D* player = _local_player();
    s.declutter = m::declutter(cands, player ? player->get_global_position() : get_global_position());
  }
  m::LabelDecision d;
  // A monster missing from the table, such as one that appeared after the last rebuild, also keeps
  // the default decision until the next one.
  if (auto it = s.declutter.find(id); it != s.declutter.end()) d = it->second;
  // The marker is held back for duplicates and for a name that carries a group suffix, so a crowd
  // does not fill with marks; the targeted monster still shows its own.
  _state_label->set_visible(state == "aggro" && (_targeted || (!d.duplicate && d.suffix.empty())));
  // A duplicate loses its whole plate only at full health and untargeted; a wounded one keeps it,
  // since its bar tells something its group's plate does not.
  if (d.duplicate && !_targeted && current_hp >= max_hp) {
    _plate->set_visible(false);
    _dc_hidden = true;
    return;
  }
  _plate->set_group(!d.shown, d.suffix, d.offset);
}

void MonsterEntity::_fit_click_area() {
  std::optional<Rect2> base;
  if (_elemental) {
    const Vector2 sc = _elemental->get_scale();
    base = Rect2(ElementalNode::LOOK.position * sc, ElementalNode::LOOK.size * sc);
  } else if (_sprite->is_visible() && _sprite->get_texture()) {
    base = sprite_top::sprite_rect(_sprite);
  } else if (_lpc->is_visible()) {
    const Vector2 sc = _lpc->get_scale();
    // The figure fills only part of its cell, here x 8 to 56 and y 4 to 60. At scale 1.5 the box
    // starts 12, 6 from the cell's corner and measures 72 by 84.
    base = Rect2(_lpc->get_position() + Vector2(8, 4) * sc, Vector2(48, 56) * sc);
  } else {
    base = static_cast<const BodyRect*>(_body)->rect;
  }
  _hit_rect = m::fit_click(base);
  // A rectangle shape is placed by its centre while _hit_rect starts at a corner, hence the
  // conversion.
  _click_shape->set_position(_hit_rect.center());
  _click_shape->set_rect_size(_hit_rect.size);
}

void MonsterEntity::_on_click_input(engine::InputEvent* e, Vector2 at) {
  if (!e) return;
  const bool press = e->is_mouse_press(engine::MOUSE_LEFT) || (e->type == engine::InputType::Touch && e->pressed);
  if (!press) return;
  // A press on a window or button above the monster belongs to the interface and must not select
  // what lies behind it.
  if (engine::SceneTree* tree = get_tree(); tree && UiBlocker::over_ui(*tree)) return;
  clicked.emit(at);
}

void MonsterEntity::_draw(engine::DrawList& list) {
  if (is_dead()) return;
  if (is_elite) {
    // Swings between 0 and 1 about every 2.1 seconds, taking the fill's opacity from 0.10 to 0.18
    // and the ring's from 0.5 to 0.8.
    const float p = 0.5f + 0.5f * std::sin(3.0f * float(_pulse_t));
    const Color c = m::aura_color(affixes);
    const float r = m::AURA_R * scale_factor;
    list.draw_circle({0, 0}, r, Color(c.r, c.g, c.b, 0.1f + 0.08f * p), 32);
    list.draw_ring({0, 0}, r, Color(c.r, c.g, c.b, 0.5f + 0.3f * p), 2, 32);
  }
  // Drawn after the aura, so the target ring stays readable on an elite.
  if (_targeted) list.draw_ring({0, 0}, m::RING_R * scale_factor, m::RING_COLOR, 2, 32);
}

}  // namespace client
