/*
 * Looks a screen id up in the presenters' table and passes its script, presentation and arguments
 * to the screen host; two static helpers build dialogue arguments and relax a control's mouse
 * filter.
 */
#include "client/ui/mobile/hud/screen_opener.h"

#include "client/ui/shared/presenters/actions_presenter.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"

namespace client {

MScreen* ScreenOpener::open(std::string_view id, const engine::Dict& args) {
  for (const auto& s : ActionsPresenter::SCREENS) {
    if (id != s.id) continue;
    // Checked before the host is asked, so an unregistered script gives null without reaching it.
    if (!_scenes.has(s.script)) return nullptr;
    return _host.open(id, s.script, ActionsPresenter::presentation(std::string(id)), args);
  }
  return nullptr;
}

std::optional<engine::Dict> ScreenOpener::dialog_args(const std::string& npc, const engine::Dict& lines) {
  if (!lines.is_array() || lines.empty()) return std::nullopt;
  engine::Dict args = engine::Dict::object();
  args["name"] = npc;
  args["lines"] = lines;
  args["answers"] = engine::Dict::array({engine::Dict{{"text", BYE}, {"kind", "close"}}});
  return args;
}

bool ScreenOpener::pass_touch_scroll(engine::Control& control, const engine::Node& root) {
  if (control.get_mouse_filter() != engine::MouseFilter::Stop) return false;
  if (dynamic_cast<engine::ScrollBar*>(&control)) return false;
  bool scrolled = false;
  const engine::Node* n = control.get_parent();
  for (; n && n != &root; n = n->get_parent())
    if (dynamic_cast<const engine::ScrollContainer*>(n)) scrolled = true;
  // The walk must end at `root`: for a control outside it the walk runs to null, and the filter
  // stays as it was even inside a scroll container.
  if (!scrolled || n != &root) return false;
  control.set_mouse_filter(engine::MouseFilter::Pass);
  return true;
}

}  // namespace client
