/*
 * Draws one skill of the tree with its plus and minus buttons, and builds its tooltip and drag
 * data. `setup` copies the entry and its state into the cell, and input, tooltip and drag all read
 * that copy, so a changed skill needs another `setup`. Clicks leave as signals carrying the skill
 * id; the cell never changes ranks itself.
 */
#include "client/windows/skills/skill_cell.h"

#include "client/tokens/palette.h"
#include "client/windows/skills/skill_icon_frame.h"
#include "engine/core/format.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using engine::Color;
using engine::Vector2;

namespace {

// Takes 0xRRGGBB: 0xa04030 gives 160, 64 and 48, each divided by 255. The top byte must be zero,
// since red isn't masked.
Color rgb(uint32_t v) { return Color(float(v >> 16) / 255.0f, float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f); }

// `type` is matched against the skill's data; `name` completes the tooltip's "Dano ...", so
// "projectile" reads "Dano à distância".
struct DamageRow {
  const char* type;
  const char* name;
  Color color;
};
const DamageRow DMG[] = {{"physical", "físico", rgb(0xe08a5a)},
                         {"magic", "mágico", rgb(0x6aa0ff)},
                         {"projectile", "à distância", rgb(0x9fd36a)},
                         {"heal", "de cura", rgb(0x5fe08a)}};

}  // namespace

// An unlisted type is shown as it came, and `damage_color` gives it the normal text colour.
std::string SkillTooltip::damage_name(const std::string& type) {
  for (const DamageRow& r : DMG)
    if (type == r.type) return r.name;
  return type;
}

Color SkillTooltip::damage_color(const std::string& type) {
  for (const DamageRow& r : DMG)
    if (type == r.type) return r.color;
  return Palette::TEXT;
}

// Builds the lines from top to bottom, with the title first. `state` is compared with "learned"
// and "available"; anything else is treated as blocked.
std::vector<TooltipLine> SkillTooltip::lines(const SkillTreeEntry& s, const std::string& state) {
  std::vector<TooltipLine> out;
  const bool passive = s.passive();
  out.push_back({s.display_name(), s.element == "none" ? Palette::GOLD_BRIGHT : Palette::element_color(s.element), true});
  out.push_back({engine::format("%s  %s  %s  Nível %d", {passive ? "Passiva" : "Ativa", Palette::category_name(s.category),
                                                         Palette::element_name(s.element), s.required_level}),
                 Palette::TEXT_DIM});
  if (!passive)
    out.push_back({engine::format("Mana %d   Recarga %.1fs   Alcance %d", {s.mana_cost, s.cooldown_ms / 1000.0, s.range}),
                   Palette::MP_BLUE_BRT});
  // The estimates sit inside this test, so a skill without a damage type shows none even if they
  // are present.
  if (!s.damage_type.empty() && s.damage_type != "none") {
    out.push_back({engine::format("Dano %s", {damage_name(s.damage_type)}), damage_color(s.damage_type)});
    if (s.est.present)
      out.push_back({engine::format("Agora: %d–%d %s (média %d)%s",
                                    {s.est.min, s.est.max, s.damage_type == "heal" ? "de cura" : "de dano", s.est.avg,
                                     s.est.dot > 0 ? engine::format("  +%d ao longo do tempo", {s.est.dot}) : ""}),
                     Palette::GOLD_BRIGHT});
    if (s.est_next.present)
      out.push_back({engine::format("Próximo rank: %d–%d (média %d)", {s.est_next.min, s.est_next.max, s.est_next.avg}),
                     Palette::SUCCESS_GREEN});
  }
  if (!s.description.empty()) out.push_back({s.description, Palette::TEXT});
  if (state == "learned") {
    std::string t = engine::format("Rank %d/%d", {s.rank, s.max_rank});
    if (s.pending > 0) t += engine::format("  (+%d pendente)", {s.pending});
    out.push_back({t, Palette::SUCCESS_GREEN});
  } else if (state == "available") {
    out.push_back({"Clique em + para aprender (1 ponto)", Palette::GOLD_BRIGHT});
  } else {
    std::string t = s.blocked_reason.empty() ? "Bloqueada" : s.blocked_reason;
    // Joined with a line break into the same entry, so the reason and the prerequisite share one
    // label and colour. A prerequisite already learned is left out.
    if (!s.prereq_name.empty() && !s.prereq_learned) t += "\nPré-requisito: " + s.prereq_name;
    out.push_back({t, Palette::NEGATIVE});
  }
  if (state == "learned" && !passive) out.push_back({"Arraste para a barra", Palette::TEXT_FAINT});
  return out;
}

DiscButton::DiscButton(std::string name, std::string sign, Color disc, Color ink)
    : engine::BaseButton(std::move(name)), _sign(std::move(sign)), _disc(disc), _ink(ink) {
  set_focus_mode(engine::FocusMode::None);
}

// The disc has a fixed radius of 11 around the centre, whatever the button's size, so the
// clickable area can be larger than what is drawn. The plus button, for example, is 48 high around
// a disc 22 across.
void DiscButton::_draw(engine::DrawList& list) {
  const Vector2 c = get_size() / 2;
  const Color disc = is_hovered() ? _disc.lightened(0.15f) : _disc;
  list.draw_circle(c, 11, disc, 24);
  if (auto font = get_theme_font("font", "Label")) {
    auto f = font->variant(18, 0);
    // The sign's measured width centres it, so "+" and "−" both sit in the middle.
    const float w = f->string_width_utf8(_sign);
    list.draw_text(f, {c.x - w / 2, c.y + 6}, _sign, 18, _ink);
  }
}

SkillCell::SkillCell(bool touch) : engine::Control("SkillCell"), _touch(touch) {
  set_mouse_filter(engine::MouseFilter::Stop);
}

// May be called repeatedly on the same cell. The children are made on the first call and
// afterwards only updated, which keeps their signals from being connected twice.
void SkillCell::setup(const SkillTreeEntry& entry, const std::string& state, bool can_plus, bool selected,
                      bool show_name) {
  _skill = entry;
  _state = state;
  set_custom_minimum_size({SIZE, SIZE});
  set_size({SIZE, SIZE});
  set_tooltip_text(entry.id);
  if (!_frame) {
    _frame = add_child<SkillIconFrame>();
    _frame->set_learned_gold(true);
    _frame->set_position({0, 0});
    _frame->set_size({SIZE, SIZE});
    const float pw = _touch ? PLUS_W_TOUCH : PLUS_W;
    _plus = add_child<DiscButton>("Plus", "+", Palette::GOLD, Palette::BG_DEEPEST);
    _plus->set_position({51, 0});
    _plus->set_size({pw, 48});
    // Reads the id when pressed, not when connected, so a cell set up again for another skill
    // emits the new id.
    _plus->pressed.connect(this, [this] { plus_pressed.emit(_skill.id); });
    _minus = add_child<DiscButton>("Minus", "−", rgb(0xa04030), Color::white());
    _minus->set_position({-4, 18});
    _minus->set_size({32, 32});
    _minus->pressed.connect(this, [this] { minus_pressed.emit(_skill.id); });
    _name = add_child<engine::Label>("Name", "");
    _name->set_position({-4, 53});
    // Starting at -4 with 8 extra, the label reaches 4 past the icon and plus button on both
    // sides.
    _name->set_size({SIZE + pw + 8, 30});
    _name->set_horizontal_alignment(engine::HAlignment::Center);
    _name->set_autowrap_mode(engine::text::Autowrap::Word);
    _name->set_clip_text(true);
    _name->add_theme_font_size_override("font_size", 12);
    _name->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  _name->set_text(entry.display_name());
  _name->add_theme_color_override("font_color", entry.learned ? Palette::TEXT : Palette::TEXT_FAINT);
  _name->set_visible(show_name);
  _frame->set_selected(selected);
  _frame->setup(entry, state);
  // At rank 2 of 3 the plus shows if `can_plus` allows it; at 3 of 3 it hides. The minus depends
  // on pending points alone.
  _plus->set_visible(can_plus && (state == "available" || (state == "learned" && entry.rank < entry.max_rank)));
  _minus->set_visible(entry.pending > 0);
}

// The buttons don't exist before the first `setup`, hence the null tests here and in
// `minus_shown`.
bool SkillCell::plus_shown() const { return _plus && _plus->is_visible(); }
bool SkillCell::minus_shown() const { return _minus && _minus->is_visible(); }

void SkillCell::_gui_input(engine::InputEvent& event) {
  if (event.type != engine::InputType::MouseButton || event.button != engine::MOUSE_LEFT || !event.pressed) return;
  event.accept();
  pressed.emit(_skill.id);
}

// A cell that isn't draggable returns empty data. Otherwise the preview is a separate small icon,
// so the cell itself stays in place.
engine::DragData SkillCell::_get_drag_data(Vector2) {
  if (!draggable()) return {};
  auto preview = std::make_unique<SkillIconFrame>();
  preview->set_size({40, 40});
  preview->setup(_skill, _state);
  preview->clear_rank_text();
  set_drag_preview(std::move(preview));
  engine::DragData d;
  d.data = engine::Dict::object();
  // This key is the one `HotbarSlot::_can_drop_data` looks for; the two must change together.
  d.data["skill_id"] = _skill.id;
  return d;
}

// Ignores the text passed in and builds from the stored entry and state.
std::unique_ptr<engine::Control> SkillCell::_make_custom_tooltip(const std::string&) const {
  auto box = std::make_unique<engine::VBoxContainer>("SkillTooltip");
  auto* head = box->add_child<engine::HBoxContainer>("Head");
  auto* icon = head->add_child<SkillIconFrame>();
  icon->set_custom_minimum_size({40, 40});
  icon->setup(_skill, _state);
  icon->clear_rank_text();
  for (const TooltipLine& line : SkillTooltip::lines(_skill, _state)) {
    // The title goes beside the icon in the head row; other lines stack below it and wrap at a
    // minimum width of 260.
    engine::Control* parent = line.title ? static_cast<engine::Control*>(head) : box.get();
    auto* l = parent->add_child<engine::Label>("Line", line.text);
    l->add_theme_color_override("font_color", line.color);
    if (!line.title) {
      l->set_autowrap_mode(engine::text::Autowrap::Word);
      l->set_custom_minimum_size({260, 0});
    }
  }
  return box;
}

}  // namespace client
