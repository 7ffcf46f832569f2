#pragma once
// Number texts the in-world HUD shows: coin amounts and grouped counts.
#include <cstdint>
#include <string>

namespace client {

class HudFormat {
 public:
  static constexpr int64_t COPPER_PER_SILVER = 100;
  static constexpr int64_t COPPER_PER_GOLD = 10000;

  // "1 ouro 6 prata 25 cobre": zero parts left out, 0 as "0 cobre". A
  // negative amount (the server may briefly send one) reads as 0.
  static std::string coins(int64_t copper);
  // Digits with "." before every group of three from the right: 1.048.576.
  static std::string grouped(int64_t n);
};

}  // namespace client
