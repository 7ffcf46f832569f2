/*
 * Stands in for the game around the loading overlay, so a test decides what has loaded. Queries
 * return the field a test has set, while requests that would act on the game are added to a list
 * of texts in call order. The defaults describe a connected client with a loader and an NPC
 * manager but no world yet.
 */
#pragma once
// A world, loader, NPC manager and network client the loading overlay can
// measure before any of them exists: plain fields, and every call recorded.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/hud/loading/loading_env.h"

namespace client::test {

struct LoadingEnvStandin : LoadingEnv {
  bool world = false;
  bool loader = true;
  double progress = 0.0;
  // Holds the half view of the latest view_progress() call, and stays zero until the first one.
  engine::Vector2 last_half{};
  // This flag is separate from the two chunk counts below. Setting the counts alone does not
  // report missing data.
  bool missing = false;
  int expected = 0, missing_chunks = 0;
  bool npc_mgr = true;
  bool settled = false;
  std::pair<int, int> npcs{0, 0};
  std::optional<engine::Vector2> player;
  bool spawns = false;
  engine::Vector2 visible{1280, 720};
  float zoom = 1.0f;
  bool connected = true;
  bool items_complete = false;
  int items_parts = 0;
  bool line_waiting = false;
  // Tests compare this whole list, so both order and extra calls matter. The budget switch is kept
  // in its own field and never appears here.
  std::vector<std::string> calls;

  bool world_current() const override { return world; }
  bool has_loader() const override { return loader; }
  double view_progress(engine::Vector2 half) const override {
    // The interface method is const, so the cast is what lets it record its argument. It requires
    // that the object itself was not declared const.
    const_cast<LoadingEnvStandin*>(this)->last_half = half;
    return progress;
  }
  bool map_data_missing() const override { return missing; }
  int chunk_expected() const override { return expected; }
  int chunk_missing() const override { return missing_chunks; }
  void notify_teleport(engine::Vector2 p) override {
    // Coordinates are cut to whole numbers, so 300.9 would be recorded as 300.
    calls.push_back("notify_teleport " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  }
  bool has_npc_manager() const override { return npc_mgr; }
  bool npcs_settled() const override { return settled; }
  std::pair<int, int> npc_progress() const override { return npcs; }
  void npcs_expect_answer() override { calls.push_back("expect_answer"); }
  void npcs_poke() override { calls.push_back("poke"); }
  std::optional<engine::Vector2> player_position() const override { return player; }
  bool spawns_pending() const override { return spawns; }
  engine::Vector2 visible_size() const override { return visible; }
  float camera_zoom() const override { return zoom; }
  bool net_connected() const override { return connected; }
  bool item_defs_complete() const override { return items_complete; }
  int item_defs_parts() const override { return items_parts; }
  bool net_line_waiting() const override { return line_waiting; }
  void reset_item_progress() override { calls.push_back("reset_items"); }
  void request_outdoor_npcs() override { calls.push_back("request_outdoor_npcs"); }
  void back_to_worlds() override { calls.push_back("back_to_worlds"); }
  void set_budget_loading(bool on) override { budget_loading = on; }
  bool budget_loading = false;

  // Everything a load waits for, ready.
  void all_ready() {
    // These four are the conditions whose defaults hold a load back. The loader, NPC manager and
    // connection are ready by default and are left as the test set them.
    world = true;
    progress = 1.0;
    items_complete = true;
    settled = true;
  }
};

}  // namespace client::test
