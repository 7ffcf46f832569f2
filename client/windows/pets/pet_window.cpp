/*
 * Shows one pet record in full, or an empty state when the record has no id, and turns clicks into
 * request signals. _build makes the widgets of both states once; set_pet stores a record and
 * rewrites them from it, with PetWindowModel supplying the texts, defaults and card contents.
 * Clicks do not alter the stored record: a stance or mode button is marked at once, but what lasts
 * is what the next set_pet brings. Since the height depends on the content, _refit runs again
 * whenever that may have changed.
 */
#include "client/windows/pets/pet_window.h"

#include "client/faces/skill_icon_source.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/pets/pet_portraits.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
using M = PetWindowModel;

PetWindow::PetWindow() : DraggableWindow(NODE_NAME) {
  can_resize = false;
  can_minimize = false;
  auto_scroll = false;
  full_height_small = true;
  full_height_margin = M::COMPACT_MARGIN;
  center_on_open = false;
  min_window_size = {WIDTH, 200};
}

void PetWindow::_ready() {
  // Built before the base _ready, which then works on a finished tree.
  _build();
  DraggableWindow::_ready();
}

namespace {

Label* heading(Control* parent, const char* name, const char* text) {
  Label* l = parent->add_child(HudWidgets::label(text, "BodyLabel"));
  l->set_name(name);
  l->add_theme_color_override("font_color", Palette::GOLD);
  return l;
}

}  // namespace

void PetWindow::_build() {
  // Guards against adding the content and connecting the signals twice.
  if (_built) return;
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, M::TITLE);
  auto* content = body.body->add_child<VBoxContainer>("Content");
  content->add_theme_constant_override("separation", 4);
  _content = Ref<VBoxContainer>(content);

  // Head.
  auto* head = content->add_child<HBoxContainer>("Head");
  head->add_theme_constant_override("separation", 10);
  auto* slot = head->add_child(UiKit::slot_panel({64, 64}));
  slot->set_name("PortraitSlot");
  auto* portrait = slot->add_child<TextureRect>("Portrait");
  portrait->set_expand_mode(ExpandMode::IgnoreSize);
  portrait->set_stretch_mode(StretchMode::KeepAspectCentered);
  _portrait = Ref<TextureRect>(portrait);
  auto* col = head->add_child<VBoxContainer>("HeadText");
  col->set_h_size_flags(SIZE_EXPAND_FILL);
  auto* name_row = col->add_child<HBoxContainer>("NameRow");
  _name = Ref<Label>(name_row->add_child(HudWidgets::label("-", "TitleLabel")));
  _name->set_name("NameLabel");
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _name->set_h_size_flags(SIZE_EXPAND_FILL);
  auto* field = name_row->add_child(UiKit::line_edit());
  field->set_name("RenameField");
  // Limits typing; a submitted text still passes through M::rename before it is sent.
  field->set_max_length(M::MAX_NAME_CHARS);
  field->set_h_size_flags(SIZE_EXPAND_FILL);
  // Shares the row with the name label, and toggle_rename shows one or the other.
  field->set_visible(false);
  field->text_submitted.connect(this, [this](const std::string& t) { submit_rename(t); });
  _field = Ref<LineEdit>(field);
  auto* rename = name_row->add_child(UiKit::button("Renomear", "PrimaryButton", 32));
  rename->set_name("RenameButton");
  rename->pressed.connect(this, [this] { toggle_rename(); });
  _rename = Ref<Button>(rename);
  _head = Ref<Label>(col->add_child(HudWidgets::label("", "SmallLabel")));
  _head->set_name("SpeciesLine");
  _faint = Ref<Label>(col->add_child(HudWidgets::label("", "SmallLabel")));
  _faint->set_name("FaintLine");
  _faint->add_theme_color_override("font_color", Palette::HP_YELLOW);
  _faint->set_visible(false);
  _hp = HudWidgets::bar_row(content, "HP", "HPBar");
  _sp = HudWidgets::bar_row(content, "SP", "MPBar");
  _xp = HudWidgets::bar_row(content, "XP", "XPBar");

  // Needs, side by side, and the feed button.
  auto* needs = content->add_child<HBoxContainer>("Needs");
  needs->add_theme_constant_override("separation", 12);
  // Each caption is paired with the address of its member, so one loop fills both `_hunger` and
  // `_loyalty`. The caption's first letter also picks the node name: "Fome" gives "Hunger",
  // anything else "Loyalty", so changing a caption can rename a node.
  for (auto [caption, row] : {std::pair{"Fome", &_hunger}, std::pair{"Leal.", &_loyalty}}) {
    auto* cell = needs->add_child<HBoxContainer>(caption[0] == 'F' ? "Hunger" : "Loyalty");
    cell->set_h_size_flags(SIZE_EXPAND_FILL);
    *row = HudWidgets::bar_row(cell, caption, "GoldBar", 44, 44);
    row->row->set_h_size_flags(SIZE_EXPAND_FILL);
  }
  auto* feed = content->add_child(UiKit::button("Alimentar", "PrimaryButton", 32));
  feed->set_name("FeedButton");
  feed->pressed.connect(this, [this] { feed_requested.emit(); });

  // Stance.
  heading(content, "StanceHeading", "Postura de Combate");
  auto* stances = content->add_child<HBoxContainer>("Stances");
  // One group for the row, so that pressing a stance releases the one pressed before.
  auto stance_group = std::make_shared<ButtonGroup>();
  for (size_t i = 0; i < M::STANCES.size(); ++i) {
    // An own copy of the id, because the handler below keeps it long after the loop has ended.
    const std::string id(M::STANCES[i].id);
    Button* b = stances->add_child(UiKit::button(std::string(M::STANCES[i].text), "PrimaryButton", 34));
    b->set_name("Stance_" + id);
    b->set_toggle_mode(true);
    b->set_button_group(stance_group);
    b->set_h_size_flags(SIZE_EXPAND_FILL);
    b->pressed.connect(this, [this, id] {
      // Marked before the request goes out, so that a handler that answers at once with set_pet
      // has the last word on the highlight.
      _mark_stance(id);
      stance_requested.emit(id);
    });
    // `_stances` has a fixed size of 4 in the class, and `_modes` of 2; a longer table in the
    // model needs a larger array here.
    _stances[i] = Ref<Button>(b);
  }

  // Skills.
  auto* skills_row = content->add_child<HBoxContainer>("SkillsHeader");
  heading(skills_row, "SkillsHeading", "Skills do Pet")->set_h_size_flags(SIZE_EXPAND_FILL);
  auto mode_group = std::make_shared<ButtonGroup>();
  for (size_t i = 0; i < M::MODES.size(); ++i) {
    const std::string id(M::MODES[i].id);
    Button* b = skills_row->add_child(UiKit::button(std::string(M::MODES[i].text), "Button", 30));
    b->set_name("Mode_" + id);
    b->set_toggle_mode(true);
    b->set_button_group(mode_group);
    b->pressed.connect(this, [this, id] {
      mode_requested.emit(id);
      _mark_mode(id);
    });
    _modes[i] = Ref<Button>(b);
  }
  _hint = Ref<Label>(content->add_child(HudWidgets::label(M::MANUAL_HINT, "SmallLabel")));
  _hint->set_name("ManualHint");
  _hint->add_theme_color_override("font_color", Palette::TEXT_DIM);
  _hint->set_autowrap_mode(text::Autowrap::WordSmart);
  _hint->add_theme_font_size_override("font_size", 12);
  _hint->set_visible(false);
  auto* cards = content->add_child<VBoxContainer>("SkillCards");
  cards->add_theme_constant_override("separation", 4);
  _cards_box = Ref<VBoxContainer>(cards);
  for (int i = 0; i < M::SKILL_SLOTS; ++i) {
    auto* card = cards->add_child(UiKit::slot_panel({0, 40}));
    card->set_name("SkillCard" + std::to_string(i));
    // The card takes the mouse and everything inside it ignores it, so a click on the icon or a
    // text still reaches the card's `gui_input`. A new child of the card needs the same filter.
    card->set_mouse_filter(MouseFilter::Stop);
    auto* row = card->add_child<HBoxContainer>("Row");
    row->set_mouse_filter(MouseFilter::Ignore);
    CardParts& parts = _card_parts[size_t(i)];
    auto* icon = row->add_child<TextureRect>("Icon");
    parts.icon = icon;
    icon->set_custom_minimum_size({36, 36});
    icon->set_expand_mode(ExpandMode::IgnoreSize);
    icon->set_stretch_mode(StretchMode::KeepAspectCentered);
    icon->set_mouse_filter(MouseFilter::Ignore);
    auto* text = row->add_child<VBoxContainer>("Text");
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    text->set_mouse_filter(MouseFilter::Ignore);
    // The first letter of the part decides its style, its font size and which pointer in `parts`
    // it fills.
    for (const char* part : {"Name", "Detail"}) {
      Label* l = text->add_child(HudWidgets::label("", part[0] == 'N' ? "BodyLabel" : "SmallLabel"));
      l->set_name(part);
      // Long texts end in an ellipsis and do not widen the card past the window.
      l->set_clip_text(true);
      l->set_text_overrun_behavior(TextOverrun::Ellipsis);
      l->set_mouse_filter(MouseFilter::Ignore);
      l->add_theme_font_size_override("font_size", part[0] == 'N' ? 14 : 12);
      (part[0] == 'N' ? parts.name : parts.detail) = l;
    }
    card->gui_input.connect(this, [this, i](const InputEvent& e) {
      if (!e.is_mouse_press(MOUSE_LEFT)) return;
      // The cards are worked out again at the click, so the handler, connected once, follows the
      // pet shown now. The size test covers a slot beyond the list, and clickable() has the say on
      // whether a request goes out.
      const auto cards = M::cards(_pet);
      if (size_t(i) < cards.size() && cards[size_t(i)].clickable()) skill_requested.emit(cards[size_t(i)].skill_id);
    });
    _card[size_t(i)] = Ref<PanelContainer>(card);
  }

  // Empty state.
  auto* empty = body.body->add_child<VBoxContainer>("EmptyState");
  _empty = Ref<VBoxContainer>(empty);
  auto* card = empty->add_child<PanelContainer>("EmptyCard");
  card->set_theme_type_variation("ElevatedPanel");
  auto* inner = card->add_child<VBoxContainer>("VBox");
  inner->add_theme_constant_override("separation", 8);
  Label* title = inner->add_child(HudWidgets::label(M::EMPTY_TITLE, "HeaderLabel", 0, HAlignment::Center));
  title->set_name("EmptyTitle");
  title->add_theme_color_override("font_color", Palette::GOLD);
  for (const char* t : {M::EMPTY_TEXT, M::EMPTY_HINT}) {
    Label* l = inner->add_child(HudWidgets::label(t, "BodyLabel", 0, HAlignment::Center));
    l->set_autowrap_mode(text::Autowrap::WordSmart);
    l->set_custom_minimum_size({WIDTH - 80, 0});
    l->add_theme_color_override("font_color", Palette::TEXT_DIM);
  }
  auto* open = inner->add_child(UiKit::button(M::EMPTY_BUTTON, "GoldButton"));
  open->set_name("OpenStableButton");
  open->pressed.connect(this, [this] {
    // The request is raised before the window closes itself.
    open_stable_requested.emit();
    _close();
  });
  // The window's texts a step smaller than the body's, so that the whole
  // pet fits the height of a small desktop screen.
  for (Label* l : content->find_children_of<Label>(true))
    if (!l->has_theme_override(ThemeDataType::FontSize, "font_size")) l->add_theme_font_size_override("font_size", 14);
  // Like the label loop above, this covers the pet's content and not the empty state. It has no
  // override test, so a size given to a button earlier is replaced by 14.
  for (Button* b : content->find_children_of<Button>(true)) b->add_theme_font_size_override("font_size", 14);
  for (ProgressBar* b : content->find_children_of<ProgressBar>(true)) b->set_custom_minimum_size({0, 12});
  // Must follow the label loop, which has just given this label 14 because it had no size of its
  // own. The hint and the card texts set theirs while being built, so they keep 12 and 14.
  _name->add_theme_font_size_override("font_size", 18);
  // Wrapped text or a part shown or hidden changes the body's minimum size, and the window's
  // height follows.
  body.body->minimum_size_changed.connect(this, [this] { _refit(); });
  // Fills the new widgets from the stored record, which may have been set before the build. The
  // argument is the member itself, so the copy inside is a self-assignment, which leaves it
  // unchanged.
  set_pet(_pet);
}

// The model's table and the button array share their index. An unknown id gives null, so the
// caller must test the result.
Button* PetWindow::stance_button(std::string_view id) const {
  for (size_t i = 0; i < M::STANCES.size(); ++i)
    if (M::STANCES[i].id == id) return _stances[i].get();
  return nullptr;
}

Button* PetWindow::mode_button(std::string_view id) const {
  for (size_t i = 0; i < M::MODES.size(); ++i)
    if (M::MODES[i].id == id) return _modes[i].get();
  return nullptr;
}

Control* PetWindow::skill_card(int i) const {
  return i >= 0 && i < M::SKILL_SLOTS ? _card[size_t(i)].get() : nullptr;
}

// Reached from the body's size signal and from the deferred and the timed call in set_pet.
void PetWindow::_refit() {
  if (!_built) return;
  HudWidgets::fit_height(this);
}

// Before the build it just stores the record; afterwards it rewrites the widgets of the state
// being shown.
void PetWindow::set_pet(const PetRecord& pet) {
  _pet = pet;
  if (!_built) return;
  // The first fit waits until this call has finished, so it sees the new texts and visibility. The
  // window may be gone by then, hence the Ref and its null test.
  Ref<PetWindow> self(this);
  call_deferred([self] {
    if (PetWindow* w = self.get()) w->_refit();
  });
  // A second fit some time later takes up sizes that have changed since the deferred one. It is
  // started only inside a tree.
  if (is_inside_tree())
    wait_seconds(this, M::REFIT_AFTER_S, [this] { _refit(); });
  // The id alone decides: a record with a name but no id shows the empty state. The return below
  // leaves the last pet's texts in the hidden content, and the next pet with an id overwrites
  // them.
  const bool none = pet.empty();
  _content->set_visible(!none);
  _empty->set_visible(none);
  if (none) return;
  _name->set_text(M::name_text(pet));
  _head->set_text(M::head_line(pet));
  // Portraits are looked up through the tree, so outside one the previous texture stays.
  if (SceneTree* tree = get_tree())
    _portrait->set_texture(PetPortraitUtil::of(*tree).get_portrait_texture(M::species_of(pet)));
  HudWidgets::set_bar(_hp, pet.hp, pet.max_hp);
  HudWidgets::set_bar(_sp, pet.sp, pet.max_sp);
  HudWidgets::set_bar(_xp, pet.xp, pet.xp_to_next);
  HudWidgets::set_bar(_hunger, pet.hunger, 100);
  HudWidgets::set_bar(_loyalty, pet.loyalty, 100);
  // Written after set_bar, so that the percentage is the text that remains. A bar without a value
  // label is passed over.
  if (_hunger.value) _hunger.value->set_text(M::percent_text(pet.hunger));
  if (_loyalty.value) _loyalty.value->set_text(M::percent_text(pet.loyalty));
  // Goes through the model because the record's own `stance` and `skill_mode` are empty when the
  // message had none.
  _mark_stance(M::stance_of(pet));
  _mark_mode(M::mode_of(pet));
  _cards();
  _faint->set_text(M::faint_line(pet));
  _faint->set_visible(pet.fainted);
}

// Changes the looks alone, neither `_pet` nor a request. An id that is not in the table leaves all
// the buttons unmarked.
void PetWindow::_mark_stance(std::string_view id) {
  for (size_t i = 0; i < M::STANCES.size(); ++i) {
    Button* b = _stances[i].get();
    if (!b) continue;
    const bool on = M::STANCES[i].id == id;
    // With the signal, showing a stance that has just arrived would send it out again as a
    // request.
    b->set_pressed_no_signal(on);
    b->set_theme_type_variation(on ? "GoldButton" : "PrimaryButton");
    // The override has to come off again on the other buttons, or a stance once marked would keep
    // its gold text.
    if (on) b->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    else b->remove_theme_override(ThemeDataType::Color, "font_color");
  }
}

void PetWindow::_mark_mode(std::string_view id) {
  for (size_t i = 0; i < M::MODES.size(); ++i) {
    Button* b = _modes[i].get();
    if (!b) continue;
    const bool on = M::MODES[i].id == id;
    b->set_pressed_no_signal(on);
    b->set_theme_type_variation(on ? "GoldButton" : "Button");
    if (on) b->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    else b->remove_theme_override(ThemeDataType::Color, "font_color");
  }
  // The hint belongs to manual mode, so it goes as soon as another mode is marked.
  if (_hint) _hint->set_visible(id == "manual");
}

// Rewrites the fixed card widgets from the model; the click handlers connected in _build stay in
// place.
void PetWindow::_cards() {
  const auto cards = M::cards(_pet);
  // May be null when no icon source is registered; the cards then have no icons but keep their
  // texts and colours.
  auto* icons = services::get<SkillIconSource>();
  for (int i = 0; i < M::SKILL_SLOTS; ++i) {
    PanelContainer* card = _card[size_t(i)].get();
    const PetSkillCard& c = cards[size_t(i)];
    card->set_theme_type_variation(c.selected_style ? "SlotPanelSelected" : "SlotPanel");
    card->set_default_cursor_shape(c.hand_cursor ? CursorShape::PointingHand : CursorShape::Arrow);
    const CardParts& parts = _card_parts[size_t(i)];
    TextureRect* icon = parts.icon;
    Label* name = parts.name;
    Label* detail = parts.detail;
    // An empty slot gets a null texture, which clears the icon left by the pet shown before.
    icon->set_texture(!c.empty && icons ? icons->skill_texture(c.skill_id, c.skill_id) : nullptr);
    // The tint marks a locked skill; an empty slot stays white even though it is not unlocked.
    icon->set_modulate(c.unlocked || c.empty ? Color::white() : M::LOCKED_TINT);
    name->set_text(c.name);
    name->add_theme_color_override("font_color", c.name_color);
    detail->set_text(c.detail);
    detail->set_visible(!c.empty);
    detail->add_theme_color_override("font_color", c.detail_color);
  }
}

// Swaps the label and the field, so a second press leaves the renaming without sending anything.
void PetWindow::toggle_rename() {
  LineEdit* f = _field.get();
  if (!f) return;
  const bool show = !f->is_visible();
  f->set_visible(show);
  _name->set_visible(!show);
  if (show) {
    // Filled from the record at each opening, so a text typed and abandoned earlier does not come
    // back.
    f->set_text(M::clip_name(_pet.name));
    f->grab_focus();
  }
}

// The field closes whether or not M::rename accepts the text; a refused one just sends nothing.
// The label keeps the old name until set_pet brings the new one.
void PetWindow::submit_rename(const std::string& typed) {
  if (auto name = M::rename(typed)) rename_requested.emit(*name);
  if (LineEdit* f = _field.get()) {
    f->set_visible(false);
    f->release_focus();
  }
  // The null tests here and above let this be called before the widgets exist.
  if (Label* n = _name.get()) n->set_visible(true);
}

}  // namespace client
