/*
 * Finds what paints much of the screen green by taking things out of the picture and counting
 * again. A run prints the wide sprites, takes a base count and, only above the alarm level, goes
 * through the suspects and then the groups of the effect layer. Each step hides nodes, waits for
 * the next frame and goes on in its callback, where the nodes are shown again first; that keeps
 * every count comparable with the base. The walk ends by calling the caller's `done`.
 */
#include "client/dev/bench/green_hunt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/dev/bench/bench_screen.h"
#include "engine/io/image.h"
#include "engine/render/canvas_item.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client::dev {
namespace hunt {

bool green(const engine::Color& c) { return c.g > 0.49f && c.r < 0.35f && c.b < 0.43f; }

// A 1280 x 720 frame gives 320 x 180 = 57600 samples, so the alarm level of 2500 is about 4 % of
// the screen.
int green_samples(const engine::Image& frame) {
  int n = 0;
  for (int y = 0; y < frame.height(); y += GRID_PX)
    for (int x = 0; x < frame.width(); x += GRID_PX) n += green(frame.get_color(x, y));
  return n;
}

// Strictly below: from 3000 samples, 2399 left names the group and 2400 does not.
bool culprit(int before, int after) { return after < CULPRIT_SHARE * before; }

std::string group_key(const engine::CanvasItem& item) {
  std::string key(item.get_class());
  auto* s = dynamic_cast<const engine::Sprite2D*>(&item);
  if (!s) return key;
  std::string tex = "-";
  if (const auto& t = s->get_texture()) {
    // Keyed by the root texture, so sprites whose textures share a root fall into one group. "-"
    // means no texture, "?" one with neither path nor identity.
    const engine::Texture* sheet = t->root();
    tex = !sheet->path().empty() ? sheet->path() : !sheet->identity().empty() ? sheet->identity() : "?";
  }
  const auto& m = s->get_material();
  return key + " tex=" + tex + " shader=" + (m && !m->shader_path().empty() ? m->shader_path() : "-");
}

// All four corners are needed because a turned sprite can reach furthest with any of them: an
// unscaled 100 x 100 sprite at 45 degrees is about 141 wide.
float screen_width(const engine::Sprite2D& sprite) {
  const engine::Transform2D t = sprite.get_last_canvas_transform() * sprite.get_global_transform();
  const engine::Rect2 r = sprite.get_rect();
  float lo = INFINITY, hi = -INFINITY;
  for (const engine::Vector2 corner : {r.position, r.position + engine::Vector2{r.size.x, 0},
                                       r.position + engine::Vector2{0, r.size.y}, r.end()}) {
    const float x = t.xform(corner).x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return hi - lo;
}

namespace {
// Goes depth first and visits a parent before its children. A plain Node2D forms no group, but its
// children are still searched.
void collect(engine::Node& n, std::vector<Group>& out) {
  for (engine::Node* c : n.get_children()) {
    if (auto* item = dynamic_cast<engine::CanvasItem*>(c); item && item->get_class() != "Node2D") {
      const std::string key = group_key(*item);
      auto it = std::find_if(out.begin(), out.end(), [&key](const Group& g) { return g.key == key; });
      // insert may move the vector's storage, so the iterator is taken from its result.
      if (it == out.end()) it = out.insert(out.end(), Group{key, {}});
      it->items.emplace_back(item);
    }
    collect(*c, out);
  }
}
}  // namespace

std::vector<Group> groups(engine::Node& layer) {
  std::vector<Group> out;
  collect(layer, out);
  return out;
}

std::string histogram_line(const std::vector<Group>& groups) {
  // Sorts pointers and leaves the caller's order alone; the stable sort keeps tree order among
  // groups of equal size.
  std::vector<const Group*> order;
  for (const Group& g : groups) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(),
                   [](const Group* a, const Group* b) { return a->items.size() > b->items.size(); });
  std::string line = "HIST";
  for (size_t i = 0; i < order.size(); ++i)
    line += (i ? "; " : " ") + order[i]->key + " x" + std::to_string(order[i]->items.size());
  return line;
}

}  // namespace hunt

namespace {
// A node hidden for one count and shown again as it was.
struct Hidden {
  engine::Ref<engine::CanvasItem> item;
  bool was = true;
};
std::vector<Hidden> hide(const std::vector<engine::CanvasItem*>& items) {
  std::vector<Hidden> out;
  for (engine::CanvasItem* i : items) {
    if (!i) continue;
    // Remembers the state before hiding, so a node that was already invisible is not switched on
    // by show.
    out.push_back({engine::Ref<engine::CanvasItem>(i), i->is_visible()});
    i->set_visible(false);
  }
  return out;
}
void show(const std::vector<Hidden>& hidden) {
  // A node freed while the frame was awaited has an empty reference and is skipped.
  for (const Hidden& h : hidden)
    if (engine::CanvasItem* i = h.item.get()) i->set_visible(h.was);
}
// `pattern` must take a string and two ints, in that order; text beyond 511 characters is cut.
std::string fmt(const char* pattern, const std::string& a, int b, int c) {
  char buf[512];
  std::snprintf(buf, sizeof buf, pattern, a.c_str(), b, c);
  return buf;
}
}  // namespace

// The screen is kept as a plain pointer and must outlive the last count.
GreenHunt::GreenHunt(engine::Node& scene, bench::BenchScreen* screen, Print print)
    : _scene(&scene), _screen(screen), _print(std::move(print)) {}

void GreenHunt::run(std::function<void()> done) {
  _done = std::move(done);
  engine::Node* scene = _scene.get();
  if (!scene) return _finish();
  for (const char* name : {hunt::EFFECT_LAYER, hunt::GROUND_LAYER}) {
    engine::Node* layer = scene->find_child(name, true);
    if (!layer) continue;
    for (engine::Sprite2D* s : layer->find_children_of<engine::Sprite2D>(true)) {
      if (!s->is_visible_in_tree()) continue;
      const float w = hunt::screen_width(*s);
      if (w <= hunt::WIDE_PX) continue;
      _print("DBG sprite " + s->get_name() + " w=" + std::to_string(std::lround(w)) + " " + hunt::group_key(*s));
    }
  }
  _count([this](int n) {
    _base = n;
    _print("DBG green_samples=" + std::to_string(n));
    // Exactly 2500 still ends the hunt. So does a missing screen or a failed frame, both counted
    // as 0.
    if (n <= hunt::ALARM) return _finish();
    _bisect(0);
  });
}

// The hunt must be owned by a shared_ptr: otherwise the weak pointer is empty and `then` is not
// called. The lock keeps the hunt alive while `then` runs, since the steps capture a bare `this`.
void GreenHunt::_count(std::function<void(int)> then) {
  if (!_screen) return then(0);
  std::weak_ptr<GreenHunt> self = weak_from_this();
  _screen->next_frame([self, then = std::move(then)](const engine::Image* frame) {
    if (auto keep = self.lock()) then(frame ? hunt::green_samples(*frame) : 0);
  });
}

void GreenHunt::_bisect(size_t i) {
  engine::Node* scene = _scene.get();
  if (!scene) return _finish();
  if (i >= std::size(hunt::SUSPECTS)) {
    engine::Node* layer = scene->find_child(hunt::EFFECT_LAYER, true);
    _groups = layer ? hunt::groups(*layer) : std::vector<hunt::Group>{};
    _print(hunt::histogram_line(_groups));
    return _group(0);
  }
  const std::string name = hunt::SUSPECTS[i];
  auto* item = dynamic_cast<engine::CanvasItem*>(scene->find_child(name, true));
  // A suspect that is absent or not drawable is passed over without spending a frame.
  if (!item) return _bisect(i + 1);
  auto hidden = std::make_shared<std::vector<Hidden>>(hide({item}));
  _count([this, i, name, hidden](int n) {
    show(*hidden);
    // The signed number is the change from the base: 400 left of 3000 prints (-2600), so a large
    // drop points to the suspect.
    _print(fmt("BISECT hide %s green_samples=%d (%+d)", name, n, n - _base));
    _bisect(i + 1);
  });
}

void GreenHunt::_group(size_t i) {
  if (i >= _groups.size()) return _finish();
  std::vector<engine::CanvasItem*> items;
  for (const auto& r : _groups[i].items)
    if (engine::CanvasItem* c = r.get()) items.push_back(c);
  // Groups whose members have all been freed since they were collected are skipped.
  if (items.empty()) return _group(i + 1);
  auto hidden = std::make_shared<std::vector<Hidden>>(hide(items));
  _count([this, i, hidden](int n) {
    show(*hidden);
    if (hunt::culprit(_base, n)) _print(fmt("GROUP culprit %s green_samples=%d de %d", _groups[i].key, n, _base));
    _group(i + 1);
  });
}

void GreenHunt::_finish() {
  // Moved into a local first, so the callable survives if `done` releases the hunt.
  if (auto done = std::move(_done)) done();
}

}  // namespace client::dev
