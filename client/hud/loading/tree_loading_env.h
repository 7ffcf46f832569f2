#pragma once
#include "client/hud/loading/loading_env.h"

namespace engine {
class Node;
class SceneTree;
}  // namespace engine

namespace client {

class NetworkClient;
class AuthManager;
class WorldLoaderView;
class OutdoorNpcsView;

// The loading overlay's neighbours found in a scene tree: the current scene
// named "World", the groups of the loader and the NPC manager, the services
// NetworkClient and AuthManager (each may be missing).
class TreeLoadingEnv final : public LoadingEnv {
 public:
  explicit TreeLoadingEnv(engine::SceneTree& tree) : _tree(tree) {}

  bool world_current() const override;
  bool has_loader() const override { return loader() != nullptr; }
  double view_progress(engine::Vector2 half) const override;
  bool map_data_missing() const override;
  int chunk_expected() const override;
  int chunk_missing() const override;
  void notify_teleport(engine::Vector2 position) override;
  bool has_npc_manager() const override { return npc_manager() != nullptr; }
  bool npcs_settled() const override;
  std::pair<int, int> npc_progress() const override;
  void npcs_expect_answer() override;
  void npcs_poke() override;
  std::optional<engine::Vector2> player_position() const override;
  bool spawns_pending() const override;
  engine::Vector2 visible_size() const override;
  float camera_zoom() const override;
  bool net_connected() const override;
  bool item_defs_complete() const override;
  int item_defs_parts() const override;
  bool net_line_waiting() const override;
  void reset_item_progress() override;
  void request_outdoor_npcs() override;
  void back_to_worlds() override;
  void set_budget_loading(bool on) override;

  engine::Node* world() const;
  WorldLoaderView* loader() const;
  OutdoorNpcsView* npc_manager() const;

 private:
  engine::SceneTree& _tree;
};

}  // namespace client
