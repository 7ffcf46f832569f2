// The touch world map in the real app window (software GL) over the
// shipped world overview, driven by finger: a pinch, a pan, a tap on a
// cluster and on a pin, a search, a chip turned off that stays off after
// the settings are read again. Each picture is held against a reviewed
// reference.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "client/hud/world_overview.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/progress/mapa/mapa_canvas.h"
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/util/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "progress_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using engine::Vector2i;

class MapScreenTest : public ProgressScreenTest {
 protected:
  void SetUp() override {
    ProgressScreenTest::SetUp();
    SettingsStore::unload();
    registry.add(MapScreen::PATH, [this] { return std::make_unique<MapScreen>(&presenter); });
    // Two party members near the capital.
    WorldOverview::member_pos() = Dict::object();
    WorldOverview::member_pos()["ana"] = Dict{{"x", 1040 * 32}, {"y", 1020 * 32}, {"map", "world"}};
    WorldOverview::member_pos()["rui"] = Dict{{"x", 1010 * 32}, {"y", 1045 * 32}};
    WorldOverview::member_names() = {{"ana", "Ana"}};
  }
  void TearDown() override {
    WorldOverview::member_pos() = Dict::object();
    WorldOverview::member_names().clear();
    ProgressScreenTest::TearDown();
    SettingsStore::unload();
  }
  MapScreen* open_map(Dict args) {
    auto* s = dynamic_cast<MapScreen*>(host->open("map", MapScreen::PATH, "", args));
    screen->frames(20);
    return s;
  }
  Vector2i px(MapaCanvas& c, Vector2 local) const {
    const engine::Rect2i r = screen->rect_of(c);
    const float k = float(r.size.x) / c.get_size().x;
    return {r.position.x + int(local.x * k), r.position.y + int(local.y * k)};
  }

  MapPresenter presenter{presenter_host};
};

TEST_F(MapScreenTest, PinchPanTapAClusterAndAPinAndTurnAChipOff) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  MapScreen* s = open_map(Dict{{"player_tile", Dict::array({1030, 1034})}});
  ASSERT_NE(s, nullptr);
  MapaCanvas& c = s->canvas();
  ASSERT_TRUE(c.has_map());
  EXPECT_EQ(s->title_label().get_text(), "MAPA");
  EXPECT_EQ(s->context_label().get_text(), "Mundo");
  EXPECT_EQ(c.view().centre(), Vector2(1030, 1034));
  EXPECT_DOUBLE_EQ(c.view().zoom(), 1.5);
  EXPECT_FALSE(s->chip_ids().empty());

  // A pinch out about the middle, lifting one finger, then panning on.
  const Vector2 mid = c.get_size() / 2;
  engine::test::finger_at(*screen, px(c, mid - Vector2(60, 0)), true, 0);
  engine::test::finger_at(*screen, px(c, mid + Vector2(60, 0)), true, 1);
  for (int i = 1; i <= 4; ++i) {
    engine::test::drag_to(*screen, px(c, mid + Vector2(60 + 15.0f * i, 0)), 1);
    screen->frames(1);
  }
  EXPECT_GT(c.view().zoom(), 1.5);
  const double pinched = c.view().zoom();
  engine::test::finger_at(*screen, px(c, mid + Vector2(120, 0)), false, 1);
  const Vector2 before = c.view().centre();
  engine::test::drag_to(*screen, px(c, mid - Vector2(100, 0)), 0);
  screen->frames(1);
  engine::test::finger_at(*screen, px(c, mid - Vector2(100, 0)), false, 0);
  screen->frames(2);
  EXPECT_DOUBLE_EQ(c.view().zoom(), pinched);
  EXPECT_GT(c.view().centre().x, before.x);
  EXPECT_FALSE(s->info_panel().is_visible());  // a pinch never taps

  // Back to the hero, zoomed out: a tap on a cluster badge zooms to 2.5.
  c.view().set_view(1.0, {1030, 1034});
  c.refresh();
  screen->frames(2);
  compare("mobile_map_phone_844x390");
  const std::vector<MapPin> pins = c.last_pins();
  const MapPin* cluster = nullptr;
  for (const MapPin& p : pins)
    if (p.count > 1 && !cluster) cluster = &p;
  ASSERT_NE(cluster, nullptr);
  engine::test::tap_at(*screen, px(c, cluster->at + Vector2(8, -8)));
  screen->frames(2);
  EXPECT_DOUBLE_EQ(c.view().zoom(), 2.5);
  // A single pin names its service, category and village.
  screen->frames(1);
  ASSERT_FALSE(c.last_pins().empty());
  const MapPin pin = c.last_pins().front();
  ASSERT_EQ(pin.count, 1);
  engine::test::tap_at(*screen, px(c, pin.at));
  screen->frames(2);
  ASSERT_TRUE(s->info_panel().is_visible());
  EXPECT_EQ(s->info_title().get_text(), c.services()[size_t(pin.service)].name);
  EXPECT_NE(s->info_line().get_text().find(" · "), std::string::npos);
  // A tap on nothing hides it.
  engine::test::tap_at(*screen, px(c, {5, c.get_size().y - 60}));
  screen->frames(2);
  EXPECT_FALSE(s->info_panel().is_visible());

  // The first chip off: its pins go at once; the chip keeps its place.
  const std::string first = s->chip_ids().front();
  const size_t chips = s->chip_ids().size();
  auto shown_of = [&](const std::string& kind) {
    int n = 0;
    for (const MapPin& p : c.last_pins()) n += c.services()[size_t(p.service)].kind == kind;
    return n;
  };
  c.view().set_view(3.0, {1030, 1034});
  c.refresh();
  screen->frames(2);
  ASSERT_GT(shown_of(first), 0);
  tap(*s->chips().buttons()[0]);
  screen->frames(2);
  EXPECT_EQ(shown_of(first), 0);
  EXPECT_EQ(s->chip_ids().size(), chips);
  EXPECT_FALSE(s->chips().buttons()[0]->is_pressed());
  // Read again from the settings file, as after a restart.
  SettingsStore::unload();
  EXPECT_FALSE(presenter.cat_enabled(first));
  s->open_with(Dict::object());
  screen->frames(3);
  EXPECT_FALSE(s->chips().buttons()[0]->is_pressed());
}

TEST_F(MapScreenTest, SearchHaloDimsAndFocusesTheFirstMatchOnATablet) {
  if (!open(TABLET, 3, {})) GTEST_SKIP() << why;
  MapScreen* s = open_map(Dict{{"player_tile", Dict::array({1030, 1034})}, {"search", "forja"}});
  ASSERT_NE(s, nullptr);
  MapaCanvas& c = s->canvas();
  EXPECT_EQ(c.query(), "forja");
  EXPECT_GE(c.view().zoom(), 3.0);
  // Never clustered with a query; the hit first picked shows the panel.
  for (const MapPin& p : c.last_pins()) EXPECT_EQ(p.count, 1);
  const MapPin* hit = nullptr;
  for (const MapPin& p : c.last_pins())
    if (p.hit && !hit) hit = &p;
  ASSERT_NE(hit, nullptr);
  engine::test::tap_at(*screen, px(c, hit->at));
  screen->frames(3);
  ASSERT_TRUE(s->info_panel().is_visible());
  compare("mobile_map_search_tablet_2048x1536");
  // A query matching nothing keeps the view on submit.
  tap(s->search());
  for (int i = 0; i < 5; ++i) screen->key(SDLK_BACKSPACE);
  screen->type("zzzz");
  screen->frames(2);
  const Vector2 centre = c.view().centre();
  screen->enter();
  screen->frames(2);
  EXPECT_EQ(c.view().centre(), centre);
  for (const MapPin& p : c.last_pins()) EXPECT_FALSE(p.hit);
}

TEST_F(MapScreenTest, WithoutAHeroTheViewCentresOnTheFallback) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  MapScreen* s = open_map(Dict::object());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->canvas().view().centre(), Vector2(1028, 1028));
  EXPECT_EQ(s->player_tile(), Vector2());
  // A redraw only on a change: frames alone draw nothing new.
  const int draws = s->canvas().draws();
  screen->frames(5);
  EXPECT_EQ(s->canvas().draws(), draws);
  const double zoom = s->canvas().view().zoom();
  tap(s->button(0));
  EXPECT_DOUBLE_EQ(s->canvas().view().zoom(), zoom * 1.5);
  EXPECT_GT(s->canvas().draws(), draws);
  tap(s->button(1));
  EXPECT_NEAR(s->canvas().view().zoom(), zoom, 1e-9);
}

}  // namespace
}  // namespace client::test
