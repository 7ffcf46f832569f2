// The quick-items strip in the real window: counts shown also at 0 and
// dimmed, the dashed free slot, taps on potions and the free slot.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/quick_items.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;
using T = UITokens;

// A fresh 16 by 16 texture of one flat colour on each call, sampled nearest so that scaling it
// blends nothing in.
std::shared_ptr<engine::Texture> swatch(uint32_t rgba) {
  return engine::Texture::create_from_image(engine::Image(16, 16, rgba), engine::TextureFilter::Nearest);
}

// Zero health and three mana put a spent potion beside a stocked one, and the empty free id leaves
// the third slot unfilled. The calls go into one ordered log, so comparing the whole log also
// catches an extra call or a wrong order.
struct Feed : QuickFeed {
  int health = 0, mana = 3;
  std::string free;
  std::vector<std::string> log;
  int potion_count(int kind) const override { return kind == 0 ? health : mana; }
  std::string free_item() const override { return free; }
  // The same answer for any id: this is where the "2" on the filled free slot comes from.
  int bag_count(const std::string&) const override { return 2; }
  std::shared_ptr<engine::Texture> icon(const std::string& tid) const override {
    return swatch(tid == "potion_health_t1" ? 0xC03030FF : tid == "potion_mana_t1" ? 0x3050D0FF : 0x40A040FF);
  }
  void use_potion(int kind) override { log.push_back("potion" + std::to_string(kind)); }
  void use_quick() override { log.push_back("quick"); }
  void open_bag() override { log.push_back("bag"); }
};

// The strip belongs to the page root and the fixture keeps a plain pointer to it. It reads the
// feed member live, so a test changes what the strip shows by editing the feed and refreshing.
class QuickScreens : public HudScreenTest {
 protected:
  bool open(Vector2i size, int bp_k) {
    if (!open_page(size, bp_k)) return false;
    strip = root->add_child(std::make_unique<MQuickItems>(feed));
    strip->set_position({100, 100});
    screen->frames(2);
    return true;
  }
  // The model is given the strip's own position at scale 1, so the result is in the same
  // coordinates that touch_down takes.
  Vector2 centre(int i) const { return QuickModel::slot_center(i, strip->get_position(), 1); }

  Feed feed;
  MQuickItems* strip = nullptr;
};

TEST_F(QuickScreens, CountsFreeSlotAndTaps) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  EXPECT_EQ(strip->count_label(0).get_text(), "0");
  EXPECT_FLOAT_EQ(strip->slot(0).get_modulate().a, 0.45f);
  EXPECT_EQ(strip->count_label(1).get_text(), "3");
  EXPECT_FLOAT_EQ(strip->slot(1).get_modulate().a, 1.0f);
  EXPECT_EQ(strip->count_label(2).get_text(), "");
  const engine::Image img = screen->shot("mobile_hud_quick_items_phone_844x390");
  // The dashed frame of the empty free slot: some GOLD_700 two pixels in.
  const engine::Rect2i free = screen->rect_of(strip->slot(2));
  // Counts exact colour matches along one row of the frame's top edge, so blended pixels do not
  // count. Too few means no frame was drawn, and nearly the full width means a solid one.
  int gold = 0;
  for (int x = free.position.x; x < free.position.x + free.size.x; ++x)
    if (img.get_pixel(x, free.position.y + 2) == T::GOLD_700.to_rgba32()) ++gold;
  EXPECT_GT(gold, 6);
  EXPECT_LT(gold, free.size.x - 6);  // dashes, not a line

  // The health count is 0 here, yet the tap still reaches the feed as "potion0": a dimmed slot
  // goes on taking taps.
  EXPECT_TRUE(strip->touch_down(0, centre(0)));
  strip->touch_up(0);
  EXPECT_TRUE(strip->touch_down(0, centre(2)));  // empty: the bag at once
  strip->touch_up(0);
  EXPECT_FALSE(strip->touch_down(0, centre(0) + Vector2(0, 30)));
  EXPECT_EQ(feed.log, (std::vector<std::string>{"potion0", "bag"}));

  feed.free = "scroll_town";
  screen->frames(30);  // past the 0.25 s poll at any frame rate the test sets
  strip->refresh();
  EXPECT_EQ(strip->count_label(2).get_text(), "2");
  // Drops the earlier taps, so the next comparison sees only what the filled slot does: the same
  // spot now uses the item where it opened the bag before.
  feed.log.clear();
  EXPECT_TRUE(strip->touch_down(3, centre(2)));
  strip->touch_up(3);
  EXPECT_EQ(feed.log, (std::vector<std::string>{"quick"}));
  screen->shot("mobile_hud_quick_items_filled_phone_844x390");
}

}  // namespace
}  // namespace client::test
