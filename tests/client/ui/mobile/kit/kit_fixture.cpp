// The kit tests' fixture, compiled once.
#include "kit_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace client::test {

// Sets up a themed 800 by 600 root over a data directory holding the theme's four fonts, and
// undoes it after each test. Font files are read relative to QUINTARRA_SOURCE_DIR, or the working
// directory when it is unset; an unreadable file yields an empty string.
std::string source_bytes(const std::string& rel) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  std::ifstream in((root ? std::string(root) + "/" : std::string()) + rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

KitTest::KitTest() = default;
KitTest::~KitTest() = default;

void KitTest::SetUp() {
  for (const char* f : {MobileTheme::FONT_MEDIUM, MobileTheme::FONT_SEMIBOLD, MobileTheme::FONT_BOLD,
                        MobileTheme::FONT_NUM})
    ASSERT_TRUE(data.put(f, source_bytes(f)));
  KitTextures::clear();
  SettingsStore::unload();
  engine::clear_deferred();
  // The input map outlasts a single test, so the defaults are added just once.
  if (!engine::input_map().has_action("ui_accept")) engine::input_map().add_ui_defaults();
  ASSERT_TRUE(engine::vfs::init(data.path()));
  root = tree.get_root()->add_child<engine::Control>("Root");
  root->set_theme(MobileTheme::get_theme());
  root->set_size({800, 600});
}

void KitTest::TearDown() {
  // Nodes go first, while the file system and textures they may use still exist.
  tree.get_root()->free_children();
  engine::clear_deferred();
  SettingsStore::unload();
  engine::vfs::deinit();
  KitTextures::clear();
}

}  // namespace client::test
