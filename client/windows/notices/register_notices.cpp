/*
 * Hands the window catalogue a factory for the gate notice, and puts the global notice layer under
 * the tree's root, where a repeated call finds the existing node and adds no second.
 */
#include "client/windows/notices/register_notices.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/notices/gate_notice.h"
#include "client/windows/notices/global_notice.h"
#include "engine/core/scene_tree.h"

namespace client {

void register_notices(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::GATE_NOTICE, [] { return std::make_unique<GateNotice>(); });
}

void add_global_notices(engine::SceneTree& tree) {
  engine::Node* root = tree.get_root();
  if (!root || root->get_first_child_of<GlobalNotice>()) return;
  root->add_child(std::make_unique<GlobalNotice>());
}

}  // namespace client
