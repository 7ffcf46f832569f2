#pragma once
// The round minimap at the top right: the world's own minimap view taken
// into a masked disc (a drawn placeholder until then, given back when the
// minimap goes), and the ping under it.
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class SubViewport;
}  // namespace engine

namespace client {

class MMinimap : public engine::VBoxContainer {
 public:
  static constexpr int D = 76;  // HUD_MINIMAP
  static constexpr float RING = 2;
  static constexpr const char* MASK_PROGRAM = "shaders/mobile/minimap_disc";

  MMinimap();
  ~MMinimap() override;
  std::string_view get_class() const override { return "MMinimap"; }

  // False when a view is already held or none is given.
  bool attach_world_map(engine::Control* view);
  bool attached() const { return _attached; }
  void set_ping(int ms);

  engine::Signal<> tapped;

  const engine::Label& ping_label() const { return *_ping; }
  int ping_bars() const { return _bars_lit; }
  engine::Control& disc() const;
  // Where the map is drawn: the placeholder's or the attached view's parent.
  engine::Control& map_root() const { return *_map_root; }

 protected:
  void _exit_tree() override;

 private:
  class Disc;
  class MapView;
  class Bars;
  void _give_back();

  Disc* _disc = nullptr;
  MapView* _view = nullptr;
  engine::SubViewport* _port = nullptr;
  engine::Control* _map_root = nullptr;
  engine::Control* _placeholder = nullptr;
  Bars* _bars = nullptr;
  engine::Label* _ping = nullptr;
  int _bars_lit = 0;
  bool _attached = false;
  engine::Ref<engine::Node> _held, _former_parent;
  int _former_index = 0;
};

}  // namespace client
