// The art table of tools/fetch-art against the names the client looks up,
// and, once the set was fetched, every file it made (below art/, under the
// paths the client asks for).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/audio/audio_tables.h"
#include "client/ui_kit/class_icon.h"
#include "engine/core/color.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"

namespace {

using engine::Dict;

// Binary mode keeps the bytes as they are on disk, which the header checks further down index by
// offset. A file that can't be opened gives nullopt and an empty one an empty string, so absence
// and emptiness stay apart.
std::optional<std::string> slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing file and a text that does not parse both end as an empty object, so lookups in it find
// nothing and the expectations fail by name.
Dict json_file(const std::string& path) {
  auto text = slurp(path);
  if (!text) return Dict::object();
  return engine::parse_object(*text).value_or(Dict::object());
}

// Parsed at the first call and kept until the program ends, so references that at() hands out into
// it stay valid through the tests. The path is relative: the tests have to run from the directory
// that holds tools/.
const Dict& table() {
  static const Dict t = json_file("tools/art/art_map.json");
  return t;
}

bool has(const Dict& d, const std::string& key) { return d.is_object() && d.contains(key); }

// A const lookup that answers null for a missing key or a non-object.
const Dict& at(const Dict& d, const std::string& key) {
  // The static null outlives the call, so lookups nest: in at(at(t, "a"), "b") a miss at "a" gives
  // null, has() is false on null, and the chain ends in null too. A hit refers into `d`, which
  // must therefore outlive the result.
  static const Dict none;
  return has(d, key) ? d.at(key) : none;
}
// The elements of an array (none for anything else).
const Dict& list(const Dict& d) {
  static const Dict empty = Dict::array();
  return d.is_array() ? d : empty;
}

// The top bar's buttons, the bag's and the menu toggle's.
const char* const MENU_ICONS[] = {"character", "skills",  "crafting", "map",      "pets",     "quests",    "friends",
                                  "guild",     "ranking", "bestiary", "mail",     "settings", "equipment", "menu"};

// The marker's presence is what counts; an empty marker file is enough.
bool fetched() { return slurp("art/.fetched").has_value(); }
// Where the fetch put the file the client looks up as `path`.
std::string made(const std::string& path) { return "art/" + path; }

// Compares names and opens no fetched file, so it runs with or without the art set.
TEST(ArtMap, EveryNameTheClientLooksUpHasARow) {
  ASSERT_TRUE(table().is_object()) << "tools/art/art_map.json unreadable";
  const Dict& icons = at(table(), "icons");
  const Dict& sounds = at(table(), "sounds");
  const Dict& streams = at(table(), "streams");

  for (std::string_view name : client::audio::all_sound_names()) {
    SCOPED_TRACE(std::string(name));
    const std::string n(name);
    // rfind from position 0 can match at the start alone, which makes it a prefix test:
    // "music/boss" is looked up in streams, "sfx/ui/click" in sounds.
    const bool stream = n.rfind("music/", 0) == 0 || n.rfind("ambient/", 0) == 0;
    EXPECT_TRUE(has(stream ? streams : sounds, n)) << "music and ambience are streams, the rest effects";
  }

  // The icon series and the explicit icons of the item data.
  const Dict index = json_file("data/item_icon_index.json");
  // Without this an unreadable index would leave the loop nothing to check, and the test would
  // pass on it.
  ASSERT_TRUE(index.is_object() && index.size() > 0);
  for (const auto& [series, names] : index.items())
    for (const Dict& n : list(names)) {
      SCOPED_TRACE(series + " " + n.get<std::string>());
      EXPECT_TRUE(has(icons, "assets/ui/items/" + n.get<std::string>() + ".png"));
    }
  const Dict explicit_icons = json_file("data/item_icons.json");
  for (const auto& [id, spec] : explicit_icons.items()) {
    SCOPED_TRACE(id);
    const std::string s = (spec.is_string() ? spec.get<std::string>() : std::string());
    if (s.rfind("item:", 0) == 0) {
      EXPECT_TRUE(has(icons, "assets/ui/items/" + s.substr(5) + ".png"));
    } else if (s.rfind("sheet:", 0) == 0) {
      // The sheet's name runs from behind "sheet:" to the next colon. In "sheet:boots:3" that
      // colon is at 11, so 11 - 6 = 5 characters give "boots". With no second colon the count is
      // huge and substr stops at the end of the string.
      EXPECT_TRUE(has(at(table(), "sheets"), "assets/ui/equipment/" + s.substr(6, s.find(':', 6) - 6) + ".png"));
    }
  }
  struct Named {
    const char* what;
    const char* section;
    const char* path;
  };
  // `section` says which part of the table must hold the path, as sheets, atlas rows and single
  // icons are kept apart there.
  const Named fixed[] = {
      {"potion sheet", "sheets", "assets/ui/equipment/potions.png"},
      {"boots sheet", "sheets", "assets/ui/equipment/boots.png"},
      {"gloves sheet", "sheets", "assets/ui/equipment/gloves.png"},
      {"amulet sheet", "sheets", "assets/ui/equipment/ammies.png"},
      {"life-skill atlas", "rows", "assets/ui/items/ls_atlas.png"},
      {"legs", "icons", "assets/ui/equip/legs.png"},
      {"shoulders", "icons", "assets/ui/equip/shoulders.png"},
      {"tamed pet", "icons", "assets/ui/items/tame_item.png"},
  };
  for (const Named& f : fixed) {
    SCOPED_TRACE(f.what);
    EXPECT_TRUE(has(at(table(), f.section), f.path));
  }
  const Dict forms = json_file("data/item_icon_forms.json");
  // A new life-skill form needs a new atlas row in the table, or the two counts part here.
  EXPECT_EQ(at(at(at(table(), "rows"), "assets/ui/items/ls_atlas.png"), "rows").size(), forms.size())
      << "one atlas row per life-skill form";

  // Every class, by the names a hero record carries.
  for (const char* cls : {"Guerreiro", "Mago", "Arqueiro", "Paladino", "Ladino", "Clérigo", "Bárbaro", "Lanceiro"}) {
    SCOPED_TRACE(cls);
    // The key comes from the client's own function, so accented names are mapped here just as the
    // client maps them.
    EXPECT_TRUE(has(icons, "assets/ui/classes/" + client::ClassIcon::icon_key(cls) + ".png"));
  }

  // The top bar's buttons, the bag's and the menu toggle's.
  for (const char* id : MENU_ICONS) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(has(icons, std::string("assets/ui/kit/menu_") + id + ".png"));
  }

  // The stand-in game's skills and monsters.
  for (const char* skill : {"firebolt", "frost_bolt", "heal", "meteor_ultimate"}) {
    SCOPED_TRACE(skill);
    EXPECT_TRUE(has(icons, std::string("assets/ui/skills/") + skill + ".png"));
  }
  // The demo items name their pictures themselves.
  for (const auto& file : std::filesystem::directory_iterator("resources/hud/items")) {
    SCOPED_TRACE(file.path().string());
    const std::string icon = engine::get_str(json_file(file.path().string()), "icon");
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(has(icons, icon));
  }
  // The Lobo Sombrio sends no visual id: it wears its template's.
  const Dict committed = json_file("assets/monsters/sprites/manifest.json");
  for (const char* visual : {"grey_wolf", "bog_slime", "goblin_elite", "minotaur", "antlion_small", "lobo"}) {
    SCOPED_TRACE(visual);
    // One source is enough: a sprite in the committed manifest or an entry in the table.
    EXPECT_TRUE(has(at(committed, "entries"), visual) || has(at(at(table(), "monsters"), "entries"), visual));
  }
}

// Turns the table round, from source file to the names using it, so a list of two or more marks a
// shared recording. A sound that lists one file twice is entered twice and counts as sharing.
TEST(ArtMap, DistinctSoundsNeverShareASourceFile) {
  std::map<std::string, std::vector<std::string>> users;
  std::set<std::string> shared;
  for (const auto& [name, e] : at(table(), "sounds").items())
    for (const Dict& f : list(at(e, "files"))) users[f.get<std::string>()].push_back(name);
  for (const auto& [name, e] : at(table(), "streams").items()) {
    if (!has(e, "file")) continue;
    users[e.at("file").get<std::string>()].push_back(name);
    // Names are collected from streams alone; a "shared" flag on a sound effect is not read.
    if (engine::get_bool(e, "shared")) shared.insert(name);
  }
  // An unreadable table would leave `users` empty and the loop below with nothing to fail on.
  ASSERT_GT(users.size(), 50u);
  for (const auto& [file, names] : users) {
    if (names.size() < 2) continue;
    SCOPED_TRACE(file);
    // Several ambiences may loop one recording, but only when each says so.
    for (const std::string& n : names) EXPECT_TRUE(shared.count(n)) << n << " shares a file without \"shared\"";
  }
}

struct Png {
  uint32_t w = 0, h = 0;
};
// Reads the size from the header without decoding pixels. A PNG opens with an 8-byte signature,
// then the IHDR chunk: length at 8, type at 12, width at 16, height at 20. That makes 24 bytes the
// least to be read.
std::optional<Png> png_size(const std::string& path) {
  auto b = slurp(path);
  if (!b || b->size() < 24 || b->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b->compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  // PNG numbers are big-endian: 00 00 01 00 is 256. The cast to uint8_t comes first because a
  // signed char above 0x7F would otherwise spread its sign bit over the higher bytes.
  auto be = [&](size_t at) {
    return uint32_t(uint8_t((*b)[at])) << 24 | uint32_t(uint8_t((*b)[at + 1])) << 16 |
           uint32_t(uint8_t((*b)[at + 2])) << 8 | uint32_t(uint8_t((*b)[at + 3]));
  };
  return Png{be(16), be(20)};
}

TEST(ArtMap, EveryFetchedFileDecodesAtItsSize) {
  if (!fetched()) GTEST_SKIP() << "the open art set was not fetched (run tools/fetch-art)";
  // The common icon side; an icon's own "size" goes before it.
  const int cell = engine::get_int(at(table(), "icon_sheet"), "cell", 32);
  for (const auto& [out, e] : at(table(), "icons").items()) {
    SCOPED_TRACE(out);
    const auto p = png_size(made(out));
    ASSERT_TRUE(p) << "no PNG";
    const uint32_t side = uint32_t(engine::get_int(e, "size", cell));
    EXPECT_EQ(p->w, side);
    EXPECT_EQ(p->h, side);
  }
  for (const auto& [out, e] : at(table(), "sheets").items()) {
    SCOPED_TRACE(out);
    const auto p = png_size(made(out));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->w, uint32_t(8 * cell)) << "eight cells a row";
    // Adding 7 before dividing by 8 rounds up to whole rows: 17 cells give 24 / 8 = 3 rows, 96
    // pixels high at a cell of 32. The width stays at eight cells even when the last row is part
    // empty.
    EXPECT_EQ(p->h, uint32_t((engine::get_int(e, "cells") + 7) / 8 * cell));
  }
  // Held by value here because `entry` in the loop refers into it.
  const Dict manifest = json_file(made(engine::get_str(at(table(), "monsters"), "manifest")));
  for (const auto& [id, e] : at(at(table(), "monsters"), "entries").items()) {
    const Dict& entry = at(at(manifest, "entries"), id);
    const int side = engine::get_int(entry, "frame_size");
    EXPECT_DOUBLE_EQ(engine::get_float(entry, "client_scale_hint"), engine::get_float(e, "scale", 1.0)) << id;
    for (const auto& [anim, unused] : at(e, "anims").items()) {
      SCOPED_TRACE(id + " " + anim);
      const auto p = png_size(made("assets/monsters/sprites/") + id + "/" + engine::get_str(at(at(entry, "anims"), anim), "file"));
      ASSERT_TRUE(p);
      // Frames lie side by side and the four directions below each other: six frames of 64 pixels
      // make a sheet of 384 by 256.
      EXPECT_EQ(p->w, uint32_t(side * engine::get_int(at(at(entry, "anims"), anim), "frames")));
      EXPECT_EQ(p->h, uint32_t(4 * side)) << "rows down, up, left, right";
    }
  }
  for (const auto& [name, e] : at(table(), "sounds").items()) {
    const size_t takes = list(at(e, "files")).size();
    // Takes are numbered from 1, one per source file: three files must have given _1, _2 and _3.
    for (size_t i = 1; i <= takes; ++i) {
      const std::string path = "assets/audio/" + name + "_" + std::to_string(i) + ".wav";
      SCOPED_TRACE(path);
      const auto b = slurp(made(path));
      // 44 bytes is the plain PCM header, so a larger file has samples as well, and the offsets
      // read below are in range.
      ASSERT_TRUE(b && b->size() > 44);
      EXPECT_EQ(b->substr(0, 4), "RIFF");
      EXPECT_EQ(b->substr(8, 4), "WAVE");
      // Low byte of the little-endian channel count; offset 34 below is that of the bits per
      // sample.
      EXPECT_EQ(uint8_t((*b)[22]), 1) << "mono";
      EXPECT_EQ(uint8_t((*b)[34]), 16) << "16-bit";
    }
  }
  for (const auto& [name, e] : at(table(), "streams").items()) {
    if (!has(e, "file")) continue;
    const std::string path = "assets/audio/" + name + ".ogg";
    SCOPED_TRACE(path);
    SF_INFO info{};
    // sf_open fills `info` and returns null on failure, so the handle is checked before `info` is
    // read.
    SNDFILE* f = sf_open(made(path).c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // The format field packs container and encoding together; the mask leaves the encoding.
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
    // Frames count samples per channel, so more frames than the sample rate is more than one
    // second.
    EXPECT_GT(info.frames, info.samplerate) << "longer than a second";
    sf_close(f);
  }
}

// The menu's tiles show their icons side by side: one cut from an item cell
// must not bring that cell's black square along, it sits on the stone the
// skill cells of its neighbours have.
TEST(ArtMap, NoMenuIconStandsOnABlackSquare) {
  if (!fetched()) GTEST_SKIP() << "the open art set was not fetched (run tools/fetch-art)";
  for (const char* id : MENU_ICONS) {
    SCOPED_TRACE(id);
    const std::string path = made(std::string("assets/ui/kit/menu_") + id + ".png");
    const auto bytes = slurp(path);
    ASSERT_TRUE(bytes);
    const auto img = engine::Image::decode(*bytes, path);
    ASSERT_TRUE(img);
    // The mean brightness of the outer ring, two pixels deep.
    double light = 0;
    int n = 0;
    for (int y = 0; y < img->height(); ++y)
      for (int x = 0; x < img->width(); ++x) {
        // Skips the inside: a 32 by 32 icon leaves 1024 - 784 = 240 ring pixels.
        if (x >= 2 && y >= 2 && x < img->width() - 2 && y < img->height() - 2) continue;
        const engine::Color c = img->get_color(x, y);
        // Weighted by alpha, so a clear pixel adds no light but still counts in `n`: an all-clear
        // ring scores 0 and fails just as a black one does.
        light += c.a * (c.r + c.g + c.b) / 3;
        ++n;
      }
    ASSERT_GT(n, 0);
    EXPECT_GT(light / n, 0.2) << "a black ground around the icon";
  }
}

}  // namespace
