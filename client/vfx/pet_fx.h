#pragma once
// The pet recipes: fixed layer lists for the capture zone, the capture
// strike, its result and a summon, handed one by one to the effect engine.
// The lists are built apart from the playing so their rows can be read.
#include <string>

#include "engine/core/dict_value.h"

namespace engine {
class Node2D;
}

namespace client {

class PetFx {
 public:
  static constexpr const char* C1 = "#7ae0a0";
  static constexpr const char* C2 = "#e8fff0";
  static constexpr const char* C3 = "#2a6a4a";
  static constexpr const char* PERFECT1 = "#ffd24a";
  static constexpr const char* PERFECT2 = "#fff3b0";

  // Idle time-out in milliseconds → the zone's seconds, 1.0 .. 9.0.
  static double zone_seconds(double timeout_ms);

  // Arrays of engine layer records, in playing order.
  static engine::Dict zone_layers(double timeout_ms);
  static engine::Dict strike_layers();
  static engine::Dict result_layers(bool success, const std::string& rating);
  static engine::Dict summon_layers();

  // Nothing when the layer node is missing or the actor is freed.
  static void zone(engine::Node2D* layer, engine::Node2D* monster, double timeout_ms);
  static void strike(engine::Node2D* layer, engine::Node2D* monster);
  static void result(engine::Node2D* layer, engine::Node2D* monster, bool success, const std::string& rating);
  static void summon(engine::Node2D* layer, engine::Node2D* pet);
  // Plays a list of layers at `actor` with the pet colours and no priority.
  static void run(engine::Node2D* layer, engine::Node2D* actor, const engine::Dict& layers);
};

}  // namespace client
