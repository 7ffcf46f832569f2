#include "tools/kitgen/kit_art.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "client/tokens/palette.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/log.h"

namespace kitgen {

using client::Palette;
using client::UITokens;

Inks palette_inks() {
  Inks k;
  k.deepest = Palette::BG_DEEPEST;
  k.base = Palette::BG_BASE;
  k.panel = Palette::BG_PANEL;
  k.elevated = Palette::BG_ELEVATED;
  k.modal = Palette::BG_MODAL;
  k.slot = Palette::BG_SLOT;
  k.input = Palette::BG_INPUT;
  k.gold_dark = Palette::GOLD_DARK;
  k.gold = Palette::GOLD;
  k.gold_bright = Palette::GOLD_BRIGHT;
  k.bronze = Palette::BRONZE;
  k.stone = Palette::STONE;
  k.stone_dark = Palette::STONE_DARK;
  k.text = Palette::TEXT;
  k.parchment = Palette::PARCHMENT;
  k.hp = Palette::HP_GREEN;
  k.hp_mid = Palette::HP_YELLOW;
  k.hp_low = Palette::HP_RED;
  k.mp = Palette::MP_BLUE;
  k.xp = Palette::XP_GOLD;
  k.bar_gold = Palette::GOLD;
  k.danger = Palette::BUFF_BAD;
  k.danger_rim = Palette::NEGATIVE;
  k.light_band = UITokens::FILL_LIGHT;
  k.shade_band = UITokens::FILL_SHADE;
  k.shadow = Palette::SHADOW;
  k.neutral = UITokens::FILL_LIGHT.with_alpha(1);
  k.success = Palette::SUCCESS_GREEN;
  return k;
}

namespace {

// `top` laid over `under` by its alpha; the result is opaque when `under` is.
Color over(Color under, Color top) {
  Color c = under.lerp(top.with_alpha(under.a), top.a);
  c.a = under.a + (1 - under.a) * top.a;
  return c;
}

// Towards grey by `amount`, keeping the brightness.
Color desaturate(Color c, float amount) {
  const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return c.lerp(Color(y, y, y, c.a), amount);
}

// A kit-pixel canvas.
class Canvas {
 public:
  Canvas(int w, int h) : _img(w, h) {}
  int w() const { return _img.width(); }
  int h() const { return _img.height(); }
  void px(int x, int y, Color c) { _img.set_color(x, y, c); }
  Color at(int x, int y) const { return _img.get_color(x, y); }
  void rect(int x, int y, int w, int h, Color c) {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) px(xx, yy, c);
  }
  void rect_over(int x, int y, int w, int h, Color c) {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) px(xx, yy, over(at(xx, yy), c));
  }
  // A one-pixel ring `inset` pixels in from the edge.
  void ring(int inset, Color c) {
    const int x0 = inset, y0 = inset, x1 = w() - 1 - inset, y1 = h() - 1 - inset;
    for (int x = x0; x <= x1; ++x) px(x, y0, c), px(x, y1, c);
    for (int y = y0; y <= y1; ++y) px(x0, y, c), px(x1, y, c);
  }
  // Light along the top and left, dark along the bottom and right.
  void bevel(int inset, Color light, Color dark) {
    const int x0 = inset, y0 = inset, x1 = w() - 1 - inset, y1 = h() - 1 - inset;
    for (int x = x0; x <= x1; ++x) px(x, y0, light), px(x, y1, dark);
    for (int y = y0 + 1; y < y1; ++y) px(x0, y, light), px(x1, y, dark);
  }
  // Clears the four corner pixels and darkens the ones inside them, a
  // one-pixel rounding that keeps the outline closed.
  void round_corners(Color outline, bool open_bottom = false) {
    const Color clear = outline.with_alpha(0);
    const int x1 = w() - 1, y1 = h() - 1;
    px(0, 0, clear), px(x1, 0, clear);
    px(1, 1, outline), px(x1 - 1, 1, outline);
    if (!open_bottom) {
      px(0, y1, clear), px(x1, y1, clear);
      px(1, y1 - 1, outline), px(x1 - 1, y1 - 1, outline);
    }
  }
  engine::Image scaled() const { return _img.resized_nearest(w() * PX, h() * PX); }

 private:
  engine::Image _img;
};

struct Face {
  Color face, rim, light, dark;
};

// A button or tab: dark outline, coloured rim, bevel, face. Pressed turns
// the bevel over, so the face reads as pushed in.
Canvas framed(int w, int h, const Inks& k, const Face& f, bool pressed, bool open_bottom = false) {
  Canvas c(w, h);
  c.rect(0, 0, w, h, f.face);
  c.ring(0, k.deepest);
  c.ring(1, f.rim);
  if (pressed) c.bevel(2, f.dark, f.light);
  else c.bevel(2, f.light, f.dark);
  if (open_bottom) {
    // The tab runs into its page: no outline, rim or shade at the bottom.
    c.rect(1, h - 1, w - 2, 1, f.face);
    c.rect(2, h - 2, w - 4, 1, f.face);
    c.px(0, h - 1, k.deepest), c.px(w - 1, h - 1, k.deepest);
    c.px(1, h - 1, f.rim), c.px(w - 2, h - 1, f.rim);
    c.px(2, h - 1, f.light), c.px(w - 3, h - 1, f.dark);
    c.px(2, h - 2, f.light), c.px(w - 3, h - 2, f.dark);
  }
  c.round_corners(k.deepest, open_bottom);
  return c;
}

Face face_of(const Inks& k, Color face, Color rim) {
  return {face, rim, face.lerp(k.text, 0.14f), face.lerp(k.deepest, 0.6f)};
}

// A gold stud in each corner of a panel: a small diamond with a bright core.
void studs(Canvas& c, const Inks& k, Color body, Color core) {
  const int cx[2] = {2, c.w() - 3}, cy[2] = {2, c.h() - 3};
  for (int x : cx)
    for (int y : cy) {
      c.px(x - 1, y, body), c.px(x + 1, y, body), c.px(x, y - 1, body), c.px(x, y + 1, body);
      c.px(x, y, core);
      c.px(x + 1, y + 1, k.deepest.with_alpha(1).lerp(body, 0.3f));
    }
}

Canvas panel(const Inks& k, Color face, Color rim, Color inner_rim, bool with_studs, Color stud, Color stud_core) {
  Canvas c(24, 24);
  c.rect(0, 0, 24, 24, face);
  c.ring(0, k.deepest);
  c.ring(1, rim);
  c.ring(2, inner_rim);
  c.bevel(3, face.lerp(k.text, 0.07f), face.lerp(k.deepest, 0.45f));
  c.round_corners(k.deepest);
  if (with_studs) studs(c, k, stud, stud_core);
  return c;
}

// A parchment sheet: warm paper, a darker deckle edge, a faint grain that
// repeats every few pixels so the stretched centre stays even.
Canvas parchment(const Inks& k) {
  Canvas c(24, 24);
  const Color paper = k.stone.lerp(k.bronze, 0.55f).lerp(k.parchment, 0.12f);
  c.rect(0, 0, 24, 24, paper);
  c.ring(0, k.deepest);
  c.ring(1, k.parchment.lerp(k.bronze, 0.55f));
  c.ring(2, paper.lerp(k.deepest, 0.35f));
  for (int y = 3; y < 21; ++y)
    for (int x = 3; x < 21; ++x)
      if ((x * 3 + y * 5) % 7 == 0) c.px(x, y, paper.lerp(k.parchment, 0.1f));
  c.round_corners(k.deepest);
  return c;
}

Canvas well(int w, int h, Color face, Color rim, int rim_w, Color shadow_ink, Color dark) {
  Canvas c(w, h);
  c.rect(0, 0, w, h, face);
  for (int i = 0; i < rim_w; ++i) c.ring(i, rim);
  c.bevel(rim_w, over(face, shadow_ink), face.lerp(rim, 0.3f));
  c.round_corners(rim.lerp(dark, 0.5f));
  return c;
}

// A recessed well: rim, shadow along the top and left, light along the
// bottom and right.
Canvas well(int w, int h, const Inks& k, Color face, Color rim, int rim_w, Color shadow_ink) {
  return well(w, h, face, rim, rim_w, shadow_ink, k.deepest);
}

// A bar's fill: a light band along the top, a shade band along the
// bottom, darker ends. It covers the whole bar when full, so its outer ring
// is left clear and the trough's rim shows through. `ring` false draws the
// band fills, which their bar already insets.
Canvas fill(const Inks& k, Color colour, bool ring = true) {
  Canvas c(8, 8);
  const int i = ring ? 1 : 0;
  c.rect(i, i, 8 - 2 * i, 8 - 2 * i, colour);
  c.rect_over(i, i, 8 - 2 * i, 1, k.light_band);
  c.rect_over(i, 7 - i, 8 - 2 * i, 1, k.shade_band);
  c.rect_over(i, i + 1, 1, 6 - 2 * i, k.shade_band);
  c.rect_over(7 - i, i + 1, 1, 6 - 2 * i, k.shade_band);
  return c;
}

// A scroll grabber: a stone bar with a bevel and three grip lines.
Canvas grabber(const Inks& k, Color face) {
  Canvas c(8, 12);
  const Face f = face_of(k, face, face);
  c.rect(0, 0, 8, 12, face);
  c.ring(0, k.deepest);
  c.bevel(1, f.light, f.dark);
  for (int y : {4, 6}) c.rect(2, y, 4, 1, f.dark);
  c.round_corners(k.deepest);
  return c;
}

// A slider knob: an upright gem, outlined, lit from the top left.
Canvas knob(const Inks& k, Color body, Color light) {
  Canvas c(8, 8);
  const char* shape[8] = {"..####..", ".#oooo#.", "#oLLoos#", "#oLoooo#",
                          "#ooooos#", "#ooosss#", ".#ssss#.", "..####.."};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const char ch = shape[y][x];
      if (ch == '#') c.px(x, y, k.deepest);
      else if (ch == 'o') c.px(x, y, body);
      else if (ch == 'L') c.px(x, y, light);
      else if (ch == 's') c.px(x, y, body.lerp(k.deepest, 0.4f));
    }
  return c;
}

// A check box: a small recessed square; on, a bright tick.
Canvas check(const Inks& k, bool on) {
  Canvas c = well(8, 8, k, k.input, k.gold_dark, 1, k.shadow);
  if (on) {
    const int tick[][2] = {{2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {5, 2}, {5, 3}};
    for (const auto& p : tick) c.px(p[0], p[1], k.gold_bright);
  }
  return c;
}

// A plain disc in the neutral white, tinted per use.
Canvas disc(const Inks& k) {
  Canvas c(8, 8);
  const char* shape[8] = {"..####..", ".######.", "########", "########",
                          "########", "########", ".######.", "..####.."};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (shape[y][x] == '#') c.px(x, y, k.neutral);
  return c;
}

// The draggable window's frame: a wider panel with double gold rims and
// studs, bordered 7 kit pixels (the frame's 14 screen pixels).
Canvas window_frame(const Inks& k) {
  Canvas c(32, 32);
  c.rect(0, 0, 32, 32, k.panel);
  c.ring(0, k.deepest);
  c.ring(1, k.gold_dark);
  c.ring(2, k.bronze);
  c.ring(3, k.gold_dark);
  c.ring(4, k.deepest);
  c.bevel(5, k.panel.lerp(k.text, 0.07f), k.panel.lerp(k.deepest, 0.45f));
  c.round_corners(k.deepest);
  studs(c, k, k.gold, k.gold_bright);
  return c;
}

}  // namespace

std::vector<KitPiece> draw_kit(const Inks& k) {
  std::vector<KitPiece> out;
  auto add = [&](std::string name, int margin, const Canvas& c, std::string folder = KIT_FOLDER,
                 bool listed = true) {
    out.push_back({std::move(folder), std::move(name), margin, listed, c.scaled()});
  };

  // Buttons: plain, gold and danger, each normal, hover (brighter rim) and
  // pressed (bevel inverted); one desaturated disabled look for all.
  struct ButtonInks {
    const char* prefix;
    Face n, h, p;
  };
  const ButtonInks buttons[] = {
      {"button", face_of(k, k.elevated, k.gold_dark), face_of(k, k.elevated.lerp(k.stone, 0.7f), k.gold),
       face_of(k, k.base, k.gold)},
      {"gold", face_of(k, k.bronze, k.gold), face_of(k, k.bronze.lerp(k.gold_dark, 0.4f), k.gold_bright),
       face_of(k, k.bronze.lerp(k.deepest, 0.4f), k.gold)},
      {"danger", face_of(k, k.danger, k.danger.lerp(k.danger_rim, 0.5f)),
       face_of(k, k.danger.lerp(k.danger_rim, 0.25f), k.danger_rim), face_of(k, k.hp_low, k.danger_rim)},
  };
  for (const auto& b : buttons) {
    add(std::string(b.prefix) + "_n", 4, framed(16, 12, k, b.n, false));
    add(std::string(b.prefix) + "_h", 4, framed(16, 12, k, b.h, false));
    add(std::string(b.prefix) + "_p", 4, framed(16, 12, k, b.p, true));
  }
  const Color grey_face = desaturate(k.elevated.lerp(k.stone_dark, 0.5f), 0.8f);
  Face disabled = face_of(k, grey_face, desaturate(k.stone, 0.8f));
  disabled.light = grey_face.lerp(k.text, 0.05f);
  add("button_d", 4, framed(16, 12, k, disabled, false));

  // One-line inputs: a dark recess; focus lights the rim.
  add("input_n", 3, well(16, 12, k, k.input, k.stone, 1, k.shadow));
  add("input_focus", 3, well(16, 12, k, k.input, k.gold_bright, 1, k.shadow));

  // Panels.
  add("panel", 4, panel(k, k.panel, k.gold_dark, k.panel.lerp(k.deepest, 0.5f), false, k.gold, k.gold));
  add("panel_elevated", 4,
      panel(k, k.elevated, k.gold_dark, k.elevated.lerp(k.deepest, 0.5f), true, k.gold_dark, k.gold));
  add("panel_modal", 4, panel(k, k.modal, k.gold, k.gold_dark, true, k.gold, k.gold_bright));
  add("panel_parchment", 4, parchment(k));

  // Slots: recessed wells; the rarity slot is neutral so its tint shows.
  add("slot", 4, well(16, 16, k, k.slot, k.stone, 1, k.shadow));
  add("slot_hover", 4, well(16, 16, k, k.slot, k.gold_dark, 1, k.shadow));
  add("slot_selected", 4, well(16, 16, k, k.slot, k.gold_bright, 2, k.shadow));
  add("slot_disabled", 4,
      well(16, 16, k, desaturate(k.deepest, 0.8f), desaturate(k.stone_dark, 0.8f), 1, k.shadow));
  const Color black = k.shade_band.with_alpha(1);
  add("slot_rarity", 4, well(16, 16, k.neutral.lerp(black, 0.45f), k.neutral, 1, k.shadow, black));

  // Bars: a dark trough, fills with a light band on top.
  add("bar_bg", 2, well(12, 8, k, k.deepest, k.stone_dark, 1, k.shadow));
  add("bar_bg_elite", 2, well(12, 8, k, k.deepest, k.gold, 1, k.shadow));
  add("bar_hp", 2, fill(k, k.hp));
  add("bar_mp", 2, fill(k, k.mp));
  add("bar_xp", 2, fill(k, k.xp));
  add("bar_gold", 2, fill(k, k.bar_gold));
  // The health fill by band (high, middle, low).
  add("bar_hp_g", 1, fill(k, k.hp, false));
  add("bar_hp_y", 1, fill(k, k.hp_mid, false));
  add("bar_hp_r", 1, fill(k, k.hp_low, false));

  // Scroll bars: borders as wide as the flat look's, so bars keep their width.
  add("scroll_bg", 4, well(8, 12, k, k.deepest, k.stone_dark, 1, k.shadow));
  add("grab_n", 4, grabber(k, k.stone.lerp(k.gold_dark, 0.35f)));
  add("grab_h", 4, grabber(k, k.gold_dark));
  add("grab_p", 4, grabber(k, k.gold));

  // Tabs: open at the bottom, so the selected one joins its page.
  add("tab_s", 4, framed(16, 12, k, face_of(k, k.elevated, k.gold), false, true));
  add("tab_n", 4, framed(16, 12, k, face_of(k, k.base, k.stone_dark), false, true));
  add("tab_d", 4,
      framed(16, 12, k, face_of(k, desaturate(k.deepest, 0.8f), desaturate(k.stone_dark, 0.8f)), false, true));

  // Icons drawn whole.
  add("knob_n", 0, knob(k, k.gold, k.gold_bright));
  add("knob_h", 0, knob(k, k.gold_bright, k.text));
  add("check_off", 0, check(k, false));
  add("check_on", 0, check(k, true));
  add("status_dot", 0, disc(k));

  // The window frame lives in its own folder with a fixed border.
  add("window_9s", 7, window_frame(k), "assets/ui/kit_v1/", false);
  return out;
}

std::string margins_json(const std::vector<KitPiece>& pieces) {
  std::vector<const KitPiece*> listed;
  for (const auto& p : pieces)
    if (p.in_margins_file) listed.push_back(&p);
  std::sort(listed.begin(), listed.end(), [](const KitPiece* a, const KitPiece* b) { return a->name < b->name; });
  std::string s = "{\n  \"margins_kit_px\": {\n";
  for (size_t i = 0; i < listed.size(); ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "    \"%s\": %d%s\n", listed[i]->name.c_str(), listed[i]->margin_kit_px,
                  i + 1 < listed.size() ? "," : "");
    s += line;
  }
  s += "  }\n}\n";
  return s;
}

bool write_kit(const std::vector<KitPiece>& pieces, const std::string& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& p : pieces) {
    fs::create_directories(fs::path(root) / p.folder, ec);
    if (!p.image.save_png((fs::path(root) / p.folder / (p.name + ".png")).string())) return false;
  }
  const fs::path margins = fs::path(root) / KIT_FOLDER / MARGINS_FILE;
  std::ofstream out(margins, std::ios::binary);
  out << margins_json(pieces);
  if (!out) engine::log_warning("[kitgen] could not write " + margins.string());
  return bool(out);
}

}  // namespace kitgen
