/*
 * Runs a small state machine that prepares a scene before it is needed. start sends the image
 * requests and the data job out, step waits until both have answered, and then _slice collects one
 * image at a time before it builds the node tree. step spreads those slices over frames, while
 * finish runs the same slices in one blocking loop. enter ties the two together: it finishes,
 * takes the tree and changes scene, or falls back to loading by path.
 */
#include "client/ui/mobile/entry/herois/world_preload.h"

#include <algorithm>
#include <utility>

#include "client/util/frame_budget.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"

namespace client {
namespace {

// Case-sensitive, and a file named just ".png" is refused.
bool is_png(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

void collect_pngs(const std::string& folder, std::vector<std::string>& out) {
  for (const std::string& name : engine::vfs::list(folder)) {
    const std::string path = folder + name;
    if (engine::vfs::is_dir(path))
      collect_pngs(path + "/", out);
    else if (is_png(name))
      out.push_back(path);
  }
}

class SceneRecipe final : public WorldPreload::Recipe {
 public:
  SceneRecipe(const engine::SceneRegistry& registry, std::string path, std::vector<std::string> folders)
      : _registry(registry), _path(std::move(path)), _folders(std::move(folders)) {}
  std::vector<std::string> images() const override {
    std::vector<std::string> out;
    for (std::string f : _folders) {
      // collect_pngs joins folder and name directly, so without the slash "a/b" and "c.png" would
      // become "a/bc.png".
      if (!f.empty() && f.back() != '/') f += '/';
      collect_pngs(f, out);
    }
    return out;
  }
  bool build(std::unique_ptr<engine::Node>& root) override {
    // An unregistered path leaves root null, which _slice turns into FAILED. The registry makes
    // the tree in one call, so this slice cannot be split across frames.
    if (_registry.has(_path)) root = _registry.create(_path);
    return true;
  }

 private:
  // Held by reference: the registry must outlive the recipe.
  const engine::SceneRegistry& _registry;
  std::string _path;
  std::vector<std::string> _folders;
};

}  // namespace

const char* to_string(WorldPreload::State s) {
  switch (s) {
    case WorldPreload::State::IDLE: return "idle";
    case WorldPreload::State::DECODING: return "decoding";
    case WorldPreload::State::BUILDING: return "building";
    case WorldPreload::State::READY: return "ready";
    case WorldPreload::State::FAILED: return "failed";
  }
  return "?";
}

std::unique_ptr<WorldPreload::Recipe> WorldPreload::for_scene(const engine::SceneRegistry& registry, std::string path,
                                                              std::vector<std::string> folders) {
  return std::make_unique<SceneRecipe>(registry, std::move(path), std::move(folders));
}

std::vector<std::string> WorldPreload::world_image_folders() { return {"assets/ui/kit/", "assets/ui/mobile/"}; }

WorldPreload::WorldPreload(std::string path, std::unique_ptr<Recipe> recipe, engine::TextureCache& cache,
                           DataSource* data)
    : _path(std::move(path)), _recipe(std::move(recipe)), _cache(cache), _source(data) {}

WorldPreload::~WorldPreload() { discard(); }

void WorldPreload::start() {
  // A ready or failed preload is not restarted either; discard has to bring it back to idle first.
  if (_state != State::IDLE) return;
  if (!_recipe) {
    _state = State::FAILED;
    return;
  }
  _slices = 0;
  _worst_us = 0;
  _total_us = 0;
  _textures = 0;
  _handed = false;
  DataSource* src = _source;
  if (!src && engine::services::has<DataSource>()) src = engine::services::get<DataSource>();
  if (src) _data = src->start_data(_path);
  for (const std::string& image : _recipe->images()) _requests.push_back(_cache.request(image));
  _asked = _requests.size();
  _next = 0;
  _state = State::DECODING;
}

bool WorldPreload::_decoded() const {
  if (_data && !_data->done()) return false;
  for (size_t i = _next; i < _requests.size(); ++i)
    if (_cache.status(_requests[i]) == engine::TextureCache::LoadStatus::InProgress) return false;
  return true;
}

void WorldPreload::_slice() {
  // With three images, slices one to three collect them and the fourth is the first to build.
  if (_next < _requests.size()) {
    // A miss was logged by the cache; the scene draws without it, as by path.
    if (_cache.collect(_requests[_next++])) ++_textures;
    return;
  }
  _requests.clear();
  _next = 0;
  const bool whole = _recipe->build(_root);
  if (!_root)
    _state = State::FAILED;
  else if (whole) {
    if (_data) {
      // Handing over comes before READY, so a scene that take gives out already has its data.
      _data->hand_to(*_root);
      _data.reset();
      _handed = true;
    }
    _state = State::READY;
  }
}

void WorldPreload::step(FrameBudget* budget) {
  if (_state == State::DECODING) {
    if (!_decoded()) return;
    _state = State::BUILDING;
  }
  // One slice, then only while the slowest one seen still fits: a frame that
  // had room for the first claim is not pushed over by a second.
  bool first = true;
  while (_state == State::BUILDING) {
    if (budget) {
      if (!budget->try_start(ASKER)) return;
      const int64_t cost = _slices > 0 ? _worst_us : FIRST_SLICE_GUESS_US;
      // With a limit of 4000, 1500 used and a worst slice of 3000, 4500 is too much and the work
      // waits for a later frame. When nothing is used yet the slice runs whatever its cost, so a
      // slow one cannot stall the preload forever.
      if (budget->used_usec() > 0 && budget->used_usec() + cost > budget->limit_usec()) return;
    } else if (!first) {
      return;
    }
    first = false;
    const uint64_t t0 = engine::clock().ticks_usec();
    _slice();
    const uint64_t t1 = engine::clock().ticks_usec();
    const int64_t took = t1 > t0 ? int64_t(t1 - t0) : 0;
    _worst_us = std::max(_worst_us, took);
    _total_us += took;
    ++_slices;
    if (budget) budget->spend(t0);
  }
}

void WorldPreload::follow(engine::SceneTree& tree) {
  _frames = tree.process_frame.connect([this] {
    // The link stays connected once the work is done; the check makes those frames do nothing.
    if (_work_left()) step(engine::services::get<FrameBudget>());
  });
}

void WorldPreload::finish() {
  // Ends only if the recipe's build at some point returns true or leaves root null. These slices
  // are counted but not timed.
  while (_work_left()) {
    if (_state == State::DECODING) _state = State::BUILDING;  // collect waits for the pool
    _slice();
    ++_slices;
  }
}

void WorldPreload::discard() {
  _frames.disconnect();
  // The cache keeps what the pool decoded; an answer left uncollected would
  // stay in its books.
  for (size_t i = _next; i < _requests.size(); ++i) _cache.collect(_requests[i]);
  _requests.clear();
  _next = 0;
  _data.reset();
  _root.reset();
  _state = State::IDLE;
}

std::unique_ptr<engine::Node> WorldPreload::take() {
  if (_state != State::READY) return nullptr;
  _state = State::IDLE;
  _frames.disconnect();
  return std::move(_root);
}

bool WorldPreload::enter(engine::SceneTree& tree) {
  // Kept because finish changes the state: an idle preload is logged as "idle", one that broke
  // while finishing as "failed".
  const State was = _state;
  finish();
  if (std::unique_ptr<engine::Node> scene = take()) {
    tree.change_scene_to_node(std::move(scene), _path);
    return true;
  }
  engine::log_line(engine::format("[WorldPreload] sem cena preparada (%s); carregando %s pelo caminho",
                                  {std::string(to_string(_state == State::FAILED ? State::FAILED : was)), _path}));
  // Drops leftovers and resets FAILED to idle before the scene is loaded by path.
  discard();
  tree.change_scene(_path);
  return false;
}

}  // namespace client
