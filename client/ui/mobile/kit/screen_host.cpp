/*
 * Opens screens as children of one root and finds them again by the id stored in their metadata,
 * so the root's child list is the only record of what is open. open() first asks find(); only when
 * that fails does it create, configure, add and open a new screen, in that order.
 */
#include "client/ui/mobile/kit/screen_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/control.h"

namespace client {

ScreenHost::ScreenHost(engine::Control& root) : ScreenHost(root, engine::SceneRegistry::global()) {}

// Both are held by reference and must outlive the host.
ScreenHost::ScreenHost(engine::Control& root, const engine::SceneRegistry& registry)
    : _root(root), _registry(registry) {}

MScreen::Presentation ScreenHost::presentation_of(std::string_view word) {
  if (word == "right") return MScreen::Presentation::PANEL_RIGHT;
  if (word == "left") return MScreen::Presentation::PANEL_LEFT;
  return MScreen::Presentation::FULL;
}

MScreen* ScreenHost::find(std::string_view id) const {
  for (engine::Node* n : _root.get_children()) {
    auto* s = dynamic_cast<MScreen*>(n);
    // A screen on its way out doesn't count, so reopening its id during the closing animation
    // builds a new one.
    if (!s || s->is_closing() || s->is_queued_for_deletion() || !s->has_meta(MScreen::SCREEN_ID_META)) continue;
    const engine::Dict tag = s->get_meta(MScreen::SCREEN_ID_META);
    // The type is checked first because get<std::string>() throws on a non-string value.
    if (tag.is_string() && tag.get<std::string>() == id) return s;
  }
  return nullptr;
}

MScreen* ScreenHost::open(std::string_view id, std::string_view path, std::string_view presentation,
                          const engine::Dict& args) {
  // A reused screen keeps its presentation and margins; only the arguments are new.
  if (MScreen* open = find(id)) {
    _root.move_child(open, int(_root.get_child_count()) - 1);
    open->open_with(args);
    return open;
  }
  std::unique_ptr<engine::Node> made = _registry.create(path);
  if (!made) return nullptr;
  auto* screen = dynamic_cast<MScreen*>(made.get());
  if (!screen) {
    engine::log_error("[screens] " + std::string(path) + " is not a screen frame; \"" + std::string(id) +
                      "\" not opened");
    return nullptr;
  }
  // Ownership moves only once the cast has succeeded; on the early returns the unique_ptr still
  // frees the node.
  made.release();
  std::unique_ptr<MScreen> owned(screen);
  owned->set_meta(MScreen::SCREEN_ID_META, std::string(id));
  owned->set_presentation(presentation_of(presentation));
  owned->set_margins(_margins);
  MScreen* added = _root.add_child(std::move(owned));
  added->open_with(args);
  // The screen may be gone by the time this runs, hence the Ref tested inside instead of a raw
  // pointer.
  engine::call_deferred([s = engine::Ref<MScreen>(added)] {
    if (s) s->animate_in();
  });
  return added;
}

}  // namespace client
