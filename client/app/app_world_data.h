#pragma once
// The world's files for the hero list's preload: the world loader's reads
// done on the engine's worker pool, handed to the made world's loader before
// it enters the tree. Other scenes get no data job.
#include <memory>
#include <string>
#include <utility>

#include "client/ui/mobile/entry/herois/world_preload.h"
#include "client/world/ground/world_data.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_scene.h"
#include "engine/core/node.h"
#include "engine/core/worker_pool.h"

namespace client {

class AppWorldData final : public WorldPreload::DataSource {
 public:
  std::unique_ptr<WorldPreload::DataJob> start_data(const std::string& path) override {
    if (path != WorldScene::SCENE) return nullptr;
    return std::make_unique<Job>(engine::worker_pool().submit_for([] { return world::prepare_world_data(); }));
  }

 private:
  class Job final : public WorldPreload::DataJob {
   public:
    explicit Job(engine::TaskFor<world::PreparedWorldData> task) : _task(std::move(task)) {}
    ~Job() override { _task.wait(); }
    bool done() const override { return _task.is_completed(); }
    void hand_to(engine::Node& scene) override {
      auto data = _task.take();
      auto* world = dynamic_cast<WorldScene*>(&scene);
      WorldLoader* loader = world ? world->world_loader() : nullptr;
      // A failed task leaves the loader to read everything itself.
      if (loader && data) loader->use_prepared(std::move(*data));
    }

   private:
    engine::TaskFor<world::PreparedWorldData> _task;
  };
};

}  // namespace client
