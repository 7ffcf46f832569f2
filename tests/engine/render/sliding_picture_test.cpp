// The bookkeeping of the picture that slides with a moving view: what a
// frame draws into it, and where the view reads it.
#include "engine/render/sliding_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Widened before multiplying, so large rectangles do not overflow int. Overlaps count twice, which
// lets a comparison with the expected area catch a texel drawn two times.
int64_t area(const std::vector<Rect2i>& rs) {
  int64_t n = 0;
  for (const Rect2i& r : rs) n += int64_t(r.size.x) * r.size.y;
  return n;
}

// The end is exclusive on both sides, and a rectangle counts as inside itself.
bool inside(const Rect2i& r, const Rect2i& in) {
  return r.position.x >= in.position.x && r.position.y >= in.position.y && r.end().x <= in.end().x &&
         r.end().y <= in.end().y;
}

TEST(SlidingPicture, TheCoverIsEveryTexelTheViewSamplesAndTheSizeLeavesRoom) {
  struct Case {
    const char* what;
    Rect2 view;
    Rect2i cover;
  };
  // The near corner rounds down and the far one up. For 100.5 with width 1024 the far edge is
  // 1124.5, so the cover runs from 100 to 1125, 1025 texels. Rounding down also holds below zero:
  // -10.5 gives -11, not -10. A NaN yields an empty rectangle.
  const Case cases[] = {
      {"whole units", Rect2(100, 200, 1024, 576), Rect2i(100, 200, 1024, 576)},
      {"a fractional corner reaches one texel more each way", Rect2(100.5f, 200.25f, 1024, 576),
       Rect2i(100, 200, 1025, 577)},
      {"left of the origin", Rect2(-10.5f, -0.5f, 20, 10), Rect2i(-11, -1, 21, 11)},
      {"a mirrored rectangle counts by its extent", Rect2(30, 40, -20, -10), Rect2i(10, 30, 20, 10)},
      {"no size", Rect2(5, 5, 0, 0), Rect2i(5, 5, 0, 0)},
      {"a transform gone bad", Rect2(NAN, 0, 10, 10), Rect2i()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SlidingPicture::cover(c.view), c.cover);
    const Rect2i cv = SlidingPicture::cover(c.view);
    // Empty covers have no picture to size, so the checks below are for real views only.
    if (cv.size.x <= 0 || cv.size.y <= 0) continue;
    const Vector2i size = SlidingPicture::size_for(c.view);
    // Larger on both sides, in steps that a window resized a pixel at a time keeps.
    EXPECT_GT(size.x, cv.size.x);
    // Strictly larger, so a cover of exactly 1024 needs at least 1088, the next multiple of 64.
    EXPECT_GT(size.y, cv.size.y);
    EXPECT_EQ(size.x % 64, 0);
    EXPECT_EQ(size.y % 64, 0);
    SlidingPicture p;
    p.reset(size);
    // The room left must take a view one unit larger each way without a new size.
    EXPECT_TRUE(p.fits(SlidingPicture::cover(Rect2(c.view.position, c.view.size + Vector2(1, 1)))));
  }
}

TEST(SlidingPicture, AViewThatMovesDrawsOnlyWhatItNewlyShows) {
  const Rect2i start(1000, 500, 100, 60);
  struct Case {
    const char* what;
    Rect2i next;
    int64_t drawn;  // texels
    size_t rects;
  };
  // One left and one down uncovers a row of 100 and a column of 60 that share a corner; counted
  // once, that is 100 + 59. The zoomed-out view adds two columns on each side and one row above
  // and below, hence four rectangles. The last view shares nothing with the first and is drawn
  // whole.
  const Case cases[] = {
      {"standing", start, 0, 0},
      {"three units right", Rect2i(1003, 500, 100, 60), 3 * 60, 1},
      {"two units up", Rect2i(1000, 498, 100, 60), 2 * 100, 1},
      {"one left and one down: a band and a side", Rect2i(999, 501, 100, 60), 100 + 59, 2},
      {"a little larger (zoomed out)", Rect2i(998, 499, 104, 62), 104 * 62 - 100 * 60, 4},
      {"smaller (zoomed in): nothing new", Rect2i(1010, 510, 80, 40), 0, 0},
      {"beyond what it held", Rect2i(2000, 500, 100, 60), 100 * 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlidingPicture p;
    p.reset({192, 128});
    std::vector<Rect2i> drawn;
    p.take(start, drawn);
    EXPECT_EQ(drawn, std::vector<Rect2i>{start}) << "nothing held: all of it";
    // The same vector is passed again, so take() has to replace its contents: the standing view
    // expects it to come back empty.
    p.take(c.next, drawn);
    EXPECT_EQ(area(drawn), c.drawn);
    EXPECT_EQ(drawn.size(), c.rects);
    for (const Rect2i& r : drawn) EXPECT_TRUE(inside(r, c.next));
    EXPECT_TRUE(p.valid());
    // What is held becomes exactly the new view, even when that is smaller than before.
    EXPECT_EQ(p.held(), c.next);
  }
}

TEST(SlidingPicture, WhatItCannotHoldOrWasToldToForgetIsDrawnWhole) {
  const Rect2i view(0, 0, 100, 60);
  struct Case {
    const char* what;
    void (*between)(SlidingPicture&);
    Rect2i next;
    bool held_after;
    int64_t drawn;
  };
  // The first two cases move by a single unit, which would cost 60 texels if the old contents
  // still counted; 6000 shows that they do not. The last two cannot be held, so nothing is drawn
  // and the picture is no longer valid.
  const Case cases[] = {
      {"dropped", [](SlidingPicture& p) { p.drop(); }, Rect2i(1, 0, 100, 60), true, 100 * 60},
      {"made at a new size", [](SlidingPicture& p) { p.reset({256, 128}); }, Rect2i(1, 0, 100, 60), true, 100 * 60},
      // It would wrap onto itself: nothing is held until it fits again.
      {"a view wider than the picture", [](SlidingPicture&) {}, Rect2i(0, 0, 200, 60), false, 0},
      {"a view with no size", [](SlidingPicture&) {}, Rect2i(5, 5, 0, 60), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlidingPicture p;
    p.reset({128, 128});
    std::vector<Rect2i> drawn;
    p.take(view, drawn);
    c.between(p);
    p.take(c.next, drawn);
    EXPECT_EQ(p.valid(), c.held_after);
    EXPECT_EQ(area(drawn), c.drawn);
  }
}

// Every texel of a rectangle lands once, at its place in the wrapped
// picture: pieces tile the rectangle, and no two layer points share a texel.
TEST(SlidingPicture, TheSeamsCutARectangleIntoPiecesThatTileTheWrappedPicture) {
  const Vector2i size(64, 32);
  struct Case {
    const char* what;
    Rect2i r;
    size_t pieces;
  };
  // Seams lie at multiples of 64 across and 32 down. A rectangle from x 50 to 90 is cut at 64 into
  // 14 and 26 texels; one from -33 to 31 is cut at 0, even though it is just as wide as the
  // picture.
  const Case cases[] = {
      {"inside one period", Rect2i(10, 5, 40, 20), 1},
      {"across a side seam", Rect2i(50, 5, 40, 20), 2},
      {"across a seam below", Rect2i(10, 20, 40, 20), 2},
      {"across both", Rect2i(50, 20, 40, 20), 4},
      {"left of and above the origin", Rect2i(-20, -10, 40, 20), 4},
      {"the picture's own size, off its grid", Rect2i(-33, 17, 64, 32), 4},
      {"on the grid", Rect2i(128, -64, 64, 32), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlidingPicture p;
    p.reset(size);
    std::vector<SlidingPicture::Piece> pieces;
    p.split(c.r, pieces);
    EXPECT_EQ(pieces.size(), c.pieces);
    int64_t total = 0;
    std::set<std::pair<int, int>> texels;
    for (const SlidingPicture::Piece& piece : pieces) {
      EXPECT_TRUE(inside(piece.layer, c.r));
      // Origins are whole periods, negative ones included, as the remainder of a negative multiple
      // is 0 too. Layer x -20, for example, wraps to texel 44.
      EXPECT_EQ(piece.origin.x % size.x, 0);
      EXPECT_EQ(piece.origin.y % size.y, 0);
      EXPECT_TRUE(inside(piece.texels(), Rect2i(0, 0, size.x, size.y)));
      total += int64_t(piece.layer.size.x) * piece.layer.size.y;
      const Rect2i t = piece.texels();
      for (int y = t.position.y; y < t.end().y; ++y)
        for (int x = t.position.x; x < t.end().x; ++x) texels.insert({x, y});
    }
    EXPECT_EQ(total, int64_t(c.r.size.x) * c.r.size.y);
    // The set drops repeats, so a size below the total means that two pieces landed on the same
    // texel. With the total equal to the area and each piece inside, the pieces tile the
    // rectangle.
    EXPECT_EQ(int64_t(texels.size()), total) << "two layer points on one texel";
  }
}

}  // namespace
}  // namespace engine
