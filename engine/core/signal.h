#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/deferred.h"
#include "engine/core/object.h"

namespace engine {

enum ConnectFlags : unsigned {
  CONNECT_DEFAULT = 0,
  CONNECT_ONE_SHOT = 1u << 0,  // disconnects itself before its first call
  CONNECT_DEFERRED = 1u << 1,  // runs from the frame's deferred queue
};

namespace detail {
struct SlotState {
  uint64_t id = 0;
  bool active = true;
  bool has_owner = false;
  unsigned flags = 0;
  std::weak_ptr<ObjectLife> owner;
  bool owner_alive() const {
    if (!has_owner) return true;
    auto life = owner.lock();
    return life && life->alive();
  }
};
struct SignalCore {
  virtual ~SignalCore() = default;
  virtual void disconnect_id(uint64_t id) = 0;
  virtual bool has_id(uint64_t id) const = 0;
};
}  // namespace detail

// A handle to one connection; copying it is cheap, dropping it keeps the
// connection (use ScopedConnection to tie a connection to a scope).
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, uint64_t id) : _core(std::move(core)), _id(id) {}
  void disconnect() {
    if (auto c = _core.lock()) c->disconnect_id(_id);
    _core.reset();
  }
  bool connected() const {
    auto c = _core.lock();
    return c && c->has_id(_id);
  }

 private:
  std::weak_ptr<detail::SignalCore> _core;
  uint64_t _id = 0;
};

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : _c(std::move(c)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : _c(std::move(o._c)) { o._c = {}; }
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      _c.disconnect();
      _c = std::move(o._c);
      o._c = {};
    }
    return *this;
  }
  ~ScopedConnection() { _c.disconnect(); }
  void disconnect() { _c.disconnect(); }
  bool connected() const { return _c.connected(); }

 private:
  Connection _c;
};

// Synchronous signal: handlers run in connection order. Safe while handlers
// connect (new handlers wait for the next emission), disconnect, free their
// owner or destroy the signal itself. A handler whose owner was freed never
// runs again.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  Signal() : _core(std::make_shared<Core>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // Destroyed mid-emission: the remaining handlers of that emission are skipped.
  ~Signal() {
    for (auto& slot : _core->slots) _core->deactivate(*slot);
    _core->maybe_compact();
  }

  Connection connect(Handler fn, unsigned flags = CONNECT_DEFAULT) { return _add(nullptr, std::move(fn), flags); }
  // The connection ends when `owner` is freed.
  Connection connect(const Object* owner, Handler fn, unsigned flags = CONNECT_DEFAULT) {
    return _add(owner, std::move(fn), flags);
  }
  template <class T, class... MArgs>
  Connection connect(T* owner, void (T::*method)(MArgs...), unsigned flags = CONNECT_DEFAULT) {
    return _add(owner, [owner, method](const Args&... a) { (owner->*method)(a...); }, flags);
  }

  void emit(const Args&... args) const {
    if (_core->slots.empty()) return;  // most signals, most of the time: no reference taken
    std::shared_ptr<Core> core = _core;  // keeps the slots if a handler destroys us
    ++core->depth;
    const size_t n = core->slots.size();  // handlers added now wait for the next emission
    for (size_t i = 0; i < n; ++i) {
      Slot& slot = *core->slots[i];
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
        std::weak_ptr<ObjectLife> owner = slot.state.owner;
        bool has_owner = slot.state.has_owner;
        call_deferred([fn = slot.fn, owner, has_owner, tup = std::make_tuple(args...)]() {
          if (has_owner) {
            auto life = owner.lock();
            if (!life || !life->alive()) return;
          }
          std::apply(fn, tup);
        });
        continue;
      }
      // Copy: the handler may disconnect itself and compaction must not free it mid-call.
      auto keep = core->slots[i];
      keep->fn(args...);
    }
    if (--core->depth == 0 && core->dirty) core->compact();
  }
  void operator()(const Args&... args) const { emit(args...); }

  // Does anybody still listen (owner alive, not disconnected)?
  bool has_listeners() const { return listener_count() > 0; }
  size_t listener_count() const {
    size_t n = 0;
    for (const auto& s : _core->slots)
      if (s->state.active && s->state.owner_alive()) ++n;
    return n;
  }
  bool is_connected(const Object* owner) const {
    if (!owner) return false;
    for (const auto& s : _core->slots)
      if (s->state.active && s->state.has_owner && s->state.owner.lock().get() == owner->life().get()) return true;
    return false;
  }
  // Ends every connection owned by `owner`.
  void disconnect_all(const Object* owner) {
    if (!owner) return;
    for (auto& s : _core->slots)
      if (s->state.has_owner && s->state.owner.lock().get() == owner->life().get()) _core->deactivate(*s);
    _core->maybe_compact();
  }
  void disconnect_all() {
    for (auto& s : _core->slots) _core->deactivate(*s);
    _core->maybe_compact();
  }

 private:
  struct Slot {
    detail::SlotState state;
    Handler fn;
  };
  struct Core : detail::SignalCore {
    std::vector<std::shared_ptr<Slot>> slots;
    uint64_t next_id = 1;
    int depth = 0;
    bool dirty = false;

    void deactivate(Slot& s) {
      if (s.state.active) {
        s.state.active = false;
        dirty = true;
      }
    }
    void compact() {
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->state.active; });
      dirty = false;
    }
    void maybe_compact() {
      if (depth == 0 && dirty) compact();
    }
    void disconnect_id(uint64_t id) override {
      for (auto& s : slots)
        if (s->state.id == id) deactivate(*s);
      maybe_compact();
    }
    bool has_id(uint64_t id) const override {
      for (const auto& s : slots)
        if (s->state.id == id) return s->state.active && s->state.owner_alive();
      return false;
    }
  };

  Connection _add(const Object* owner, Handler fn, unsigned flags) {
    auto slot = std::make_shared<Slot>();
    slot->state.id = _core->next_id++;
    slot->state.flags = flags;
    if (owner) {
      slot->state.has_owner = true;
      slot->state.owner = owner->life();
    }
    slot->fn = std::move(fn);
    // Drop dead owners' slots now and then so long-lived signals do not grow.
    if (_core->depth == 0 && _core->slots.size() >= 16 && (_core->slots.size() & (_core->slots.size() - 1)) == 0) {
      for (auto& s : _core->slots)
        if (!s->state.owner_alive()) _core->deactivate(*s);
      _core->maybe_compact();
    }
    _core->slots.push_back(slot);
    return Connection(std::weak_ptr<detail::SignalCore>(_core), slot->state.id);
  }

  std::shared_ptr<Core> _core;
};

}  // namespace engine
