#pragma once
// The sort point of a tall, partly blocking object moves up to the bottom of
// its blocking part, so an actor standing in front of that part draws in
// front while one behind it still draws behind.
#include <array>
#include <vector>

namespace client::SortBias {

inline constexpr float SLACK = 14.0f;

// `blocks` are [x, y, w, h] in tiles from the object's top-left; the answer
// is in world pixels.
float px(float h_tiles, const std::vector<std::array<float, 4>>& blocks, float tile = 32.0f,
         float extra = 0.0f);

}  // namespace client::SortBias
