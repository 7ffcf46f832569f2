#pragma once
// What every presenter asks of the router that owns it: the interface mode,
// the entry-scene table lookup, the scene tree and the sibling presenters a
// presenter forwards to. The router implements it; tests hand in a fake.
#include <string>

namespace engine {
class SceneTree;
class SceneRegistry;
class Node;
}  // namespace engine

namespace client {

class ActionsPresenter;
class ChatPresenter;
class EntryPresenter;
class HudPresenter;

class PresenterHost {
 public:
  virtual ~PresenterHost() = default;
  virtual bool is_mobile() const = 0;
  virtual bool uses_new_mobile_hud() const = 0;
  virtual bool phone() const = 0;
  // The mobile twin of a desktop entry scene, or the path itself.
  virtual std::string entry_scene(const std::string& desktop_path) const = 0;
  // The router's tree; null before it enters one.
  virtual engine::SceneTree* tree() const = 0;
  // The shipped scenes and screen scripts.
  virtual const engine::SceneRegistry& scenes() const = 0;
  virtual ActionsPresenter& actions_presenter() = 0;
  virtual ChatPresenter& chat_presenter() = 0;
  virtual HudPresenter& hud_presenter() = 0;

  // The node of that name anywhere under the root, or null.
  engine::Node* find_node(const std::string& name) const;
  // The first node of the group, or null.
  engine::Node* first_in_group(const std::string& group) const;
  template <class T>
  T* find_as(const std::string& name) const {
    return dynamic_cast<T*>(find_node(name));
  }
};

}  // namespace client
