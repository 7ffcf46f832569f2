#pragma once
// The live round minimap ("MinimapDots" inside "MinimapBG"): the overview
// image around the hero, villages and caves, services, the party, void
// rifts on the rim, monsters by rank and the hero's arrow, redrawn five
// times a second; its "+" and "−" column ("MinimapZoom"), tooltips and
// notices of what is under the pointer, and on touch a tap cycling the zoom.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/minimap_host.h"
#include "client/windows/map/minimap_model.h"
#include "engine/ui/control.h"

namespace engine {
class Node2D;
class Texture;
}  // namespace engine

namespace client {

class MonstersFace;

class Minimap : public engine::Control, public MinimapInputs {
 public:
  static constexpr const char* ZOOM_NODE = "MinimapZoom";
  static constexpr const char* ROUND = "assets/ui/ornate/menu_round.png";
  static constexpr const char* ROUND_HOVER = "assets/ui/ornate/menu_round_hover.png";

  Minimap();
  std::string_view get_class() const override { return "Minimap"; }
  void set_inputs(engine::Ref<engine::Node> monsters, engine::Ref<engine::Node> player) override;

  void zoom_by(float factor);
  float zoom() const { return _zoom; }
  MinimapScale scale() const;
  engine::Vector2 tile_to_local(engine::Vector2 tile) const;
  // The name and sub-label of what lies at a local point, if anything.
  std::optional<std::pair<std::string, std::string>> item_at(engine::Vector2 local) const;
  engine::Control* zoom_column() const;
  std::string get_tooltip(engine::Vector2 local) const override;
  void _gui_input(engine::InputEvent& e) override;

 protected:
  void _ready() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  void _build_zoom();
  void _tap(engine::Vector2 local);
  engine::Node2D* _hero() const;
  // The window of the overview image around `src` (framed image pixels),
  // cut again when `src` leaves it; null without an image.
  const std::shared_ptr<engine::Texture>& _cut_around(engine::Rect2 src);

  // The monsters drawn while the HUD gave the world's manager: read through
  // the face the world installs.
  const MonstersFace* _monster_face() const;
  engine::Ref<engine::Node> _monsters, _player;
  float _zoom = 1.0f;
  double _since = 0;
  engine::Ref<engine::Control> _zoom_col;
  // The overview image is the size of the world and the minimap shows a
  // small window of it: only that window (with a wide margin, so a walk
  // cuts again seldom) is a texture.
  std::shared_ptr<engine::Texture> _cut;
  engine::Rect2i _cut_rect;
  bool _cut_tried = false;
};

}  // namespace client
