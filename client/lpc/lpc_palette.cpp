/*
 * Recolours sheets by swapping the colours of a source ramp for those of a target ramp. The ramps
 * come from constant tables or from palette files, which are parsed once and cached in the state
 * of the tree. Each apply function picks a pair of ramps and passes it to recolor, which replaces
 * the set with turned sheets. Pixels of a sheet not yet made are changed when it is first asked
 * for, and results are shared through the store of made sheets.
 */
#include "client/lpc/lpc_palette.h"

#include "client/lpc/lpc_sheets.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

using Variants = std::map<std::string, Ramp, std::less<>>;

// State of the tree: made on first use, gone with the tree.
struct PaletteCaches {
  // File path → variant name → ramp. load_json hands out pointers to the inner maps, which stay
  // valid as others are added because map nodes do not move.
  std::map<std::string, Variants, std::less<>> palettes;
};

std::map<std::string, Variants, std::less<>>& palette_cache() { return engine::services::state<PaletteCaches>().palettes; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Skips empty entries, which lets a table row hold fewer colours than its array has room for.
// Colours pair up by position, so an empty entry in the middle would shift the later ones.
template <size_t N>
Ramp ramp_of(const std::array<std::string_view, N>& colors) {
  Ramp out;
  for (std::string_view c : colors)
    if (!c.empty()) out.push_back(LPCPalette::parse_hex_color(c));
  return out;
}

template <size_t N>
const LPCPalette::Named* named(const std::array<LPCPalette::Named, N>& table, std::string_view name) {
  for (const auto& row : table)
    if (row.name == name) return &row;
  return nullptr;
}

// Returns the cached variants, or null when the file cannot be read or parsed. A failure is not
// cached, so the next call tries the file again.
const Variants* load_json(std::string_view path) {
  auto& cache = palette_cache();
  if (auto it = cache.find(path); it != cache.end()) return &it->second;
  const auto text = engine::vfs::read(path);
  if (!text) return nullptr;
  const auto parsed = engine::parse_object(*text);
  if (!parsed) return nullptr;
  Variants variants;
  // A variant that is not an array becomes an empty ramp, and entries that are not strings are
  // dropped, which moves later colours up one place.
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    Ramp ramp;
    if (it.value().is_array())
      for (const engine::Dict& c : it.value())
        if (c.is_string()) ramp.push_back(LPCPalette::parse_hex_color(c.get<std::string>()));
    variants[it.key()] = std::move(ramp);
  }
  return &(cache[std::string(path)] = std::move(variants));
}

// The file-based kinds: "source" and the variant from one palette file.
bool recolor_from_file(ImageSet& set, std::string_view file, const char* kind, std::string_view variant) {
  const Variants* v = load_json(file);
  const auto source = v ? v->find("source") : Variants::const_iterator();
  const auto target = v ? v->find(variant) : Variants::const_iterator();
  // The test of v comes first because the two iterators are mere placeholders when it is null and
  // must not be compared.
  if (!v || source == v->end() || target == v->end()) {
    engine::log_warning("LPCPalette: " + std::string(kind) + " variant '" + printable(variant) + "' not found");
    return false;
  }
  // A length mismatch does not stop the recolouring. The warning key holds file and variant, so
  // each combination is reported once.
  if (source->second.size() != target->second.size())
    engine::log_warning_once("lpc-palette-length:" + std::string(file) + ":" + std::string(variant),
                             "LPCPalette: " + std::string(kind) + " variant '" + printable(variant) + "' has " +
                                 std::to_string(target->second.size()) + " colours for " +
                                 std::to_string(source->second.size()) + " source colours; only the shorter pairs");
  return LPCPalette::recolor(set, source->second, target->second);
}

// Drops the alpha in the low byte: 0x112233ff gives 0x112233.
uint32_t rgb_of(uint32_t rgba) { return rgba >> 8; }

}  // namespace

bool LPCPalette::is_dagger_material(std::string_view name) { return named(DAGGER_MATERIALS, name) != nullptr; }

// Six digits get full alpha; eight carry their own in the last pair. Another length gives opaque
// white, and a pair with a bad digit counts as 0: "#12zz56" gives 0x120056ff.
uint32_t LPCPalette::parse_hex_color(std::string_view text) {
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return 0xffffffffu;
  uint32_t out = 0;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
    out = (out << 8) | (hi < 0 || lo < 0 ? 0u : static_cast<uint32_t>(hi * 16 + lo));
  }
  return text.size() == 6 ? (out << 8) | 0xffu : out;
}

// Names a recolouring for use in image identities: one source colour 112233 turned to aabbcc gives
// "112233>aabbcc". Alpha is left out because recolor neither matches nor writes it, so ramps
// differing in alpha alone share results.
std::string LPCPalette::palette_signature(const Ramp& source, const Ramp& target) {
  auto part = [](const Ramp& ramp) {
    std::string s;
    char buf[8];
    for (uint32_t c : ramp) {
      std::snprintf(buf, sizeof buf, "%06x", rgb_of(c));
      s += buf;
    }
    return s;
  };
  return part(source) + ">" + part(target);
}

// Returns a copy, empty when the file or the variant is missing; unlike the apply functions it
// logs nothing for a missing variant itself.
Ramp LPCPalette::get_palette(std::string_view path, std::string_view variant) {
  const Variants* v = load_json(path);
  if (!v) return {};
  const auto it = v->find(variant);
  return it == v->end() ? Ramp{} : it->second;
}

bool LPCPalette::apply_body_recolor(ImageSet& set, std::string_view variant) {
  // False tells the caller that the set was left as it was; "light" needs no palette file at all.
  if (variant.empty() || variant == "light") return false;
  return recolor_from_file(set, BODY_FILE, "body", variant);
}

bool LPCPalette::apply_cloth_recolor(ImageSet& set, std::string_view variant) {
  if (variant.empty()) return false;
  // The built-in class colours are tried first, so a name found there hides a variant of the same
  // name in the cloth file.
  if (const Named* row = named(CLASS_CLOTH, variant))
    return recolor(set, ramp_of(CLASS_CLOTH_SOURCE), ramp_of(row->colors));
  return recolor_from_file(set, CLOTH_FILE, "cloth", variant);
}

bool LPCPalette::apply_hair_recolor(ImageSet& set, std::string_view variant) {
  if (variant.empty()) return false;
  return recolor_from_file(set, HAIR_FILE, "hair", variant);
}

bool LPCPalette::apply_eye_recolor(ImageSet& set, std::string_view variant) {
  if (variant.empty()) return false;
  return recolor_from_file(set, EYES_FILE, "eye", variant);
}

bool LPCPalette::apply_dagger_material(ImageSet& set, std::string_view material) {
  // There is no palette file to fall back on: an unknown material returns false without a log line
  // and leaves the set alone.
  const Named* row = named(DAGGER_MATERIALS, material);
  if (!row) return false;
  return recolor(set, ramp_of(DAGGER_SOURCE), ramp_of(row->colors));
}

// True means that the set was replaced by turned sheets, not that any pixel matched; false comes
// back for an empty set alone. With no colour pairs the sheets are still copied, with their
// colours unchanged.
bool LPCPalette::recolor(ImageSet& set, const Ramp& source, const Ramp& target) {
  if (set.empty()) return false;
  const size_t pairs = std::min(source.size(), target.size());
  const std::string signature = palette_signature(source, target);
  // Shared by the set's sheets: exact colour → replacement, or -1 for no
  // match.
  auto lookup = std::make_shared<std::unordered_map<uint32_t, int64_t>>();
  // Takes the ramps by value since it lives on in the sheets' recipes. Each exact colour is
  // searched once and remembered, misses included, so repeated pixels cost one hash lookup.
  auto replacement = [lookup, source, target, pairs](uint32_t rgb) -> int64_t {
    if (auto it = lookup->find(rgb); it != lookup->end()) return it->second;
    int64_t found = -1;
    const int r = rgb >> 16, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    // The first source colour within tolerance on all three channels wins, even when a later one
    // is closer, so the order of the ramp matters.
    for (size_t i = 0; i < pairs && found < 0; ++i) {
      const uint32_t s = rgb_of(source[i]);
      const int sr = s >> 16, sg = (s >> 8) & 0xff, sb = s & 0xff;
      if (std::abs(r - sr) <= TOLERANCE && std::abs(g - sg) <= TOLERANCE && std::abs(b - sb) <= TOLERANCE)
        found = rgb_of(target[i]);
    }
    (*lookup)[rgb] = found;
    return found;
  };

  // Used for the lookup, for the new image's identity and for the name of the unmade sheet; all
  // three must agree for results to be found again.
  const auto name = [signature](const std::string& identity) { return identity + "|" + signature; };
  set = turned(set, [signature, replacement, name](const std::string&, const Sheet& source) -> SheetImage {
    // Looking up by identity before calling get avoids decoding the source when this recolouring
    // was already made.
    const std::string known = source.identity();
    if (!known.empty())
      if (SheetImage hit = made_sheets().find(name(known))) return hit;
    const SheetImage image = source.get();
    // Nothing to recolour: the source's own image or null is passed on, and Imageless::Kept lets
    // such entries stay in the set.
    if (!image || image->empty()) return image;
    const std::string key = image->identity().empty() ? std::string() : name(image->identity());
    if (!key.empty())
      if (SheetImage hit = made_sheets().find(key)) return hit;
    // The source is shared and const, so the work is done on a copy. It starts with a fresh
    // identity, which is replaced when the source has one to build on.
    engine::Image px = made_copy(*image);
    if (!key.empty()) px.set_identity(key);
    const int w = px.width(), h = px.height();
    uint8_t* data = px.data();
    for (int cy = 0; cy < h; cy += CELL) {
      for (int cx = 0; cx < w; cx += CELL) {
        // Cells at the right and bottom edges are cut short when the sheet is not a multiple of
        // CELL, which keeps the loops inside the pixels.
        const int cw = std::min(CELL, w - cx), ch = std::min(CELL, h - cy);
        // The used rectangle of the cell: its empty margins are not visited.
        int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
        for (int y = 0; y < ch; ++y)
          for (int x = 0; x < cw; ++x)
            if (data[((cy + y) * w + cx + x) * 4 + 3] > 0) {
              x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        // x1 is still -1 when every pixel of the cell is fully transparent.
        if (x1 < 0) continue;
        for (int y = y0; y <= y1; ++y) {
          for (int x = x0; x <= x1; ++x) {
            uint8_t* p = data + ((cy + y) * w + cx + x) * 4;
            // Pixels fainter than MIN_ALPHA keep their colour. For the others the three colour
            // bytes change and the alpha byte stays, so soft edges keep their shape.
            if (p[3] < MIN_ALPHA) continue;
            const int64_t to = replacement((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
            if (to < 0) continue;
            p[0] = static_cast<uint8_t>(to >> 16);
            p[1] = static_cast<uint8_t>(to >> 8);
            p[2] = static_cast<uint8_t>(to);
          }
        }
      }
    }
    count_sheet_bytes(SheetBytes::Made, size_t(w) * size_t(h) * 4);
    auto made = std::make_shared<const engine::Image>(std::move(px));
    // Files the sheet under the identity set above, so another set with the same source and ramps
    // finds it instead of repeating the work.
    made_sheets().keep(made);
    return made;
  }, Imageless::Kept, name);
  return true;
}

}  // namespace client
