#pragma once
// How the touch HUD opens its mobile screens: the screen id's scene and
// presentation from the presenters' table through the kit's screen host,
// the dialogue an NPC's lines open, and the rule that lets a drag begun on
// a control inside a scrolled list scroll it.
#include <optional>
#include <string>
#include <string_view>

#include "client/ui/mobile/kit/screen_host.h"
#include "engine/core/types.h"

namespace engine {
class Control;
class Node;
class SceneRegistry;
}  // namespace engine

namespace client {

class ScreenOpener {
 public:
  static constexpr const char* BYE = "Até mais";

  ScreenOpener(engine::Control& root, const engine::SceneRegistry& scenes) : _scenes(scenes), _host(root, scenes) {}

  void set_margins(MScreen::Insets m) { _host.set_margins(m); }
  // Null, silently, for an id with no screen or a screen not registered.
  MScreen* open(std::string_view id, const engine::Dict& args = engine::Dict::object());

  // The dialogue screen's arguments for an NPC's lines; none unless the
  // lines are a non-empty list.
  static std::optional<engine::Dict> dialog_args(const std::string& npc, const engine::Dict& lines);
  // A pointer-stopping control (not a scroll bar) with a scroll container
  // between it and `root` passes the pointer on; true when it changed.
  static bool pass_touch_scroll(engine::Control& control, const engine::Node& root);

 private:
  const engine::SceneRegistry& _scenes;
  ScreenHost _host;
};

}  // namespace client
