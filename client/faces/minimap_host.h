#pragma once
// The live minimap drawn inside "MinimapBG" ("MinimapDots"): built by the map
// windows' folder through the factory the start-up unit sets (state of the
// tree), given its two inputs by the HUD's extras once the world has them.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Control;
class Node;
}  // namespace engine

namespace client {

class MinimapInputs {
 public:
  static constexpr const char* NODE_NAME = "MinimapDots";
  virtual ~MinimapInputs() = default;
  virtual void set_inputs(engine::Ref<engine::Node> monsters, engine::Ref<engine::Node> player) = 0;
};

// The void rifts the rift display knows (id → world px), replaced after each
// of its messages and emptied when the world goes; the minimap draws them.
struct PublishedRifts {
  std::vector<std::pair<std::string, engine::Vector2>> rifts;
};

struct MinimapFactory {
  // Without one the panel keeps only its background.
  std::function<std::unique_ptr<engine::Control>()> make;
};

}  // namespace client
