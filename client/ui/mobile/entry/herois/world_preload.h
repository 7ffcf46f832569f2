#pragma once
// The world scene made ready while the hero list is open, so that "JOGAR"
// enters quickly. The images the world's interface draws are read and
// decoded on the worker pool (through the texture cache); then, on the main
// thread and a slice at a time under the shared frame budget, they become
// textures and the scene's node tree is made off the tree. Entering takes
// that tree, finishing first whatever is left; a preload that failed or
// never ran enters by the scene's path instead. Widget-free: the hero list
// starts it, lets it follow the tree's frames and hands it the entry.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/texture_cache.h"

namespace engine {
class Node;
class SceneRegistry;
class SceneTree;
}  // namespace engine

namespace client {

class FrameBudget;

class WorldPreload {
 public:
  enum class State { IDLE, DECODING, BUILDING, READY, FAILED };
  // The preload's name when it asks the frame budget.
  static constexpr const char* ASKER = "world_preload";
  // What a slice is taken to cost before one has been measured.
  static constexpr int64_t FIRST_SLICE_GUESS_US = 2000;

  // What is made ahead: a small face this preload owns.
  class Recipe {
   public:
    virtual ~Recipe() = default;
    // Resource paths of the images to decode on the pool.
    virtual std::vector<std::string> images() const = 0;
    // One slice of the scene's node tree, made outside any tree: the first
    // call makes `root`, later ones may add to it. True once the tree is
    // whole; `root` left null means it cannot be made.
    virtual bool build(std::unique_ptr<engine::Node>& root) = 0;
  };
  // The scene's own data (its files read and decoded) made on the worker
  // pool alongside the images: a small face this preload owns.
  class DataJob {
   public:
    // Dropping a job waits for its task, whose answer is let go.
    virtual ~DataJob() = default;
    // The pool has answered.
    virtual bool done() const = 0;
    // Waits for the answer, then gives it to the made scene before that
    // enters a tree; called once.
    virtual void hand_to(engine::Node& scene) = 0;
  };
  // Starts a scene's data job; the app supplies it as a service (none: the
  // scene reads its data itself on entering).
  class DataSource {
   public:
    virtual ~DataSource() = default;
    virtual std::unique_ptr<DataJob> start_data(const std::string& path) = 0;
  };

  // A registered scene: made whole by the registry's factory, with every image
  // (png) found under `folders` (searched into their subfolders).
  static std::unique_ptr<Recipe> for_scene(const engine::SceneRegistry& registry, std::string path,
                                           std::vector<std::string> folders);
  // The folders of the interface the world draws (its kits).
  static std::vector<std::string> world_image_folders();

  // `data` null: the DataSource service, when one is installed at start.
  WorldPreload(std::string path, std::unique_ptr<Recipe> recipe,
               engine::TextureCache& cache = engine::texture_cache(), DataSource* data = nullptr);
  ~WorldPreload();
  WorldPreload(const WorldPreload&) = delete;
  WorldPreload& operator=(const WorldPreload&) = delete;

  State state() const { return _state; }
  const std::string& path() const { return _path; }

  // Idle → decoding: every image and the data job are asked of the pool.
  // Ignored otherwise.
  void start();
  // One frame's share. While decoding: waits for the pool (the images and
  // the data job). While building:
  // slices while the budget grants a start and (past the frame's first
  // claim) the slowest slice so far, or the guess before any, still fits in
  // what is left; without a budget, one slice.
  void step(FrameBudget* budget);
  // Steps every frame of `tree` (budget: its FrameBudget service) until
  // discarded.
  void follow(engine::SceneTree& tree);
  // Does what is left at once, waiting for the pool: ready or failed after
  // (an idle preload stays idle).
  void finish();
  // Back to idle: the made tree is freed and the pool's answers collected.
  void discard();
  // The made tree, moved out (null unless ready); the preload goes idle.
  std::unique_ptr<engine::Node> take();
  // Finishes, then changes `tree` to the made scene under its path; when
  // there is none, changes by the path with one log line. True when the
  // made scene was used.
  bool enter(engine::SceneTree& tree);

  // The made tree while ready (still the preload's), else null.
  engine::Node* scene() const { return _state == State::READY ? _root.get() : nullptr; }

  // ---- figures (tests, bench)
  int slices() const { return _slices; }
  int64_t worst_slice_usec() const { return _worst_us; }
  int64_t total_slice_usec() const { return _total_us; }
  size_t images_asked() const { return _asked; }
  size_t images_left() const { return _requests.size() - _next; }
  size_t textures() const { return _textures; }
  // A data job is out or waiting to be handed over.
  bool data_pending() const { return _data != nullptr; }
  // The made scene was given its prepared data.
  bool data_handed() const { return _handed; }

 private:
  bool _work_left() const { return _state == State::DECODING || _state == State::BUILDING; }
  bool _decoded() const;
  // One unit: one image made a texture, else a slice of the node tree.
  void _slice();

  std::string _path;
  std::unique_ptr<Recipe> _recipe;
  engine::TextureCache& _cache;
  DataSource* _source = nullptr;
  std::unique_ptr<DataJob> _data;
  bool _handed = false;
  State _state = State::IDLE;
  std::vector<engine::TextureCache::LoadRequest> _requests;
  size_t _next = 0;  // the first request not yet collected
  size_t _asked = 0;
  size_t _textures = 0;  // images that became textures
  std::unique_ptr<engine::Node> _root;
  int _slices = 0;
  int64_t _worst_us = 0;
  int64_t _total_us = 0;
  engine::ScopedConnection _frames;
};

const char* to_string(WorldPreload::State s);

}  // namespace client
