#pragma once
// A face as a window holds it across frames. Given a part (a node that
// serves the face), it answers null once that part is freed; given nothing,
// it answers the face installed as a service at each call (the world scene
// installs the parts it places), or null while there is none.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/signal.h"

namespace client {

template <class F>
class FaceLink {
 public:
  // The installed service.
  FaceLink() = default;
  // Explicitly none.
  FaceLink(std::nullptr_t) : _given(true) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T> && std::is_convertible_v<T*, F*>>>
  FaceLink(T* part) : _given(true), _face(part) {
    if (part) _life = part->life();
  }

  F* get() const {
    if (!_given) return engine::services::has<F>() ? engine::services::get<F>() : nullptr;
    auto life = _life.lock();
    return life && life->alive() ? _face : nullptr;
  }
  F* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  bool _given = false;
  F* _face = nullptr;
  std::weak_ptr<engine::ObjectLife> _life;
};

// A face whose signals a listener connected to, held by the first
// connection made: it holds while that face lives and is the one asked
// about, so a face freed and another installed (even at the same address)
// is connected again.
struct FaceHook {
  const void* face = nullptr;
  engine::Connection first;
  bool holds(const void* f) const { return f && f == face && first.connected(); }
};

}  // namespace client
