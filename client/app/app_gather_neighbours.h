#pragma once
// What the gathering minigame asks of its neighbours, as the app has them:
// the void-rift display's rift the hero is inside, and the quest client's
// dialogue box.
#include "client/windows/gathering/gathering_neighbours.h"
#include "engine/core/node.h"

namespace client {

class AppGatherNeighbours final : public engine::Node, public RiftPresence, public TalkDialogPresence {
 public:
  AppGatherNeighbours() : engine::Node("AppGatherNeighbours") {}
  bool inside() const override;
  bool dialog_open() const override;
};

}  // namespace client
