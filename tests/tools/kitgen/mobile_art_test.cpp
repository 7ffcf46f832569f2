// The touch kit's pictures: every file the kit names, at the size its
// control draws it, the same bytes on every run.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "client/tokens/ui_tokens.h"
#include "tools/kitgen/mobile_art.h"

namespace kitgen {
namespace {

using T = client::UITokens;

// The check works both ways: the number of distinct paths has to equal the number of rows, and
// each row has to be found. As no path is repeated in the table, the two sets are then equal, and
// a new picture fails the count until it gets a row.
TEST(MobileArt, EveryNamedPictureAtItsControlSize) {
  struct Case {
    const char* file;
    int w, h;
  };
  // A path must match folder + name + ".png" to the letter. Sizes are in picture pixels and come
  // from the same tokens the controls use, so changing a token asks for the picture to be redrawn.
  const Case cases[] = {
      {"assets/ui/mobile/hud/check_on.png", T::CHECKBOX, T::CHECKBOX},
      {"assets/ui/mobile/hud/check_off.png", T::CHECKBOX, T::CHECKBOX},
      {"assets/ui/mobile/hud/check_disabled.png", T::CHECKBOX, T::CHECKBOX},
      {"assets/ui/mobile/hud/radio_on.png", T::CHECKBOX, T::CHECKBOX},
      {"assets/ui/mobile/hud/radio_off.png", T::CHECKBOX, T::CHECKBOX},
      {"assets/ui/mobile/hud/radio_disabled.png", T::CHECKBOX, T::CHECKBOX},
      {"assets/ui/mobile/hud/switch_on.png", T::SWITCH_W, T::SWITCH_H},
      {"assets/ui/mobile/hud/switch_off.png", T::SWITCH_W, T::SWITCH_H},
      {"assets/ui/mobile/icons/more.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/minus.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/plus.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/close.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/bag.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/menu.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/chat.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/chevron_right.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/alert.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/state_empty.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/lock.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/eye.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/back.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/coin_gold.png", 12, 12},
      {"assets/ui/mobile/icons/coin_silver.png", 12, 12},
      {"assets/ui/mobile/icons/coin_copper.png", 12, 12},
      {"assets/ui/mobile/hud/hud_atq_normal.png", T::HUD_ATQ, T::HUD_ATQ},
      {"assets/ui/mobile/hud/hud_atq_pressed.png", T::HUD_ATQ, T::HUD_ATQ},
      {"assets/ui/mobile/hud/hud_skill_normal.png", T::HUD_SKILL, T::HUD_SKILL},
      {"assets/ui/mobile/hud/hud_skill_pressed.png", T::HUD_SKILL, T::HUD_SKILL},
      {"assets/ui/mobile/hud/hud_small_normal.png", T::HUD_SMALL, T::HUD_SMALL},
      {"assets/ui/mobile/hud/hud_small_pressed.png", T::HUD_SMALL, T::HUD_SMALL},
      {"assets/ui/mobile/hud/joy_base.png", T::HUD_JOY, T::HUD_JOY},
      {"assets/ui/mobile/hud/joy_knob.png", T::HUD_JOY_KNOB, T::HUD_JOY_KNOB},
      // Round ends of the pill's 17-unit margins, a stretchable middle.
      {"assets/ui/mobile/frames/pill_normal.png", 40, T::HUD_ITEM},
      {"assets/ui/mobile/frames/pill_pressed.png", 40, T::HUD_ITEM},
      {"assets/ui/mobile/icons/sword.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/target_cycle.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/mobile/icons/center.png", T::ICON_SM, T::ICON_SM},
      {"assets/ui/kit/quest_marker.png", T::ICON_SM, T::ICON_SM},
  };
  std::map<std::string, const KitPiece*> drawn;
  // The map holds pointers into this vector, so it has to stay alive and unchanged while they are
  // used; looping straight over draw_mobile() would leave them dangling.
  const std::vector<KitPiece> pieces = draw_mobile();
  // Two pieces with the same path fall into one entry, which lowers the count checked next.
  for (const KitPiece& p : pieces) drawn[p.folder + p.name + ".png"] = &p;
  // A mismatch does not stop the test here, so the loop can still name the row that is absent.
  EXPECT_EQ(drawn.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // This one has to stop: operator[] below would insert a null pointer for an unknown path, and
    // the next line would follow it.
    ASSERT_TRUE(drawn.count(c.file));
    const engine::Image& img = drawn[c.file]->image;
    EXPECT_EQ(img.width(), c.w);
    EXPECT_EQ(img.height(), c.h);
    // Catches a picture of the right size with nothing drawn on it.
    EXPECT_FALSE(img.region_transparent(0, 0, img.width(), img.height()));
  }
}

TEST(MobileArt, StatesDifferAndIconsAreWhiteForTheButtonToTint) {
  // Keyed by the bare name, without the folder, so names have to be unique across the mobile
  // folders.
  std::map<std::string, engine::Image> by;
  // The temporary vector lives until the loop ends, so its images can be moved out instead of
  // copied.
  for (KitPiece& p : draw_mobile()) by[p.name] = std::move(p.image);
  // Sizes are compared first because std::equal reads as many bytes from b as a has; with a
  // smaller b it would run past the end.
  const auto same = [](const engine::Image& a, const engine::Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.byte_size(), b.data());
  };
  // States are checked in neighbouring pairs: on against off, then off against disabled. Names
  // have to be spelled as drawn, since by[] makes an empty entry for an unknown one.
  for (auto [a, b] : {std::pair{"check_on", "check_off"}, std::pair{"check_off", "check_disabled"},
                      std::pair{"radio_on", "radio_off"}, std::pair{"radio_off", "radio_disabled"},
                      std::pair{"switch_on", "switch_off"}, std::pair{"minus", "plus"},
                      std::pair{"coin_gold", "coin_silver"}, std::pair{"coin_silver", "coin_copper"},
                      std::pair{"hud_atq_normal", "hud_atq_pressed"}, std::pair{"hud_skill_normal", "hud_skill_pressed"},
                      std::pair{"hud_small_normal", "hud_small_pressed"}, std::pair{"pill_normal", "pill_pressed"},
                      std::pair{"joy_base", "joy_knob"},
                      std::pair{"center", "target_cycle"}}) {
    SCOPED_TRACE(std::string(a) + " / " + b);
    EXPECT_FALSE(same(by[a], by[b]));
  }
  // The close cross and the error sign are tinted by their users too.
  for (const char* name :
       {"more", "minus", "plus", "close", "alert", "eye", "back", "bag", "menu", "chat", "chevron_right", "center"}) {
    SCOPED_TRACE(name);
    // Collects the distinct colours of the visible pixels. The low byte is alpha, so fully clear
    // pixels are skipped whatever their colour, while a half-clear white such as 0xffffff80 is
    // kept and fails the check: these icons have hard edges.
    std::set<uint32_t> colours;
    const engine::Image& img = by[name];
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.get_pixel(x, y) & 0xff) colours.insert(img.get_pixel(x, y));
    // The set must hold opaque white and nothing else, so an icon with no visible pixel fails too.
    // White is what lets a multiplied tint come out as exactly the tint's colour.
    EXPECT_EQ(colours, std::set<uint32_t>{0xffffffffu});
  }
  // Drawn twice, the same pixels: the drift check compares bytes.
  std::vector<KitPiece> again = draw_mobile();
  // The images in `by` come from the first run and are only read above, so this compares two
  // separate runs.
  for (const KitPiece& p : again) EXPECT_TRUE(same(p.image, by[p.name])) << p.name;
}

}  // namespace
}  // namespace kitgen
