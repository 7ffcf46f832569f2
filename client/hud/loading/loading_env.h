#pragma once
#include <optional>
#include <utility>

#include "engine/core/math.h"

namespace client {

// What the loading overlay reads and calls of its neighbours: the world
// scene, its loader and NPC manager, the network client and the session hub.
// The scene-tree implementation is TreeLoadingEnv; tests hand in a stand-in.
class LoadingEnv {
 public:
  virtual ~LoadingEnv() = default;

  // The current scene is the world ("World", finished entering the tree).
  virtual bool world_current() const = 0;
  // The world loader (first of "world_walkability" that offers view_progress).
  virtual bool has_loader() const = 0;
  virtual double view_progress(engine::Vector2 half_extent) const = 0;
  virtual bool map_data_missing() const = 0;
  virtual int chunk_expected() const = 0;
  virtual int chunk_missing() const = 0;
  // To every member of "world_walkability".
  virtual void notify_teleport(engine::Vector2 position) = 0;

  // The outdoor NPC manager (first of "outdoor_npcs_mgr").
  virtual bool has_npc_manager() const = 0;
  virtual bool npcs_settled() const = 0;
  virtual std::pair<int, int> npc_progress() const = 0;  // created, created + waiting
  // To every member of "outdoor_npcs_mgr".
  virtual void npcs_expect_answer() = 0;
  virtual void npcs_poke() = 0;

  // The world's "Player", when there is one.
  virtual std::optional<engine::Vector2> player_position() const = 0;
  // Player spawns announced but not yet created.
  virtual bool spawns_pending() const = 0;
  // The window's visible size in interface units and the world camera's zoom (1 without one).
  virtual engine::Vector2 visible_size() const = 0;
  virtual float camera_zoom() const = 0;

  // The network client.
  virtual bool net_connected() const = 0;
  virtual bool item_defs_complete() const = 0;
  virtual int item_defs_parts() const = 0;
  // A received complete line not yet handled.
  virtual bool net_line_waiting() const = 0;
  // Item-definition progress back to none and the outdoor NPC answer forgotten.
  virtual void reset_item_progress() = 0;
  virtual void request_outdoor_npcs() = 0;

  // The session hub: world select with a session token, else login.
  virtual void back_to_worlds() = 0;

  // The frame budget: its allowance triples while a load is up, and the
  // network client reads the same flag.
  virtual void set_budget_loading(bool on) = 0;
};

}  // namespace client
