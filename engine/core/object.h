#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared by an object and every handle to it; outlives the object so a
// handle can tell that its target is gone.
struct ObjectLife {
  Object* object = nullptr;
  bool alive() const { return object != nullptr; }
};

// Base of everything that can be freed while others still refer to it
// (nodes above all). Handles and signal connections hold its life token.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects alive in the process (performance monitors, leak checks).
  static size_t live_count();

  // Unique for the whole run; usable as a map key.
  uint64_t instance_id() const { return _instance_id; }
  const std::shared_ptr<ObjectLife>& life() const { return _life; }

 private:
  std::shared_ptr<ObjectLife> _life;
  uint64_t _instance_id;
};

// A weak handle: reports a freed object as null. Keep these, never raw
// pointers, across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      _life = object->life();
      _ptr = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    auto life = _life.lock();
    return life && life->alive() ? _ptr : nullptr;
  }
  bool is_valid() const { return get() != nullptr; }
  explicit operator bool() const { return is_valid(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    _life.reset();
    _ptr = nullptr;
  }
  // Same target, alive or not.
  bool refers_to(const T* object) const { return object && _ptr == object && !_life.expired(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<ObjectLife> _life;
  T* _ptr = nullptr;
};

template <class T>
Ref<T> make_ref(T* object) {
  return Ref<T>(object);
}

}  // namespace engine
