#pragma once
// Material keys ("metal_t5": a family, "_t" and a tier 1-11) turned into
// what the gear material paints with: a six-colour ramp dark to light, three
// accent colours (main, dark, light) and, for tinted families, a target hue
// and saturation. Colours are sRGB-encoded components 0-1. Everything is
// computed afresh from constant tables.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

struct Rgb {
  double r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

class LPCMaterials {
 public:
  LPCMaterials() = delete;

  static constexpr int TIERS = 11;
  // METAL[tier - 1]: six fixed colours, 0xRRGGBB.
  static constexpr std::array<std::array<uint32_t, 6>, TIERS> METAL{{
      {0x1b1a21, 0x3f414d, 0x6b6e7b, 0x868a96, 0xb7bac4, 0xf2f3f7},
      {0x151b26, 0x33425a, 0x5b7292, 0x7b93b3, 0xb3c6dd, 0xf0f6ff},
      {0x241208, 0x5a3216, 0x8f5a26, 0xb0793a, 0xd9a45e, 0xffe9b8},
      {0x1a1c22, 0x454a57, 0x7c8494, 0xa0a8b8, 0xd3d9e4, 0xffffff},
      {0x2a1c05, 0x6b4a0f, 0xa67c1a, 0xd1a52c, 0xf0cf5a, 0xfff3b8},
      {0x0c1533, 0x1f3a75, 0x3a68c4, 0x5b8ce0, 0x9dc0ff, 0xe8f2ff},
      {0x0b1c22, 0x1f4a56, 0x3f8595, 0x63aebd, 0xa8dde6, 0xeffcff},
      {0x0e0a18, 0x2b1f4a, 0x4b3785, 0x6c52ad, 0xa58ee0, 0xe8dcff},
      {0x1c0808, 0x521212, 0x8d1f1a, 0xb8332a, 0xe56a4d, 0xffd0b0},
      {0x2a2510, 0x6b5f2a, 0xb39d4d, 0xdcc878, 0xf6e9ae, 0xffffff},
      {0x07050c, 0x1c1828, 0x3a3450, 0x7a5fc0, 0xd8c4ff, 0xffffff},
  }};

  struct HueSat {
    double hue;  // turns
    double sat;
  };
  // HUE_SAT[tier - 1] per tinted family.
  struct HueSatRow {
    HueSat leather, wand, book, cloth;
  };
  static constexpr std::array<HueSatRow, TIERS> HUE_SAT{{
      {{0.08, 0.45}, {0.08, 0.5}, {0.08, 0.5}, {0.12, 0.14}},
      {{0.07, 0.55}, {0.07, 0.55}, {0.07, 0.55}, {0.11, 0.35}},
      {{0.06, 0.45}, {0.05, 0.25}, {0.05, 0.25}, {0.6, 0.5}},
      {{0.33, 0.38}, {0.6, 0.1}, {0.6, 0.1}, {0.38, 0.4}},
      {{0.58, 0.38}, {0.6, 0.45}, {0.6, 0.45}, {0.76, 0.4}},
      {{0.76, 0.32}, {0.5, 0.4}, {0.5, 0.4}, {0.5, 0.45}},
      {{0.99, 0.48}, {0.46, 0.35}, {0.46, 0.35}, {0.97, 0.52}},
      {{0.7, 0.08}, {0.75, 0.35}, {0.75, 0.35}, {0.72, 0.1}},
      {{0.03, 0.62}, {0.02, 0.55}, {0.02, 0.55}, {0.13, 0.25}},
      {{0.13, 0.45}, {0.13, 0.4}, {0.13, 0.4}, {0.13, 0.58}},
      {{0.78, 0.35}, {0.8, 0.3}, {0.8, 0.3}, {0.76, 0.3}},
  }};

  // Lightness steps; wand and book use leather's.
  struct LightRow {
    std::string_view family;
    std::array<double, 6> steps;
  };
  static constexpr std::array<LightRow, 2> LIGHTS{{
      {"leather", {0.07, 0.15, 0.25, 0.33, 0.43, 0.6}},
      {"cloth", {0.1, 0.24, 0.4, 0.52, 0.68, 0.88}},
  }};
  static constexpr double SAT_GAIN = 1.2;
  static constexpr double SAT_CAP = 0.85;

  // main, dark, light.
  using Accent = std::array<uint32_t, 3>;
  static constexpr Accent GOLD{0xd1a52c, 0x6b4a0f, 0xfff3b8};
  static constexpr Accent SILVER{0xb7bac4, 0x454a57, 0xffffff};
  static constexpr Accent BRONZE{0xb0793a, 0x5a3216, 0xffe9b8};
  static constexpr Accent BROWN{0x8a6a3c, 0x4a3520, 0xc8a870};
  static constexpr Accent CRIMSON{0xb8332a, 0x521212, 0xffd0b0};
  static constexpr Accent BLUE{0x5b8ce0, 0x1f3a75, 0xe8f2ff};
  static constexpr Accent PURPLE{0x9b59c9, 0x5a2a70, 0xe8c9ff};
  static constexpr Accent GEM_GREEN{0x3cb043, 0x1a5a1f, 0xc8ffc0};
  static constexpr Accent GEM_AMBER{0xe0a020, 0x6a4200, 0xfff0b0};
  static constexpr Accent GEM_RED{0xd03030, 0x5a0a0a, 0xffc0c0};
  static constexpr Accent GEM_WHITE{0xf0f0ff, 0x8890b0, 0xffffff};
  static constexpr Accent GEM_BLUE{0x4a8cff, 0x1a3a8a, 0xd8ecff};
  static constexpr Accent GEM_CYAN{0x40e0e0, 0x106a6a, 0xe0ffff};
  static constexpr Accent GEM_MINT{0x50f0b0, 0x108050, 0xe0fff0};
  static constexpr Accent GEM_PURPLE{0xa050e0, 0x40106a, 0xf0d8ff};
  static constexpr Accent GEM_FIRE{0xff6a20, 0x801800, 0xffe0a0};
  static constexpr Accent GEM_GOLD{0xffd84a, 0x8a6a00, 0xfff8d0};
  static constexpr Accent GEM_PINK{0xff70e0, 0x6a1a60, 0xffffff};

  struct AccentRow {
    std::string_view key;
    Accent set;
  };
  // Every key without a row (other families too) takes GOLD.
  static constexpr std::array<AccentRow, 40> ACCENT{{
      {"wand_t1", GEM_GREEN},
      {"wand_t2", GEM_AMBER},
      {"wand_t3", GEM_RED},
      {"wand_t4", GEM_WHITE},
      {"wand_t5", GEM_BLUE},
      {"wand_t6", GEM_CYAN},
      {"wand_t7", GEM_MINT},
      {"wand_t8", GEM_PURPLE},
      {"wand_t9", GEM_FIRE},
      {"wand_t10", GEM_GOLD},
      {"wand_t11", GEM_PINK},
      {"book_t1", GEM_GREEN},
      {"book_t2", GEM_AMBER},
      {"book_t3", GEM_RED},
      {"book_t4", GEM_WHITE},
      {"book_t5", GEM_BLUE},
      {"book_t6", GEM_CYAN},
      {"book_t7", GEM_MINT},
      {"book_t8", GEM_PURPLE},
      {"book_t9", GEM_FIRE},
      {"book_t10", GEM_GOLD},
      {"book_t11", GEM_PINK},
      {"metal_t1", BRONZE},
      {"metal_t2", GOLD},
      {"metal_t4", GOLD},
      {"metal_t6", GOLD},
      {"metal_t8", GOLD},
      {"metal_t9", GOLD},
      {"metal_t3", SILVER},
      {"metal_t7", SILVER},
      {"metal_t5", CRIMSON},
      {"metal_t10", BLUE},
      {"leather_t1", BROWN},
      {"leather_t2", BROWN},
      {"leather_t3", BRONZE},
      {"cloth_t1", BROWN},
      {"cloth_t2", BROWN},
      {"cloth_t8", SILVER},
      {"cloth_t9", BLUE},
      {"cloth_t10", PURPLE},
  }};

  static std::string family(std::string_view key);
  // Six colours, or empty for a key in neither METAL nor HUE_SAT.
  static std::vector<Rgb> palette(std::string_view key);
  // Hue and saturation of a tinted key; nullopt for metal and unknown keys.
  static std::optional<HueSat> hue_sat(std::string_view key);
  static std::array<Rgb, 3> accent(std::string_view key);

  static Rgb from_hex(uint32_t rgb);
  // The Okhsl colour (hue in turns, saturation, lightness, each 0-1) as
  // sRGB-encoded components, clamped to 0-1.
  static Rgb okhsl_to_srgb(double h, double s, double l);
};

}  // namespace client
