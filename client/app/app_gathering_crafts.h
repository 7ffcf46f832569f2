#pragma once
// The crafting window as the gathering window reads it: its crafts and
// their changes, and its gathering cells opening "Coleta". The crafting
// window comes and goes with the world: looked up by name until found.
#include "client/windows/gathering/gathering_neighbours.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace client {

class CraftGatherHost;

class AppGatheringCrafts final : public engine::Node, public GatheringCrafts {
 public:
  AppGatheringCrafts() : engine::Node("AppGatheringCrafts") {}
  engine::Dict crafts() const override;
  engine::Signal<>& crafts_changed() override { return _changed; }
  void _process(double delta) override;

 private:
  CraftGatherHost* host() const;
  engine::Ref<engine::Node> _window;
  engine::Signal<> _changed;
};

}  // namespace client
