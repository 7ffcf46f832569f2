/*
 * Builds the race, class and sex screen in code and keeps its widgets in step with
 * CharacterSelectModel. Clicks and drop-down choices go through select_race(), select_class() and
 * select_sex(), which change the model first and then repaint from it, replacing the preview
 * figure each time. _ready() creates the full layout, makes the first selections and only then, in
 * a low window, rearranges it into the compact form. Confirming copies the choice into GameSession
 * before the scene changes.
 */
#include "client/ui/creation/character_select.h"

#include <algorithm>

#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_screen_kit.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui/creation/create_backdrop.h"
#include "client/ui/creation/creation_window_theme.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"

namespace client {

using namespace engine;

namespace {

constexpr Vector2 LIST_BUTTON{200, 48};
constexpr int LIST_GAP = 4;
constexpr Vector2 SEX_BUTTON{100, 48};
constexpr Vector2 SEX_BUTTON_COMPACT{110, 48};
constexpr int LORE_FONT = 15, LORE_BOLD = 19, LORE_FONT_COMPACT = 12, LORE_BOLD_COMPACT = 14;
// These margins keep the content clear of the bars anchored over it. The bottom bar starts 68
// pixels above the lower edge, so 92 leaves a gap of 24 and the compact 72 a gap of 4. The compact
// top bar ends at 56, so 64 leaves 8.
constexpr int TOP_FREE_COMPACT = 64, BOTTOM_FREE_COMPACT = 72, TOP_FREE = 24, BOTTOM_FREE = 92;
// The point of the unscaled figure that _place_preview() puts on the centre of the box.
constexpr float FRAME_ANCHOR_X = 32, FRAME_ANCHOR_Y = 40;

// The chosen race, class and sex are marked by disabling their buttons; the
// kit draws a disabled button dim, which reads as "not available", so these
// draw it as the pressed, gold-lettered choice instead.
Button* add_button(Control* box, const std::string& text, const std::string& name, Vector2 min) {
  Button* b = box->add_child(entry_kit::named(UiKit::button(text, "PrimaryButton", min.y), name));
  b->set_custom_minimum_size(min);
  b->add_theme_stylebox_override("disabled", HudTheme::kit_style("slot_selected", 16, 8));
  b->add_theme_color_override("font_disabled_color", Palette::GOLD_BRIGHT);
  return b;
}

PanelContainer* panel(Control* box, const std::string& name) {
  auto* p = box->add_child<PanelContainer>(name);
  p->set_theme_type_variation("ElevatedPanel");
  return p;
}

Label* wrapped(Control* box, const std::string& name) {
  Label* l = entry_kit::add_label(box, name, "", "BodyLabel");
  // Descriptions vary in length, so they wrap at the column's width and grow downwards, where the
  // column can scroll.
  l->set_autowrap_mode(text::Autowrap::Word);
  return l;
}

}  // namespace

CharacterSelect::CharacterSelect() : Control("CharacterSelect") {
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
}

void CharacterSelect::_ready() {
  // A second _ready() must not build again, or every widget would be added twice.
  if (_opened) return;
  _opened = true;
  // When the screen is redirected nothing is built: the widget pointers stay null and _built stays
  // false, which makes the select methods and _process() return at once.
  if (EntryNeighbours::get().redirect_entry(this)) return;
  // Has to be set before the first selections at the end of this method, because those do nothing
  // while it is false.
  _built = true;
  install_creation_window_theme();

  auto* bg = add_child<ColorRect>("BG", Palette::BG_DEEPEST);
  bg->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // The background covers the whole screen and is there to be seen only, so it lets the mouse
  // through.
  bg->set_mouse_filter(MouseFilter::Ignore);
  _main = add_child<MarginContainer>("Main");
  _main->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  _main->set_margins(24, TOP_FREE, 24, BOTTOM_FREE);
  auto* vbox = _main->add_child<VBoxContainer>("VBox");
  vbox->add_theme_constant_override("separation", 12);
  _title = entry_kit::add_label(vbox, "Title", "Criar herói", "TitleLabel");
  _title->set_horizontal_alignment(HAlignment::Center);
  auto* columns = vbox->add_child<HBoxContainer>("Columns");
  columns->set_v_size_flags(SIZE_EXPAND_FILL);
  columns->add_theme_constant_override("separation", 16);

  // Left: the races; right: the classes; each with its description below.
  auto side = [&](const char* name, const char* caption, VBoxContainer*& list, Label*& desc) {
    PanelContainer* p = panel(columns, name);
    p->set_h_size_flags(SIZE_EXPAND_FILL);
    // Eight 48-pixel buttons and a description outgrow a 600-pixel window;
    // the column scrolls rather than pushing the screen past the bottom bar.
    auto* scroll = p->add_child<ScrollContainer>("Scroll");
    scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
    auto* v = scroll->add_child<VBoxContainer>("VBox");
    v->set_h_size_flags(SIZE_EXPAND_FILL);
    entry_kit::add_label(v, "Caption", caption, "HeaderLabel")->set_horizontal_alignment(HAlignment::Center);
    // list and desc are references to members, so each call of this lambda also fills in the pair,
    // such as _race_box and _race_desc, that the button loops and select methods use later.
    list = v->add_child<VBoxContainer>("List");
    list->set_h_size_flags(SIZE_SHRINK_CENTER);
    // Eight class buttons of 48 pixels and the description fit a 720-pixel
    // window above the bottom bar.
    list->add_theme_constant_override("separation", LIST_GAP);
    desc = wrapped(v, "Description");
    return p;
  };
  _left = side("RaceColumn", "Raça", _race_box, _race_desc);
  _centre = columns->add_child<VBoxContainer>("CentreColumn");
  _centre->set_h_size_flags(SIZE_EXPAND_FILL);
  _centre->set_stretch_ratio(2.4f);
  _right = side("ClassColumn", "Classe", _class_box, _class_desc);

  // Centre: the preview beside the lore (first row), the sex buttons, the values.
  auto* row = _centre->add_child<HBoxContainer>("PreviewRow");
  row->set_v_size_flags(SIZE_EXPAND_FILL);
  PanelContainer* box_panel = panel(row, "PreviewPanel");
  box_panel->set_h_size_flags(SIZE_EXPAND_FILL);
  // With 0.7 here and 1.5 for the lore, the text gets about twice the preview's share of the row.
  box_panel->set_stretch_ratio(0.7f);
  _preview_box = box_panel->add_child<Control>("PreviewBox");
  // The figure is scaled up to 4 times and placed by its anchor point, not fitted to the width, so
  // whatever reaches past the box is cut off.
  _preview_box->set_clip_contents(true);
  _preview_box->set_mouse_filter(MouseFilter::Ignore);
  // The figure's position depends on the box size, so each resize places it again. A resize before
  // the first figure exists is harmless, as _place_preview() then returns.
  _preview_box->resized.connect(this, [this] { _place_preview(); });
  PanelContainer* lore_panel = panel(row, "LorePanel");
  lore_panel->set_h_size_flags(SIZE_EXPAND_FILL);
  lore_panel->set_stretch_ratio(1.5f);
  lore_panel->set_custom_minimum_size({180, 0});
  auto* scroll = lore_panel->add_child<ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  auto* lore_margin = scroll->add_child<MarginContainer>("Margin");
  lore_margin->set_h_size_flags(SIZE_EXPAND_FILL);
  lore_margin->set_margins(8, 6, 8, 6);
  _lore = lore_margin->add_child<RichTextLabel>("Lore");
  // The label grows to the full height of its text and has its own scrolling turned off, leaving
  // the ScrollContainer around it as the single thing that scrolls.
  _lore->set_fit_content(true);
  _lore->set_scroll_active(false);
  _lore->set_autowrap_mode(text::Autowrap::Word);
  _lore->add_theme_font_size_override("normal_font_size", LORE_FONT);
  _lore->add_theme_font_size_override("bold_font_size", LORE_BOLD);
  _sex_row = _centre->add_child<HBoxContainer>("SexRow");
  _sex_row->set_alignment(BoxAlignment::Center);
  _male = add_button(_sex_row, "Masculino", "MaleButton", SEX_BUTTON);
  _female = add_button(_sex_row, "Feminino", "FemaleButton", SEX_BUTTON);
  _male->pressed.connect(this, [this] { select_sex("male"); });
  _female->pressed.connect(this, [this] { select_sex("female"); });
  _values_panel = panel(_centre, "ValuesPanel");
  _values = entry_kit::add_label(_values_panel, "Values", "", "BodyLabel");
  _values->set_horizontal_alignment(HAlignment::Center);

  _bottom = add_child<HBoxContainer>("BottomBar");
  _bottom->set_anchors_and_offsets_preset(LayoutPreset::BottomWide);
  _bottom->set_offset(SIDE_LEFT, 24);
  _bottom->set_offset(SIDE_RIGHT, -24);
  // The offsets are measured from the bottom edge: from -68 to -16 is a bar 52 pixels high, enough
  // for its 48-pixel buttons.
  _bottom->set_offset(SIDE_TOP, -68);
  _bottom->set_offset(SIDE_BOTTOM, -16);
  _bottom->add_theme_constant_override("separation", 16);
  _back = add_button(_bottom, "Voltar", "BackButton", {200, 48});
  // The empty control takes the spare width and so pushes the two buttons to opposite ends.
  _bottom->add_child<Control>("Spacer")->set_h_size_flags(SIZE_EXPAND_FILL);
  _confirm = add_button(_bottom, "Continuar", "ConfirmButton", {200, 48});
  // Replaces the "PrimaryButton" variation that add_button() gave it.
  _confirm->set_theme_type_variation("GoldButton");
  _back->pressed.connect(this, [this] {
    if (get_tree()) get_tree()->change_scene(BACK_SCENE);
  });
  _confirm->pressed.connect(this, [this] { _on_confirm(); });

  // The lore has to be loaded before select_race(0), which writes the race's lore into the label.
  _model.load_lore();
  for (size_t i = 0; i < _model.races().size(); ++i) {
    Button* b = add_button(_race_box, _model.race_captions()[i], "Race" + std::to_string(i), LIST_BUTTON);
    // i is captured by value, so each button keeps its own index, which is also the race's
    // position in the model.
    b->pressed.connect(this, [this, i] { select_race(i); });
    _race_buttons.push_back(b);
  }
  for (size_t i = 0; i < _model.classes().size(); ++i) {
    Button* b = add_button(_class_box, _model.class_captions()[i], "Class" + std::to_string(i), LIST_BUTTON);
    b->pressed.connect(this, [this, i] { select_class(i); });
    _class_buttons.push_back(b);
  }
  // These calls fill the descriptions, values, lore and preview and mark the first buttons, so
  // they need all the widgets and both button vectors to be ready.
  select_race(0);
  select_class(0);
  select_sex("male");

  set_theme(HudTheme::load());
  CreateBackdrop::apply(this, bg);
  // Comes last because the compact form changes widgets built above and takes its starting entries
  // from the selections just made.
  if (CharacterSelectModel::compact_for(static_cast<int>(entry_kit::window_size(this).y))) _build_compact_bar();
}

void CharacterSelect::_build_compact_bar() {
  // From here on select_race() and select_class() ask the model for the short, one-line form of
  // the values.
  _compact = true;
  _title->hide();
  _main->set_margins(24, TOP_FREE_COMPACT, 24, BOTTOM_FREE_COMPACT);
  // The columns are hidden, not removed: the select methods still write to their buttons and
  // descriptions.
  _left->hide();
  _right->hide();
  auto* bar = add_child<HBoxContainer>("CompactBar");
  bar->set_anchors_and_offsets_preset(LayoutPreset::TopWide);
  bar->set_offset(SIDE_LEFT, 76);
  // The sides are inset unevenly, 76 pixels on the left and 16 on the right.
  bar->set_offset(SIDE_RIGHT, -16);
  bar->set_offset(SIDE_TOP, 8);
  bar->set_offset(SIDE_BOTTOM, 56);
  bar->add_theme_constant_override("separation", 8);
  auto list = [&](const char* name, const std::vector<std::string>& captions, size_t selected) {
    auto* o = bar->add_child<OptionButton>(name);
    for (const std::string& c : captions) o->add_item(c);
    o->select(static_cast<int>(selected));
    o->set_h_size_flags(SIZE_EXPAND_FILL);
    o->set_custom_minimum_size({0, 48});
    // Long captions are cut instead of widening a list, so both can share the width of a narrow
    // bar.
    o->set_clip_text(true);
    o->set_theme_type_variation("PrimaryButton");
    return o;
  };
  _race_list = list("RaceList", _model.race_captions(), _model.race_index());
  _class_list = list("ClassList", _model.class_captions(), _model.class_index());
  // The entries were added in the model's order, so the entry number is the race index. A negative
  // number would turn into a huge size_t and be refused by the range check in select_race().
  _race_list->item_selected.connect(this, [this](const int& i) { select_race(static_cast<size_t>(i)); });
  _class_list->item_selected.connect(this, [this](const int& i) { select_class(static_cast<size_t>(i)); });
  _male->set_custom_minimum_size(SEX_BUTTON_COMPACT);
  _female->set_custom_minimum_size(SEX_BUTTON_COMPACT);
  // Only the buttons get the 48-pixel height, each keeping its minimum width; the spacer is a
  // plain Control, fails the Button cast and is left alone.
  for (Node* b : _bottom->get_children())
    if (auto* c = dynamic_cast<Control*>(b); c && dynamic_cast<Button*>(b))
      c->set_custom_minimum_size({c->get_custom_minimum_size().x, 48});
  _values_panel->set_custom_minimum_size({0, 44});
  _lore->add_theme_font_size_override("normal_font_size", LORE_FONT_COMPACT);
  _lore->add_theme_font_size_override("bold_font_size", LORE_BOLD_COMPACT);
  // The first selections wrote the values in the long form, so they are written again here.
  _values->set_text(_model.values_text(true));
}

void CharacterSelect::_mark(const std::vector<Button*>& buttons, size_t selected) {
  // Disables exactly the chosen button and enables the others, so the previous choice becomes
  // clickable again. With index 1 of five, buttons 0, 2, 3 and 4 are enabled.
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->set_disabled(i == selected);
}

void CharacterSelect::select_race(size_t index) {
  if (!_built || index >= _model.races().size()) return;
  // The model goes first because everything below reads it, and because a race without genders
  // also resets the sex to "male" there.
  _model.select_race(index);
  _mark(_race_buttons, index);
  _race_desc->set_text(_model.race_description());
  const bool gendered = _model.sex_buttons_visible();
  _male->set_visible(gendered);
  _female->set_visible(gendered);
  // Both sex buttons are marked again, as the race change may have altered the sex.
  _male->set_disabled(_model.sex() == "male");
  _female->set_disabled(_model.sex() == "female");
  _rebuild_preview();
  _values->set_text(_model.values_text(_compact));
  _lore->set_text(_model.lore_text());
}

void CharacterSelect::select_class(size_t index) {
  // The lore and the sex do not depend on the class, so unlike select_race() this leaves them
  // untouched.
  if (!_built || index >= _model.classes().size()) return;
  _model.select_class(index);
  _mark(_class_buttons, index);
  _class_desc->set_text(_model.class_description());
  _rebuild_preview();
  _values->set_text(_model.values_text(_compact));
}

void CharacterSelect::select_sex(const std::string& sex) {
  if (!_built) return;
  _model.select_sex(sex);
  // The marks follow the model's answer and not the argument, since the model may ignore the value
  // or keep "male".
  _male->set_disabled(_model.sex() == "male");
  _female->set_disabled(_model.sex() == "female");
  _rebuild_preview();
}

// Builder defaults only: no customization, gear or enchantment.
void CharacterSelect::_rebuild_preview() {
  // The old figure leaves the box before a new one is built, so the box holds one figure at most.
  if (_figure) _preview_box->remove_child(_figure);
  auto figure = std::make_unique<LPCCharacter>();
  LPCBuilder::build(*figure, _model.race(), _model.klass(), _model.sex(), std::nullopt, Dict::object(),
                    Dict::object());
  figure->play("idle", "down");
  _figure = _preview_box->add_child(std::move(figure));
  // A new figure has neither scale nor position yet, and no resize need follow to set them.
  _place_preview();
}

// Scale from the box height, clamped to 2..4, with the frame's point
// (32, 40) on the box centre.
void CharacterSelect::_place_preview() {
  if (!_figure) return;
  const Vector2 box = _preview_box->get_size();
  // A box 400 wide and 288 high gives 288 / 96 = 3, so the figure goes to (200 - 96, 144 - 120) =
  // (104, 24). A height of 150 would give about 1.56 and is raised to 2; 480 would give 5 and is
  // lowered to 4.
  const float k = std::clamp(box.y / 96.0f, 2.0f, 4.0f);
  _figure->set_scale({k, k});
  _figure->set_position({box.x * 0.5f - FRAME_ANCHOR_X * k, box.y * 0.5f - FRAME_ANCHOR_Y * k});
}

void CharacterSelect::_process(double delta) {
  if (!_built) return;
  _elapsed += delta;
  // Places the figure again on the first frame, when the box may have a size it lacked during
  // _ready().
  if (!_first_frame_done) {
    _first_frame_done = true;
    _place_preview();
  }
  // One last placement once PREVIEW_SETTLE_S has passed. With frames of 0.125 s that is the third
  // call, at 0.375 s.
  if (!_settled && _elapsed >= PREVIEW_SETTLE_S) {
    _settled = true;
    _place_preview();
  }
}

void CharacterSelect::_on_confirm() {
  // The choice has to reach the session before the scene changes, since CharacterCustomizeModel
  // copies it from there in its constructor. Without a session the scene changes all the same.
  if (auto* session = services::get<GameSession>()) _model.confirm(*session);
  if (get_tree()) get_tree()->change_scene(CharacterSelectModel::NEXT_SCENE);
}

}  // namespace client
