#pragma once
// A picture as the bytes of its PNG file, for a pack or a data folder a
// test builds (the engine writes PNGs only to disk).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/image.h"
#include "support/scoped_temp_dir.h"

namespace engine::test {

inline std::string png_bytes(const engine::Image& img) {
  ScopedTempDir dir("quintarra-png");
  const std::string path = dir.file("picture.png");
  EXPECT_TRUE(img.save_png(path));
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace engine::test
