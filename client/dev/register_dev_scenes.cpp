/*
 * Makes the development scenes and tools available by filling the two objects the caller passes
 * in. Scenes go into the registry as a name paired with a factory, either directly here or through
 * a module's own register function, and the last three calls hand over the tools alone. Nothing is
 * returned.
 */
#include "client/dev/register_dev_scenes.h"

#include "client/debug/dev_tools.h"
#include "client/world/mapgen/register_mapgen_scenes.h"
#include "client/dev/effects/level_up_test.h"
#include "client/dev/vfx/anchor_editor.h"
#include "client/dev/vfx/daynight_preview.h"
#include "client/dev/vfx/skill_vfx_preview.h"
#include "client/dev/audio/audio_event_trace.h"
#include "client/dev/audio/audio_smoke_test.h"
#include "client/dev/bench/fps_bench.h"
#include "client/dev/bench/vfx_perf_bench.h"
#include "client/dev/entry/boot_probe.h"
#include "client/dev/hud/demo_hud.h"
#include "client/dev/hud/hud_gallery.h"
#include "client/dev/world/map_test_scene.h"
#include "client/ui/mobile/entry/register_entry_previews.h"
#include "client/ui/mobile/previews/register_ui_previews.h"
#include "client/dev/world/tile_inspection_scenes.h"
#include "client/dev/world/tile_tools.h"
#include "client/dev/world/village_biome_test.h"
#include "client/dev/world/village_row_test.h"
#include "client/dev/world/village_style_test.h"
#include "client/dev/world/wardrobe_gallery.h"
#include "engine/core/scene_registry.h"

namespace client::dev {

// Both arguments are references, so the registry and the tools must exist before the call. The
// tile tools are the one group that receives both.
void register_dev_scenes(engine::SceneRegistry& registry, debug::DevTools& tools) {
  mapgen::register_mapgen_scenes(registry);
  register_tile_tools(registry, tools);
  register_tile_inspection_scenes(registry);
  // A factory runs only when the scene is asked for, so registering builds no scene. The lambdas
  // capture nothing and thus stay valid after this function returns. A run creates a new object
  // and passes its ownership out through the unique_ptr, so a new scene class needs a constructor
  // that takes no arguments to fit this pattern.
  registry.add(MAP_TEST_SCENE, [] { return std::make_unique<MapTestScene>(); });
  registry.add(VILLAGE_BIOME_SCENE, [] { return std::make_unique<VillageBiomeTest>(); });
  registry.add(VILLAGE_STYLE_SCENE, [] { return std::make_unique<VillageStyleTest>(); });
  registry.add(VILLAGE_ROW_SCENE, [] { return std::make_unique<VillageRowTest>(); });
  registry.add(WARDROBE_GALLERY_SCENE, [] { return std::make_unique<WardrobeGallery>(); });
  registry.add(DAYNIGHT_PREVIEW_SCENE, [] { return std::make_unique<DayNightPreview>(); });
  registry.add(WEATHER_PREVIEW_SCENE, [] { return std::make_unique<WeatherPreview>(); });
  registry.add(SKILL_VFX_PREVIEW_SCENE, [] { return std::make_unique<SkillVfxPreview>(); });
  registry.add(ANCHOR_EDITOR_SCENE, [] { return std::make_unique<AnchorEditor>(); });
  registry.add(LEVEL_UP_TEST_SCENE, [] { return std::make_unique<LevelUpTest>(); });
  registry.add(FPS_BENCH_SCENE, [] { return std::make_unique<FpsBench>(); });
  registry.add(VFX_PERF_SCENE, [] { return std::make_unique<VfxPerfBench>(); });
  register_entry_previews(registry);
  register_ui_previews(registry);
  register_demo_hud(registry);
  register_hud_gallery(registry);
  register_boot_probe(tools);
  register_audio_smoke(tools);
  register_audio_trace(tools);
}

}  // namespace client::dev
