#include "engine/core/signal.h"

#include <algorithm>

namespace engine::detail {

void SlotList::compact() {
  std::erase_if(slots, [](const std::shared_ptr<SlotBase>& s) { return !s->state.active; });
  dirty = false;
}

void SlotList::disconnect_id(uint64_t id) {
  for (auto& s : slots)
    if (s->state.id == id) deactivate(*s);
  maybe_compact();
}

bool SlotList::has_id(uint64_t id) const {
  for (const auto& s : slots)
    if (s->state.id == id) return s->state.active && s->state.owner_alive();
  return false;
}

Connection add_slot(const std::shared_ptr<SlotList>& core, std::shared_ptr<SlotBase> slot, const Object* owner,
                    unsigned flags) {
  slot->state.id = core->next_id++;
  slot->state.flags = flags;
  if (owner) {
    slot->state.has_owner = true;
    slot->state.owner = owner->life();
  }
  // Drop dead owners' slots now and then so long-lived signals do not grow.
  const size_t n = core->slots.size();
  if (core->depth == 0 && n >= 16 && (n & (n - 1)) == 0) {
    for (auto& s : core->slots)
      if (!s->state.owner_alive()) core->deactivate(*s);
    core->maybe_compact();
  }
  const uint64_t id = slot->state.id;
  core->slots.push_back(std::move(slot));
  return Connection(std::weak_ptr<SignalCore>(core), id);
}

void emit_slots(const std::shared_ptr<SlotList>& self, SlotCall call, const void* args) {
  std::shared_ptr<SlotList> core = self;  // keeps the slots if a handler destroys the signal
  ++core->depth;
  const size_t n = core->slots.size();  // handlers added now wait for the next emission
  for (size_t i = 0; i < n; ++i) {
    SlotBase& slot = *core->slots[i];
    if (!slot.state.active) continue;
    if (!slot.state.owner_alive()) {
      slot.state.active = false;
      core->dirty = true;
      continue;
    }
    if (slot.state.flags & CONNECT_ONE_SHOT) {
      slot.state.active = false;
      core->dirty = true;
    }
    if (slot.state.flags & CONNECT_DEFERRED) {
      call(slot, true, args);
      continue;
    }
    // No copy of the slot's handle: a handler that disconnects itself (or
    // any other) only marks it, and slots are freed only once the outermost
    // emission is done, so the slot outlives its call.
    call(slot, false, args);
  }
  if (--core->depth == 0 && core->dirty) core->compact();
}

void end_slots(SlotList& core) {
  for (auto& slot : core.slots) core.deactivate(*slot);
  core.maybe_compact();
}

size_t listener_count(const SlotList& core) {
  size_t n = 0;
  for (const auto& s : core.slots)
    if (s->state.active && s->state.owner_alive()) ++n;
  return n;
}

bool is_connected(const SlotList& core, const Object* owner) {
  if (!owner) return false;
  for (const auto& s : core.slots)
    if (s->state.active && s->state.has_owner && s->state.owner.lock().get() == owner->life().get()) return true;
  return false;
}

void disconnect_owner(SlotList& core, const Object* owner) {
  if (!owner) return;
  for (auto& s : core.slots)
    if (s->state.has_owner && s->state.owner.lock().get() == owner->life().get()) core.deactivate(*s);
  core.maybe_compact();
}

}  // namespace engine::detail
