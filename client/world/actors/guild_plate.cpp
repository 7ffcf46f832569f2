/*
 * Places a player's name, staff tag, guild line, emblem and party icon around the figure, and
 * draws the health and mana bars at its feet. The setters may be called before the node enters the
 * tree; guild and staff values then wait until build has made the child nodes. They place nothing
 * themselves: _process compares the current inputs with those of the last layout and runs the
 * desktop or mobile layout when they differ. A half-second timer measures the figure again and
 * forces a fresh layout. The label declutter asks for the guild line's box and may make the line
 * and its emblem transparent.
 */
#include "client/world/actors/guild_plate.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/lpc/lpc_character.h"
#include "client/lpc/sprite_top.h"
#include "client/ui_kit/staff_tag.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/nameplate_style.h"
#include "engine/core/services.h"
#include "engine/core/utf8.h"
#include "engine/io/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using engine::Color;
using engine::Vector2;
namespace gp = guild_plate;

namespace {

// Starts hidden, so an icon without a texture yet shows nothing, and ignores the mouse, so it
// takes no clicks from what lies under it.
engine::TextureRect* icon_rect(engine::Node& parent, const char* name, float side) {
  auto* r = parent.add_child<engine::TextureRect>(name);
  r->set_expand_mode(engine::ExpandMode::IgnoreSize);
  r->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  r->set_size({side, side});
  r->set_mouse_filter(engine::MouseFilter::Ignore);
  r->set_texture_filter(engine::TextureFilter::Nearest);
  r->hide();
  return r;
}

// Measures in the label's own theme font and size, whatever size the label node has at the moment;
// without a font the width is 0.
float text_width(const engine::Label& label, std::string_view text) {
  auto font = label.get_theme_font("font");
  if (!font) return 0;
  const int size = label.get_theme_font_size("font_size");
  return font->variant(size, 0)->string_width_utf8(text);
}

}  // namespace

// An actor has one plate: when it exists already, the label and character passed here are ignored
// and the plate keeps its first ones.
GuildPlate* GuildPlate::attach(engine::Node2D& actor, engine::Label* name_label, LPCCharacter* character) {
  if (auto* existing = dynamic_cast<GuildPlate*>(actor.get_node_or_null(NODE_NAME))) return existing;
  auto plate = std::make_unique<GuildPlate>();
  // Both references are set before add_child, because entering the tree runs build, which reads
  // the name's colours and measures the character.
  plate->_name = engine::Ref<engine::Label>(name_label);
  plate->_character = engine::Ref<LPCCharacter>(character);
  return actor.add_child(std::move(plate));
}

void GuildPlate::_enter_tree() {
  // A node can leave the tree and enter it again; without this check the children would be added a
  // second time.
  if (_built) return;
  _built = true;
  build();
}

void GuildPlate::build() {
  set_z_index(20);
  if (_name) {
    // Saved before set_staff can override them, so that a player who loses the staff level gets
    // the former colours back.
    _name_color = _name->get_theme_color("font_color");
    _name_outline = _name->get_theme_color("font_outline_color");
  }
  const bool mobile = UIRouterLink::new_mobile_hud();
  _box = add_child<engine::Node2D>("GuildBox");
  _guild = _box->add_child<engine::Label>("GuildLine");
  _guild->add_theme_font_size_override("font_size", 12);
  _guild->add_theme_color_override("font_color", Color::hex(0xe8c66aff));
  _guild->add_theme_color_override("font_outline_color", Color(0, 0, 0, 0.9f));
  _guild->add_theme_constant_override("outline_size", 3);
  _guild->set_mouse_filter(engine::MouseFilter::Ignore);
  if (mobile) {
    _guild->set_horizontal_alignment(engine::HAlignment::Center);
    if (auto* style = engine::services::get<MobileNameplateStyle>()) style->style_label(*_guild, "player", true);
  } else {
    _guild->set_custom_minimum_size({0, gp::LINE_H});
  }
  _guild->hide();
  _emblem = icon_rect(*this, "Emblem", gp::EMBLEM);
  _party = icon_rect(*this, "PartyIcon", 16);
  _tag = add_child<engine::Label>("StaffTag");
  _tag->add_theme_font_size_override("font_size", 13);
  _tag->add_theme_color_override("font_color", Color(1, 1, 1));
  _tag->add_theme_color_override("font_outline_color", Color(0, 0, 0));
  _tag->add_theme_constant_override("outline_size", 4);
  _tag->set_mouse_filter(engine::MouseFilter::Ignore);
  _tag->hide();
  _staff_icon = icon_rect(*this, "StaffIcon", 12);
  if (_name && !mobile) {
    _name->add_theme_font_size_override("font_size", 13);
    _name->add_theme_constant_override("outline_size", 4);
  }
  measure();
  // Runs after all the children exist, since set_info writes to the emblem and party icon as well
  // as the guild line. The values are copied out and the slot emptied first; with _guild now set,
  // the call applies them instead of storing them again.
  if (_pending_info) {
    const auto i = *_pending_info;
    _pending_info.reset();
    set_info(i[0], i[1], i[2], i[3], i[4]);
  }
  // The exchange empties the slot as it hands the level over. A stored 0 changes nothing, because
  // _staff starts at 0.
  if (_pending_staff) set_staff(*std::exchange(_pending_staff, std::nullopt));
}

void GuildPlate::measure() {
  // Without a character the starting values stay: feet at 0 and head at -40.
  if (!_character) return;
  // A lying figure (turned a quarter) is measured by its standing frame,
  // which would put the plate far off; it spans about its width instead.
  if (std::abs(_character->get_rotation()) > 0.1f) {
    _feet = gp::LYING_FEET;
    _head = gp::LYING_HEAD;
    return;
  }
  _feet = sprite_top::lpc_bottom(*_character);
  // The head of what is drawn, the fallback figure's included; a figure not
  // built yet has none, and its empty cell's top would hold the mobile name
  // high above the figure for good.
  const std::optional<float> top = sprite_top::lpc_drawn_top(*_character);
  if (!top) return;
  // On the mobile HUD the name only ever rises: it does not bob with the walk.
  _head = (UIRouterLink::new_mobile_hud() && _head_measured) ? std::min(_head, *top) : *top;
  // Until this is set, the starting -40 stays out of the mobile minimum. A first top of -30 is
  // taken as it is; after that -28 is ignored and -33, which is higher on the screen, is accepted.
  _head_measured = true;
}

std::shared_ptr<engine::Texture> GuildPlate::default_emblem() {
  // Made on first need and kept, so each plate paints its shield at most once.
  if (_default_emblem) return _default_emblem;
  // A plain gold shield until the guild's art exists.
  engine::Image img(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Rows 0 to 7 have the full width and each later row loses one pixel on both sides: row 11
      // has inset 4 and fills x 4 to 7. The top row and the side edges take the darker colour.
      const int inset = y > 7 ? (y - 7) : 0;
      if (x >= inset && x < 12 - inset) img.set_pixel(x, y, (x == inset || x == 11 - inset || y == 0) ? 0x6a4a12ffu : 0xe8c66affu);
    }
  _default_emblem = engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
  return _default_emblem;
}

void GuildPlate::set_info(const std::string& guild, const std::string& emblem, const std::string& rank, const std::string& party,
                          const std::string& role) {
  _guild_name = guild;
  _party_name = party;
  // _guild stands for the whole plate being built. A later call before that replaces the stored
  // values as a whole, so the last one wins.
  if (!_guild) {  // applied once the plate is built
    _pending_info = {guild, emblem, rank, party, role};
    return;
  }
  const std::string line = gp::guild_line(guild, rank);
  _guild->set_text(line);
  // An empty guild hides the line and the emblem together. The change in visibility is also what
  // makes layout_changed ask for a new layout in the next frame.
  _guild->set_visible(!guild.empty());
  _emblem->set_visible(!guild.empty());
  std::shared_ptr<engine::Texture> art;
  // The shield stands in both when no emblem service is registered and when the service returns no
  // texture.
  if (auto* emblems = engine::services::get<GuildEmblems>()) art = emblems->emblem(emblem);
  _emblem->set_texture(art ? art : default_emblem());
  const std::string r = gp::party_role(party, role);
  _party->set_visible(!r.empty());
  // Any role other than "leader" gets the member icon, including one this code does not know.
  if (!r.empty())
    _party->set_texture(engine::texture_cache().get(r == "leader" ? gp::LEADER_ICON : gp::MEMBER_ICON, engine::TextureFilter::Nearest));
}

void GuildPlate::set_staff(int level) {
  level = StaffTags::clamp_tag(level);
  if (!_tag) {  // applied once the plate is built
    _pending_staff = level;
    return;
  }
  // Compared after clamping, so two out-of-range levels that clamp to the same tag count as no
  // change.
  if (level == _staff) return;
  _staff = level;
  auto* tags = engine::services::get<StaffTags>();
  const bool mobile = UIRouterLink::new_mobile_hud();
  // The new mobile HUD shows the level through font colours instead, so the material there is
  // null, which also clears one set earlier.
  auto material = (tags && !mobile) ? tags->material(level) : nullptr;
  if (_name) _name->set_material(material);
  _tag->set_material(material);
  _tag->set_text(std::string(StaffTags::text(level)));
  _tag->set_visible(level > 0);
  _staff_icon->set_texture(StaffTags::icon(level));
  _staff_icon->set_visible(level > 0);
  if (!_name) return;
  if (mobile && level > 0) {
    _name->add_theme_color_override("font_color", StaffTags::color(level));
    _tag->add_theme_color_override("font_color", StaffTags::color(level));
    _name->add_theme_color_override("font_outline_color", Color(0, 0, 0));
    return;
  }
  // Level 0 goes back to the colours saved in build; a staff name is plain white with a black
  // outline under its material.
  _name->add_theme_color_override("font_color", level > 0 ? Color(1, 1, 1) : _name_color);
  _name->add_theme_color_override("font_outline_color", level > 0 ? Color(0, 0, 0) : _name_outline);
}

// Values are ratios from 0 to 1, and a negative one means no bar. A negative hp hides the mana bar
// too, since _draw stops there.
void GuildPlate::set_bars(float hp, float sp) {
  _hp = hp;
  _sp = sp;
  queue_redraw();
}

void GuildPlate::_process(double delta) {
  _timer += delta;
  if (_timer >= gp::REFRESH) {
    _timer = 0;
    measure();
    // Forgetting the last inputs makes layout_changed return true, so the plate is laid out again
    // even when nothing it compares has changed.
    _laid_out.reset();
  }
  // layout_changed must be asked last: it stores the current inputs as laid out, so asking it
  // without a box or a name would mark a layout as done that never ran.
  if (!_box || !_name || !layout_changed()) return;
  if (UIRouterLink::new_mobile_hud())
    layout_mobile();
  else
    layout_desktop();
}

bool GuildPlate::layout_changed() {
  auto* style = engine::services::get<MobileNameplateStyle>();
  const float unit = style ? style->bp_world() : 1.0f;
  const bool mobile = UIRouterLink::new_mobile_hud();
  // Only whether a bar is shown moves the layout, so health falling from 0.8 to 0.3 is 0 both
  // times and causes no work.
  const float hp = _hp < 0 ? -1.0f : 0.0f, sp = _sp < 0 ? -1.0f : 0.0f;
  // Compared in place, so a steady plate copies no text.
  if (_laid_out && _laid_out->name == _name->get_text() && _laid_out->tag == _tag->get_text() &&
      _laid_out->guild == _guild->get_text() && _laid_out->feet == _feet && _laid_out->head == _head &&
      _laid_out->hp == hp && _laid_out->sp == sp && _laid_out->unit == unit && _laid_out->mobile == mobile &&
      _laid_out->emblem == _emblem->is_visible() && _laid_out->guild_shown == _guild->is_visible() &&
      _laid_out->party == _party->is_visible())
    return false;
  // The name is stored before the layout may shorten it. A long name therefore differs once more
  // in the next frame, is laid out a second time, and then stays equal.
  _laid_out = LayoutInputs{_name->get_text(), _tag->get_text(), _guild->get_text(), _feet, _head, hp, sp, unit,
                           mobile, _emblem->is_visible(), _guild->is_visible(), _party->is_visible()};
  return true;
}

void GuildPlate::layout_desktop() {
  // Cutting a cut name changes nothing: a 13-character name becomes 11 characters and "…", which
  // is 12 and fits.
  const std::string cut = gp::cut(_name->get_text(), gp::MAX_NICK);
  if (cut != _name->get_text()) _name->set_text(cut);
  const bool staff = _staff > 0, guild = _emblem->is_visible();
  const float y = gp::name_y(_feet, _hp, _sp);
  const float gw = _guild->is_visible() ? _guild->get_minimum_size().x : 0;
  // The tag is measured in the name's font, so the width reserved here matches the size it is
  // given below.
  const gp::Layout l = gp::desktop(y, text_width(*_name, cut), staff ? text_width(*_name, _tag->get_text()) : 0, staff, gw, guild);
  _name->set_horizontal_alignment(engine::HAlignment::Left);
  _name->set_vertical_alignment(engine::VAlignment::Center);
  _name->set_position({l.name_x, y});
  _name->set_size({text_width(*_name, cut) + 2 + 4, gp::LINE_H});
  if (staff) {
    _tag->set_position(l.tag);
    _tag->set_size({text_width(*_name, _tag->get_text()) + 4, gp::LINE_H});
    _staff_icon->set_position(l.icon);
  }
  _box->set_position(l.box);
  // The line is made as wide as the whole text column, which can be wider than the guild text;
  // drawn_label_box therefore measures the text and not the label.
  _guild->set_custom_minimum_size({l.text_w + 4, gp::LINE_H});
  if (guild) {
    _emblem->set_position(l.emblem);
    _emblem->set_size({gp::EMBLEM, gp::EMBLEM});
  }
  _party->set_position({14, _head + 2});
}

void GuildPlate::layout_mobile() {
  const std::string cut = gp::cut(_name->get_text(), gp::MAX_NICK);
  if (cut != _name->get_text()) _name->set_text(cut);
  auto font = _name->get_theme_font("font");
  const float lh = font ? font->variant(_name->get_theme_font_size("font_size"), 0)->line_height() : gp::LINE_H;
  auto* style = engine::services::get<MobileNameplateStyle>();
  const float u = style ? style->bp_world() : 1.0f;
  const bool staff = _staff > 0;
  const float nw = text_width(*_name, cut) + 2, tw = staff ? text_width(*_name, _tag->get_text()) + 4 : 0, iw = staff ? 14 : 0;
  // Tag, name and icon form one row centred on x 0. With tw 30, nw 60 and iw 14 the row is 104
  // wide: x is -52, the name starts at -22, and the icon starts at 40 and ends at 52. Rounding
  // keeps the text on whole units.
  const float y = std::round(_head - gp::MOBILE_HEAD_GAP_BP * u - lh), x = std::round(-(tw + nw + iw) / 2);
  _name->set_horizontal_alignment(engine::HAlignment::Left);
  _name->set_vertical_alignment(engine::VAlignment::Top);
  _name->set_position({x + tw, y});
  _name->set_size({nw + 4, lh});
  if (staff) {
    _tag->set_position({x, y});
    _tag->set_size({tw, lh});
    _staff_icon->set_position({x + tw + nw + 2, y + std::round((lh - 12) / 2)});
  }
  const Vector2 box = _guild->get_minimum_size();
  _guild->set_size(box);
  // The same sum as gp::name_y: with both bars the line starts 3 + 7 + 4 = 14 below the feet, with
  // health alone 10, with none 3.
  const float below = _feet + gp::FEET_GAP + (_hp >= 0 ? gp::BAR_H + 2 + (_sp >= 0 ? 4 : 0) : 0);
  _box->set_position({std::round(-box.x / 2), std::round(below)});
  if (_emblem->is_visible()) {
    auto gf = _guild->get_theme_font("font");
    const float glh = gf ? gf->variant(_guild->get_theme_font_size("font_size"), 0)->line_height() : gp::LINE_H;
    const float es = std::round(1.25f * glh);
    _emblem->set_size({es, es});
    // The guild text is centred, so its left edge is half its width left of 0; the emblem sits 2
    // beyond that. It is taller than the line, so the vertical offset is negative and it sticks
    // out equally above and below.
    _emblem->set_position({std::round(-text_width(*_guild, _guild->get_text()) / 2 - es - 2), std::round(below + (glh - es) / 2)});
  }
  if (_party->is_visible()) _party->set_position({std::round(nw / 2 + iw + 2), y + std::round((lh - 16) / 2)});
  // Leaves the top of the name row on the actor, in the plate's coordinates, for code that only
  // has the actor node.
  if (auto* actor = get_parent()) actor->set_meta("plate_top_y", y);
}

bool GuildPlate::drawn_label_box(size_t, engine::Rect2& out, world_labels::Rank& rank) const {
  // Requires a finished layout, since before that the box has no meaningful position to report.
  if (!_box || !_guild || !_laid_out || !_guild->is_visible() || _guild->get_text().empty()) return false;
  // The text itself, not the desktop block's width it is laid out in.
  const float w = text_width(*_guild, _guild->get_text()) + 4, h = _guild->get_combined_minimum_size().y;
  const engine::Vector2 at = _box->get_position() + _guild->get_position();
  const bool centred = _guild->get_horizontal_alignment() == engine::HAlignment::Center;
  // A centred text starts inside its label: in a label 100 wide, a 40 wide text begins 30 from the
  // left.
  engine::Rect2 line({centred ? at.x + (_guild->get_size().x - w) / 2 : at.x, at.y}, {w, std::max(h, 1.0f)});
  // Its own name's label may reach into the line's top (the font is taller
  // than the desktop line): the line never gives way to its own name.
  if (_name && _name->is_visible()) {
    // The name is not a child of the plate, so the plate's own position is taken off to compare
    // the two in one space.
    const engine::Rect2 name(_name->get_position() - get_position(), _name->get_size());
    const float below = name.end().y + world_labels::PAD;
    if (name.intersects(line) && below > line.position.y) {
      const float bottom = line.end().y;
      // Only the top edge moves down; the bottom stays, and at least 1 unit of height is left
      // however far the name reaches.
      line.position.y = std::min(below, bottom - 1.0f);
      line.size.y = bottom - line.position.y;
    }
  }
  out = line;
  rank = _name ? world_labels::rank_of(*_name, world_labels::Rank::Player) : world_labels::Rank::Player;
  return true;
}

// Uses transparency instead of hiding, because the layouts and drawn_label_box read is_visible. A
// hidden line would report no box and so could not be weighed again for being shown.
void GuildPlate::set_drawn_label_hidden(size_t, bool hidden) {
  if (hidden == _crowded || !_box) return;
  _crowded = hidden;
  const engine::Color shown(1, 1, 1, hidden ? 0.0f : 1.0f);
  _box->set_modulate(shown);
  _emblem->set_modulate(shown);
}

void GuildPlate::_draw(engine::DrawList& list) {
  if (_hp < 0) return;
  // The dark frame is 46 wide from -23 and the inside 44 wide from -22, so a ratio of 0.5 fills
  // 22. Ratios above 1 are clamped to the full 44, and at 0 no fill is drawn.
  auto bar = [&](float y, float h, float ratio, Color fill) {
    list.draw_rect({-23, y, gp::BAR_W, h}, Color(0.02f, 0.02f, 0.03f, 0.95f));
    list.draw_rect({-22, y + 1, gp::BAR_W - 2, h - 2}, Color(0.14f, 0.1f, 0.08f, 0.9f));
    const float w = 44 * std::clamp(ratio, 0.0f, 1.0f);
    if (w > 0) list.draw_rect({-22, y + 1, w, h - 2}, fill);
  };
  bar(_feet + gp::FEET_GAP, gp::BAR_H, _hp, gp::hp_color(_hp));
  // Starts 4 below the top of the 5 high health bar, so the two share one row as their border.
  if (_sp >= 0) bar(_feet + gp::FEET_GAP + 4, 4, _sp, Color(0.23f, 0.47f, 0.88f));
}

}  // namespace client
