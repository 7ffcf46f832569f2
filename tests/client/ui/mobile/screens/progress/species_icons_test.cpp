// The species icons: the square cut around a sprite's first idle frame,
// clamped to its sheet, none for a transparent frame, an unknown or unsafe
// id, each result kept and never tried again; and the four-a-frame queue.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "client/ui/mobile/screens/progress/bestiario/species_icons.h"
#include "client/windows/bestiary/monster_portraits.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/image_png.h"

namespace client {
namespace {

std::string png(const engine::Image& img) {
  std::vector<uint8_t> rgba(size_t(img.width()) * img.height() * 4);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      uint8_t* o = &rgba[(size_t(y) * img.width() + x) * 4];
      o[0] = uint8_t(p >> 24), o[1] = uint8_t(p >> 16), o[2] = uint8_t(p >> 8), o[3] = uint8_t(p);
    }
  std::string out, why;
  EXPECT_TRUE(engine::png::encode(rgba.data(), img.width(), img.height(), out, why)) << why;
  return out;
}

class Icons : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Image wide(128, 64);  // two frames; the first holds a 40 × 20 body at (10, 30)
    wide.fill_rect(10, 30, 40, 20, 0xC08040FF);
    wide.fill_rect(70, 10, 30, 30, 0xFFFFFFFF);
    engine::Image narrow(48, 80);  // narrower than its 64 frame
    narrow.fill_rect(40, 2, 8, 6, 0x40A040FF);
    engine::Image clear(64, 64);
    files["assets/monsters/sprites/wide/idle.png"] = png(wide);
    files["assets/monsters/sprites/narrow/idle.png"] = png(narrow);
    files["assets/monsters/sprites/clear/idle.png"] = png(clear);
    files[MonsterPortraits::MANIFEST] = R"({"entries": {
      "wide": {"frame_size": 64, "anims": {"Idle": {"file": "idle.png"}}},
      "narrow": {"anims": {"Idle": {"file": "idle.png"}}},
      "clear": {"frame_size": 64, "anims": {"Idle": {"file": "idle.png"}}},
      "walker": {"anims": {"Walk": {"file": "walk.png"}}},
      "sneaky": {"anims": {"Idle": {"file": "../../../settings.cfg"}}}}})";
  }
  std::optional<std::string> read(const std::string& path) {
    ++reads[path];
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }

  engine::LogCapture log;
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  MonsterPortraits portraits{[this](const std::string& p) { return read(p); }};
  SpeciesIcons icons{portraits};
};

TEST_F(Icons, TheSquareAroundTheFirstFrameOrNone) {
  struct Case {
    const char* id;
    int w, h;  // 0: none
  };
  // 40 × 20 → side 42 centred on the body; the narrow sheet's frame is cut
  // to 48 × 64, its 8 × 6 body at its right edge clipped there.
  const Case cases[] = {{"wide", 42, 42}, {"narrow", 9, 10}, {"clear", 0, 0}, {"walker", 0, 0},
                        {"missing", 0, 0}, {"../x", 0, 0},   {"sneaky", 0, 0}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const engine::Image* img = portraits.image(c.id);
    if (c.w == 0) {
      EXPECT_EQ(img, nullptr);
      EXPECT_EQ(icons.icon(c.id), nullptr);
      continue;
    }
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), c.w);
    EXPECT_EQ(img->height(), c.h);
  }
  // The wide body sits centred: one blank pixel row above and below.
  const engine::Image* w = portraits.image("wide");
  EXPECT_EQ(w->get_pixel(0, 10) & 0xFF, 0u);
  EXPECT_EQ(w->get_pixel(1, 11), 0xC08040FFu);
  EXPECT_EQ(w->get_pixel(1, 10) & 0xFF, 0u);
  EXPECT_EQ(w->get_pixel(1, 30), 0xC08040FFu);
  EXPECT_EQ(w->get_pixel(1, 31) & 0xFF, 0u);
  // Nothing was tried twice: the manifest once, each sheet once.
  for (const char* id : {"wide", "clear", "missing", "../x"}) {
    portraits.image(id);
    EXPECT_TRUE(icons.known(id)) << id;
  }
  EXPECT_EQ(portraits.manifest_reads(), 1);
  EXPECT_EQ(reads["assets/monsters/sprites/wide/idle.png"], 1);
  EXPECT_EQ(reads["assets/monsters/sprites/clear/idle.png"], 1);
  for (const auto& [path, n] : reads) EXPECT_EQ(path.find(".."), std::string::npos) << path;
}

TEST(SpeciesIconQueue, FourAFrameAndARebuildEmptiesIt) {
  SpeciesIconQueue q;
  for (int i = 0; i < 10; ++i) q.push("s" + std::to_string(i), "row" + std::to_string(i));
  std::vector<size_t> taken;
  while (!q.empty()) taken.push_back(q.take().size());
  EXPECT_EQ(taken, (std::vector<size_t>{4, 4, 2}));
  for (int i = 0; i < 6; ++i) q.push("s", "r");
  EXPECT_EQ(q.take().front().species, "r");
  q.clear();
  EXPECT_TRUE(q.empty());
  EXPECT_TRUE(q.take().empty());
}

}  // namespace
}  // namespace client
