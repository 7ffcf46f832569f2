#pragma once
// A data root of its own for each case: files written into a temp folder
// that is mounted as the file system's root, and sheets drawn by band.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"

namespace client::mapgen {

class MapgenFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::vfs::init(tmp.path())); }
  void TearDown() override { engine::vfs::deinit(); }
  void put(const std::string& rel, const std::string& bytes) { ASSERT_TRUE(tmp.put(rel, bytes)); }
  void put_png(const std::string& rel, const engine::Image& img) {
    ASSERT_TRUE(tmp.put(rel, ""));
    ASSERT_TRUE(img.save_png(tmp.file(rel)));
  }
  engine::test::ScopedTempDir tmp{"quintarra-mapgen"};
};

// 0xRRGGBBAA of fractions.
inline uint32_t rgba(double r, double g, double b, double a = 1.0) {
  auto q = [](double v) { return uint32_t(v * 255.0 + 0.5); };
  return q(r) << 24 | q(g) << 16 | q(b) << 8 | q(a);
}

inline constexpr uint32_t GRASS = 0x4c9a3cff, WATER = 0x3a6ad8ff, SAND = 0xd8c030ff, CLIFF = 0x808080ff;

// Fills one band (bx, by in 0..2) of cell (cx, cy) of a 16-pixel sheet.
inline void fill_band(engine::Image& img, int cx, int cy, int bx, int by, uint32_t c) {
  static constexpr int lo[3] = {0, 6, 11}, size[3] = {6, 5, 5};
  img.fill_rect(cx * 16 + lo[bx], cy * 16 + lo[by], size[bx], size[by], c);
}

}  // namespace client::mapgen
