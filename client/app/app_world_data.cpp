/*
 * Prepares the world's data on a worker thread and later moves it into the loader of the finished
 * scene. The caller can poll done() and then call hand_to() with that scene.
 */
#include "client/app/app_world_data.h"

#include <memory>
#include <string>
#include <utility>

#include "client/world/ground/world_data.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_scene.h"
#include "engine/core/node.h"
#include "engine/core/worker_pool.h"

namespace client {

namespace {

class WorldDataJob final : public WorldPreload::DataJob {
 public:
  explicit WorldDataJob(engine::TaskFor<world::PreparedWorldData> task) : _task(std::move(task)) {}
  // Destroying an unfinished job blocks until its task ends, so the work never outlives the job.
  ~WorldDataJob() override { _task.wait(); }
  bool done() const override { return _task.is_completed(); }
  void hand_to(engine::Node& scene) override {
    // The result is taken before the scene is checked, so it is used up even if the scene has no
    // loader: hand over once, to the right scene.
    auto data = _task.take();
    auto* world = dynamic_cast<WorldScene*>(&scene);
    WorldLoader* loader = world ? world->world_loader() : nullptr;
    // A failed task leaves the loader to read everything itself.
    if (loader && data) loader->use_prepared(std::move(*data));
  }

 private:
  engine::TaskFor<world::PreparedWorldData> _task;
};

}  // namespace

std::unique_ptr<WorldPreload::DataJob> AppWorldData::start_data(const std::string& path) {
  if (path != WorldScene::SCENE) return nullptr;
  return std::make_unique<WorldDataJob>(engine::worker_pool().submit_for([] { return world::prepare_world_data(); }));
}

}  // namespace client
