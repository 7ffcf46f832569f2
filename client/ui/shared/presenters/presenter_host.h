#pragma once
// What every presenter asks of the router that owns it: the interface mode,
// the entry-scene table lookup, the scene tree and the sibling presenters a
// presenter forwards to. The router implements it; tests hand in a fake.
// The parts a presenter reads are faces it asks the services for.
#include <string>

namespace engine {
class SceneTree;
class SceneRegistry;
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
};

}  // namespace client
