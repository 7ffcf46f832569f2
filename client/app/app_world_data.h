#pragma once
// The world's files for the hero list's preload: the world loader's reads
// done on the engine's worker pool, handed to the made world's loader before
// it enters the tree. Other scenes get no data job.
#include <memory>
#include <string>

#include "client/ui/mobile/entry/herois/world_preload.h"

namespace client {

class AppWorldData final : public WorldPreload::DataSource {
 public:
  std::unique_ptr<WorldPreload::DataJob> start_data(const std::string& path) override;
};

}  // namespace client
