#pragma once
// The villages' crafting workbenches, their guild halls with posts and
// paving, the open guild halls, and the workbenches and props of the
// interior floor the hero is on: a prompt at the workbench in reach, F, a
// click or a tap opens crafting on its craft, and crafts finished or
// levelled show their effects. Created by the world loader, at the world
// origin.
#include <map>
#include <string>
#include <vector>

#include "client/world/places/craft_stations_model.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/place_reach.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Image;
class Label;
class Sprite2D;
}  // namespace engine

namespace client {

class CraftStations : public engine::Node2D, public PlacePrompt {
 public:
  static constexpr const char* FILE = "data/world/services.json";

  CraftStations() : Node2D("CraftStations") {}
  std::string_view get_class() const override { return "CraftStations"; }

  struct Record {
    craft_stations::Station def;
    engine::Ref<engine::Node2D> holder;  // the image's holder; none without an image
    float bias = 0;
    engine::Vector2 use, top;
    std::string interior;  // "" outdoors
  };
  const std::vector<Record>& stations() const { return _stations; }           // outdoors
  const std::vector<Record>& interior_stations() const { return _interior; }  // the current floor's
  const engine::Control* prompt() const override;
  engine::Label* prompt_label() const { return _reach.label(); }
  // The station in reach among the active ones (the floor's inside, else the
  // outdoor ones); null when none.
  const Record* in_reach() const;

  void on_interior_entered(const std::string& interior, const std::string& floor, const std::string& instance);
  void on_interior_exited(const std::string& interior);
  void on_craft_message(const std::string& type, const engine::Dict& data);
  // The craft level-up effect at the hero.
  void level_up_fx(const std::string& craft, int level);

  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

 private:
  void build_station(const craft_stations::Station& s);
  void build_hall(const craft_stations::Hall& h, const engine::Image& sheet);
  void free_floor();
  void station_fx(const std::string& craft);
  engine::Node2D* hero();
  const std::vector<Record>& active() const;
  const std::vector<engine::Vector2>& active_tops() const;

  std::vector<Record> _stations, _interior;
  std::vector<engine::Vector2> _tops, _interior_tops;
  std::map<std::string, std::vector<craft_stations::Station>> _floor_stations;
  std::map<std::string, std::vector<craft_stations::Prop>> _floor_props;
  std::vector<engine::Ref<engine::Node>> _floor_nodes;
  struct Animated {
    engine::Ref<engine::Sprite2D> sprite;
    int frames;
  };
  std::vector<Animated> _animated;
  places::ReachPrompt _reach{*this, "Usar", "Chegue mais perto da bancada"};
  engine::Ref<engine::Node2D> _player;
  bool _loaded = false;
};

}  // namespace client
