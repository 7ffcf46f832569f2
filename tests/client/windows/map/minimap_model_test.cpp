/*
 * Checks the minimap's calculations and its monster icons on plain values, with no window. Zoom
 * sets the pixels per tile, which place a tile on the map, and a point too far out is pulled back
 * to the rim. A monster's state, rank and elite flag choose an icon kind, and the kind in turn
 * yields a small image whose pixels are checked one by one.
 */
#include "client/windows/map/minimap_model.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/windows/map/monster_icons.h"

namespace client {
namespace {

// The buttons multiply by 1.25 and 0.8 and stop at 2 and 0.5. A tap goes round 1, 2, 0.5 and back
// to 1; from a zoom in between it takes the next stop up, so 1.25 goes to 2 and 0.8 to 1.
TEST(MinimapModel, ZoomButtonsAndTapCycle) {
  struct Step {
    const char* name;
    float zoom;
    float factor;
    float after;
  } steps[] = {{"+ at 1.6", 1.6f, 1.25f, 2.0f},
               {"+ at 2.0 stays", 2.0f, 1.25f, 2.0f},
               {"- at 0.5 stays", 0.5f, 0.8f, 0.5f},
               {"- at 1", 1.0f, 0.8f, 0.8f}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_NEAR(minimap_zoom_by(s.zoom, s.factor), s.after, 1e-5);
  }
  struct Tap {
    float zoom;
    float next;
    const char* text;
  } taps[] = {{1.0f, 2.0f, "Minimapa 2x"},
              {2.0f, 0.5f, "Minimapa 0,5x"},
              {0.5f, 1.0f, "Minimapa 1x"},
              {1.25f, 2.0f, "Minimapa 2x"},
              {0.8f, 1.0f, "Minimapa 1x"}};
  for (const auto& t : taps) {
    SCOPED_TRACE(t.zoom);
    float next = minimap_tap_zoom(t.zoom);
    EXPECT_FLOAT_EQ(next, t.next);
    EXPECT_EQ(minimap_zoom_text(next), t.text);
  }
  // Zooms that the buttons reach but a tap does not get a text too, with a decimal comma.
  EXPECT_EQ(minimap_zoom_text(1.25f), "Minimapa 1,25x");
  EXPECT_EQ(minimap_zoom_text(0.8f), "Minimapa 0,8x");
}

TEST(MinimapModel, ScaleAndRim) {
  struct Case {
    float side, zoom, px;
  } cases[] = {{128, 1, 2}, {128, 2, 4}, {128, 0.5f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    MinimapScale s{c.side, c.zoom};
    EXPECT_FLOAT_EQ(s.px_per_tile(), c.px);
    // The centre tile lands at 128 / 2 = 64, and ten tiles east add ten times the scale, so x is
    // 84 at zoom 1.
    EXPECT_EQ(s.to_local({110, 100}, {100, 100}), engine::Vector2(64 + 10 * c.px, 64));
  }
  const engine::Vector2 mid(64, 64);
  struct Rim {
    const char* name;
    engine::Vector2 point, drawn;
  } rims[] = {{"far south", {64, 2000}, {64, 120}}, {"far west", {64 - 3000, 64}, {8, 64}},
              {"far diagonal", {1064, 1064}, {64 + 39.598f, 64 + 39.598f}}, {"inside", {70, 70}, {70, 70}}};
  // A point more than 56 px from the middle keeps its direction and is drawn at exactly 56; on the
  // diagonal that is 56 / √2 = 39.598 along each axis.
  for (const auto& r : rims) {
    SCOPED_TRACE(r.name);
    engine::Vector2 got = minimap_rim(r.point, mid, 56);
    EXPECT_NEAR(got.x, r.drawn.x, 1e-3);
    EXPECT_NEAR(got.y, r.drawn.y, 1e-3);
  }
  // The middle has no direction, and scaling its zero length would divide by zero, so it has to
  // come back unchanged.
  EXPECT_EQ(minimap_rim(mid, mid, 56), mid);
  EXPECT_FLOAT_EQ(minimap_reach(true), 24);
  EXPECT_FLOAT_EQ(minimap_reach(false), 9);
}

TEST(MinimapModel, MonsterIconKinds) {
  using K = MonsterIconKind;
  struct Case {
    const char* state;
    const char* rank;
    bool elite;
    std::optional<K> kind;
  } cases[] = {{"dead", "boss", false, std::nullopt}, {"idle", "alpha", false, K::Boss},
               {"idle", "miniboss", false, K::Boss},  {"idle", "boss", true, K::Boss},
               {"idle", "", true, K::Elite},          {"chase", "elite", false, K::Elite},
               {"idle", "normal", false, K::Normal}};
  // A dead monster gets no icon, not even a boss. Then a boss rank wins over the elite flag, and
  // either that flag or the rank "elite" is enough for the elite icon.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.rank);
    EXPECT_EQ(monster_icon_kind(c.state, c.rank, c.elite), c.kind);
  }
  EXPECT_FLOAT_EQ(monster_icon_scale(69.9f), 1.0f);
  EXPECT_FLOAT_EQ(monster_icon_scale(70.0f), 1.5f);
  EXPECT_FLOAT_EQ(monster_ring_radius(13, 10), 9.5f);
}

TEST(MinimapModel, IconPixelsHaveAOnePixelOutline) {
  struct Case {
    MonsterIconKind kind;
    int w, h;
    engine::Color body;
  } cases[] = {{MonsterIconKind::Normal, 9, 8, Palette::HP_GREEN},
               {MonsterIconKind::Elite, 11, 9, Palette::GOLD_BRIGHT},
               {MonsterIconKind::Boss, 13, 10, Palette::ELEM_FIRE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    MonsterIconPixels p = monster_icon_pixels(c.kind);
    ASSERT_EQ(p.w, c.w);
    ASSERT_EQ(p.h, c.h);
    ASSERT_EQ(p.rgba.size(), static_cast<size_t>(c.w * c.h));
    // Corners of the grown image stay clear; the top row outlines the body.
    EXPECT_EQ(p.at(0, 0).a, 0.0f);
    EXPECT_EQ(p.at(c.w - 1, c.h - 1).a, 0.0f);
    int outline = 0, body = 0;
    for (const auto& px : p.rgba) {
      // The normal icon's eye has this colour too, so the count alone does not prove an outline;
      // the single pixels checked after the loop do.
      if (px == Palette::BG_DEEPEST) ++outline;
      if (px == c.body) ++body;
    }
    EXPECT_GT(outline, 0);
    EXPECT_GT(body, 0);
  }
  // Normal: row ".#####." → the pixel above its first "#" is outline, the
  // eye at pattern (1, 2) is dark, the body beside it green.
  MonsterIconPixels n = monster_icon_pixels(MonsterIconKind::Normal);
  EXPECT_EQ(n.at(2, 0), Palette::BG_DEEPEST);
  EXPECT_EQ(n.at(1, 0).a, 0.0f);  // diagonal only: no outline
  // The outline shifts the pattern by one pixel each way, so pattern (1, 2) is read at (2, 3).
  EXPECT_EQ(n.at(2, 3), Palette::BG_DEEPEST);
  EXPECT_EQ(n.at(3, 3), Palette::HP_GREEN);
  EXPECT_EQ(n.at(1, 1), Palette::BG_DEEPEST);  // pattern "." beside "#"
}

}  // namespace
}  // namespace client
