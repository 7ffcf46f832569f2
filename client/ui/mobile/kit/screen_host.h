#pragma once
// How the touch HUD opens a screen among the children of its root: the
// open one tagged with the id comes to the front with the new arguments;
// otherwise a new one is made from its scene path, tagged, given its
// presentation and the safe-area margins, added, opened and animated in
// by a deferred call. The caller passes the path and the presentation
// word ("right", "left", anything else full) from its screen table.
#include <string_view>

#include "client/ui/mobile/kit/m_screen.h"
#include "engine/core/types.h"

namespace engine {
class Control;
class SceneRegistry;
}  // namespace engine

namespace client {

class ScreenHost {
 public:
  explicit ScreenHost(engine::Control& root);
  ScreenHost(engine::Control& root, const engine::SceneRegistry& registry);

  void set_margins(MScreen::Insets m) { _margins = m; }
  // The screen shown for `id`, or null (logged) when the path makes no
  // screen frame.
  MScreen* open(std::string_view id, std::string_view path, std::string_view presentation,
                const engine::Dict& args);
  // The open, tagged screen of `id`, or null.
  MScreen* find(std::string_view id) const;

  static MScreen::Presentation presentation_of(std::string_view word);

 private:
  engine::Control& _root;
  const engine::SceneRegistry& _registry;
  MScreen::Insets _margins{};
};

}  // namespace client
