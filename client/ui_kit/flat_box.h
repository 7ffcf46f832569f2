#pragma once
// The one plain box of the interface: a fill, an optional border and
// rounded corners. Widgets that want more (shadows, margins) start here.
#include <memory>

#include "engine/core/color.h"
#include "engine/ui/style_box.h"

namespace client {

// A fill with no border.
std::shared_ptr<engine::StyleBoxFlat> flat_box(engine::Color bg);
// A fill with a `border_w` border of `border` and corners of `radius`.
std::shared_ptr<engine::StyleBoxFlat> flat_box(engine::Color bg, engine::Color border, float radius,
                                               float border_w = 1);

}  // namespace client
