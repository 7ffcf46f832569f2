#pragma once
// A data folder mounted as the file system for one test, with helpers to
// write the world's small files into it.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"

namespace client::test {

class WorldDataFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::vfs::init(tmp.path())); }
  void TearDown() override { engine::vfs::deinit(); }

  void put(const std::string& rel, const std::string& bytes) {
    ASSERT_TRUE(tmp.put(rel, bytes));
    engine::vfs::init(tmp.path());
  }
  void put_png(const std::string& rel, const engine::Image& img) {
    ASSERT_TRUE(tmp.put(rel, ""));
    ASSERT_TRUE(img.save_png(tmp.file(rel)));
    engine::vfs::init(tmp.path());
  }

  engine::test::ScopedTempDir tmp{"quintarra-world"};
};

}  // namespace client::test
