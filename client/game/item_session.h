#pragma once
// What the item records and their tooltip read of the session hub: the item
// definitions it caches, the selected hero and what the hero wears. Reached as the service ItemSession; without
// one, records see no definitions and no hero.
#include "engine/core/types.h"

namespace client {

class ItemSession {
 public:
  virtual ~ItemSession() = default;
  // The last complete definition list (an array), kept across logins.
  virtual const engine::Dict& cached_item_definitions() const = 0;
  // The selected hero's record; empty before one is selected.
  virtual const engine::Dict& current_character() const = 0;
  // The item dictionaries the hero wears (an array).
  virtual const engine::Dict& equipped_items() const = 0;

  // The installed service, or nullptr.
  static const ItemSession* current();
};

}  // namespace client
