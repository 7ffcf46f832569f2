// The entry previews in the real window with a connected network client:
// whatever is tapped and typed through the app's event path, and a back
// request, no state of any preview sends a line, and the preview stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/ui/mobile/entry/m_entry_root.h"
#include "client/ui/mobile/entry/register_entry_previews.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

// Walks the tree depth first and gathers what a player could use. A hidden node ends its whole
// branch, while a disabled button is left out but its children are still visited.
void controls(engine::Node& n, std::vector<engine::Control*>& out) {
  if (auto* c = dynamic_cast<engine::CanvasItem*>(&n); c && !c->is_visible_in_tree()) return;
  if (auto* b = dynamic_cast<engine::Button*>(&n); b && !b->is_disabled()) out.push_back(b);
  if (auto* e = dynamic_cast<engine::LineEdit*>(&n)) out.push_back(e);
  for (int i = 0; i < n.get_child_count(); ++i) controls(*n.get_child(i), out);
}

// Holds one connected client for the whole test and opens one preview after another on it, so a
// line sent by any of them would end up in the same fake transport.
class PreviewSends : public ::testing::Test {
 protected:
  void SetUp() override {
    net = std::make_unique<NetworkClient>(NetConfig{});
    // The factory keeps its own hold on the transport in `fake`, so the test can set its status
    // and read what was sent after the client has taken the proxy.
    net->set_transport_factory([this](const std::string&, int) {
      fake = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(fake);
    });
    net->connect_to_server("127.0.0.1", 7777);
    fake->set_status(engine::net::TransportStatus::Connected);
    // The client learns of the connected status in its tick. Whatever it sends by itself on
    // connecting is cleared next, so anything counted later comes from a preview.
    net->tick(0.0);
    fake->clear_sent();
  }
  // The nodes go while their tree still exists, then the deferred calls, then the window. The
  // client stays, as the next preview uses it too.
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    engine::vfs::deinit();
  }
  // Closes the preview before, if there is one, and opens `path` in `state`. The state travels as
  // a command line switch, "--", the preview's switch name, "=" and the state. False means that no
  // screen came up.
  bool open(const char* path, const std::string& state) {
    if (screen) TearDown();
    engine::clear_deferred();
    SettingsStore::unload();
    KitTextures::clear();
    // The comma sets the reason and then yields false as the result.
    if (!engine::vfs::init()) return (why = "no data folder", false);
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open({844, 390}, &why, {1920, 1080})) return false;
    // Makes the connected client the one that services hand out before the preview is built, so a
    // screen that wanted to send would find it.
    guard = std::make_unique<engine::services::Scoped<NetworkClient>>(net.get());
    preview = screen->tree().get_root()->add_child(make_entry_preview(path, {"--" + preview_switch_of(path) + "=" + state}));
    screen->frames(20);
    return preview->screen() != nullptr;
  }
  engine::test::ScopedTempDir tmp{"quintarra-preview-sends"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  engine::LogCapture quiet;
  // Declared before the guard that points to it, so it is destroyed after the guard.
  std::unique_ptr<NetworkClient> net;
  std::shared_ptr<engine::test::FakeTransport> fake;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> guard;
  std::unique_ptr<engine::test::ScreenTest> screen;
  EntryPreview* preview = nullptr;
  std::string why;
};

// Each screen is tried in its sample states, with "nada" added as a name that selects none of
// them. An empty string still passes the switch, with nothing after the "=".
TEST_F(PreviewSends, NoStateOfAnyPreviewSendsWhateverIsTappedOrTyped) {
  const struct {
    const char* path;
    std::vector<const char*> states;
  } cases[] = {
      {LOGIN_PREVIEW_SCENE, {"online", "connecting", "offline", "loading", "stalled", "error", "notice", "nada"}},
      {CONTA_PREVIEW_SCENE, {"online", "connecting", "invalid", "loading", "stalled", "error", "nada"}},
      {MUNDO_PREVIEW_SCENE, {"list", "loading", "entering", "error", "empty", "offline", "nada"}},
      {HEROIS_PREVIEW_SCENE, {"", "empty", "loading", "error", "nada"}},
      {CRIAR_HEROI_PREVIEW_SCENE, {"1", "elfo", "2", "erro", "nada"}},
  };
  for (const auto& c : cases)
    for (const char* state : c.states) {
      SCOPED_TRACE(std::string(c.path) + " " + state);
      if (!open(c.path, state)) GTEST_SKIP() << why;
      std::vector<engine::Control*> found;
      controls(*preview->screen(), found);
      // A preview with nothing to tap would pass the rest without testing anything.
      EXPECT_FALSE(found.empty());
      // One tap on each that still stands (a tap may rebuild the screen),
      // text into a field, then the back key.
      std::vector<engine::Ref<engine::Control>> refs(found.begin(), found.end());
      for (const auto& ref : refs) {
        engine::Control* ctl = ref.get();
        if (!ctl || !ctl->is_visible_in_tree()) continue;
        // Asked before the click, since the control may be gone after it.
        const bool field = dynamic_cast<engine::LineEdit*>(ctl) != nullptr;
        screen->click(*ctl);
        screen->frames(2);
        if (field) {
          screen->type("teste123");
          // Submitting matters here: the enter key is a second way to send a form, besides its
          // button.
          screen->enter();
          screen->frames(2);
        }
      }
      screen->escape();
      screen->frames(5);
      // One more tick gives the client its turn before the sent lines are read.
      net->tick(0.0);
      EXPECT_TRUE(fake->sent_types().empty()) << ::testing::PrintToString(fake->sent_types());
      EXPECT_NE(preview->screen(), nullptr) << "back is ignored";
      EXPECT_TRUE(preview->screen()->preview);
    }
}

}  // namespace
}  // namespace client::test
