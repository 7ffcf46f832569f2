#pragma once
// The JSON the developer tools write (reports, offsets): keys sorted at
// every level, an indent of 0 (one line), 1 or 2 spaces, reals as they are
// (never rounded), 2D points as the text "(x, y)".
#include <string>

#include "engine/core/types.h"

namespace client::debug {

// Indents outside 0..2 are held to the nearest of them.
std::string dev_json(const engine::Dict& value, int indent);
// "(3, -4)", "(1.5, 0.25)": whole values without a fraction, others in the
// shortest text that reads back as the same double.
std::string point_text(double x, double y);
std::string real_text(double v);

}  // namespace client::debug
