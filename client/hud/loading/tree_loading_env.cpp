/*
 * Answers the loading model's questions from the live scene tree and the registered services, and
 * passes its commands on to them. Targets are looked up again on each call, so one that appears or
 * goes away between frames is noticed. When a target is absent, a question gets a fixed neutral
 * answer and a command does nothing, so callers need no null checks of their own.
 */
#include "client/hud/loading/tree_loading_env.h"

#include "client/session/auth_manager.h"
#include "client/net/network_client.h"
#include "client/faces/hero_face.h"
#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/player_spawn_queue.h"
#include "client/faces/world_loader_view.h"
#include "client/util/current_camera.h"
#include "client/util/frame_budget.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/camera_2d.h"
#include "engine/render/node_2d.h"
#include "engine/ui/gui.h"

namespace client {

namespace {
NetworkClient* net() { return engine::services::get<NetworkClient>(); }
}  // namespace

engine::Node* TreeLoadingEnv::world() const {
  engine::Node* scene = _tree.current_scene();
  // The name alone is not enough: the scene must also be inside the tree and ready, so a world
  // still being set up counts as no world.
  if (!scene || scene->get_name() != "World" || !scene->is_inside_tree() || !scene->is_node_ready()) return nullptr;
  return scene;
}

bool TreeLoadingEnv::world_current() const { return world() != nullptr; }

WorldLoaderView* TreeLoadingEnv::loader() const {
  // Quiet while no world is loaded: the overlay asks from the first screen on.
  return engine::services::has<WorldLoaderView>() ? engine::services::get<WorldLoaderView>() : nullptr;
}

OutdoorNpcsView* TreeLoadingEnv::npc_manager() const {
  const std::vector<OutdoorNpcsView*> all = OutdoorNpcsView::all(_tree);
  // Questions about NPCs are put to the first view only, while npcs_expect_answer and npcs_poke
  // reach all of them.
  return all.empty() ? nullptr : all.front();
}

double TreeLoadingEnv::view_progress(engine::Vector2 half) const {
  auto* l = loader();
  // No loader reads as zero progress, not as finished.
  return l ? l->view_progress(half) : 0.0;
}
bool TreeLoadingEnv::map_data_missing() const {
  auto* l = loader();
  return l && l->map_data_missing();
}
int TreeLoadingEnv::chunk_expected() const {
  auto* l = loader();
  return l ? l->chunk_expected() : 0;
}
int TreeLoadingEnv::chunk_missing() const {
  auto* l = loader();
  return l ? l->chunk_missing() : 0;
}
void TreeLoadingEnv::notify_teleport(engine::Vector2 position) {
  if (WorldLoaderView* v = loader()) v->notify_teleport(position);
}

bool TreeLoadingEnv::npcs_settled() const {
  auto* m = npc_manager();
  // With no view present the NPCs count as unsettled, so absence is not mistaken for completion.
  return m && m->is_settled();
}
std::pair<int, int> TreeLoadingEnv::npc_progress() const {
  auto* m = npc_manager();
  return m ? m->progress() : std::pair<int, int>{0, 0};
}
void TreeLoadingEnv::npcs_expect_answer() {
  for (OutdoorNpcsView* m : OutdoorNpcsView::all(_tree)) m->expect_answer();
}
void TreeLoadingEnv::npcs_poke() {
  for (OutdoorNpcsView* m : OutdoorNpcsView::all(_tree)) m->poke();
}

std::optional<engine::Vector2> TreeLoadingEnv::player_position() const {
  // The hero is looked up only once the world is ready. An empty result keeps "no hero yet"
  // distinct from a hero standing at (0, 0).
  if (!world()) return std::nullopt;
  if (engine::Node2D* p = local_hero()) return p->get_position();
  return std::nullopt;
}

bool TreeLoadingEnv::spawns_pending() const {
  if (!world()) return false;
  auto* q = engine::services::get<PlayerSpawnQueue>();
  return q && q->pending_count() > 0;
}

engine::Vector2 TreeLoadingEnv::visible_size() const {
  if (auto* gui = engine::Gui::find(&_tree)) return gui->viewport_rect().size;
  // Gives callers a usable non-zero size when the tree has no Gui.
  return {1280, 720};
}

float TreeLoadingEnv::camera_zoom() const {
  // Only the x zoom is read, so the answer describes both axes only while the camera zooms evenly.
  if (engine::Camera2D* cam = current_camera(_tree)) return cam->get_zoom().x;
  return 1.0f;
}

bool TreeLoadingEnv::net_connected() const {
  auto* n = net();
  return n && n->is_connected_to_server();
}
bool TreeLoadingEnv::item_defs_complete() const {
  auto* n = net();
  return n && n->item_defs_complete;
}
int TreeLoadingEnv::item_defs_parts() const {
  auto* n = net();
  return n ? n->item_defs_parts : 0;
}
bool TreeLoadingEnv::net_line_waiting() const {
  // A half-received line is not traffic the world still has to act on.
  auto* n = net();
  return n && n->has_pending_lines();
}
void TreeLoadingEnv::reset_item_progress() {
  if (auto* n = net()) {
    // Clears what an earlier load left in the client, so old completion flags and NPC data cannot
    // pass for new ones. Called after fresh data has been stored, it would discard that too.
    n->item_defs_complete = false;
    n->item_defs_parts = 0;
    n->last_outdoor_npcs = engine::Dict::object();
  }
}
void TreeLoadingEnv::request_outdoor_npcs() {
  if (auto* n = net()) n->send_request_outdoor_npcs();
}
void TreeLoadingEnv::back_to_worlds() {
  if (auto* auth = engine::services::get<AuthManager>()) auth->back_to_worlds(_tree);
}

void TreeLoadingEnv::set_budget_loading(bool on) {
  // The flag belongs to a shared service and stays as set, so a call with true needs a matching
  // call with false.
  if (auto* budget = engine::services::get<FrameBudget>()) budget->loading = on;
}

}  // namespace client
