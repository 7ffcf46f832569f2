#pragma once
// The item records' view of the session hub (AuthManager), state of the tree
// installed as the ItemSession service at start-up. It holds nothing: each read asks the hub
// in force, so it serves whichever hub a run or a test has.
#include "client/game/item_session.h"

namespace client {

class SessionItemSource : public ItemSession {
 public:
  const engine::Dict& cached_item_definitions() const override;
  const engine::Dict& current_character() const override;
  const engine::Dict& equipped_items() const override;
};

}  // namespace client
