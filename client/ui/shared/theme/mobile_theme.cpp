/*
 * Builds the shared theme of the touch interface as code-made flat frames, fonts and colours, and
 * can then swap some frames for images. build() loads the faces, fills one Theme group by group
 * (labels, panels, buttons, bars, fields, sliders), and applies the skin file last, because
 * apply_skin copies paddings from the styles it replaces. The flat styles set here come from
 * frame(), so corners, ring and shadow follow one rule. get_theme() keeps the first result in
 * per-tree state and returns that same object afterwards, so a change made to it reaches whoever
 * holds it.
 */
#include "client/ui/shared/theme/mobile_theme.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/tokens/ui_tokens.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {

using engine::Color;
using engine::StyleBoxFlat;
using engine::StyleBoxPtr;
using engine::Theme;
using T = UITokens;
using M = MobileTheme;

// Rows that share a key show the same image: hover repeats normal and hover_pressed repeats
// pressed, so a pointer resting on a control changes nothing. Styles with no row, such as focus,
// MTopBar or the disabled chip, keep their flat frame. The array size must match the rows: a spare
// slot would hold null pointers, and apply_skin looks up row.key without a check.
const std::array<MobileTheme::SkinRow, 44> MobileTheme::SKIN = {{
    {PANEL, "panel", "panel"},
    {"MPanel", "panel", "panel"},
    {"MCard", "panel", "card_normal"},
    {"MCardSelected", "panel", "card_selected"},
    {"MHudGlass", "panel", "hud_glass"},
    {"MToast", "panel", "toast"},
    {"MSlotEmpty", "panel", "slot_empty"},
    {"MSlotFilled", "panel", "slot_filled"},
    {"MSlotSelected", "panel", "slot_selected"},
    {"MSegmentFrame", "panel", "segmented"},
    {BUTTON, "normal", "btn_secondary_normal"},
    {BUTTON, "hover", "btn_secondary_normal"},
    {BUTTON, "pressed", "btn_secondary_pressed"},
    {BUTTON, "hover_pressed", "btn_secondary_pressed"},
    {BUTTON, "disabled", "btn_secondary_disabled"},
    {"MIcon", "normal", "btn_secondary_normal"},
    {"MIcon", "hover", "btn_secondary_normal"},
    {"MIcon", "pressed", "btn_secondary_pressed"},
    {"MIcon", "hover_pressed", "btn_secondary_pressed"},
    {"MIcon", "disabled", "btn_secondary_disabled"},
    {"MPrimary", "normal", "btn_primary_normal"},
    {"MPrimary", "hover", "btn_primary_normal"},
    {"MPrimary", "pressed", "btn_primary_pressed"},
    {"MPrimary", "hover_pressed", "btn_primary_pressed"},
    {"MPrimary", "disabled", "btn_primary_disabled"},
    {"MDanger", "normal", "btn_danger_normal"},
    {"MDanger", "hover", "btn_danger_normal"},
    {"MDanger", "pressed", "btn_danger_pressed"},
    {"MDanger", "hover_pressed", "btn_danger_pressed"},
    {"MDanger", "disabled", "btn_danger_disabled"},
    {"MSegment", "pressed", "btn_primary_normal"},
    {"MSegment", "hover_pressed", "btn_primary_normal"},
    {"MChip", "normal", "chip_normal"},
    {"MChip", "hover", "chip_normal"},
    {"MChip", "pressed", "chip_active"},
    {"MChip", "hover_pressed", "chip_active"},
    {"MRailTab", "normal", "tab_rail_normal"},
    {"MRailTab", "hover", "tab_rail_normal"},
    {"MRailTab", "pressed", "tab_rail_active"},
    {"MRailTab", "hover_pressed", "tab_rail_active"},
    {FIELD, "normal", "field_normal"},
    {FIELD, "focus", "field_focus"},
    {"MFieldError", "normal", "field_error"},
    {"MFieldError", "focus", "field_error"},
}};

namespace {

// Empty until the first get_theme call fills it; build() does not touch it.
struct State {
  engine::ThemePtr theme;
};
// State of the tree: one theme per run, a fresh one with a fresh tree.
State& state() { return engine::services::state<State>(); }

using FontPtr = Theme::FontPtr;

// A face is null when its font could not be had; set_font and build() test for that before using
// one.
struct Faces {
  FontPtr medium, semibold, bold, num;
};

// The faces load with light hinting and greyscale antialiasing already (the
// shaped font's own rendering), so the theme only picks them. A missing
// file leaves the theme's default font in its place.
Faces load_faces() {
  // The four faces are asked for at the body size only. The size a control really uses is set per
  // type through set_font, as with MLogo at 36 from the same bold face as MHeading at 16.
  return {KitTextures::font(M::FONT_MEDIUM, M::SIZE_BODY), KitTextures::font(M::FONT_SEMIBOLD, M::SIZE_BODY),
          KitTextures::font(M::FONT_BOLD, M::SIZE_BODY), KitTextures::font(M::FONT_NUM, M::SIZE_BODY)};
}

// A null face skips only the font entry. The size is still set, so a type keeps its intended text
// size even when it falls back to another font.
void set_font(Theme& t, const char* type, const FontPtr& f, int size) {
  if (f) t.set_font("font", type, f);
  t.set_font_size("font_size", type, size);
}

// Overrides the single padding that frame() gave all four sides. The order is left, top, right,
// bottom, the same as the skin margins.
void set_pads(engine::StyleBox& s, float l, float top, float r, float b) {
  s.set_content_margin(engine::SIDE_LEFT, l);
  s.set_content_margin(engine::SIDE_TOP, top);
  s.set_content_margin(engine::SIDE_RIGHT, r);
  s.set_content_margin(engine::SIDE_BOTTOM, b);
}

// ---- labels
struct LabelLook {
  const char* name;
  // A pointer to member, so a table row can name a face without holding one; labels() resolves it
  // against the loaded set with f.*l.face.
  FontPtr Faces::*face;
  int size;
  Color color;
  Color shadow;  // alpha 0: none
  Color outline;  // alpha 0: none
};

// Sets up the base Label first, then makes each look a variation of it. The looks differ only in
// face, size, colour, shadow and outline, so a new one needs just a row here and its name in
// LABEL_VARIANTS.
void labels(Theme& t, const Faces& f) {
  t.set_color("font_color", M::LABEL, T::TEXT_100);
  set_font(t, M::LABEL, f.medium, M::SIZE_BODY);
  const Color none(0, 0, 0, 0);
  const LabelLook looks[] = {
      {"MLogo", &Faces::bold, M::SIZE_LOGO, T::GOLD_500, T::GOLD_700, none},
      {"MDisplay", &Faces::bold, M::SIZE_DISPLAY, T::TEXT_100, none, T::INK_900},
      {"MTitle", &Faces::bold, M::SIZE_TITLE, T::GOLD_500, T::GOLD_700, none},
      {"MHeading", &Faces::bold, M::SIZE_HEADING, T::TEXT_100, none, none},
      {"MBodyStrong", &Faces::bold, M::SIZE_BODY, T::TEXT_100, none, none},
      {"MLabel", &Faces::medium, M::SIZE_LABEL, T::TEXT_200, none, none},
      {"MSection", &Faces::num, M::SIZE_SECTION, T::TEXT_300, none, none},
      {"MNum", &Faces::num, M::SIZE_NUM, T::TEXT_100, none, none},
      {"MMicro", &Faces::num, M::SIZE_MICRO, T::TEXT_100, none, T::INK_900},
      {"MHudName", &Faces::bold, M::SIZE_HUD_NAME, T::NP_SELF, none, T::INK_900},
      {"MHudSub", &Faces::medium, M::SIZE_HUD_SUB, T::NP_GUILD, none, T::INK_900},
      {"MBadgeText", &Faces::num, M::SIZE_MICRO, T::ON_GOLD, none, none},
  };
  for (const LabelLook& l : looks) {
    t.set_type_variation(l.name, M::LABEL);
    set_font(t, l.name, f.*l.face, l.size);
    t.set_color("font_color", l.name, l.color);
    // Alpha decides whether there is a shadow at all. With alpha 0 no shadow entry is written for
    // the type, so the colour channels of `none` do not matter.
    if (l.shadow.a > 0) {
      t.set_color("font_shadow_color", l.name, l.shadow);
      // The shadow falls straight down by one pixel: MTitle, for example, gets a GOLD_700 edge
      // under GOLD_500 letters.
      t.set_constant("shadow_offset_x", l.name, 0);
      t.set_constant("shadow_offset_y", l.name, 1);
    }
    if (l.outline.a > 0) {
      t.set_color("font_outline_color", l.name, l.outline);
      t.set_constant("outline_size", l.name, 2);
    }
  }
}

// ---- panels
void panels(Theme& t) {
  const Color clear(0, 0, 0, 0);
  // One box object serves PanelContainer, Panel and MPanel. Changing it in place later would alter
  // all three; give a type its own box through set_stylebox instead.
  auto plain = M::frame(T::SURFACE_100, T::BRONZE_500, 2, T::RADIUS_LG, T::SPACE_3, M::SHADOW_DROP_LG_Y,
                        M::SHADOW_DROP_LG);
  t.set_stylebox("panel", M::PANEL, plain);
  t.set_stylebox("panel", "Panel", plain);
  // Registers the name as a variation of PanelContainer and gives it its box in one step, so no
  // panel look can be added with only half of that done.
  auto put = [&](const char* name, StyleBoxPtr s) {
    t.set_type_variation(name, M::PANEL);
    t.set_stylebox("panel", name, std::move(s));
  };
  put("MPanel", plain);
  put("MCard", M::frame(T::SURFACE_200, T::BORDER_200, 1, T::RADIUS_MD, T::SPACE_2));
  // The ring grows from 1 to 2 but the padding equals MCard's, so selecting a card does not shift
  // its content. The slots follow the same rule with a padding of 0.
  put("MCardSelected", M::frame(M::selected_tint(T::SURFACE_200), T::GOLD_500, 2, T::RADIUS_MD, T::SPACE_2));
  put("MHudGlass", M::frame(T::HUD_GLASS, T::BRONZE_500, 1, T::RADIUS_MD, T::SPACE_1, M::SHADOW_DROP_Y));
  put("MToast", M::frame(T::SURFACE_200, T::BORDER_300, 1, T::RADIUS_LG, T::SPACE_2, M::SHADOW_DROP_Y));
  {
    // Made with ring width 0, then given one border side, which leaves a single hairline at the
    // bottom. The ring colour passed to frame() is what that line is drawn in.
    auto s = M::frame(T::SURFACE_100, T::BORDER_200, 0, 0, 0);
    s->border_width[engine::SIDE_BOTTOM] = 1;
    set_pads(*s, T::SPACE_3, 0, T::SPACE_3, 0);
    put("MTopBar", s);
  }
  {
    // The mirror case of MTopBar: the hairline is on top, where the bar meets the content above
    // it.
    auto s = M::frame(T::SURFACE_200, T::BORDER_200, 0, 0, T::SPACE_2);
    s->border_width[engine::SIDE_TOP] = 1;
    put("MActionBar", s);
  }
  put("MSlotEmpty", M::frame(T::SURFACE_200, T::BORDER_200, 1, T::RADIUS_SM, 0));
  put("MSlotFilled", M::frame(T::SURFACE_300, T::BORDER_200, 1, T::RADIUS_SM, 0));
  put("MSlotSelected", M::frame(M::selected_tint(T::SURFACE_300), T::GOLD_500, 2, T::RADIUS_SM, 0));
  put("MSlotError", M::frame(T::DANGER_900, T::DANGER, 1, T::RADIUS_SM, 0));
  // The radius is half the badge height, 14 / 2 = 7, which makes the ends of a badge of that
  // height fully round.
  put("MBadge", M::frame(T::GOLD_500, clear, 0, M::BADGE_H / 2, T::SPACE_0));
  {
    auto s = M::frame(clear, T::BORDER_200, 0, 0, 0);
    s->border_width[engine::SIDE_BOTTOM] = 1;
    set_pads(*s, T::SPACE_2, 0, T::SPACE_2, 0);
    put("MRow", s);
  }
  {
    // Has a full ring where MRow has only a bottom line, but the same side paddings, so text stays
    // in place when a row is selected.
    auto s = M::frame(M::selected_tint(T::SURFACE_200), T::GOLD_500, 2, T::RADIUS_MD, 0);
    set_pads(*s, T::SPACE_2, 0, T::SPACE_2, 0);
    put("MRowSelected", s);
  }
  put("MSegmentFrame", M::frame(T::SURFACE_200, T::BRONZE_500, 1, T::RADIUS_MD, T::SPACE_0, M::SHADOW_DROP_Y));
}

// ---- buttons
struct ButtonLook {
  // One row of the button table. A pressed value left empty means the normal fill or ring is used;
  // an empty pressed_text means no pressed font colour is written for the type.
  const char* type;
  Color fill, ring, text;
  float radius, side;
  std::optional<Color> pressed_fill, pressed_ring, pressed_text;
};

// Makes the four boxes of a button look and spreads them over the six states: hover reuses normal
// and hover_pressed reuses pressed. The vertical paddings add up to 2 in the normal, pressed and
// disabled boxes, so a button keeps its height when its state changes.
void button_look(Theme& t, const ButtonLook& b, const FontPtr& semibold) {
  auto normal = M::frame(b.fill, b.ring, 1, b.radius, 0, M::SHADOW_DROP_Y);
  // The bottom padding of 2 makes up for the drop shadow below the face, so the label sits in the
  // middle of what looks like the button's front.
  set_pads(*normal, b.side, 0, b.side, M::SHADOW_DROP_Y);
  auto pressed = M::frame(b.pressed_fill.value_or(b.fill), b.pressed_ring.value_or(b.ring),
                          b.pressed_ring ? 2 : 1, b.radius, 0);
  // Gives the sinking effect. Content runs from 0 to h - 2 in the normal box and from 1 to h - 1
  // here, so the label moves down one pixel while the shadow disappears.
  set_pads(*pressed, b.side, 1, b.side, 1);
  auto disabled = M::frame(T::SURFACE_200, T::BORDER_200, 1, b.radius, 0);
  set_pads(*disabled, b.side, 0, b.side, 2);
  // The focus box is only an outline: no centre, and pushed out by 1 so that it lies around the
  // button's own ring. The radius grows by the same 1 to keep the two corners parallel.
  auto focus = M::frame(Color(0, 0, 0, 0), T::GOLD_300, 1, b.radius + 1, 0);
  focus->draw_center = false;
  focus->set_expand_margin_all(1);
  t.set_stylebox("normal", b.type, normal);
  t.set_stylebox("hover", b.type, normal);
  t.set_stylebox("pressed", b.type, pressed);
  t.set_stylebox("hover_pressed", b.type, pressed);
  t.set_stylebox("disabled", b.type, disabled);
  t.set_stylebox("focus", b.type, focus);
  set_font(t, b.type, semibold, M::SIZE_BUTTON);
  for (const char* c : {"font_color", "font_hover_color", "font_focus_color"}) t.set_color(c, b.type, b.text);
  t.set_color("font_disabled_color", b.type, T::TEXT_300);
  // Skipped for MIcon, the one row without a pressed text colour. The icon colours below use the
  // normal text colour in the pressed states as well, whatever this value is.
  if (b.pressed_text) {
    t.set_color("font_pressed_color", b.type, *b.pressed_text);
    t.set_color("font_hover_pressed_color", b.type, *b.pressed_text);
  }
  for (const char* c : {"icon_normal_color", "icon_hover_color", "icon_focus_color", "icon_pressed_color",
                        "icon_hover_pressed_color"})
    t.set_color(c, b.type, b.text);
  t.set_color("icon_disabled_color", b.type, T::TEXT_300);
}

void buttons(Theme& t, const Faces& f) {
  // The opaque result of laying the gold tint over the button surface, used as the pressed fill of
  // chips and rail tabs.
  const Color tint = M::selected_tint(T::SURFACE_300);
  const ButtonLook looks[] = {
      {M::BUTTON, T::SURFACE_300, T::BRONZE_500, T::TEXT_100, T::RADIUS_MD, T::SPACE_3, {}, {}, T::TEXT_100},
      {"MPrimary", T::GOLD_500, T::BRONZE_500, T::ON_GOLD, T::RADIUS_MD, T::SPACE_3, {}, {}, T::ON_GOLD},
      {"MDanger", T::SURFACE_300, T::DANGER, T::DANGER, T::RADIUS_MD, T::SPACE_3, T::DANGER_900, {}, T::DANGER},
      {"MIcon", T::SURFACE_300, T::BRONZE_500, T::TEXT_100, T::RADIUS_MD, 0, {}, {}, {}},
      {"MChip", T::SURFACE_300, T::BORDER_300, T::TEXT_200, M::CHIP_H / 2.0f, T::SPACE_2, tint, T::GOLD_500,
       T::GOLD_500},
      {"MRailTab", T::SURFACE_300, T::BORDER_200, T::TEXT_200, T::RADIUS_MD, T::SPACE_2, tint, T::GOLD_500,
       T::TEXT_100},
      {"MSegment", T::SURFACE_300, T::BORDER_200, T::TEXT_200, T::RADIUS_MD, T::SPACE_2, {}, {}, T::ON_GOLD},
  };
  for (const ButtonLook& b : looks) {
    // Button is the base itself and must not be made a variation of itself. The string_view makes
    // this a comparison of text rather than of pointers.
    if (std::string_view(b.type) != M::BUTTON) t.set_type_variation(b.type, M::BUTTON);
    button_look(t, b, f.semibold);
  }
  // Has to follow the loop, which has just given the chip the semibold button font; here it gets
  // the medium face at label size.
  set_font(t, "MChip", f.medium, M::SIZE_LABEL);
  // The chosen segment looks like a primary button, at the segment's paddings.
  const StyleBoxPtr seg_normal = *t.find_stylebox("normal", "MSegment");
  // Copied because the paddings change next; writing to the found box would also change MPrimary,
  // which still uses it. Both lookups are dereferenced unchecked and rely on the loop above having
  // set these styles.
  auto chosen = (*t.find_stylebox("normal", "MPrimary"))->duplicate();
  // MPrimary pads its sides by SPACE_3 and MSegment by SPACE_2. Taking the segment's own values
  // keeps its width the same when it becomes the chosen one.
  for (int s = 0; s < 4; ++s) chosen->set_content_margin(engine::Side(s), seg_normal->get_margin(engine::Side(s)));
  t.set_stylebox("pressed", "MSegment", chosen);
  t.set_stylebox("hover_pressed", "MSegment", chosen);

  // Toggle rows draw their own control: every state an empty style.
  t.set_type_variation("MToggle", M::BUTTON);
  // Covers focus too, since BUTTON_STATES lists all six; a state left out would have no style of
  // its own on this type.
  for (const char* s : MobileTheme::BUTTON_STATES) t.set_stylebox(s, "MToggle", std::make_shared<engine::StyleBoxEmpty>());
  set_font(t, "MToggle", f.medium, M::SIZE_BODY);
  for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color",
                        "font_focus_color"})
    t.set_color(c, "MToggle", T::TEXT_100);
  t.set_color("font_disabled_color", "MToggle", T::TEXT_300);
}

// ---- bars
void bars(Theme& t, const Faces& f) {
  // The ring width serves twice: as the border of the track and as the amount by which the fill is
  // pulled in.
  struct BarLook {
    const char* name;
    Color track;
    float ring;
    float radius;
  };
  const BarLook looks[] = {{"MBarLg", T::HP_900, 2, T::RADIUS_SM},
                           {"MBarMd", T::HP_900, 1, T::RADIUS_SM},
                           {"MBarSm", T::EXP_900, 0, 0}};
  for (const BarLook& b : looks) {
    t.set_type_variation(b.name, M::BAR);
    // With ring 0, as in MBarSm, the border takes the track's own colour.
    auto track = M::frame(b.track, b.ring > 0 ? T::BRONZE_500 : b.track, b.ring, b.radius, 0);
    auto fill = M::frame(T::HP_HIGH, T::HP_HIGH, 0, b.radius, 0);
    // A negative expand margin shrinks the drawn box: with ring 2 in MBarLg the fill is drawn 2
    // pixels inside on each side, so the bronze ring stays visible around it.
    fill->set_expand_margin_all(-b.ring);
    t.set_stylebox("background", b.name, track);
    t.set_stylebox("fill", b.name, fill);
    set_font(t, b.name, f.num, M::SIZE_MICRO);
    t.set_color("font_color", b.name, T::TEXT_100);
    t.set_color("font_outline_color", b.name, T::INK_900);
    t.set_constant("outline_size", b.name, 2);
  }
}

// ---- text fields
void fields(Theme& t) {
  // The three field boxes share radius and padding and differ only in colours, so text does not
  // move when a field gains focus or becomes read-only.
  t.set_stylebox("normal", M::FIELD, M::frame(T::SURFACE_300, T::BORDER_300, 1, T::RADIUS_MD, T::SPACE_2));
  t.set_stylebox("focus", M::FIELD, M::frame(T::SURFACE_300, T::GOLD_300, 1, T::RADIUS_MD, T::SPACE_2));
  t.set_stylebox("read_only", M::FIELD, M::frame(T::SURFACE_200, T::BORDER_200, 1, T::RADIUS_MD, T::SPACE_2));
  t.set_color("font_color", M::FIELD, T::TEXT_100);
  t.set_color("font_placeholder_color", M::FIELD, T::TEXT_300);
  t.set_color("caret_color", M::FIELD, T::GOLD_300);
  t.set_font_size("font_size", M::FIELD, M::SIZE_BODY);
  t.set_type_variation("MFieldError", M::FIELD);
  t.set_stylebox("normal", "MFieldError", M::frame(T::SURFACE_300, T::DANGER, 1, T::RADIUS_MD, T::SPACE_2));
  // Both error boxes use the danger colour, so focus is shown by the ring going from 1 to 2
  // instead of by a change of colour.
  t.set_stylebox("focus", "MFieldError", M::frame(T::SURFACE_300, T::DANGER, 2, T::RADIUS_MD, T::SPACE_2));
}

// ---- sliders
void sliders(Theme& t) {
  // Track and filled part get the same vertical paddings and no side paddings. The filled box also
  // serves as the highlight, so dragging or hovering does not change its look.
  auto track = M::frame(T::SURFACE_300, T::BORDER_200, 1, T::RADIUS_SM, 0);
  set_pads(*track, 0, T::SPACE_0, 0, T::SPACE_0);
  auto filled = M::frame(T::GOLD_500, T::GOLD_500, 0, T::RADIUS_SM, 0);
  set_pads(*filled, 0, T::SPACE_0, 0, T::SPACE_0);
  t.set_stylebox("slider", M::SLIDER, track);
  t.set_stylebox("grabber_area", M::SLIDER, filled);
  t.set_stylebox("grabber_area_highlight", M::SLIDER, filled);
}

// Accepts a relative name, subfolders included, and refuses one that could point elsewhere. The
// walk compares whole segments: "a/../b" gives "a", then "..", and is refused, while "a..b" is one
// ordinary segment and passes.
bool plain_file_name(std::string_view f) {
  if (f.empty() || f.front() == '/' || f.find('\\') != std::string_view::npos) return false;
  if (f.size() >= 2 && f[1] == ':') return false;  // a drive letter
  size_t at = 0;
  // The bound is inclusive, so the empty segment after a trailing slash is looked at too; substr
  // allows a start equal to the size. The last segment ends at f.size(), which puts `at` one past
  // it and ends the loop.
  while (at <= f.size()) {
    const size_t end = std::min(f.find('/', at), f.size());
    if (f.substr(at, end - at) == "..") return false;
    at = end + 1;
  }
  return true;
}

}  // namespace

// Returns a new box on each call, so callers may adjust it before handing it to the theme, as the
// one-sided borders do. The `shadow` colour is used only when shadow_y is above 0.
std::shared_ptr<StyleBoxFlat> MobileTheme::frame(Color fill, Color ring, float ring_w, float radius, float pad,
                                                 float shadow_y, Color shadow) {
  auto s = std::make_shared<StyleBoxFlat>();
  s->set_bg_color(fill);
  s->set_border_color(ring);
  s->set_border_width_all(ring_w);
  s->set_corner_radius_all(radius);
  s->set_content_margin_all(pad);
  s->anti_aliasing = false;
  s->corner_detail = 3;
  if (shadow_y > 0) {
    s->shadow_size = 1;
    s->shadow_color = shadow;
    s->shadow_offset = {0, shadow_y};
  } else {
    s->shadow_size = 0;
  }
  return s;
}

Color MobileTheme::selected_tint(Color surface) {
  const Color g = T::GOLD_TINT;
  return Color(g.r * g.a + surface.r * (1 - g.a), g.g * g.a + surface.g * (1 - g.a),
               g.b * g.a + surface.b * (1 - g.a), g.a + surface.a * (1 - g.a));
}

std::string MobileTheme::skin_path(std::string_view file) {
  if (!plain_file_name(file)) return "";
  return std::string(ASSETS_DIR) + std::string(file);
}

// Works entry by entry: a bad one is skipped and the rest are still read, so one mistake in the
// file costs one image. An entry without "margins" is kept with all four at 0, which leaves no
// fixed edges in its nine-slice.
MobileTheme::Skin MobileTheme::parse_skin(std::string_view json) {
  Skin out;
  const std::optional<engine::Dict> doc = engine::parse_json(json);
  if (!doc || !doc->is_object()) return out;
  const engine::Dict* assets = engine::find(*doc, "assets");
  if (!assets || !assets->is_object()) return out;
  for (const auto& [key, entry] : assets->items()) {
    if (!entry.is_object() || entry.empty()) continue;
    const engine::Dict* file = engine::find(entry, "file");
    if (!file || !file->is_string()) continue;
    SkinEntry e;
    e.path = skin_path(file->get<std::string>());
    if (e.path.empty()) continue;
    if (const engine::Dict* m = engine::find(entry, "margins")) {
      if (!m->is_array() || m->size() != 4) continue;
      // The flag carries the failure out of the inner loop, where a `continue` would only move on
      // to the next margin. Margins already written to `e` are dropped with it.
      bool ok = true;
      for (size_t i = 0; i < 4; ++i) {
        const engine::Dict& v = (*m)[i];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
          ok = false;
          break;
        }
        // For example [12, -3, 12, 12] is read as 12, 0, 12, 12, while a list of three numbers has
        // already dropped the entry.
        e.margins[i] = std::max(0.0f, static_cast<float>(v.get<double>()));
      }
      if (!ok) continue;
    }
    out.emplace(key, std::move(e));
  }
  return out;
}

// Goes through the table rather than the skin, so keys that no row names are ignored. A row
// without an entry or an image keeps the flat style it has.
void MobileTheme::apply_skin(Theme& theme, const Skin& skin, const ImageLoader& load) {
  for (const SkinRow& row : SKIN) {
    auto it = skin.find(row.key);
    if (it == skin.end()) continue;
    std::shared_ptr<engine::Texture> image = load(it->second.path);
    if (!image) continue;
    // Made anew for each row, even when rows share an image, because the paddings come from the
    // replaced style: Button and MIcon use the same pictures with different side paddings.
    auto s = std::make_shared<engine::StyleBoxTexture>();
    s->texture = std::move(image);
    for (int side = 0; side < 4; ++side) s->texture_margin[side] = it->second.margins[size_t(side)];
    // Layout must not move when a skin is present.
    const StyleBoxPtr* old = theme.find_stylebox(row.style, row.type);
    for (int side = 0; side < 4; ++side)
      s->set_content_margin(engine::Side(side), old && *old ? (*old)->get_margin(engine::Side(side)) : 0);
    theme.set_stylebox(row.style, row.type, std::move(s));
  }
}

engine::ThemePtr MobileTheme::build() {
  const Faces faces = load_faces();
  auto theme = std::make_shared<Theme>();
  // Set before the groups, and only when the medium face loaded; otherwise the theme keeps the
  // default font it was created with.
  if (faces.medium) theme->set_default_font(faces.medium);
  theme->set_default_font_size(SIZE_BODY);
  labels(*theme, faces);
  panels(*theme);
  buttons(*theme, faces);
  bars(*theme, faces);
  fields(*theme);
  sliders(*theme);
  // The skin is optional: with no file system set up, no such file or a failed read, the flat
  // frames stay as they are.
  if (engine::vfs::is_initialised() && engine::vfs::exists(ASSETS_JSON)) {
    if (std::optional<std::string> text = engine::vfs::read(ASSETS_JSON)) {
      apply_skin(*theme, parse_skin(*text), [](const std::string& path) -> std::shared_ptr<engine::Texture> {
        // Asks whether the image exists first, so a missing one comes back as null and apply_skin
        // skips the row.
        return KitTextures::exists(path) ? KitTextures::get(path) : nullptr;
      });
      // The plain Panel shares the plain panel's look, skinned or not.
      theme->set_stylebox("panel", "Panel", *theme->find_stylebox("panel", PANEL));
    }
  }
  return theme;
}

// The theme is made once and then reused, so skin files that change later are not picked up here;
// build() reads them again but leaves the stored theme alone.
engine::ThemePtr MobileTheme::get_theme() {
  State& s = state();
  if (!s.theme) s.theme = build();
  return s.theme;
}

}  // namespace client
