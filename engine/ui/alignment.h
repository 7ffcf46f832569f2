#pragma once
#include <cstdint>

namespace engine {

// Where content sits inside a widget's box.
enum class HAlignment : uint8_t { Left, Center, Right };
enum class VAlignment : uint8_t { Top, Center, Bottom };

// What a text does when it is wider than its box.
enum class TextOverrun : uint8_t { None, Ellipsis };

}  // namespace engine
