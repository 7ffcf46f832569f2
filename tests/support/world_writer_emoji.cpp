// The chat's emoji table, data/emoji.json, and a 16 × 16 picture per code
// under assets/ui/emoji/, drawn in plain shapes by code so nothing binary is
// made by hand. "feliz" is the one the chat's emoji button shows.
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/world_writer.h"

namespace engine::test {

namespace {

// Walks a fixed table of codes and, for each one, draws a picture, saves it as a PNG named after
// the code and appends a JSON entry. The JSON is written last, once the loop has built it.
// picture() draws the object shapes itself and hands any other code to face(), which varies eyes
// and mouth by code. Shapes are painted in order, so later ones cover earlier ones.
struct EmojiEntry {
  const char* code;
  std::vector<const char*> shortcuts;
};

// Built on the first call and kept for the program's life, so references into it stay valid. Codes
// go unescaped into both the JSON and the file name, so keep them to plain letters and
// underscores.
const std::vector<EmojiEntry>& emoji_table() {
  static const std::vector<EmojiEntry> TABLE = {
      {"feliz", {":)", ":-)"}},      {"sorriso", {":D", ":-D"}},   {"rindo", {"xD", "XD"}},
      {"piscar", {";)", ";-)"}},     {"triste", {":(", ":-("}},    {"chorar", {":'("}},
      {"bravo", {">:("}},            {"surpreso", {":o", ":O"}},   {"lingua", {":p", ":P"}},
      {"legal", {"B)"}},             {"confuso", {":/"}},          {"coracao", {"<3"}},
      {"coracao_partido", {"</3"}},  {"estrela", {}},              {"fogo", {}},
      {"joinha", {"(y)"}},           {"caveira", {}},              {"moeda", {}},
      {"espada", {}},                {"pocao", {}},
  };
  return TABLE;
}

constexpr uint32_t INK = 0x3a2410ff;
constexpr uint32_t GOLD = 0xf4c430ff;
constexpr uint32_t RED = 0xd8303aff;

// Tests pixel centres, hence the added 0.5: a centre of 8 is the exact middle of a 16-pixel side.
// The radius is squared, so a negative one would still draw.
void disc(Image& img, float cx, float cy, float r, uint32_t c) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) img.set_pixel(x, y, c);
    }
}

void heart(Image& img, uint32_t c) {
  disc(img, 5, 6, 3.6f, c);
  disc(img, 11, 6, 3.6f, c);
  // The point narrows by one pixel per side each row: 12 wide at y = 6, 2 wide at y = 11.
  for (int y = 6; y < 15; ++y) img.fill_rect(2 + (y - 6), y, 12 - 2 * (y - 6), 1, c);
  img.fill_rect(4, 4, 2, 2, 0xf4a0a0ff);
}

Image face(const std::string& code) {
  Image img(16, 16);
  // The larger dark disc goes first, leaving a rim around the face.
  disc(img, 8, 8, 7.4f, 0xb07a10ff);
  disc(img, 8, 8, 6.6f, code == "bravo" ? 0xe87a4aff : GOLD);
  const bool wink = code == "piscar", shades = code == "legal", laugh = code == "rindo";
  if (shades) {
    img.fill_rect(3, 5, 10, 3, INK);
  } else if (laugh) {  // squeezed eyes
    img.fill_rect(4, 5, 3, 1, INK);
    img.fill_rect(9, 5, 3, 1, INK);
  } else {
    img.fill_rect(5, 5, 2, code == "surpreso" ? 3 : 2, INK);
    // A wink flattens this eye to 3 × 1, one row lower; otherwise it matches the left eye.
    img.fill_rect(9, wink ? 6 : 5, wink ? 3 : 2, wink ? 1 : (code == "surpreso" ? 3 : 2), INK);
  }
  // The mouth's corners sit below its bar here, at row 12 against 11; the smile puts them above,
  // at row 10.
  if (code == "triste" || code == "chorar" || code == "bravo") {
    img.fill_rect(6, 11, 4, 1, INK);
    img.fill_rect(5, 12, 1, 1, INK);
    img.fill_rect(10, 12, 1, 1, INK);
    if (code == "chorar") img.fill_rect(5, 8, 1, 3, 0x58a8e8ff);
  } else if (code == "surpreso") {
    disc(img, 8, 11.5f, 1.8f, INK);
  } else if (code == "confuso") {
    // Integer division slants the mouth in steps of two pixels: y is 12, 12, 11, 11, 10, 10.
    for (int x = 5; x < 11; ++x) img.set_pixel(x, 12 - (x - 5) / 2, INK);
  } else {
    img.fill_rect(5, 10, 1, 1, INK);
    img.fill_rect(10, 10, 1, 1, INK);
    img.fill_rect(6, 11, 4, code == "sorriso" || laugh ? 2 : 1, INK);
    if (code == "lingua") img.fill_rect(7, 12, 2, 2, 0xe04858ff);
  }
  return img;
}

Image picture(const std::string& code) {
  Image img(16, 16);
  if (code == "coracao") {
    heart(img, RED);
  } else if (code == "coracao_partido") {
    heart(img, RED);
    // Cuts a jagged crack by writing 0 over the red: x is 9 on rows divisible by 3, otherwise 8.
    for (int y = 3; y < 15; ++y) img.set_pixel(8 + (y % 3 == 0 ? 1 : 0), y, 0);
  } else if (code == "estrela") {
    for (int k = 0; k < 5; ++k) {  // five spokes and a centre
      // Starts at minus a quarter turn, which points up because y grows downwards, then steps a
      // fifth of a turn.
      const float a = -1.5707963f + float(k) * 1.2566371f;
      // Overlapping discs taper each spoke, from radius 1.6 at the centre to 0.625 at t = 6.5.
      for (float t = 0; t < 7; t += 0.5f) disc(img, 8 + std::cos(a) * t, 8.5f + std::sin(a) * t, 1.6f - t * 0.15f, GOLD);
    }
    disc(img, 8, 8.5f, 3, GOLD);
  } else if (code == "fogo") {
    disc(img, 8, 10, 5, 0xe8602aff);
    // The flame widens downwards around x = 8: 1 pixel at y = 1, 7 pixels at y = 8.
    for (int y = 1; y < 9; ++y) img.fill_rect(8 - (y + 1) / 3, y, 2 * ((y + 1) / 3) + 1, 1, 0xe8602aff);
    disc(img, 8, 11, 2.6f, 0xf8d040ff);
  } else if (code == "joinha") {
    img.fill_rect(3, 7, 3, 7, GOLD);     // the wrist
    img.fill_rect(6, 7, 7, 7, GOLD);     // the fist
    img.fill_rect(7, 2, 3, 6, GOLD);     // the thumb
    img.fill_rect(6, 9, 7, 1, INK);
    img.fill_rect(6, 11, 7, 1, INK);
  } else if (code == "caveira") {
    disc(img, 8, 7, 6, 0xe8e4dcff);
    img.fill_rect(5, 11, 6, 4, 0xe8e4dcff);
    disc(img, 5.5f, 7, 1.8f, INK);
    disc(img, 10.5f, 7, 1.8f, INK);
    img.fill_rect(7, 12, 1, 3, INK);
    img.fill_rect(9, 12, 1, 3, INK);
  } else if (code == "moeda") {
    disc(img, 8, 8, 7, 0xb07a10ff);
    disc(img, 8, 8, 5.6f, GOLD);
    img.fill_rect(7, 4, 2, 8, 0xb07a10ff);
  } else if (code == "espada") {
    for (int i = 2; i < 12; ++i) img.fill_rect(i, 13 - i, 2, 2, 0xc8d0d8ff);  // the blade
    img.fill_rect(2, 10, 5, 2, 0x7a4a1aff);                                     // the guard
    img.fill_rect(4, 8, 2, 5, 0x7a4a1aff);
    img.fill_rect(1, 13, 2, 2, GOLD);  // the pommel
  } else if (code == "pocao") {
    disc(img, 8, 10, 5, 0xc02848ff);
    img.fill_rect(6, 2, 4, 4, 0x9ab8d0ff);
    img.fill_rect(5, 1, 6, 2, 0x7a4a1aff);
    img.fill_rect(6, 8, 2, 2, 0xf4a0a0ff);
  } else {
    // A table code without a branch above lands here, and one face() doesn't know either becomes a
    // plain smile.
    return face(code);
  }
  return img;
}

}  // namespace

bool write_demo_emoji(const WorldWriter& w) {
  std::string json = "{\"emojis\":[\n";
  bool ok = true;
  for (size_t i = 0; i < emoji_table().size(); ++i) {
    const EmojiEntry& e = emoji_table()[i];
    json += std::string("  {\"code\":\"") + e.code + "\",\"shortcuts\":[";
    for (size_t k = 0; k < e.shortcuts.size(); ++k) {
      std::string s = e.shortcuts[k];
      std::string quoted;
      // Puts a backslash before quotes and backslashes, which would otherwise end or alter the
      // JSON string.
      for (char c : s) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
      json += (k ? "," : "") + std::string("\"") + quoted + "\"";
    }
    json += std::string("]}") + (i + 1 < emoji_table().size() ? "," : "") + "\n";
    // One failed write doesn't stop the rest, but it makes the final result false.
    ok &= w.write_png(std::string("assets/ui/emoji/") + e.code + ".png", picture(e.code));
  }
  ok &= w.write("data/emoji.json", json + "]}\n");
  return ok;
}

}  // namespace engine::test
