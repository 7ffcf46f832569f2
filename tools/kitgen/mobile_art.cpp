#include "tools/kitgen/mobile_art.h"

#include <cmath>
#include <filesystem>

#include "client/tokens/ui_tokens.h"
#include "engine/core/log.h"

namespace kitgen {

namespace {

using T = client::UITokens;

uint32_t px(Color c) { return c.to_rgba32(); }

// Pixel art: a pixel is inside when its centre is, no edge blending.
void round_box(engine::Image& img, int x, int y, int w, int h, float r, Color c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const float cx = i + 0.5f, cy = j + 0.5f;
      const float qx = std::max(std::max(x + r - cx, cx - (x + w - r)), 0.0f);
      const float qy = std::max(std::max(y + r - cy, cy - (y + h - r)), 0.0f);
      if (qx * qx + qy * qy <= r * r) img.set_pixel(i, j, px(c));
    }
}

void disc(engine::Image& img, float cx, float cy, float r, Color c) {
  for (int j = 0; j < img.height(); ++j)
    for (int i = 0; i < img.width(); ++i) {
      const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) img.set_pixel(i, j, px(c));
    }
}

// A framed box: the ring colour, then the fill one pixel in.
void framed(engine::Image& img, int w, int h, float r, Color fill, Color ring) {
  round_box(img, 0, 0, w, h, r, ring);
  round_box(img, 1, 1, w - 2, h - 2, std::max(0.0f, r - 1), fill);
}

engine::Image check(Color fill, Color ring, bool mark) {
  const int n = T::CHECKBOX;
  engine::Image img(n, n);
  framed(img, n, n, T::RADIUS_SM, fill, ring);
  if (mark) {
    // A tick two pixels thick: down from the left, then up to the right.
    const int pts[][2] = {{3, 7}, {4, 8}, {5, 9}, {6, 10}, {7, 9}, {8, 8}, {9, 7}, {10, 6}, {11, 5}, {12, 4}};
    for (const auto& p : pts) img.fill_rect(p[0], p[1], 2, 2, px(T::ON_GOLD));
  }
  return img;
}

engine::Image radio(Color fill, Color ring, bool dot) {
  const int n = T::CHECKBOX;
  engine::Image img(n, n);
  disc(img, n / 2.0f, n / 2.0f, n / 2.0f, ring);
  disc(img, n / 2.0f, n / 2.0f, n / 2.0f - 1, fill);
  if (dot) disc(img, n / 2.0f, n / 2.0f, 3.5f, T::GOLD_500);
  return img;
}

engine::Image toggle_switch(bool on) {
  const int w = T::SWITCH_W, h = T::SWITCH_H;
  engine::Image img(w, h);
  framed(img, w, h, h / 2.0f, on ? T::GOLD_500 : T::SURFACE_300, on ? T::BRONZE_500 : T::BORDER_300);
  const float r = h / 2.0f - 3;
  const float cx = on ? w - h / 2.0f : h / 2.0f;
  disc(img, cx, h / 2.0f, r, on ? T::ON_GOLD : T::TEXT_300);
  return img;
}

// Icons: white on clear, ICON_SM square.
engine::Image icon(const char* which) {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  const std::string w = which;
  if (w == "more") {
    for (int x : {3, 7, 11}) img.fill_rect(x, 7, 2, 2, white);
  } else {
    img.fill_rect(3, 7, 10, 2, white);
    if (w == "plus") img.fill_rect(7, 3, 2, 10, white);
  }
  return img;
}

// The frame's close cross: two diagonals two pixels thick, white.
engine::Image close_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  for (int i = 3; i <= 11; ++i) {
    img.fill_rect(i, i, 2, 2, white);
    img.fill_rect(i, 14 - i, 2, 2, white);
  }
  return img;
}

// The top area's glyphs, white so their control tints them: a bag with a
// flap and strap, three menu lines, a speech balloon and a right chevron.
engine::Image bag_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  img.fill_rect(6, 1, 4, 1, white);
  img.fill_rect(5, 2, 1, 3, white);
  img.fill_rect(10, 2, 1, 3, white);
  round_box(img, 2, 4, 12, 11, 2, Color(1, 1, 1, 1));
  img.fill_rect(3, 8, 10, 1, 0);
  img.fill_rect(7, 8, 2, 3, white);
  return img;
}

engine::Image menu_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  for (int y : {3, 7, 11}) img.fill_rect(2, y, 12, 2, white);
  return img;
}

engine::Image chat_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  round_box(img, 1, 2, 14, 9, 3, Color(1, 1, 1, 1));
  // The balloon's tail, down and to the left.
  img.fill_rect(3, 11, 3, 1, white);
  img.fill_rect(3, 12, 2, 1, white);
  img.fill_rect(3, 13, 1, 1, white);
  for (int x : {4, 7, 10}) img.fill_rect(x, 6, 2, 1, 0);
  return img;
}

engine::Image chevron_right_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  for (int i = 0; i <= 5; ++i) {
    img.fill_rect(5 + i, 2 + i, 2, 2, white);
    img.fill_rect(5 + i, 12 - i, 2, 2, white);
  }
  return img;
}

// The error state's warning sign: white (the placeholder tints it), a
// triangle with a cut-out bar and dot.
engine::Image alert_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  for (int y = 2; y <= 13; ++y) {
    const int half = (y - 2) * 7 / 11;
    img.fill_rect(7 - half, y, 2 + 2 * half, 1, white);
  }
  img.fill_rect(7, 5, 2, 5, 0);
  img.fill_rect(7, 11, 2, 2, 0);
  return img;
}

// The empty state's open box, in its own muted colours (never tinted).
engine::Image empty_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  round_box(img, 2, 6, 12, 8, 1, T::BORDER_300);
  round_box(img, 3, 7, 10, 6, 0, T::SURFACE_400);
  img.fill_rect(6, 9, 4, 1, px(T::TEXT_300));
  // The lid's two flaps, lifted.
  img.fill_rect(1, 4, 5, 2, px(T::TEXT_300));
  img.fill_rect(10, 4, 5, 2, px(T::TEXT_300));
  return img;
}

// The locked slot's padlock: a shackle over a body with a keyhole.
engine::Image lock_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t shackle = px(T::TEXT_200);
  img.fill_rect(5, 2, 6, 2, shackle);
  img.fill_rect(4, 3, 2, 5, shackle);
  img.fill_rect(10, 3, 2, 5, shackle);
  round_box(img, 2, 7, 12, 8, 1, T::INK_900);
  round_box(img, 3, 8, 10, 6, 0, T::GOLD_500);
  img.fill_rect(7, 9, 2, 3, px(T::INK_900));
  return img;
}

// The show-password eye: an almond outline round a pupil, white.
engine::Image eye_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  for (int x = 1; x <= 14; ++x) {
    // The lids meet at the corners and open 4 either side of the middle.
    const int open = int(std::lround(3.6 * std::sin(M_PI * (x - 1) / 13.0)));
    img.fill_rect(x, 7 - open, 1, 1, white);
    img.fill_rect(x, 8 + open, 1, 1, white);
  }
  img.fill_rect(7, 6, 2, 4, white);
  img.fill_rect(6, 7, 4, 2, white);
  return img;
}

// The back arrow: a chevron pointing left over a shaft, white.
engine::Image back_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  img.fill_rect(4, 7, 9, 2, white);
  for (int i = 0; i <= 4; ++i) {
    img.fill_rect(3 + i, 7 - i, 2, 2, white);
    img.fill_rect(3 + i, 7 + i, 2, 2, white);
  }
  return img;
}

// A coin at the display's icon size: a dark rim, the metal, a lighter
// glint, so the three read apart by colour alone.
engine::Image coin_icon(Color metal) {
  const int n = 12;
  engine::Image img(n, n);
  disc(img, n / 2.0f, n / 2.0f, n / 2.0f, metal.darkened(0.45f));
  disc(img, n / 2.0f, n / 2.0f, n / 2.0f - 1, metal);
  img.fill_rect(4, 3, 2, 2, px(metal.lightened(0.45f)));
  return img;
}

// A round combat button at its diameter: a dark disc, a lighter upper
// half for depth, a ring two wide; pressed, the ring brightens and the
// disc lifts.
engine::Image hud_button(int d, bool gold, bool pressed) {
  engine::Image img(d, d);
  const float c = d / 2.0f;
  const Color ring = pressed ? T::GOLD_300 : gold ? T::GOLD_500 : T::BRONZE_500;
  const Color fill = pressed ? T::SURFACE_400 : T::SURFACE_300;
  disc(img, c, c, c, ring.darkened(0.35f));
  disc(img, c, c, c - 1, ring);
  disc(img, c, c, c - 3, fill.darkened(0.25f));
  // The upper part of the face catches the light.
  for (int j = 0; j < d; ++j)
    for (int i = 0; i < d; ++i) {
      const float dx = i + 0.5f - c, dy = j + 0.5f - c;
      if (dx * dx + dy * dy <= (c - 4) * (c - 4) && dy < c * 0.15f) img.set_pixel(i, j, px(fill));
    }
  return img;
}

// The joystick's base: a dim ring with a faint face and four notches.
engine::Image joy_base() {
  const int d = T::HUD_JOY;
  const float c = d / 2.0f;
  engine::Image img(d, d);
  disc(img, c, c, c, Color(T::BORDER_300.r, T::BORDER_300.g, T::BORDER_300.b, 0.85f));
  disc(img, c, c, c - 2, Color(T::SURFACE_200.r, T::SURFACE_200.g, T::SURFACE_200.b, 0.55f));
  const uint32_t notch = px(Color(T::TEXT_300.r, T::TEXT_300.g, T::TEXT_300.b, 0.8f));
  img.fill_rect(d / 2 - 1, 6, 2, 6, notch);
  img.fill_rect(d / 2 - 1, d - 12, 2, 6, notch);
  img.fill_rect(6, d / 2 - 1, 6, 2, notch);
  img.fill_rect(d - 12, d / 2 - 1, 6, 2, notch);
  return img;
}

// The knob: a solid gold-ringed disc with a highlight.
engine::Image joy_knob() {
  const int d = T::HUD_JOY_KNOB;
  const float c = d / 2.0f;
  engine::Image img(d, d);
  disc(img, c, c, c, T::BRONZE_700);
  disc(img, c, c, c - 1, T::GOLD_500);
  disc(img, c, c, c - 3, T::SURFACE_400);
  disc(img, c - 4, c - 4, 4, T::SURFACE_400.lightened(0.2f));
  return img;
}

// The interact pill's frame: round ends of radius 17 (its nine-slice
// margins), a one-unit ring.
engine::Image pill_frame(bool pressed) {
  const int h = T::HUD_ITEM, w = 40;
  engine::Image img(w, h);
  const Color ring = pressed ? T::GOLD_300 : T::GOLD_700;
  const Color fill = pressed ? T::SURFACE_400 : T::SURFACE_200;
  round_box(img, 0, 0, w, h, h / 2.0f, ring);
  round_box(img, 1, 1, w - 2, h - 2, h / 2.0f - 1, Color(fill.r, fill.g, fill.b, 0.92f));
  return img;
}

// The attack glyph: a sword pointing up-right, blade, guard and grip.
engine::Image sword_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t blade = px(T::TEXT_100), edge = px(T::TEXT_300), guard = px(T::GOLD_500), grip = px(T::BRONZE_500);
  for (int i = 0; i < 9; ++i) {
    img.fill_rect(5 + i, 9 - i, 2, 1, blade);
    img.set_pixel(6 + i, 10 - i, edge);
  }
  // The guard across the blade's foot, the grip and pommel below it.
  for (int i = 0; i < 5; ++i) img.fill_rect(2 + i, 8 + i, 2, 1, guard);
  img.fill_rect(3, 11, 2, 2, grip);
  img.fill_rect(2, 12, 2, 2, grip);
  img.fill_rect(1, 14, 2, 1, guard);
  return img;
}

// The target-cycle glyph: a ring with a gap and an arrow head, a dot inside.
engine::Image target_cycle_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(T::TEXT_100);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float dx = i + 0.5f - 8, dy = j + 0.5f - 8;
      const float r2 = dx * dx + dy * dy;
      if (r2 <= 6.5f * 6.5f && r2 >= 4.8f * 4.8f && !(dx > 0 && dy < 0 && dx > -dy * 0.4f)) img.set_pixel(i, j, white);
    }
  img.fill_rect(11, 1, 4, 1, white);
  img.fill_rect(13, 2, 2, 3, white);
  img.fill_rect(7, 7, 2, 2, white);
  return img;
}

// The centre-on-me glyph: a thin ring with four ticks reaching out and a
// dot at its heart, the sign of a position; white for its button to tint.
engine::Image center_icon() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  const uint32_t white = px(Color(1, 1, 1, 1));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float dx = i + 0.5f - 8, dy = j + 0.5f - 8;
      const float r2 = dx * dx + dy * dy;
      if (r2 <= 5.2f * 5.2f && r2 >= 3.9f * 3.9f) img.set_pixel(i, j, white);
    }
  img.fill_rect(7, 0, 2, 3, white);
  img.fill_rect(7, 13, 2, 3, white);
  img.fill_rect(0, 7, 3, 2, white);
  img.fill_rect(13, 7, 3, 2, white);
  img.fill_rect(7, 7, 2, 2, white);
  return img;
}

// The interaction marker: a gold diamond with a dark "!".
engine::Image quest_marker() {
  const int n = T::ICON_SM;
  engine::Image img(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      if (std::abs(i + 0.5f - 8) + std::abs(j + 0.5f - 8) <= 7.5f)
        img.set_pixel(i, j, px(std::abs(i + 0.5f - 8) + std::abs(j + 0.5f - 8) > 6.2f ? T::BRONZE_700 : T::GOLD_500));
  img.fill_rect(7, 4, 2, 5, px(T::INK_900));
  img.fill_rect(7, 10, 2, 2, px(T::INK_900));
  return img;
}

}  // namespace

std::vector<KitPiece> draw_mobile() {
  std::vector<KitPiece> out;
  auto add = [&](const char* folder, const char* name, engine::Image img) {
    KitPiece p;
    p.folder = folder;
    p.name = name;
    p.in_margins_file = false;
    p.image = std::move(img);
    out.push_back(std::move(p));
  };
  add(MOBILE_HUD_FOLDER, "check_on", check(T::GOLD_500, T::BRONZE_500, true));
  add(MOBILE_HUD_FOLDER, "check_off", check(T::SURFACE_300, T::BORDER_300, false));
  add(MOBILE_HUD_FOLDER, "check_disabled", check(T::SURFACE_200, T::BORDER_200, false));
  add(MOBILE_HUD_FOLDER, "radio_on", radio(T::SURFACE_300, T::GOLD_500, true));
  add(MOBILE_HUD_FOLDER, "radio_off", radio(T::SURFACE_300, T::BORDER_300, false));
  add(MOBILE_HUD_FOLDER, "radio_disabled", radio(T::SURFACE_200, T::BORDER_200, false));
  add(MOBILE_HUD_FOLDER, "switch_on", toggle_switch(true));
  add(MOBILE_HUD_FOLDER, "switch_off", toggle_switch(false));
  add(MOBILE_ICON_FOLDER, "more", icon("more"));
  add(MOBILE_ICON_FOLDER, "minus", icon("minus"));
  add(MOBILE_ICON_FOLDER, "plus", icon("plus"));
  add(MOBILE_ICON_FOLDER, "close", close_icon());
  add(MOBILE_ICON_FOLDER, "bag", bag_icon());
  add(MOBILE_ICON_FOLDER, "menu", menu_icon());
  add(MOBILE_ICON_FOLDER, "chat", chat_icon());
  add(MOBILE_ICON_FOLDER, "chevron_right", chevron_right_icon());
  add(MOBILE_ICON_FOLDER, "alert", alert_icon());
  add(MOBILE_ICON_FOLDER, "state_empty", empty_icon());
  add(MOBILE_ICON_FOLDER, "lock", lock_icon());
  add(MOBILE_ICON_FOLDER, "eye", eye_icon());
  add(MOBILE_ICON_FOLDER, "back", back_icon());
  add(MOBILE_ICON_FOLDER, "coin_gold", coin_icon(T::COIN_GOLD));
  add(MOBILE_ICON_FOLDER, "coin_silver", coin_icon(T::COIN_SILVER));
  add(MOBILE_ICON_FOLDER, "coin_copper", coin_icon(T::COIN_COPPER));
  struct Btn {
    const char* name;
    int d;
    bool gold;
  };
  for (const Btn& b : {Btn{"hud_atq", T::HUD_ATQ, true}, Btn{"hud_skill", T::HUD_SKILL, false},
                       Btn{"hud_small", T::HUD_SMALL, false}}) {
    add(MOBILE_HUD_FOLDER, (std::string(b.name) + "_normal").c_str(), hud_button(b.d, b.gold, false));
    add(MOBILE_HUD_FOLDER, (std::string(b.name) + "_pressed").c_str(), hud_button(b.d, b.gold, true));
  }
  add(MOBILE_HUD_FOLDER, "joy_base", joy_base());
  add(MOBILE_HUD_FOLDER, "joy_knob", joy_knob());
  add(MOBILE_FRAME_FOLDER, "pill_normal", pill_frame(false));
  add(MOBILE_FRAME_FOLDER, "pill_pressed", pill_frame(true));
  add(MOBILE_ICON_FOLDER, "sword", sword_icon());
  add(MOBILE_ICON_FOLDER, "target_cycle", target_cycle_icon());
  add(MOBILE_ICON_FOLDER, "center", center_icon());
  add(KIT_FOLDER, "quest_marker", quest_marker());
  return out;
}

bool write_mobile(const std::vector<KitPiece>& pieces, const std::string& root) {
  namespace fs = std::filesystem;
  for (const KitPiece& p : pieces) {
    std::error_code ec;
    fs::create_directories(fs::path(root) / p.folder, ec);
    const fs::path file = fs::path(root) / p.folder / (p.name + ".png");
    if (!p.image.save_png(file.string())) {
      engine::log_warning("[kitgen] could not write " + file.string());
      return false;
    }
  }
  return true;
}

}  // namespace kitgen
