#pragma once
// The developer scenes' text in the world: white with a black outline.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/alignment.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace client::dev {

engine::Label* add_dev_label(engine::Node* parent, const std::string& text, engine::Vector2 at, int font_size,
                             int outline, float width = 0, engine::HAlignment align = engine::HAlignment::Left);

}  // namespace client::dev
