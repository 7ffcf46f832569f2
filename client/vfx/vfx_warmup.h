#pragma once
// The warm-up: once per run, when the world first shows, one nearly
// invisible instance of every shader, particle kind, strip, number kind and
// sheet is drawn at the camera so the renderer prepares them before the
// first fight; then every combat and spell sound is loaded, one a frame.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client {

class VfxWarmup : public engine::Node {
 public:
  static constexpr const char* HOLDER = "VfxWarmupHolder";
  // The shader quads, in order.
  static constexpr std::array<const char*, 23> QUAD_SHADERS{
      "shaders/vfx/vfx_ring",    "shaders/vfx/vfx_glow",   "shaders/vfx/vfx_arc",     "shaders/vfx/vfx_beam",
      "shaders/vfx/vfx_pillar",  "shaders/vfx/vfx_shock",  "shaders/vfx/vfx_aura",    "shaders/vfx/vfx_blade",
      "shaders/vfx/vfx_thrust",  "shaders/vfx/vfx_arrow",  "shaders/vfx/vfx_trail",   "shaders/vfx/vfx_marker",
      "shaders/vfx/vfx_rays",    "shaders/vfx/vfx_orb",    "shaders/vfx/vfx_sigil",   "shaders/vfx/vfx_bolt",
      "shaders/vfx/vfx_cuts",    "shaders/vfx/vfx_smear",  "shaders/vfx/vfx_fissure", "shaders/vfx/vfx_claw",
      "shaders/vfx/vfx_halo",    "shaders/vfx/vfx_lightcol", "shaders/vfx/vfx_screen"};

  // Starts the warm-up; returns at once (the rest follows over frames).
  // The node runs the staged part; null without a layer in a tree.
  static VfxWarmup* run(engine::Node2D* layer, engine::Vector2 at);

  VfxWarmup();
  std::string_view get_class() const override { return "VfxWarmup"; }
  engine::Node2D* holder() const { return _holder.get(); }
  // Frames spent on sheets so far, and whether the holder went.
  int sheet_frames() const { return _sheet_frames; }
  bool held_done() const { return _held_done; }
  int sounds_asked() const { return _sounds; }

  void _process(double delta) override;

 private:
  enum class Stage { Sheets, Light, Hold, Sounds, Done };
  void _immediate(engine::Vector2 at);
  void _list_sounds();

  engine::Ref<engine::Node2D> _holder;
  Stage _stage = Stage::Sheets;
  std::vector<std::string> _sheets;
  size_t _next_sheet = 0;
  int _sheet_frames = 0;
  double _hold = 0;
  bool _held_done = false;
  std::vector<std::string> _sound_files;  // folder/file
  size_t _next_sound = 0;
  int _sounds = 0;
};

}  // namespace client
