#pragma once
// The second half of create_global_services, in a unit of its own: what the
// services made there are installed for, and the neighbours placed over them
// (adapters, effect hooks, the window catalogue's factories). Call once, right
// after the services exist; the order inside follows who listens to whom.

namespace engine {
class SceneTree;
}  // namespace engine

namespace client {

void install_neighbours(engine::SceneTree& tree);

}  // namespace client
