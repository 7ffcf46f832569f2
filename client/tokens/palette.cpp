/*
 * Turns game keys for rarities, elements, categories and roles into colours and Portuguese display
 * text by scanning small constant tables. Each of those lookups lowers its argument first and
 * substitutes a default when no row matches. The health bands, the lookup by constant name and the
 * word splitter use no table of this file, though an unknown category falls back on the splitter.
 */
#include "client/tokens/palette.h"

#include "engine/core/text.h"

namespace client {

namespace {

using engine::Color;

// Plain ASCII ranges: the bytes of a UTF-8 accented letter answer false to all three tests, so
// as_words copies them unchanged.
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct KeyColor {
  std::string_view key;
  Color color;
};

struct KeyText {
  std::string_view key;
  std::string_view text;
};

// Keys in this and the following tables must be lower case, because the lookups lower their
// argument and then compare exactly.
constexpr KeyColor RARITY_COLORS[] = {
    {"common", Palette::RARITY_COMMON}, {"uncommon", Palette::RARITY_UNCOMMON}, {"rare", Palette::RARITY_RARE},
    {"epic", Palette::RARITY_EPIC},     {"legendary", Palette::RARITY_LEGENDARY},
};

constexpr KeyColor ELEMENT_COLORS[] = {
    {"none", Palette::ELEM_NONE},       {"fire", Palette::ELEM_FIRE},
    {"water", Palette::ELEM_WATER},     {"ice", Palette::ELEM_ICE},
    {"wind", Palette::ELEM_WIND},       {"earth", Palette::ELEM_EARTH},
    {"lightning", Palette::ELEM_LIGHTNING}, {"holy", Palette::ELEM_HOLY},
    {"shadow", Palette::ELEM_SHADOW},   {"poison", Palette::ELEM_POISON},
    {"bleed", Palette::ELEM_BLEED},     {"arcane", Palette::ELEM_ARCANE},
};

constexpr KeyText ELEMENT_NAMES[] = {
    {"none", "Físico"},    {"fire", "Fogo"},      {"water", "Água"},    {"ice", "Gelo"},
    {"wind", "Vento"},     {"earth", "Terra"},    {"lightning", "Raio"}, {"holy", "Sagrado"},
    {"shadow", "Sombra"},  {"poison", "Veneno"},  {"bleed", "Sangue"},  {"arcane", "Arcano"},
};

constexpr KeyText CATEGORY_NAMES[] = {
    {"autoattackphysical", "Ataque Físico"},
    {"autoattackmagical", "Ataque Mágico"},
    {"physical", "Física"},
    {"magic", "Mágica"},
    {"physicalmagic", "Físico-Mágica"},
    {"dot", "DoT"},
    {"debuff", "Debuff"},
    {"buff", "Buff"},
    {"heal", "Cura"},
    {"combo", "Combo"},
    {"summon", "Invocação"},
    {"passive", "Passiva"},
};

// These tones have no Palette constant, so by_name cannot return them.
constexpr KeyColor ROLE_COLORS[] = {
    {"dps", Color(0.9f, 0.36f, 0.3f)},
    {"tank", Color(0.36f, 0.62f, 0.92f)},
    {"support", Color(0.45f, 0.78f, 0.4f)},
    {"control", Color(0.7f, 0.48f, 0.9f)},
};

// Returns the first row whose key matches in full, or null. The pointer leads into the constant
// table, so it does not depend on how long the lowered key lives.
template <typename Row, size_t N>
const Row* find_row(const Row (&rows)[N], std::string_view key) {
  for (const Row& row : rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

Color color_or(const KeyColor* row, Color fallback) { return row ? row->color : fallback; }

constexpr std::string_view NO_ELEMENT_NAME = "—";

}  // namespace

Color Palette::rarity_color(std::string_view rarity) {
  return color_or(find_row(RARITY_COLORS, engine::to_lower_ascii(rarity)), RARITY_COMMON);
}

Color Palette::element_color(std::string_view element) {
  return color_or(find_row(ELEMENT_COLORS, engine::to_lower_ascii(element)), ELEM_NONE);
}

std::string Palette::element_name(std::string_view element) {
  // "none" has its own row and gives "Físico", while an unknown key gives the dash; element_color
  // paints both alike.
  const KeyText* row = find_row(ELEMENT_NAMES, engine::to_lower_ascii(element));
  return std::string(row ? row->text : NO_ELEMENT_NAME);
}

std::string Palette::category_name(std::string_view category) {
  const KeyText* row = find_row(CATEGORY_NAMES, engine::to_lower_ascii(category));
  // as_words gets the original spelling, since lowering would erase the capitals that mark word
  // starts: "AreaBurst" gives "Area Burst".
  return row ? std::string(row->text) : as_words(category);
}

Color Palette::role_color(std::string_view role) { return color_or(find_row(ROLE_COLORS, engine::to_lower_ascii(role)), GOLD); }

// pct is a fraction, not 0 to 100. Both bounds are exclusive: 0.5 gives HP_YELLOW and 0.25 gives
// HP_RED, as does NaN, which fails both comparisons.
Color Palette::hp_color_for_pct(double pct) {
  if (pct > 0.5) return HP_GREEN;
  if (pct > 0.25) return HP_YELLOW;
  return HP_RED;
}

std::optional<Color> Palette::by_name(std::string_view name) {
  for (const NamedColor& entry : NAMED_COLORS) {
    if (entry.name == name) return entry.color;
  }
  return std::nullopt;
}

// The first pass puts spaces at word boundaries, the second trims the ends and fixes the capitals.
// "HPBar" becomes "HP Bar" and then "Hp Bar", so runs of capitals do not survive.
std::string Palette::as_words(std::string_view text) {
  std::string spaced;
  // Each character adds at most one space before itself, so twice the length is enough.
  spaced.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char cur = text[i];
    if (i > 0) {
      const char prev = text[i - 1];
      const bool next_lower = i + 1 < text.size() && is_lower(text[i + 1]);
      const bool lower_then_upper = is_lower(prev) && is_upper(cur);
      // Splits before the last capital of a run, which belongs to the next word: in "HPBar" the B
      // is followed by a lower-case letter, the P is not.
      const bool caps_run_then_word = (is_upper(prev) || is_digit(prev)) && is_upper(cur) && next_lower;
      // Two lower-case letters must follow the digit, so "3hits" splits while the suffix in "2x"
      // stays attached.
      const bool digit_then_word = is_digit(prev) && is_lower(cur) && next_lower;
      const bool letter_then_digit = (is_upper(prev) || is_lower(prev)) && is_digit(cur);
      if (lower_then_upper || caps_run_then_word || digit_then_word || letter_then_digit) spaced.push_back(' ');
    }
    spaced.push_back(cur == '_' ? ' ' : cur);
  }

  const size_t first = spaced.find_first_not_of(' ');
  // Text of nothing but underscores ends here as an empty string; it also keeps last - first from
  // being computed on npos.
  if (first == std::string::npos) return {};
  const size_t last = spaced.find_last_not_of(' ');

  std::string out;
  out.reserve(last - first + 1);
  bool word_start = true;
  for (size_t i = first; i <= last; ++i) {
    char c = spaced[i];
    if (c == ' ') {
      word_start = true;
    } else {
      if (word_start && is_lower(c)) c = static_cast<char>(c - 'a' + 'A');
      else if (!word_start && is_upper(c)) c = static_cast<char>(c - 'A' + 'a');
      // A digit also uses up the word start, so the x of "2x" stays lower case.
      word_start = false;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace client
