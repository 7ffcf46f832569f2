/*
 * Builds the HUD theme and keeps it, with the kit's border sizes, in one State held by the
 * engine's services. load() returns the stored theme, or calls build() when there is none; build()
 * fills a Theme control type by control type, taking most of its boxes from kit_style(). That
 * function prefers a kit texture, sliced at the border from border_px(), and otherwise colours a
 * flat box from flat_for(). The stored theme is a single object, so a change made to it reaches
 * everyone who holds it. reset() empties State, and the next load() builds again.
 */
#include "client/ui_kit/hud_theme.h"

#include "engine/text/font_cache.h"

#include <optional>

#include "client/ui_kit/kit_textures.h"
#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {

using engine::Color;
using engine::StyleBoxPtr;
using engine::Theme;
using P = Palette;

namespace {

// The two members fill independently: border_px() can load the margins with no theme built, and
// build() makes a theme without storing it here.
struct State {
  engine::ThemePtr theme;
  // No value means the file has not been tried yet; an empty map means it was tried and gave
  // nothing. The std::less<> comparator lets a string_view be looked up without making a string.
  std::optional<std::map<std::string, int, std::less<>>> margins;
};
// State of the tree: built once per run, fresh with a new tree.
State& state() { return engine::services::state<State>(); }

// Reads the margins file on the first call and then answers from State. The empty map is put in
// place before the read, so a failed read is remembered too and not tried again until reset(). The
// returned reference points into State, so do not hold it across a reset().
const std::map<std::string, int, std::less<>>& margins() {
  State& s = state();
  if (!s.margins) {
    s.margins.emplace();
    const std::string path = std::string(HudTheme::KIT_DIR) + HudTheme::MARGINS_FILE;
    // With no file system up, the map stays empty and each texture gets DEFAULT_KIT_MARGIN.
    if (engine::vfs::is_initialised())
      if (auto text = engine::vfs::read(path)) *s.margins = HudTheme::parse_margins(*text);
  }
  return *s.margins;
}

// Entries in flat_for() that name only two colours take the defaults here: a 1 px border and a
// radius of 4. The initialisers are positional, so the order of the fields matters.
struct Flat {
  Color bg;
  Color border;
  float border_w = 1;
  float radius = 4;
};

// The flat stand-in of each kit texture, in the palette's colours.
Flat flat_for(std::string_view name) {
  auto is = [&](std::string_view n) { return name == n; };
  if (is("button_n")) return {P::BG_ELEVATED, P::GOLD_DARK};
  if (is("button_h")) return {P::STONE, P::GOLD};
  if (is("button_p")) return {P::BG_BASE, P::GOLD_BRIGHT};
  if (is("button_d")) return {P::BG_PANEL, P::STONE_DARK};
  if (is("gold_n")) return {P::BRONZE, P::GOLD};
  // 40% of the way from BRONZE to GOLD_DARK; the pressed look moves as far towards BG_DEEPEST, so
  // hover and press part in opposite directions from the same base.
  if (is("gold_h")) return {P::BRONZE.lerp(P::GOLD_DARK, 0.4f), P::GOLD_BRIGHT};
  if (is("gold_p")) return {P::BRONZE.lerp(P::BG_DEEPEST, 0.4f), P::GOLD_BRIGHT};
  if (is("danger_n")) return {P::BUFF_BAD, P::NEGATIVE};
  if (is("danger_h")) return {P::BUFF_BAD.lerp(P::NEGATIVE, 0.3f), P::NEGATIVE};
  if (is("danger_p")) return {P::HP_RED, P::NEGATIVE};
  if (is("input_n")) return {P::BG_INPUT, P::STONE};
  if (is("input_focus")) return {P::BG_INPUT, P::GOLD_BRIGHT, 2};
  if (is("panel")) return {P::BG_PANEL, P::GOLD_DARK, 1, 6};
  if (is("panel_elevated")) return {P::BG_ELEVATED, P::GOLD_DARK, 1, 6};
  if (is("panel_modal")) return {P::BG_MODAL, P::GOLD, 2, 6};
  if (is("panel_parchment")) return {P::STONE_DARK, P::PARCHMENT, 1, 6};
  if (is("slot")) return {P::BG_SLOT, P::STONE};
  if (is("slot_hover")) return {P::BG_SLOT, P::GOLD_DARK};
  if (is("slot_selected")) return {P::BG_SLOT, P::GOLD_BRIGHT, 2};
  if (is("slot_disabled")) return {P::BG_DEEPEST, P::STONE_DARK};
  if (is("slot_rarity")) return {P::BG_SLOT, P::RARITY_COMMON};
  if (is("bar_bg")) return {P::BG_DEEPEST, P::STONE_DARK, 1, 3};
  if (is("bar_bg_elite")) return {P::BG_DEEPEST, P::GOLD, 1, 3};
  // Fills and grabbers have a transparent border of width 0, so only the colour itself is drawn,
  // with the same radius of 3 as the bar backgrounds.
  if (is("bar_hp")) return {P::HP_GREEN, Color(0, 0, 0, 0), 0, 3};
  if (is("bar_mp")) return {P::MP_BLUE, Color(0, 0, 0, 0), 0, 3};
  if (is("bar_xp")) return {P::XP_GOLD, Color(0, 0, 0, 0), 0, 3};
  if (is("bar_gold")) return {P::GOLD, Color(0, 0, 0, 0), 0, 3};
  if (is("scroll_bg")) return {P::BG_DEEPEST, Color(0, 0, 0, 0), 0, 3};
  if (is("grab_n")) return {P::STONE, Color(0, 0, 0, 0), 0, 3};
  if (is("grab_h")) return {P::GOLD_DARK, Color(0, 0, 0, 0), 0, 3};
  if (is("grab_p")) return {P::GOLD, Color(0, 0, 0, 0), 0, 3};
  if (is("tab_s")) return {P::BG_ELEVATED, P::GOLD};
  if (is("tab_n")) return {P::BG_BASE, P::STONE_DARK};
  if (is("tab_d")) return {P::BG_DEEPEST, P::STONE_DARK};
  // Any other name, a misspelt one included, gets this look without a warning.
  return {P::BG_PANEL, P::STONE};
}

// Check marks and slider knobs are icons; without art a small drawn one.
std::shared_ptr<engine::Texture> kit_icon(std::string_view name) {
  if (auto t = KitTextures::get(std::string(HudTheme::KIT_DIR) + std::string(name) + ".png")) return t;
  const auto rgba = [](Color c) { return c.to_rgba32(); };
  const int n = 16;
  // The drawn icon is 16 by 16 px, and the rectangles below are x, y, width, height within it.
  engine::Image img(n, n);
  if (name == "check_off" || name == "check_on") {
    img.fill_rect(0, 0, n, n, rgba(P::GOLD_DARK));
    // Painted over the gold square, this leaves a 2 px frame. The mark for "check_on" then covers
    // 8 by 8 px from (4, 4), with 2 px of BG_INPUT between it and the frame.
    img.fill_rect(2, 2, n - 4, n - 4, rgba(P::BG_INPUT));
    if (name == "check_on") img.fill_rect(4, 4, n - 8, n - 8, rgba(P::GOLD_BRIGHT));
  } else {  // knobs
    // A knob is an upright bar, 12 px wide and the full 16 high. Only "knob_h" is bright; every
    // other name that gets here draws the normal gold.
    img.fill_rect(2, 0, n - 4, n, rgba(name == "knob_h" ? P::GOLD_BRIGHT : P::GOLD));
  }
  return engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
}

void set_content(engine::StyleBox& s, float x, float y) {
  // Only x is tested, so callers give both values or neither: a valid x with the default y would
  // set top and bottom to -1.
  if (x < 0) return;
  s.set_content_margin(engine::SIDE_LEFT, x);
  s.set_content_margin(engine::SIDE_RIGHT, x);
  s.set_content_margin(engine::SIDE_TOP, y);
  s.set_content_margin(engine::SIDE_BOTTOM, y);
}

// Sets a full button look under `type` from the kit textures `prefix`_n, _h and _p. With prefix
// "gold", the hover box is "gold_h". Colours and font size are the same for all button types, so
// the looks differ in boxes and padding alone.
void button_look(Theme& t, std::string_view type, std::string_view prefix, float cx, float cy) {
  const std::string p(prefix);
  t.set_stylebox("normal", type, HudTheme::kit_style(p + "_n", cx, cy));
  t.set_stylebox("hover", type, HudTheme::kit_style(p + "_h", cx, cy));
  t.set_stylebox("pressed", type, HudTheme::kit_style(p + "_p", cx, cy));
  t.set_stylebox("hover_pressed", type, HudTheme::kit_style(p + "_p", cx, cy));
  // The disabled box ignores the prefix: a disabled gold or danger button looks like a plain one,
  // apart from its padding.
  t.set_stylebox("disabled", type, HudTheme::kit_style("button_d", cx, cy));
  t.set_stylebox("focus", type, HudTheme::focus_ring());
  t.set_color("font_color", type, P::TEXT);
  t.set_color("font_hover_color", type, P::GOLD_BRIGHT);
  t.set_color("font_pressed_color", type, P::GOLD);
  t.set_color("font_hover_pressed_color", type, P::GOLD);
  t.set_color("font_focus_color", type, P::GOLD_BRIGHT);
  t.set_color("font_disabled_color", type, P::TEXT_FAINT);
  t.set_font_size("font_size", type, 20);
}

void label_look(Theme& t, std::string_view type, const Theme::FontPtr& font, int size, Color c) {
  // With a null font no entry is made for the type, which leaves the choice to the theme's default
  // font.
  if (font) t.set_font("font", type, font);
  t.set_font_size("font_size", type, size);
  t.set_color("font_color", type, c);
}

}  // namespace

// Reads only the "margins_kit_px" object and drops bad entries one at a time, keeping the rest.
// With {"panel": 6, "slot": 300}, panel is kept and slot is left out, so border_px() gives 12 for
// panel and the default 8 for slot.
std::map<std::string, int, std::less<>> HudTheme::parse_margins(std::string_view json) {
  std::map<std::string, int, std::less<>> out;
  const auto d = engine::parse_object(json);
  if (!d) {
    engine::log_warning("[ThemeBuilder] kit_margins.json ilegível; bordas padrão");
    return out;
  }
  // m refers to data owned by d, so d has to stay alive for the loop below.
  const engine::Dict& m = engine::dict_ref(*d, "margins_kit_px");
  if (!m.is_object()) return out;
  // Values must be whole numbers from 0 to 256. The upper bound also makes the narrowing to int
  // lossless.
  for (auto it = m.begin(); it != m.end(); ++it)
    if (auto v = engine::as_integral(it.value()); v && *v >= 0 && *v <= 256) out[it.key()] = static_cast<int>(*v);
  return out;
}

int HudTheme::border_px(std::string_view texture) {
  // Keys are bare texture names such as "button_n", the same names kit_style() takes. The factor
  // PX applies to the default as well, so an unlisted texture has a border of 4 × 2 = 8.
  const auto& m = margins();
  auto it = m.find(texture);
  return (it == m.end() ? DEFAULT_KIT_MARGIN : it->second) * PX;
}

// Returns a new box on each call, so a caller may adjust one without altering another control's
// look. The name serves three times: as the margin key, as the file name and as the key for the
// flat colours.
StyleBoxPtr HudTheme::kit_style(std::string_view name, float content_x, float content_y) {
  const float border = static_cast<float>(border_px(name));
  if (auto tex = KitTextures::get(std::string(KIT_DIR) + std::string(name) + ".png")) {
    auto s = std::make_shared<engine::StyleBoxTexture>();
    s->texture = std::move(tex);
    // The border is used as the slice size on all four sides. Without content_x no content margin
    // is set on this box, since set_content() returns at once on a negative x.
    s->set_texture_margin_all(border);
    set_content(*s, content_x, content_y);
    return s;
  }
  const Flat f = flat_for(name);
  auto s = std::make_shared<engine::StyleBoxFlat>();
  s->bg_color = f.bg;
  s->border_color = f.border;
  // The drawn border comes from flat_for(), not from the kit margin. A "panel" with the default
  // margin has a 1 px line but a content margin of 8.
  s->set_border_width_all(f.border_w);
  s->set_corner_radius_all(f.radius);
  // Same content margins as the art would give, so layouts do not jump
  // when the kit is installed.
  if (content_x >= 0) set_content(*s, content_x, content_y);
  else s->set_content_margin_all(border);
  return s;
}

StyleBoxPtr HudTheme::focus_ring() {
  auto s = std::make_shared<engine::StyleBoxFlat>();
  // The centre stays undrawn so that the ring does not cover the box of the control it marks.
  s->draw_center = false;
  s->set_border_width_all(2);
  s->border_color = P::GOLD_BRIGHT;
  s->set_corner_radius_all(5);
  return s;
}

// The path must equal THEME_PATH exactly; any other gives null, with a warning logged once per
// path. Callers that pass their own path have to handle the null.
engine::ThemePtr HudTheme::load(std::string_view path) {
  if (path != THEME_PATH) {
    engine::log_warning_once(std::string("theme:") + std::string(path),
                             std::string("[ThemeBuilder] tema desconhecido: ") + std::string(path));
    return nullptr;
  }
  State& s = state();
  // build() must not call load() or get(): the theme is not stored until it returns, so the call
  // would start another build without end.
  if (!s.theme) s.theme = build();
  return s.theme;
}

// Holders of the old theme keep it alive and unchanged; they have to call load() again to see the
// new one.
void HudTheme::reset() { state() = State{}; }

// Bypasses the stored theme but not the stored margins: new textures are picked up by a direct
// call, while a changed margins file needs reset() first.
engine::ThemePtr HudTheme::build() {
  auto t = std::make_shared<Theme>();
  // Without the shipped faces the platform's sans face keeps text readable.
  auto body = KitTextures::font(BODY_FONT, 20);
  // The body face has to be settled before the pixel face, which falls back to it. If both stay
  // null, the default font is not set and label_look() skips the font entries.
  if (!body) body = engine::text::font_cache().fallback(20);
  auto pixel = KitTextures::font(PIXEL_FONT, 16);
  if (!pixel) pixel = body;
  // 1. defaults
  if (body) t->set_default_font(body);
  t->set_default_font_size(20);

  // 2. buttons (and their named looks)
  button_look(*t, "Button", "button", 16, 8);
  // Same boxes and padding as Button; the separate name lets the two be given different looks
  // later without touching the widgets.
  button_look(*t, "PrimaryButton", "button", 16, 8);
  button_look(*t, "GoldButton", "gold", 20, 8);
  button_look(*t, "DangerButton", "danger", 16, 8);
  button_look(*t, "OrnateButton", "gold", 24, 12);
  button_look(*t, "IconButton", "button", 8, 8);

  // 3. one-line inputs
  t->set_stylebox("normal", "LineEdit", kit_style("input_n", 12, 8));
  // Read-only fields share the normal box, so the frame alone does not tell them apart.
  t->set_stylebox("read_only", "LineEdit", kit_style("input_n", 12, 8));
  // Drawn under the text like the normal box; its rim is the bright gold ring.
  t->set_stylebox("focus", "LineEdit", kit_style("input_focus", 12, 8));
  t->set_color("font_color", "LineEdit", P::TEXT);
  t->set_color("font_placeholder_color", "LineEdit", P::TEXT_FAINT);
  t->set_color("caret_color", "LineEdit", P::GOLD_BRIGHT);
  t->set_color("selection_color", "LineEdit", P::GOLD.with_alpha(0.35f));
  t->set_font_size("font_size", "LineEdit", 20);

  // Links read as gold on the dark panels, brighter under the pointer.
  t->set_color("font_color", "LinkButton", P::GOLD);
  t->set_color("font_focus_color", "LinkButton", P::GOLD_BRIGHT);
  t->set_color("font_hover_color", "LinkButton", P::GOLD_BRIGHT);
  t->set_color("font_pressed_color", "LinkButton", P::GOLD_DARK);
  t->set_color("font_hover_pressed_color", "LinkButton", P::GOLD_DARK);
  t->set_color("font_disabled_color", "LinkButton", P::TEXT_FAINT);
  t->set_font_size("font_size", "LinkButton", 20);

  // 4. panels
  t->set_stylebox("panel", "Panel", kit_style("panel"));
  t->set_stylebox("panel", "PanelContainer", kit_style("panel"));
  t->set_stylebox("panel", "ElevatedPanel", kit_style("panel_elevated"));
  t->set_stylebox("panel", "ModalPanel", kit_style("panel_modal"));
  t->set_stylebox("panel", "ParchmentPanel", kit_style("panel_parchment", 12, 8));
  t->set_stylebox("panel", "TooltipPanel", kit_style("panel_elevated", 12, 8));
  t->set_stylebox("panel", "SlotPanel", kit_style("slot"));
  t->set_stylebox("panel", "SlotPanelHover", kit_style("slot_hover"));
  t->set_stylebox("panel", "SlotPanelSelected", kit_style("slot_selected"));
  t->set_stylebox("panel", "SlotPanelDisabled", kit_style("slot_disabled"));
  t->set_stylebox("panel", "SlotRarity", kit_style("slot_rarity"));
  // A button in a slot's look (list entries): its states show as the slot's
  // own, and the selected variation looks selected in every state.
  for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled"}) {
    // Comparing the const char* itself would compare addresses; the view compares text. The loop
    // variable also hides the function state() inside this loop.
    const std::string_view st(state);
    // "pressed" and "hover_pressed" match none of the three tests and end at "slot_selected", so
    // an entry held down or toggled on looks selected.
    t->set_stylebox(state, "SlotPanel",
                    kit_style(st == "normal" ? "slot" : st == "hover" ? "slot_hover" : st == "disabled" ? "slot_disabled"
                                                                                                        : "slot_selected"));
    t->set_stylebox(state, "SlotPanelSelected", kit_style("slot_selected"));
  }
  t->set_stylebox("focus", "SlotPanel", focus_ring());
  t->set_stylebox("focus", "SlotPanelSelected", focus_ring());

  // 5. bars
  for (const char* type : {"ProgressBar", "HPBar", "MPBar", "XPBar", "GoldBar"}) {
    t->set_stylebox("background", type, kit_style("bar_bg"));
    t->set_color("font_color", type, P::TEXT);
    t->set_font_size("font_size", type, 20);
  }
  // EliteBar is kept out of the loop for its own gold-rimmed background. No text colour or size is
  // set under its name; ProgressBar is declared as its base in section 15.
  t->set_stylebox("background", "EliteBar", kit_style("bar_bg_elite"));
  t->set_stylebox("fill", "ProgressBar", kit_style("bar_gold"));
  t->set_stylebox("fill", "HPBar", kit_style("bar_hp"));
  // Elite and ordinary health bars share one fill; only the background differs. HpFill::apply()
  // overrides "fill" on the single bar, not here.
  t->set_stylebox("fill", "EliteBar", kit_style("bar_hp"));
  t->set_stylebox("fill", "MPBar", kit_style("bar_mp"));
  t->set_stylebox("fill", "XPBar", kit_style("bar_xp"));
  t->set_stylebox("fill", "GoldBar", kit_style("bar_gold"));

  // 6. separators
  for (const char* type : {"HSeparator", "VSeparator"}) {
    auto line = std::make_shared<engine::StyleBoxLine>();
    line->color = P::GOLD_DARK;
    line->vertical = std::string_view(type) == "VSeparator";
    // The margins lie across the line: top and bottom for a horizontal one, left and right for a
    // vertical one. One px on each side adds up to 2 px of thickness.
    line->set_content_margin(line->vertical ? engine::SIDE_LEFT : engine::SIDE_TOP, 1);
    line->set_content_margin(line->vertical ? engine::SIDE_RIGHT : engine::SIDE_BOTTOM, 1);
    t->set_stylebox("separator", type, line);
    t->set_constant("separation", type, 8);
  }

  // 7. scroll bars
  for (const char* type : {"HScrollBar", "VScrollBar", "ScrollContainer"}) {
    t->set_stylebox("scroll", type, kit_style("scroll_bg"));
    t->set_stylebox("grabber", type, kit_style("grab_n"));
    t->set_stylebox("grabber_highlight", type, kit_style("grab_h"));
    t->set_stylebox("grabber_pressed", type, kit_style("grab_p"));
  }

  // 8. tab containers
  {
    auto page = std::make_shared<engine::StyleBoxFlat>();
    // The page has fixed colours of its own rather than palette ones, so a palette change does not
    // reach it. At 0.92 opacity a little of what lies behind shows through.
    page->bg_color = Color(0.04f, 0.045f, 0.055f, 0.92f);
    page->set_border_width_all(1);
    page->border_color = Color(0.65f, 0.7f, 0.78f, 0.35f);
    page->set_corner_radius_all(6);
    page->set_content_margin_all(12);
    t->set_stylebox("panel", "TabContainer", page);
    t->set_stylebox("tab_selected", "TabContainer", kit_style("tab_s", 16, 8));
    // Hovering borrows the selected tab's box and text colour, so a hovered tab looks the same as
    // the open one.
    t->set_stylebox("tab_hovered", "TabContainer", kit_style("tab_s", 16, 8));
    t->set_stylebox("tab_unselected", "TabContainer", kit_style("tab_n", 16, 8));
    t->set_stylebox("tab_disabled", "TabContainer", kit_style("tab_d", 16, 8));
    t->set_color("font_selected_color", "TabContainer", P::GOLD_BRIGHT);
    t->set_color("font_hovered_color", "TabContainer", P::GOLD_BRIGHT);
    t->set_color("font_unselected_color", "TabContainer", P::TEXT_DIM);
    t->set_color("font_disabled_color", "TabContainer", P::TEXT_FAINT);
    t->set_font_size("font_size", "TabContainer", 20);
  }

  // 9. pop-up menus
  t->set_stylebox("panel", "PopupMenu", kit_style("panel_elevated", 8, 8));
  t->set_stylebox("hover", "PopupMenu", kit_style("button_h", 8, 4));
  t->set_color("font_color", "PopupMenu", P::TEXT);
  t->set_color("font_hover_color", "PopupMenu", P::GOLD_BRIGHT);
  t->set_font_size("font_size", "PopupMenu", 20);

  // 10. item lists
  t->set_stylebox("panel", "ItemList", kit_style("input_n"));
  t->set_stylebox("focus", "ItemList", focus_ring());
  // Hover uses the normal button box and selection the brighter hover box, so a selected row
  // stands out from one merely under the pointer.
  t->set_stylebox("hovered", "ItemList", kit_style("button_n", 8, 4));
  t->set_stylebox("selected", "ItemList", kit_style("button_h", 8, 4));
  t->set_stylebox("selected_focus", "ItemList", kit_style("button_h", 8, 4));
  t->set_color("font_color", "ItemList", P::TEXT);
  t->set_color("font_hovered_color", "ItemList", P::GOLD_BRIGHT);
  t->set_color("font_selected_color", "ItemList", P::GOLD_BRIGHT);
  t->set_font_size("font_size", "ItemList", 20);
  t->set_constant("v_separation", "ItemList", 4);

  // 11. horizontal sliders
  t->set_stylebox("slider", "HSlider", kit_style("bar_bg"));
  t->set_stylebox("grabber_area", "HSlider", kit_style("bar_gold"));
  t->set_stylebox("grabber_area_highlight", "HSlider", kit_style("bar_gold"));
  t->set_icon("grabber", "HSlider", kit_icon("knob_n"));
  t->set_icon("grabber_highlight", "HSlider", kit_icon("knob_h"));
  // The disabled knob is the normal one; nothing in the icon marks the slider as disabled.
  t->set_icon("grabber_disabled", "HSlider", kit_icon("knob_n"));
  t->set_constant("center_grabber", "HSlider", 0);

  // 12. check boxes and check buttons: the mark only, no background
  for (const char* type : {"CheckBox", "CheckButton"}) {
    t->set_icon("unchecked", type, kit_icon("check_off"));
    t->set_icon("checked", type, kit_icon("check_on"));
    t->set_color("font_color", type, P::TEXT);
    t->set_color("font_hover_color", type, P::GOLD_BRIGHT);
    t->set_font_size("font_size", type, 20);
    t->set_constant("h_separation", type, 8);
    // Each state gets an explicit empty box, so that no state is left to draw a background from
    // elsewhere.
    for (const char* st : {"normal", "hover", "pressed", "hover_pressed", "disabled"})
      t->set_stylebox(st, type, std::make_shared<engine::StyleBoxEmpty>());
    t->set_stylebox("focus", type, focus_ring());
  }

  // 13. labels
  label_look(*t, "Label", nullptr, 20, P::TEXT);
  // The pixel face is loaded at 16 and shown at 16. If body stands in for it, these labels still
  // ask for 16, smaller than the 20 used for body text.
  label_look(*t, "TitleLabel", pixel, 16, P::GOLD_BRIGHT);
  label_look(*t, "HeaderLabel", body, 30, P::GOLD);
  label_look(*t, "DisplayLabel", pixel, 16, P::PARCHMENT);
  label_look(*t, "BodyLabel", body, 20, P::TEXT);
  label_look(*t, "SmallLabel", body, 20, P::TEXT_DIM);
  label_look(*t, "TooltipLabel", body, 20, P::TEXT);
  t->set_font_size("normal_font_size", "RichTextLabel", 20);
  t->set_font_size("bold_font_size", "RichTextLabel", 20);
  t->set_color("default_color", "RichTextLabel", P::TEXT);

  // 14. containers
  t->set_constant("separation", "HBoxContainer", GAP);
  t->set_constant("separation", "VBoxContainer", GAP);
  t->set_constant("separation", "BoxContainer", GAP);
  // Grids use half the gap of the box containers, 4 instead of 8, between both columns and rows.
  t->set_constant("h_separation", "GridContainer", GAP / 2);
  t->set_constant("v_separation", "GridContainer", GAP / 2);

  // 15. the named looks and their bases
  for (const char* v : {"PrimaryButton", "GoldButton", "DangerButton", "OrnateButton", "IconButton"})
    t->set_type_variation(v, "Button");
  // The SlotPanel looks have Panel as base, which holds only a "panel" box. That is why the button
  // states for SlotPanel and SlotPanelSelected are set under those names in section 4. A new named
  // look needs an entry in these lists as well as its items.
  for (const char* v : {"ElevatedPanel", "ModalPanel", "ParchmentPanel", "SlotPanel", "SlotPanelHover",
                        "SlotPanelSelected", "SlotPanelDisabled", "SlotRarity"})
    t->set_type_variation(v, "Panel");
  for (const char* v : {"HPBar", "EliteBar", "MPBar", "XPBar", "GoldBar"}) t->set_type_variation(v, "ProgressBar");
  for (const char* v : {"TitleLabel", "HeaderLabel", "DisplayLabel", "BodyLabel", "SmallLabel", "TooltipLabel"})
    t->set_type_variation(v, "Label");
  return t;
}

}  // namespace client
