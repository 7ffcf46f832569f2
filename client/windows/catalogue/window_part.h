#pragma once
// A part the catalogue made and the faces it serves. Its factory knows the
// part's class, so it names each face typed
// (`WindowPart::serving<CombatPanel, SubclassChooser>(std::make_unique<SkillTreePanel>())`);
// whoever places the part reads each face back by its type, with no cast.
// A face type names itself with `static constexpr const char* FACE`.
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/node.h"

namespace client {

class WindowPart {
 public:
  struct Served {
    std::type_index type;
    const char* name;
    void* self;  // the part as that face
  };

  WindowPart() = default;
  WindowPart(std::nullptr_t) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Node, T>>>
  WindowPart(std::unique_ptr<T> made) : node(std::move(made)) {}

  // The node made, serving each of Faces.
  template <class... Faces, class T>
  static WindowPart serving(std::unique_ptr<T> made) {
    T* part = made.get();
    WindowPart out(std::move(made));
    (out.serve<Faces>(part), ...);
    return out;
  }
  template <class Face, class T>
  WindowPart& serve(T* part) {
    Face* face = part;
    if (face) faces.push_back({std::type_index(typeid(Face)), Face::FACE, face});
    return *this;
  }
  template <class Face>
  Face* face() const {
    for (const Served& s : faces)
      if (s.type == std::type_index(typeid(Face))) return static_cast<Face*>(s.self);
    return nullptr;
  }
  bool serves(std::string_view name) const {
    for (const Served& s : faces)
      if (name == s.name) return true;
    return false;
  }

  std::unique_ptr<engine::Node> node;
  std::vector<Served> faces;
};

}  // namespace client
