/*
 * Fades scenery that would hide the hero. GateFade loads gate rectangles from a JSON file,
 * retrying until it gets some, then moves a gate's alpha towards its faded or full value depending
 * on whether the hero's box overlaps the occluder. The scene nodes to tint are looked up by name
 * and position once an alpha starts to move, and a separate plaque sprite is cut from the first of
 * them. VillageHouseRoof works by itself: its detector's enter and exit signals maintain a list of
 * bodies, and whether that list is empty decides the target of the roof's tween.
 */
#include "client/world/places/gate_fade.h"

#include <algorithm>
#include <cmath>

#include "client/faces/hero_face.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {

using engine::Rect2;
using engine::Vector2;

namespace gate_fade {

namespace {
// Needs an array of at least four numbers, read as x, y, width and height; further elements are
// ignored and anything else gives nullopt.
std::optional<Rect2> rect_of(const engine::Dict& d, const char* key) {
  const engine::Dict* v = engine::find(d, key);
  if (!v || !v->is_array() || v->size() < 4) return std::nullopt;
  float r[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!(*v)[i].is_number()) return std::nullopt;
    r[i] = float((*v)[i].get<double>());
  }
  return Rect2(r[0], r[1], r[2], r[3]);
}
}  // namespace

std::vector<Gate> parse(const engine::Dict& doc) {
  std::vector<Gate> out;
  for (const engine::Dict& g : engine::array_ref(doc, "gates")) {
    if (!g.is_object()) continue;
    const auto occ = rect_of(g, "occluder_px"), spr = rect_of(g, "sprite_px");
    if (!occ || !spr) continue;
    out.push_back({engine::get_str(g, "id"), *occ, *spr, rect_of(g, "plaque_px"), float(engine::get_float(g, "fade_alpha", 0.4))});
  }
  return out;
}

// Feet at (100, 200) give x from 88 to 112 and y from 154 to 200, with the feet on the bottom
// edge.
Rect2 body_box(Vector2 feet) { return Rect2(feet + Vector2(-12, -46), Vector2(24, 46)); }

bool overlaps(Rect2 a, Rect2 b) {
  return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
         a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// At dt 0.05 the step is 0.3, so 1.0 goes to 0.7 and then to 0.4; min and max stop it at the
// target instead of past it.
float step_alpha(float current, float target, double dt) {
  const float most = FADE_SPEED * float(dt);
  return current < target ? std::min(target, current + most) : std::max(target, current - most);
}

bool in_search(Rect2 r, Vector2 p) {
  return p.x >= r.position.x && p.y >= r.position.y && p.x < r.position.x + r.size.x && p.y < r.position.y + r.size.y;
}

}  // namespace gate_fade

namespace gf = gate_fade;

float GateFade::alpha_of(const std::string& id) const {
  auto it = _state.find(id);
  return it == _state.end() ? 1.0f : it->second.alpha;
}

engine::Sprite2D* GateFade::plaque_of(const std::string& id) const {
  auto it = _state.find(id);
  return it == _state.end() ? nullptr : it->second.plaque.get();
}

void GateFade::_process(double delta) {
  _clock += delta;
  if (_gates.empty()) {
    // _clock starts at RETRY_S, so the first frame reads the file at once; a file that is missing,
    // unparsable or without usable gates is tried again 2 s later.
    if (_clock < gf::RETRY_S) return;
    _clock = 0;
    if (const auto text = engine::vfs::read(gf::FILE))
      if (const auto doc = engine::parse_json(*text)) _gates = gf::parse(*doc);
    return;
  }
  engine::Node2D* player = local_hero();
  if (!player) return;
  const Rect2 body = gf::body_box(player->get_global_position());
  for (const auto& g : _gates) {
    State& s = _state[g.id];
    const float target = gf::overlaps(body, g.occluder) ? g.fade_alpha : 1.0f;
    // A settled gate costs no more than the overlap test. New states start at 1.0, so a gate the
    // hero has not been behind triggers no node search.
    if (std::abs(s.alpha - target) < 1e-4f) continue;
    s.alpha = gf::step_alpha(s.alpha, target, delta);
    find_pieces(g, s);
    for (auto& p : s.pieces)
      if (p) p->set_modulate(engine::Color(1, 1, 1, s.alpha));
    make_plaque(g, s);
  }
}

void GateFade::find_pieces(const gf::Gate& g, State& s) {
  // The search walks the whole tree for each pattern, so a result is kept, and a search that found
  // nothing waits 3 s before the next.
  if (!s.pieces.empty()) return;
  const uint64_t now = engine::clock().ticks_msec();
  if (s.searched && now < s.next_search) return;
  s.searched = true;
  s.next_search = now + gf::SEARCH_WAIT_MS;
  if (!get_tree()) return;
  const Rect2 area(g.sprite.position - Vector2(8, 8), g.sprite.size + Vector2(16, 16));
  std::vector<engine::Node*> found;
  for (const char* pattern : gf::PATTERNS)
    for (engine::Node* n : get_tree()->get_root()->find_children(pattern, true)) {
      auto* n2 = dynamic_cast<engine::Node2D*>(n);
      if (!n2 || !gf::in_search(area, n2->get_global_position())) continue;
      // A name can match two patterns, as wild_gate_front does, and must enter the list once.
      if (std::find(found.begin(), found.end(), n) != found.end()) continue;
      found.push_back(n);
      s.pieces.emplace_back(engine::make_ref(n2));
    }
}

void GateFade::make_plaque(const gf::Gate& g, State& s) {
  if (!g.plaque || s.plaque || s.pieces.empty() || !s.pieces.front()) return;
  engine::Node2D* piece = s.pieces.front().get();
  engine::Sprite2D* src = nullptr;
  for (engine::Node* c : piece->get_children())
    if (auto* sp = dynamic_cast<engine::Sprite2D*>(c)) src = sp;
  if (!src || !src->is_region_enabled() || !src->get_texture()) return;
  const float k = src->get_scale().x > 0 ? src->get_scale().x : 1.0f;
  const Rect2 region = src->get_region_rect();
  auto plaque = std::make_unique<engine::Sprite2D>("Plaque");
  plaque->set_texture(src->get_texture());
  plaque->set_region_enabled(true);
  // The plaque's offset is in world pixels and the region in texture pixels, hence the division:
  // at scale 2, a plaque 40 px right of the sprite rectangle's edge starts 20 texels into the
  // region.
  plaque->set_region_rect(Rect2(region.position + (g.plaque->position - g.sprite.position) / k, g.plaque->size / k));
  plaque->set_centered(false);
  plaque->set_scale(src->get_scale());
  plaque->set_texture_filter(engine::TextureFilter::Nearest);
  plaque->set_z_index(1);
  plaque->set_as_top_level(true);  // placed on its own: the piece's fade leaves it whole
  auto* raw = piece->add_child(std::move(plaque));
  raw->set_global_position(g.plaque->position);
  s.plaque = engine::make_ref(raw);
}

// ---- house roofs

void VillageHouseRoof::_enter_tree() {
  if (!roof_node) roof_node = dynamic_cast<engine::CanvasItem*>(get_node_or_null("Roof"));
  if (roof_node) roof_node->set_modulate(engine::Color(1, 1, 1, target_alpha_outside));
  if (auto* detector = dynamic_cast<engine::Area2D*>(get_node_or_null("RoofDetector"))) {
    detector->body_entered.connect(this, &VillageHouseRoof::on_body_entered);
    detector->body_exited.connect(this, &VillageHouseRoof::on_body_exited);
  }
}

void VillageHouseRoof::set_instant_roof_alpha(float alpha) {
  // A fade still running would overwrite this alpha on its next step.
  if (_fade) _fade->kill();
  _fade = {};
  if (roof_node) roof_node->set_modulate(engine::Color(1, 1, 1, alpha));
}

void VillageHouseRoof::on_body_entered(engine::Node* body) {
  const bool player_like = body && (body->is_in_group("player") || body->get_name() == "Player" ||
                                    dynamic_cast<engine::CharacterBody2D*>(body));
  if (!player_like) return;
  // Each body is listed once, so a single exit is enough to remove it.
  for (auto& r : _inside)
    if (r.get() == body) return;
  _inside.emplace_back(engine::make_ref(body));
  update();
}

void VillageHouseRoof::on_body_exited(engine::Node* body) {
  // Also drops dead references, which would otherwise keep the list from becoming empty and the
  // roof from returning.
  std::erase_if(_inside, [body](const engine::Ref<engine::Node>& r) { return !r || r.get() == body; });
  update();
}

void VillageHouseRoof::update() {
  const float target = _inside.empty() ? target_alpha_outside : target_alpha_inside;
  if (!roof_node || !get_tree()) return;
  if (_fade) _fade->kill();
  engine::Ref<engine::CanvasItem> roof = engine::make_ref(roof_node);
  // Starting from the present alpha lets a fade that is reversed halfway continue without a jump.
  const float from = roof_node->get_modulate().a;
  _fade = create_tween();
  _fade->tween_value<float>([roof](const float& a) {
    if (roof) roof->set_modulate(engine::Color(1, 1, 1, a));
  }, from, target, fade_duration).set_trans(engine::Trans::QUAD).set_ease(engine::Ease::OUT);
  // The target picks the signal, not the alpha reached: 0.05 or less counts as out, so the default
  // targets give out for 0.0 and in for 1.0.
  _fade->finished.connect(this, [this, target] {
    if (target <= 0.05f) roof_faded_out.emit();
    else roof_faded_in.emit();
  });
}

}  // namespace client
