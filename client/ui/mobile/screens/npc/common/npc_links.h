#pragma once
// What every service screen asks of the inventory, beside its own
// presenter: the bag and word of its changes, and for the screens that
// spend or earn gold the purse too. Each screen's link adds its service.
#include <cstdint>

#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace client {

class NpcBagLink : public engine::Object {
 public:
  // Starts the presenters behind the link.
  virtual void start() = 0;
  virtual engine::Dict items() const = 0;

  engine::Signal<engine::Dict> inventory_changed;
};

class NpcPurseLink : public NpcBagLink {
 public:
  virtual int64_t gold() const = 0;

  engine::Signal<int64_t> gold_changed;
};

}  // namespace client
