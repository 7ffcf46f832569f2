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

class Connection;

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

// What a slot is apart from its handler: every signal's bookkeeping works on
// this, so it is compiled once (signal.cpp) instead of once per signature in
// every unit that declares a signal.
struct SlotBase {
  virtual ~SlotBase() = default;
  SlotState state;
};

// Runs one slot's handler; `deferred` asks for a copy of it queued instead.
using SlotCall = void (*)(SlotBase& slot, bool deferred, const void* args);

struct SlotList final : SignalCore {
  std::vector<std::shared_ptr<SlotBase>> slots;
  uint64_t next_id = 1;
  int depth = 0;
  bool dirty = false;

  void deactivate(SlotBase& s) {
    if (s.state.active) {
      s.state.active = false;
      dirty = true;
    }
  }
  void compact();
  void maybe_compact() {
    if (depth == 0 && dirty) compact();
  }
  void disconnect_id(uint64_t id) override;
  bool has_id(uint64_t id) const override;
};

Connection add_slot(const std::shared_ptr<SlotList>& core, std::shared_ptr<SlotBase> slot, const Object* owner,
                    unsigned flags);
void emit_slots(const std::shared_ptr<SlotList>& core, SlotCall call, const void* args);
void end_slots(SlotList& core);
size_t listener_count(const SlotList& core);
bool is_connected(const SlotList& core, const Object* owner);
void disconnect_owner(SlotList& core, const Object* owner);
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

  Signal() : _core(std::make_shared<detail::SlotList>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // Destroyed mid-emission: the remaining handlers of that emission are skipped.
  ~Signal() { detail::end_slots(*_core); }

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
    const std::tuple<const Args&...> refs(args...);
    detail::emit_slots(_core, &Signal::_call, &refs);
  }
  void operator()(const Args&... args) const { emit(args...); }

  // Does anybody still listen (owner alive, not disconnected)?
  bool has_listeners() const { return listener_count() > 0; }
  size_t listener_count() const { return detail::listener_count(*_core); }
  bool is_connected(const Object* owner) const { return detail::is_connected(*_core, owner); }
  // Ends every connection owned by `owner`.
  void disconnect_all(const Object* owner) { detail::disconnect_owner(*_core, owner); }
  void disconnect_all() { detail::end_slots(*_core); }

 private:
  struct Slot final : detail::SlotBase {
    Handler fn;
  };

  static void _call(detail::SlotBase& base, bool deferred, const void* args) {
    auto& slot = static_cast<Slot&>(base);
    const auto& refs = *static_cast<const std::tuple<const Args&...>*>(args);
    if (deferred) {
      call_deferred([fn = slot.fn, owner = slot.state.owner, has_owner = slot.state.has_owner,
                     tup = std::apply([](const Args&... a) { return std::make_tuple(a...); }, refs)]() {
        if (has_owner) {
          auto life = owner.lock();
          if (!life || !life->alive()) return;
        }
        std::apply(fn, tup);
      });
      return;
    }
    std::apply(slot.fn, refs);
  }

  Connection _add(const Object* owner, Handler fn, unsigned flags) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    return detail::add_slot(_core, std::move(slot), owner, flags);
  }

  std::shared_ptr<detail::SlotList> _core;
};

}  // namespace engine
