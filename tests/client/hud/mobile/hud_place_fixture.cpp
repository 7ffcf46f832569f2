// The placed HUD's set-up, compiled once.
#include "hud_place_fixture.h"

namespace client::test {

HudPlaceFixture::HudPlaceFixture() = default;
HudPlaceFixture::~HudPlaceFixture() = default;

void HudPlaceFixture::SetUp() {
  HudDesktopFixture::SetUp();
  // The fake is installed and reset before a test picks its mode, and unloading the settings makes
  // the next read start afresh.
  engine::services::install<UiMode>(&mode);
  mode.reset();
  SettingsStore::unload();
}

void HudPlaceFixture::TearDown() {
  HudDesktopFixture::TearDown();
  SettingsStore::unload();
}

void HudPlaceFixture::build_placed(bool phone, bool with_loader) {
  // The mode is set first so that widgets can read it while they are being built.
  mode.is_mobile = phone;
  build_world();
  const Neighbours n = add_neighbours(*world, *hud, with_loader);
  loader = n.loader;
  party = n.party;
  chat = n.chat;
  chat_feed = n.chat_feed;
  party_frames = n.party_frames;
  zoom = n.zoom;
  const Placement p = add_placement(*world, *hud, phone);
  target_extras = p.target_extras;
  docks = p.docks;
  clean = p.clean;
  // Drops lookups cached during the build, so node() searches the finished tree.
  NodeCache::clear();
  frames(0.3);
}

}  // namespace client::test
