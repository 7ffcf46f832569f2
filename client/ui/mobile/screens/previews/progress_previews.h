#pragma once
// Previews of the bestiary, skills and world-map screens.
#include <string>
#include <vector>

#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"

namespace client {

class BestiaryPreview : public ScreenPreview<BestiaryScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Bestiario/bestiario_preview";
  BestiaryPreview() : ScreenPreview("BestiaryPreview") {}
  bool empty = false;
  bool filters_open = false;
  static BestiaryFilterState sample_filters();

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(BestiaryScreen& s) override;
};

class SkillsPreview : public ScreenPreview<SkillsScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Habilidades/habilidades_preview";
  SkillsPreview() : ScreenPreview("SkillsPreview") {}
  // The specialization tab shown.
  bool spec = false;
  // Whether these user arguments carry the bare word "spec" (dashes
  // optional).
  static bool spec_switch(const std::vector<std::string>& user_args);

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(SkillsScreen& s) override;
};

// The world map reads the shipped overview through a map presenter of its
// own, over a host that knows no world: no player, so the position is the
// preview's tile.
class MapPreview : public ScreenPreview<MapScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Mapa/mapa_preview";
  static constexpr int TILE_X = 1040, TILE_Y = 1015;
  MapPreview();
  ~MapPreview() override;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(MapScreen& s) override;

 private:
  std::unique_ptr<class PreviewHost> _host;
  std::unique_ptr<MapPresenter> _presenter;
};

}  // namespace client
