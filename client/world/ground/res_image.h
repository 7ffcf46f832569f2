#pragma once
// Images of the world's data (masks, atlases, sheets) by path.
#include <optional>
#include <string_view>

#include "engine/io/image.h"

namespace client::ResImage {

// A path of the shipped data ("data/...", "res://...") is read through the
// virtual file system and decoded by its lower-case extension (png, jpg or
// jpeg, webp; any other is not decoded); an absolute path is a plain disk
// file. Nothing for a missing, empty or undecodable image; never throws, and
// callers say what failed in their own words.
std::optional<engine::Image> load_image(std::string_view path);

// The decoder chosen for a path, "" when none (exposed for tests).
std::string_view decoder_for(std::string_view path);

}  // namespace client::ResImage
