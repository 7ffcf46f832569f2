#pragma once
// The gate plate's catalogue row, and the one layer of global notices that
// the start-up unit puts at the tree's root.
namespace engine {
class SceneTree;
}

namespace client {

class WindowCatalogue;

void register_notices(WindowCatalogue& catalogue);
// Adds "GlobalNotice" under the root once; it stays across scene changes.
void add_global_notices(engine::SceneTree& tree);

}  // namespace client
