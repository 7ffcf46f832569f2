#pragma once
// The plain labels the touch screens build their texts from: the theme's
// variation gives the look, the colour an override only where a screen asks.
#include <string>

#include "engine/core/color.h"

namespace engine {
class Control;
class Label;
}  // namespace engine

namespace client::m_label {

// A label of the theme's `variation` that lets the pointer through; wrapped
// at words when asked.
engine::Label* add_label(engine::Control& parent, const std::string& name, const std::string& text,
                         const char* variation, bool wrap = false);
engine::Label* coloured(engine::Label* l, engine::Color c);

}  // namespace client::m_label
