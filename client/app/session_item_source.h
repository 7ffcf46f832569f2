#pragma once
// The item records' view of the session hub (AuthManager), installed as the
// ItemSession service at start-up.
#include "client/game/item_session.h"

namespace client {

class SessionItemSource : public ItemSession {
 public:
  SessionItemSource() : ItemSession("SessionItemSource") {}
  const engine::Dict& cached_item_definitions() const override;
  const engine::Dict& current_character() const override;
  const engine::Dict& equipped_items() const override;
};

}  // namespace client
