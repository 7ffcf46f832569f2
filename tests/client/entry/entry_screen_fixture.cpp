// The entry screens' fixture, compiled once.
#include "client/entry/entry_screen_fixture.h"

namespace client::test {

EntryScreenFixture::EntryScreenFixture() = default;
EntryScreenFixture::~EntryScreenFixture() = default;

void EntryScreenFixture::SetUp() {
  AuthFixture::SetUp();
  user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  engine::clear_deferred();
  if (!engine::input_map().has_action("ui_accept")) engine::input_map().add_ui_defaults();
  register_entry_scenes(scenes);
  // Probes never leave the process here: every probe socket fails to start.
  scenes.add(LoginScreen::SCENE, [] {
    return std::make_unique<LoginScreen>(
        [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); });
  });
  scenes.add(WorldSelectScreen::SCENE, [] {
    return std::make_unique<WorldSelectScreen>(
        [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); });
  });
  // Bare nodes stand under these two paths, so a change of scene to either succeeds without
  // building a world or a creation screen.
  scenes.add(CharSelectScreen::WORLD_SCENE, [] { return std::make_unique<engine::Node>("World"); });
  scenes.add(CharSelectScreen::CREATE_SCENE, [] { return std::make_unique<engine::Node>("HeroCreation"); });
}

void EntryScreenFixture::TearDown() {
  engine::clear_deferred();
  AuthFixture::TearDown();
  // Released last, so the base fixture's tear-down still runs with the test's own user folder in
  // place.
  user_dir.reset();
}

// Adds up over every transport made so far, so a message sent before a reconnect still counts.
int EntryScreenFixture::sent_count(const std::string& type) {
  int n = 0;
  for (const auto& fake : fakes)
    for (const auto& t : fake->sent_types()) n += t == type;
  return n;
}

}  // namespace client::test
