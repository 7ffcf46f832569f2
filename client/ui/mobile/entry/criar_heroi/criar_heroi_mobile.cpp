/*
 * Builds the widget tree for both steps of hero creation once, in the constructor, and afterwards
 * shows, hides and repaints parts of it. A tap goes to CreationModel first, and the widgets are
 * then painted from what the model holds, so a choice the model turns down does not stay on
 * screen. Step 1 shows the choices and the info card; step 2 hides them for the appearance card
 * and the name row. Submitting asks the model for a request number, starts a timeout and sends
 * through the presenter, whose answer comes back by signal. Preview mode runs the same paths but
 * neither sends nor navigates.
 */
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"

#include <algorithm>

#include "client/session/game_session.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/criar_heroi/name_rules.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/entry/herois/hero_stage.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/os/platform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = CreationModel;

namespace {

constexpr float CHIP_H = 28;

// The caption doubles as the node name. The label is returned because the body heading has to be
// hidden later together with the sex tabs.
engine::Label* section(engine::Control& parent, const char* text) {
  auto* l = parent.add_child(entry_kit::label(text, "MLabel", T::TEXT_300));
  l->set_name(text);
  return l;
}

engine::Label* wrapping(engine::Control& parent, const std::string& text, engine::Color color) {
  auto* l = parent.add_child(entry_kit::label(text, "MLabel", color));
  l->set_autowrap_mode(engine::text::Autowrap::Word);
  return l;
}

// Chips that share a group exclude each other, so the caller makes one group per set of choices.
// The handler is also left to the caller, as it depends on the index the chip stands for.
MButton* chip(engine::Control& parent, const std::string& text, MButton::Height h,
              const engine::ButtonGroupPtr& group) {
  auto* b = parent.add_child<MButton>(text, MButton::Variant::SECONDARY, h);
  b->set_toggle_mode(true);
  b->set_button_group(group);
  // Passing, so a finger dragged over the chips scrolls their column.
  b->set_mouse_filter(engine::MouseFilter::Pass);
  return b;
}

// The race's story: the name, then each paragraph that has text.
class LoreModal : public MModal {
 public:
  // Takes the Lore by value and keeps it as a member, so the modal does not read through the
  // model's pointer while it is open.
  explicit LoreModal(M::Lore lore) : _lore(std::move(lore)) {
    set_name("LoreModal");
    panel_width = int(M::LORE_PANEL_MIN_W);
  }
  std::string_view get_class() const override { return "LoreModal"; }

 protected:
  void _build(engine::VBoxContainer& body) override {
    body.add_theme_constant_override("separation", T::SPACE_2);
    body.add_child(entry_kit::label(_lore.nome, "MHeading", T::GOLD_500))->set_name("Name");
    auto* scroll = body.add_child<engine::ScrollContainer>("Story");
    // The minimum height keeps the story readable when the panel is short; the expand flag below
    // lets it take more when there is room.
    scroll->set_custom_minimum_size({0, 200});
    scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
    scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    auto* col = scroll->add_child<engine::VBoxContainer>("Paragraphs");
    col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    col->add_theme_constant_override("separation", T::SPACE_2);
    for (const M::Paragraph& p : M::paragraphs(_lore)) {
      // A paragraph without a head adds just its text, which avoids an empty gold line and its
      // separation.
      if (!p.head.empty()) col->add_child(entry_kit::label(p.head, "MLabel", T::GOLD_500));
      wrapping(*col, p.text, T::TEXT_200);
    }
    auto* close_button = body.add_child<MButton>(M::CLOSE);
    close_button->set_name("Close");
    close_button->pressed.connect(this, [this] { close(); });
  }

 private:
  M::Lore _lore;
};

}  // namespace

// The presenter may be null here; _ready then looks for one through the router. The widgets exist
// as soon as the constructor ends, so the accessors that dereference them can be used before
// _ready.
CriarHeroiMobile::CriarHeroiMobile(EntryPresenter* presenter) : _presenter(presenter) {
  set_name("CriarHeroiMobile");
  _build();
}

CriarHeroiMobile::~CriarHeroiMobile() = default;

engine::Control& CriarHeroiMobile::middle() const { return *_middle; }
engine::Control& CriarHeroiMobile::body() const { return *_body; }
MModal* CriarHeroiMobile::lore_modal() const { return _lore.get(); }

void CriarHeroiMobile::_build() {
  entry_kit::backdrop(*this);
  auto* col = safe().add_child<engine::VBoxContainer>("Column");
  col->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  col->add_theme_constant_override("separation", T::SPACE_2);

  auto* title_row = col->add_child<engine::HBoxContainer>("TitleRow");
  title_row->add_theme_constant_override("separation", T::SPACE_3);
  title_row->add_child(entry_kit::label(M::TITLE, "MTitle", T::GOLD_500))->set_name("Title");
  _step_label = title_row->add_child(entry_kit::label(M::STEP_1, "MLabel", T::TEXT_300));
  _step_label->set_name("Step");
  // The step text takes the rest of the row and is cut with an ellipsis, so on a narrow screen it
  // shrinks before the title does.
  _step_label->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _step_label->set_horizontal_alignment(engine::HAlignment::Right);
  _step_label->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _step_label->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _step_label->set_clip_text(true);

  _body = col->add_child<engine::HBoxContainer>("Body");
  _body->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _body->add_theme_constant_override("separation", T::SPACE_3);

  _left = _body->add_child<engine::VBoxContainer>("Left");
  _left->add_theme_constant_override("separation", T::SPACE_2);
  // Built empty: _enter_step_2 fills it from the model, and _on_fit shows it in step 2 alone.
  _tag = _left->add_child(entry_kit::label("", "MLabel", T::GOLD_500));
  _tag->set_name("Tag");
  _name_row = _left->add_child<engine::HBoxContainer>("NameRow");
  _name_row->add_theme_constant_override("separation", T::SPACE_2);
  _name = _name_row->add_child<MField>();
  _name->set_name("Name");
  _name->set_placeholder(NameRules::HINT);
  // The field stops at the same limit that the name messages quote, so length is capped while
  // typing.
  _name->line_edit().set_max_length(NameRules::MAX_CHARS);
  _name->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // The order matters: the model takes the text first, since the message read next is the model's
  // answer to it. The button comes last because its enabled state depends on the name in the
  // field.
  _name->text_changed.connect(this, [this](const std::string& t) {
    _model.typed(t);
    _name->set_error_text(_model.name_message());
    _refresh_primary();
  });
  _name->text_submitted.connect(this, [this](const std::string&) { _submit(); });
  _dice = _name_row->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::MD);
  _dice->set_name("Dice");
  _dice->set_button_icon(KitTextures::get(DICE_ICON));
  _dice->set_icon_alignment(engine::HAlignment::Center);
  _dice->set_tooltip_text(AppearanceModel::DICE_TIP);
  _dice->set_custom_minimum_size({float(T::TOUCH_MIN), float(T::BTN_MD)});
  _dice->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  // A roll rebuilds the fields instead of just refreshing them, so tab, options and captions are
  // all read again from the model. The dice sits outside the rebuilt container, so its own handler
  // does not free it.
  _dice->pressed.connect(this, [this] {
    _model.look().roll(dice_rng);
    _build_fields();
    _rebuild_preview();
  });
  _stage = _left->add_child<MHeroStage>();
  _stage->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _error = _left->add_child(entry_kit::error_label());

  _middle = _body->add_child<engine::ScrollContainer>("Middle");
  _middle->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _middle->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _mid_box = _middle->add_child<engine::VBoxContainer>("Choices");
  _mid_box->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _mid_box->add_theme_constant_override("separation", T::SPACE_2);
  section(*_mid_box, M::RACE_HEAD);
  _race_flow = _mid_box->add_child<engine::HFlowContainer>("Races");
  _race_flow->add_theme_constant_override("h_separation", T::SPACE_1);
  _race_flow->add_theme_constant_override("v_separation", T::SPACE_1);
  section(*_mid_box, M::CLASS_HEAD);
  _class_grid = _mid_box->add_child<engine::GridContainer>("Classes");
  _class_grid->set_columns(M::CLASS_COLUMNS);
  _class_grid->add_theme_constant_override("h_separation", T::SPACE_1);
  _class_grid->add_theme_constant_override("v_separation", T::SPACE_1);
  _body_head = section(*_mid_box, M::BODY_HEAD);
  _sex = _mid_box->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _sex->set_name("Sex");
  // The order fixes the indices used throughout: 0 is male and 1 is female, both in choose_sex and
  // in set_active.
  _sex->set_items({engine::Dict{{"text", M::MALE}}, engine::Dict{{"text", M::FEMALE}}}, 0);
  _sex->changed.connect(this, [this](int i) {
    _model.choose_sex(i);
    // The active tab is set back from the model, because a race without sexes keeps male even when
    // index 1 was tapped.
    _sex->set_active(_model.sex() == "female" ? 1 : 0);
    _rebuild_preview();
  });

  // The info card starts beside the choices, but this parent is not fixed: _on_fit moves it into
  // the scrolled column on narrow screens.
  _card = _body->add_child<engine::PanelContainer>("InfoCard");
  _card->set_theme_type_variation("MCard");
  auto* card_col = _card->add_child<engine::VBoxContainer>("Column");
  card_col->add_theme_constant_override("separation", T::SPACE_2);
  _heading = card_col->add_child(entry_kit::label("", "MHeading", T::GOLD_500));
  _heading->set_name("Heading");
  _lines = card_col->add_child<engine::VBoxContainer>("Lines");
  _lines->add_theme_constant_override("separation", T::SPACE_1);
  auto* grid = card_col->add_child<engine::GridContainer>("Stats");
  grid->set_columns(3);
  grid->add_theme_constant_override("h_separation", T::SPACE_2);
  // Bars and numbers are created once, in the order stats() gives here. _refresh_card later
  // matches them by index, so that order must stay the same for all races and classes.
  for (const M::Stat& s : _model.stats()) {
    grid->add_child(entry_kit::label(s.label, "MLabel", T::TEXT_300));
    auto* bar = grid->add_child<MBar>(MBar::Size::SM, MBar::Role::EXP);
    bar->set_name(s.key);
    bar->set_show_number(false);
    bar->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    bar->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    _bars.push_back(bar);
    auto* n = grid->add_child(entry_kit::label("", "MNum", T::TEXT_100));
    // The fixed minimum keeps the number column from changing width, and the bars with it, as
    // values gain or lose a digit.
    n->set_custom_minimum_size({32, 0});
    n->set_horizontal_alignment(engine::HAlignment::Right);
    _numbers.push_back(n);
  }
  _lore_button = card_col->add_child<MButton>(M::LORE_BUTTON);
  _lore_button->set_name("LoreButton");
  _lore_button->pressed.connect(this, [this] { _open_lore(); });

  _look_card = _body->add_child<engine::PanelContainer>("LookCard");
  _look_card->set_theme_type_variation("MCard");
  _look_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* look_scroll = _look_card->add_child<engine::ScrollContainer>("Scroll");
  look_scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  auto* look_col = look_scroll->add_child<engine::VBoxContainer>("Column");
  look_col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  look_col->add_theme_constant_override("separation", T::SPACE_2);
  _tab_flow = look_col->add_child<engine::HFlowContainer>("Tabs");
  _tab_flow->add_theme_constant_override("h_separation", T::SPACE_1);
  _tab_flow->add_theme_constant_override("v_separation", T::SPACE_1);
  _fields = look_col->add_child<engine::VBoxContainer>("Fields");
  _fields->add_theme_constant_override("separation", T::SPACE_3);
  // Hidden until step 2. The card is in the tree from the start so that entering the step is a
  // matter of visibility and not of building the frame again.
  _look_card->hide();

  auto* bottom = col->add_child<engine::HBoxContainer>("Bottom");
  _back = bottom->add_child<MButton>(M::BACK);
  _back->set_name("Back");
  _back->pressed.connect(this, [this] { _on_back(); });
  // An empty spacer that pushes the primary button to the right edge; it ignores the mouse so it
  // does not take touches.
  auto* push = bottom->add_child<engine::Control>("Push");
  push->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  push->set_mouse_filter(engine::MouseFilter::Ignore);
  _primary = bottom->add_child<MButton>(M::NEXT, MButton::Variant::PRIMARY, MButton::Height::LG);
  _primary->set_name("Primary");
  _primary->pressed.connect(this, [this] { _primary_pressed(); });

  _build_chips();
}

// Fills the race and class containers once, with one button group for each. The chip's position is
// the index the model uses, so the captions must come in the model's own order. The handlers copy
// the index because they outlive the loop.
void CriarHeroiMobile::_build_chips() {
  const auto races = _model.choice().race_captions();
  auto race_group = std::make_shared<engine::ButtonGroup>();
  for (size_t i = 0; i < races.size(); ++i) {
    MButton* b = chip(*_race_flow, races[i], MButton::Height::MD, race_group);
    b->set_name(engine::format("Race%d", {int(i)}));
    b->pressed.connect(this, [this, i] { select_race(i); });
    _race_chips.push_back(b);
  }
  const auto classes = _model.choice().class_captions();
  auto class_group = std::make_shared<engine::ButtonGroup>();
  for (size_t i = 0; i < classes.size(); ++i) {
    MButton* b = chip(*_class_grid, classes[i], MButton::Height::LG, class_group);
    b->set_name(engine::format("Class%d", {int(i)}));
    b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    b->set_clip_text(true);
    b->pressed.connect(this, [this, i] { select_class(i); });
    _class_chips.push_back(b);
  }
}

// Shared by the chip's tap and by direct calls, so the pressed states are set here and not left to
// the toggle. They are set without a signal; otherwise painting a chip would call back into this
// method. The race also decides whether the sex choice is shown and may change the sex itself,
// hence the tabs are repainted too.
void CriarHeroiMobile::select_race(size_t index) {
  _model.choose_race(index);
  for (size_t i = 0; i < _race_chips.size(); ++i)
    _race_chips[i]->set_pressed_no_signal(i == _model.choice().race_index());
  _body_head->set_visible(_model.body_shown());
  _sex->set_visible(_model.body_shown());
  _sex->set_active(_model.sex() == "female" ? 1 : 0);
  _refresh_card();
  _rebuild_preview();
}

// Repaints the chips from the model's index, as select_race does. The sex tabs are left alone, as
// the class is not used to show or hide them.
void CriarHeroiMobile::select_class(size_t index) {
  _model.choose_class(index);
  for (size_t i = 0; i < _class_chips.size(); ++i)
    _class_chips[i]->set_pressed_no_signal(i == _model.choice().class_index());
  _refresh_card();
  _rebuild_preview();
}

void CriarHeroiMobile::select_sex(const std::string& sex) {
  // Any text other than "female" counts as male.
  _model.choose_sex(sex == "female" ? 1 : 0);
  _sex->set_active(_model.sex() == "female" ? 1 : 0);
  _rebuild_preview();
}

// Values other than 1 and 2 are ignored, leaving the current step as it is.
void CriarHeroiMobile::set_step(int step) {
  if (step == 2)
    _enter_step_2();
  else if (step == 1)
    _enter_step_1();
}

void CriarHeroiMobile::select_tab(int index) {
  // The category must change before the rebuild, as _build_fields reads the fields of the current
  // tab. The tab buttons themselves are kept, so the one whose handler is running is not freed.
  _model.look().set_tab(index);
  _build_fields();
}

void CriarHeroiMobile::_ready() {
  // Guards against a second call, which would connect the presenter's signals again and handle
  // each answer twice.
  if (_started) return;
  _started = true;
  _model.load_lore();
  // A presenter given to the constructor wins over the router's. In preview neither is used: no
  // lookup, no start and no signals.
  if (!_presenter && !preview)
    if (UIRouter* r = engine::services::get<UIRouter>()) _presenter = r->entry.get();
  if (_presenter && !preview) {
    _presenter->start();
    _presenter->create_result.connect(this, [this](bool ok, const std::string& reason) {
      _after_answer(_model.create_result(ok, reason));
    });
    _presenter->connection_changed.connect(this, [this](bool online) {
      // The state is compared before and after so that an error appears just when this change of
      // connection ended a pending creation. Losing the connection while choosing a race shows
      // nothing.
      const bool was = _model.creating();
      _model.connection_changed(online);
      if (was && !_model.creating()) show_error(_model.error());
    });
  }
  _enter_step_1();
}

// Repaints the whole step from the model, because it serves both the first display and the return
// from step 2, when earlier choices have to show again.
void CriarHeroiMobile::_enter_step_1() {
  _middle->show();
  _card->show();
  _look_card->hide();
  _error->hide();
  _step_label->set_text(_model.step_label());
  const size_t r = _model.choice().race_index(), c = _model.choice().class_index();
  for (size_t i = 0; i < _race_chips.size(); ++i) _race_chips[i]->set_pressed_no_signal(i == r);
  for (size_t i = 0; i < _class_chips.size(); ++i) _class_chips[i]->set_pressed_no_signal(i == c);
  _body_head->set_visible(_model.body_shown());
  _sex->set_visible(_model.body_shown());
  _sex->set_active(_model.sex() == "female" ? 1 : 0);
  _refresh_card();
  _rebuild_preview();
  _refresh_primary();
  // Comes last because _on_fit picks the left column's width and the name row's visibility by the
  // model's step.
  fit();
}

// The model moves first: the step label, tag line, tabs, preview and button text below are read
// from it and would still describe step 1 otherwise. Tabs are built before fields because
// _build_fields also marks the active tab.
void CriarHeroiMobile::_enter_step_2() {
  _model.to_step_2(engine::services::get<GameSession>(), dice_rng);
  _middle->hide();
  _card->hide();
  _look_card->show();
  _error->hide();
  _step_label->set_text(_model.step_label());
  _tag->set_text(_model.tag_line());
  _build_tabs();
  _build_fields();
  _rebuild_preview();
  _refresh_primary();
  fit();
}

// Text lines are replaced, since their number varies with the choice, while the stat rows are kept
// and given new values.
void CriarHeroiMobile::_refresh_card() {
  _heading->set_text(_model.heading());
  for (engine::Node* n : _lines->get_children()) n->queue_free();
  for (const M::Line& l : _model.lines()) {
    const engine::Color c = l.tone == M::Tone::GOOD  ? T::SUCCESS
                            : l.tone == M::Tone::BAD ? T::DANGER
                                                     : T::TEXT_200;
    wrapping(*_lines, l.text, c);
  }
  const auto stats = _model.stats();
  // Bounded by both lists, so a stat beyond the rows built at the start is skipped instead of
  // reading past _bars. The numbers grow together with the bars, which makes one check enough for
  // both.
  for (size_t i = 0; i < stats.size() && i < _bars.size(); ++i) {
    // The share is a fraction of 1.0: 0.5 fills half the bar. The readable value goes to the label
    // beside it, because the bar's own number is switched off.
    static_cast<MBar*>(_bars[i])->set_values(stats[i].share, 1.0, false);
    _numbers[i]->set_text(stats[i].number);
  }
}

// Step 1 passes no look, so an appearance left from step 2 is not drawn there. Call it after any
// change of race, class, sex or look, since the stage is not updated elsewhere.
void CriarHeroiMobile::_rebuild_preview() {
  _stage->show_hero(&_model.race(), &_model.klass(), _model.sex(),
                    _model.step() == 2 ? _model.look().look_opt() : std::nullopt);
}

void CriarHeroiMobile::_build_tabs() {
  for (engine::Node* n : _tab_flow->get_children()) n->queue_free();
  // Cleared along with the queued nodes, so that later repaints do not touch buttons about to be
  // freed.
  _tab_buttons.clear();
  auto group = std::make_shared<engine::ButtonGroup>();
  const auto& tabs = _model.look().tabs();
  for (size_t i = 0; i < tabs.size(); ++i) {
    MButton* b = chip(*_tab_flow, tabs[i].text, MButton::Height::MD, group);
    b->set_name(engine::format("Tab%d", {int(i)}));
    b->set_pressed_no_signal(int(i) == _model.look().tab());
    b->pressed.connect(this, [this, i] { select_tab(int(i)); });
    _tab_buttons.push_back(b);
  }
}

// Rebuilds the rows of the current category: a caption with two arrows, then the option chips.
// _heads, _nexts and _option_chips are parallel lists indexed by field, so they are cleared and
// filled together. Choosing an option must not call this, as it would free the chip whose handler
// is still running; such handlers use _refresh_fields.
void CriarHeroiMobile::_build_fields() {
  for (engine::Node* n : _fields->get_children()) n->queue_free();
  _option_chips.clear();
  _heads.clear();
  _nexts.clear();
  const auto& fields = _model.look().fields();
  for (size_t f = 0; f < fields.size(); ++f) {
    auto* block = _fields->add_child<engine::VBoxContainer>(engine::format("Field%d", {int(f)}));
    block->add_theme_constant_override("separation", T::SPACE_1);
    auto* head = block->add_child<engine::HBoxContainer>("Head");
    auto* label = head->add_child(entry_kit::label("", "MLabel", T::TEXT_200));
    label->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    label->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    label->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
    label->set_clip_text(true);
    _heads.push_back(label);
    // Captures by reference because it is called within this same pass of the loop. The pressed
    // handler inside runs much later, so it copies the field index and direction instead.
    auto arrow = [&](const char* glyph, const char* tip, int by) {
      auto* b = head->add_child<MButton>(glyph, MButton::Variant::ICON, MButton::Height::SM);
      b->set_tooltip_text(tip);
      b->set_custom_minimum_size({float(T::BTN_SM), float(T::BTN_SM)});
      b->pressed.connect(this, [this, f, by] {
        _model.look().step(f, by);
        _refresh_fields();
        _rebuild_preview();
      });
      return b;
    };
    arrow("<", AppearanceModel::PREVIOUS, -1)->set_name("Previous");
    MButton* next = arrow(">", AppearanceModel::NEXT, 1);
    next->set_name("Next");
    _nexts.push_back(next);
    auto* flow = block->add_child<engine::HFlowContainer>("Options");
    flow->add_theme_constant_override("h_separation", T::SPACE_1);
    flow->add_theme_constant_override("v_separation", T::SPACE_1);
    // One group per field, so choosing an option in one row leaves the other rows' choices
    // pressed.
    auto group = std::make_shared<engine::ButtonGroup>();
    std::vector<MButton*> chips;
    for (size_t o = 0; o < fields[f].options.size(); ++o) {
      MButton* b = chip(*flow, AppearanceModel::option_label(fields[f].context, fields[f].options[o]),
                        MButton::Height::SM, group);
      b->set_custom_minimum_size({0, CHIP_H});
      b->pressed.connect(this, [this, f, o] {
        _model.look().choose(f, o);
        _refresh_fields();
        _rebuild_preview();
      });
      chips.push_back(b);
    }
    _option_chips.push_back(std::move(chips));
  }
  // Marks the tab from the model here as well, which covers changes that did not come from a tap
  // on a tab.
  for (size_t i = 0; i < _tab_buttons.size(); ++i)
    _tab_buttons[i]->set_pressed_no_signal(int(i) == _model.look().tab());
  // Captions were created empty and chips unpressed; this fills both in.
  _refresh_fields();
}

void CriarHeroiMobile::_refresh_fields() {
  for (size_t f = 0; f < _heads.size(); ++f) {
    _heads[f]->set_text(_model.look().head(f));
    // The current option is compared as a signed int. With current 2, the third chip is pressed
    // and the others released; a value that matches no index leaves them all released.
    const int at = _model.look().current(f);
    for (size_t o = 0; o < _option_chips[f].size(); ++o) _option_chips[f][o]->set_pressed_no_signal(int(o) == at);
  }
}

// Text and enabled state depend on the step, a pending creation and the name, so this has to
// follow a change in any of them.
void CriarHeroiMobile::_refresh_primary() {
  _primary->set_text(_model.primary_text());
  _primary->set_disabled(!_model.primary_enabled(_name->text()));
}

void CriarHeroiMobile::show_error(const std::string& text) {
  entry_kit::show_error(*_error, text);
  // An error often means that a pending creation has just ended, so the button is brought up to
  // date with it.
  _refresh_primary();
}

void CriarHeroiMobile::_primary_pressed() {
  if (_model.step() == 1) {
    _enter_step_2();
    return;
  }
  _submit();
}

void CriarHeroiMobile::_submit() {
  // The name field's submit signal leads here as well as the button, so the step is checked again.
  if (_model.step() != 2) return;
  const int seq = _model.create(_name->text(), engine::services::get<GameSession>());
  // Set before the early return, so that a refused name shows its reason under the field; an empty
  // message clears an earlier one.
  _name->set_error_text(_model.name_message());
  // Zero means that no request was started: nothing is sent and no timer runs.
  if (seq == 0) {
    _refresh_primary();
    return;
  }
  _error->hide();
  _refresh_primary();
  if (preview || !_presenter) return;
  // The timer carries this request's number, which lets the model tell which request ran out of
  // time. The error appears just when the timeout ended a pending creation, so a timer that fires
  // after the answer shows nothing.
  engine::wait_seconds(this, M::CREATE_WAIT_S, [this, seq] {
    const bool was = _model.creating();
    _model.timed_out(seq);
    if (was && !_model.creating()) show_error(_model.error());
  });
  const M::Request& r = _model.request();
  _presenter->create_character(r.name, r.race, r.klass, r.sex, r.appearance);
}

// Takes the model's verdict on the answer, not the raw result. An answer that neither leads to the
// heroes nor sets an error changes nothing on screen.
void CriarHeroiMobile::_after_answer(bool go_heroes) {
  if (go_heroes) {
    if (!preview) go(EntryPresenter::HEROES);
    return;
  }
  if (!_model.error().empty()) show_error(_model.error());
}

void CriarHeroiMobile::_open_lore() {
  const M::Lore* l = _model.lore();
  // No lore for the current race means nothing to open, and a modal still held in _lore stops a
  // second tap from stacking another one.
  if (!l || _lore) return;
  // The tree takes ownership of the modal; _lore just refers to it, for the check above and for
  // lore_modal().
  _lore = engine::Ref<MModal>(root().add_child(std::make_unique<LoreModal>(*l)));
}

// Serves the back button and the base class's back event alike. The model decides where back
// leads, and NONE leaves the screen as it is.
void CriarHeroiMobile::_on_back() {
  switch (_model.back()) {
    case M::Back::HEROES:
      if (!preview) go(EntryPresenter::HEROES);
      break;
    case M::Back::STEP_1: _enter_step_1(); break;
    case M::Back::NONE: break;
  }
}

void CriarHeroiMobile::_on_fit() {
  const float w = safe().get_size().x;
  const float share = _model.step() == 1 ? 0.26f : 0.34f;
  // The left column is a share of the width within limits. At 800 wide, step 1 gives 208 and step
  // 2 gives 272; at 500 wide, step 1 would give 130 and is raised to 150.
  _left->set_custom_minimum_size({std::clamp(w * share, 150.0f, 320.0f), 0});
  _tag->set_visible(_model.step() == 2);
  _name_row->set_visible(_model.step() == 2);
  if (is_wide()) {
    // The parent is checked so that repeated fits do not reparent the card again. Reparenting puts
    // it last, behind the look card, so it is moved back to just after the middle column: with
    // Left at 0 and Middle at 1, it goes to 2.
    if (_card->get_parent() != _body) {
      _card->reparent(_body);
      _body->move_child(_card, _middle->get_index() + 1);
    }
    _card->set_custom_minimum_size({std::clamp(w * 0.32f, 240.0f, 360.0f), 0});
  } else {
    // On a narrow screen the card goes to the end of the choices and scrolls with them. Its
    // minimum width is dropped so that it follows the column.
    if (_card->get_parent() != _mid_box) _card->reparent(_mid_box);
    _card->set_custom_minimum_size({0, 0});
  }
}

// Checks the keyboard each frame and moves the root just when the lift changes. Without focus on
// the name, or in step 1, the lift is 0 and the root returns to its place.
void CriarHeroiMobile::_process(double) {
  float lift = 0;
  const engine::LineEdit& edit = _name->line_edit();
  if (_model.step() == 2 && edit.has_focus()) {
    // The measured position already includes the current lift, so it is added back to get the
    // field's resting place. A field resting at 300 and lifted by 140 measures 160, and 160 + 140
    // is 300 again; without this the root would jump up and down between frames.
    const float bottom = edit.get_global_rect().end().y + _lift;
    lift = NameRules::root_lift(engine::platform().virtual_keyboard_height(), bp_k(), bottom, root().get_size().y);
  }
  if (lift == _lift) return;
  _lift = lift;
  root().set_position({0, -lift});
}

}  // namespace client
