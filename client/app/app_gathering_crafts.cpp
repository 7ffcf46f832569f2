/*
 * Searches the tree each frame for a node named CraftingWindow, then relays its craft changes and
 * opens the gathering window when it asks. Until one is found, the craft list is an empty array.
 */
#include "client/app/app_gathering_crafts.h"

#include "client/windows/crafting/craft_gather_host.h"
#include "client/windows/gathering/gathering_window.h"
#include "engine/core/scene_tree.h"

namespace client {

CraftGatherHost* AppGatheringCrafts::host() const { return _window ? dynamic_cast<CraftGatherHost*>(_window.get()) : nullptr; }

engine::Dict AppGatheringCrafts::crafts() const {
  engine::Dict out = engine::Dict::array();
  if (CraftGatherHost* h = host())
    for (const CraftRecord& c : h->held_crafts()) out.push_back(engine::Dict{{"id", c.id}, {"level", c.level}});
  return out;
}

void AppGatheringCrafts::_process(double) {
  // Skipping the search while a window is held also keeps the signals below from being connected
  // again every frame.
  if (_window || !get_tree()) return;
  engine::Node* n = get_tree()->find_node_by_name("CraftingWindow");
  auto* h = dynamic_cast<CraftGatherHost*>(n);
  // A node with the right name but another type is not kept, so the search goes on next frame.
  if (!h) return;
  _window = engine::Ref<engine::Node>(n);
  h->crafts_changed().connect(this, [this](const std::vector<CraftRecord>&) { _changed.emit(); });
  h->gather_requested().connect(this, [this](const std::string&) {
    if (get_tree()) GatheringWindow::open_in(*get_tree());
  });
}

}  // namespace client
