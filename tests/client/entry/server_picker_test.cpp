// The server picker widget on the real network client: what it lists and
// selects on opening, that opening never connects, the probe status it shows
// and what choosing an entry saves and connects to.
#include "client/entry/server_picker.h"

#include "client/tokens/palette.h"
#include "client/util/settings_store.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "client/entry/entry_screen_fixture.h"

namespace client::test {
namespace {

class ServerPickerTest : public EntryScreenFixture {
 protected:
  std::vector<std::shared_ptr<FakeTransport>> probes;

  ServerPicker* open_picker() {
    write_servers(R"({"login":{"host":"login.test","port":7001},"login_endpoints":[
        {"id":"a","name":"Aurora","region":"Sul","host":"a.h","port":1},
        {"id":"b","name":"Brisa","host":"b.h","port":2}]})");
    SettingsStore::set_value("ui", "server", std::string("b"));
    auto picker = std::make_unique<ServerPicker>(net.get(), [this](const std::string&, int) {
      auto f = std::make_shared<FakeTransport>();
      probes.push_back(f);
      return FakeTransport::proxy(f);
    });
    tree->change_scene_to_node(std::move(picker));
    step(0.0);
    return dynamic_cast<ServerPicker*>(tree->current_scene());
  }
};

TEST_F(ServerPickerTest, OpensOnTheSavedEntryWithoutConnectingThenChoosingSavesAndConnects) {
  establish();
  auto* p = open_picker();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->get_name(), "ServerPicker");
  auto* title = dynamic_cast<engine::Label*>(p->get_node_or_null("Header/TitleLabel"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_text(), "Servidor de Jogo");
  ASSERT_EQ(p->list()->get_item_count(), 2);
  EXPECT_EQ(p->list()->get_item_text(0), "Aurora · Sul");
  EXPECT_EQ(p->list()->get_selected(), 1);
  EXPECT_GE(p->list()->get_custom_minimum_size().y, 44.0f);
  EXPECT_EQ(endpoints, (std::vector<std::string>{"login.test:7001"})) << "opening never connects";

  // Probes run from the first frame; the selected entry's answer sets the status.
  step(0.0);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(p->status_label()->get_text(), "medindo...");
  clock.advance_msec(30);
  probes[1]->set_status(TransportStatus::Connected);
  step(0.0);
  EXPECT_EQ(p->status_label()->get_text(), "30 ms");
  EXPECT_EQ(p->status_label()->get_theme_color("font_color"), Palette::SUCCESS_GREEN);

  p->list()->item_selected.emit(0);
  EXPECT_EQ(SettingsStore::get_string("ui", "server"), "a");
  EXPECT_EQ(endpoints.back(), "a.h:1");
  EXPECT_EQ(p->status_label()->get_text(), "medindo...");
  p->reconnect();
  EXPECT_EQ(endpoints.back(), "a.h:1");
  EXPECT_EQ(endpoints.size(), 3u);
}

}  // namespace
}  // namespace client::test
