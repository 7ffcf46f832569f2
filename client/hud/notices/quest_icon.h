#pragma once
// The quest tracker's header icon: the shipped picture when there is one,
// else a 16 px badge drawn here (a gold "!" on a dark disc with a gold
// ring), made once per run.
#include <memory>

#include "engine/io/image.h"

namespace engine {
class Texture;
}

namespace client {

inline constexpr int QUEST_ICON_PX = 16;

engine::Image quest_icon_image();
std::shared_ptr<engine::Texture> quest_header_icon(const char* shipped_path);

}  // namespace client
