#pragma once
// Where HUDManager's floating-text relays go: the floating combat text
// module implements it and installs itself on the hub.
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace client {

class FloatingTextSink {
 public:
  virtual ~FloatingTextSink() = default;
  virtual void spawn(engine::Node* parent, engine::Vector2 pos, const std::string& text, engine::Color color,
                     int size) = 0;
  virtual void damage(engine::Node* parent, engine::Vector2 pos, int amount) = 0;
  virtual void crit(engine::Node* parent, engine::Vector2 pos, int amount) = 0;
  virtual void heal(engine::Node* parent, engine::Vector2 pos, int amount) = 0;
  virtual void mana(engine::Node* parent, engine::Vector2 pos, int amount) = 0;
  virtual void miss(engine::Node* parent, engine::Vector2 pos) = 0;
};

}  // namespace client
