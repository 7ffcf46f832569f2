/*
 * Builds the appearance and name screen of hero creation and ties its widgets to a
 * CharacterCustomizeModel, which holds the choices and judges the name. Option lists and the
 * random button change the model and then rebuild the preview figure; typing in the name field
 * updates the messages and the confirm button. Confirming sends one request through AuthManager
 * and blocks further ones until the result arrives, which either changes the scene or shows the
 * reason. _ready must have built the model and widgets before the other handlers run.
 */
#include "client/ui/creation/character_customize.h"

#include <algorithm>
#include <cmath>

#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_screen_kit.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui/creation/create_backdrop.h"
#include "client/ui/creation/creation_window_theme.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"

namespace client {

using namespace engine;

namespace {

// TOUCH_H is the height given to the lists and buttons, and so the height of an option row.
constexpr float ROW_LABEL_W = 96, LIST_MIN_W = 120, TOUCH_H = 48;
// The error box reaches from 132 to 84 pixels above the bottom edge, so it is 48 high and ends 16
// above the button bar, whose top is at 68. MAIN_BOTTOM comes to 136, which leaves 4 pixels
// between the columns and the box.
constexpr float ERROR_W = 440, ERROR_TOP = 132, ERROR_BOTTOM = 84, MAIN_BOTTOM = ERROR_TOP + 4;
// Compact name panel: label 4..30 px below its top, field 46..8 px above
// its bottom.
constexpr float NAME_PANEL_H = 84, NAME_LABEL_TOP = 4, NAME_LABEL_BOTTOM = 30, NAME_FIELD_TOP = 46,
                NAME_FIELD_BOTTOM = 8, NAME_INSET = 8;
// Tints for modulation rather than paints: the lowered green and blue push what is drawn towards
// red.
const Color ERROR_TINT{1.0f, 0.5f, 0.45f};
const Color FIELD_TINT{1.0f, 0.62f, 0.55f};

// The panel belongs to box; the returned pointer is for further set-up only.
PanelContainer* panel(Control* box, const std::string& name) {
  auto* p = box->add_child<PanelContainer>(name);
  p->set_theme_type_variation("ElevatedPanel");
  return p;
}

}  // namespace

// Only stretches the screen over its parent; the widgets wait for _ready, when services and the
// window size can be consulted.
CharacterCustomize::CharacterCustomize() : Control("CharacterCustomize") {
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
}

void CharacterCustomize::_ready() {
  // A further call must not add the widgets and signal connections a second time. The flag is set
  // before the redirect, so a redirected screen does not start building later either.
  if (_opened) return;
  _opened = true;
  // When the redirect takes over, nothing below runs, and the model and widget pointers stay
  // unset.
  if (EntryNeighbours::get().redirect_entry(this)) return;
  install_creation_window_theme();
  // An empty session for when no service is registered. Being static, it outlives this call and
  // the model built from it.
  static const GameSession no_session;
  const GameSession* session = services::get<GameSession>();
  // Comes before the widgets because the option rows, their captions and their starting entries
  // are read from the model.
  _model = std::make_unique<CharacterCustomizeModel>(session ? *session : no_session, &global_rng());
  _auth = services::get<AuthManager>();

  auto* bg = add_child<ColorRect>("BG", Palette::BG_DEEPEST);
  bg->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  bg->set_mouse_filter(MouseFilter::Ignore);
  _main = add_child<MarginContainer>("Main");
  _main->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // The columns end above the error box, which shows in the gap they leave.
  _main->set_margins(24, 24, 24, MAIN_BOTTOM);
  auto* vbox = _main->add_child<VBoxContainer>("VBox");
  vbox->add_theme_constant_override("separation", 12);
  _title = entry_kit::add_label(vbox, "Title", "Aparência e nome", "TitleLabel");
  _title->set_horizontal_alignment(HAlignment::Center);
  auto* columns = vbox->add_child<HBoxContainer>("Columns");
  columns->set_v_size_flags(SIZE_EXPAND_FILL);
  columns->add_theme_constant_override("separation", 16);

  // Left: the options; right: the name above the preview and the info text
  // (the error box shows at the bottom centre, clear of the field).
  auto* left = columns->add_child<VBoxContainer>("LeftColumn");
  left->set_h_size_flags(SIZE_EXPAND_FILL);
  PanelContainer* options = panel(left, "OptionsPanel");
  options->set_v_size_flags(SIZE_EXPAND_FILL);
  // Ten rows of 48 pixels outgrow a short window: they scroll, never spill
  // over the bottom bar.
  auto* scroll = options->add_child<ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  auto* rows = scroll->add_child<VBoxContainer>("Rows");
  rows->set_h_size_flags(SIZE_EXPAND_FILL);
  rows->add_theme_constant_override("separation", 4);
  _random = rows->add_child(entry_kit::named(UiKit::button(CharacterCustomizeModel::RANDOM_CAPTION, "PrimaryButton", TOUCH_H), "RandomButton"));
  _random->pressed.connect(this, [this] { _randomize(); });
  // The index i links three things: the model's row, the list pushed into _lists and the handler's
  // captured number. Lists must be added in model order without gaps, or _randomize would select
  // entries in the wrong list.
  for (size_t i = 0; i < _model->rows().size(); ++i) {
    const auto& r = _model->rows()[i];
    auto* row = rows->add_child<HBoxContainer>("Row" + std::to_string(i));
    Label* label = entry_kit::add_label(row, "Label", r.label, "BodyLabel");
    label->set_custom_minimum_size({ROW_LABEL_W, 0});
    label->set_v_size_flags(SIZE_SHRINK_CENTER);
    auto* list = row->add_child<OptionButton>("List");
    for (const std::string& c : r.captions) list->add_item(c);
    // A negative entry means the current value is not in the list, so nothing is selected for it.
    if (const int e = _model->entry_of(i); e >= 0) list->select(e);
    list->set_h_size_flags(SIZE_EXPAND_FILL);
    list->set_custom_minimum_size({LIST_MIN_W, TOUCH_H});
    list->set_clip_text(true);
    list->set_theme_type_variation("PrimaryButton");
    // i is captured by value, since the loop variable is gone by the time a player picks an entry.
    list->item_selected.connect(this, [this, i](const int& entry) {
      _model->choose(i, static_cast<size_t>(entry));
      _rebuild_preview();
    });
    _lists.push_back(list);
  }
  auto* right = columns->add_child<VBoxContainer>("RightColumn");
  right->set_h_size_flags(SIZE_EXPAND_FILL);
  PanelContainer* name_panel = panel(right, "NamePanel");
  auto* name_box = name_panel->add_child<VBoxContainer>("VBox");
  Label* name_label = entry_kit::add_label(name_box, "NameLabel", "Nome do herói", "BodyLabel");
  _name = name_box->add_child(entry_kit::named(UiKit::line_edit("Nome"), "NameField"));
  // The field stops at the model's own limit, so the two cannot disagree about the longest name.
  _name->set_max_length(CharacterCustomizeModel::LONGEST_NAME);
  _name->text_changed.connect(this, [this](const std::string& t) { _on_name(t); });

  PanelContainer* box_panel = panel(right, "PreviewPanel");
  box_panel->set_v_size_flags(SIZE_EXPAND_FILL);
  _preview_box = box_panel->add_child<Control>("PreviewBox");
  _preview_box->set_clip_contents(true);
  _preview_box->set_mouse_filter(MouseFilter::Ignore);
  // The box gets its real size only when the layout runs, and again whenever the window changes,
  // so the figure has to be centred anew each time.
  _preview_box->resized.connect(this, [this] { _place_preview(); });
  _info = entry_kit::add_label(right, "InfoLabel", "", "BodyLabel");
  _info->set_horizontal_alignment(HAlignment::Center);

  auto* bottom = add_child<HBoxContainer>("BottomBar");
  bottom->set_anchors_and_offsets_preset(LayoutPreset::BottomWide);
  bottom->set_offset(SIDE_LEFT, 24);
  bottom->set_offset(SIDE_RIGHT, -24);
  // Offsets count from the bottom edge: the bar lies between 68 and 16 pixels above it, 52 high
  // around buttons of 48.
  bottom->set_offset(SIDE_TOP, -68);
  bottom->set_offset(SIDE_BOTTOM, -16);
  _back = bottom->add_child(entry_kit::named(UiKit::button("Voltar", "PrimaryButton", TOUCH_H), "BackButton"));
  _back->set_custom_minimum_size({200, TOUCH_H});
  // The expanding spacer takes the free width and pushes the two buttons to opposite ends.
  bottom->add_child<Control>("Spacer")->set_h_size_flags(SIZE_EXPAND_FILL);
  _confirm = bottom->add_child(entry_kit::named(UiKit::button("Criar herói", "GoldButton", TOUCH_H), "ConfirmButton"));
  _confirm->set_custom_minimum_size({200, TOUCH_H});
  _back->pressed.connect(this, [this] {
    if (get_tree()) get_tree()->change_scene(CharacterCustomizeModel::BACK_SCENE);
  });
  _confirm->pressed.connect(this, [this] { _on_confirm(); });

  _rebuild_preview();
  set_theme(HudTheme::load());
  CreateBackdrop::apply(this, bg);
  // Nothing has been typed yet; _on_name enables the button once the model accepts the name.
  _confirm->set_disabled(true);
  if (_auth)
    _auth->character_create_result.connect(this, [this](const bool& ok, const std::string& r) { _on_result(ok, r); });
  UiKit::apply_touch(this);  // every button of the screen at least 48 high
  // The short-window layout is chosen once, here, by adjusting the widgets already built. A later
  // resize does not switch layouts.
  if (entry_kit::window_size(this).y < CharacterCustomizeModel::COMPACT_BELOW) {
    _compact = true;
    _title->hide();
    // The bottom margin of 72 clears the button bar's top at 68 by 4 pixels. It is less than
    // MAIN_BOTTOM, so here the error box lies over the columns' area instead of below it.
    _main->set_margins(76, 8, 24, 72);
    left->set_stretch_ratio(2);
    name_panel->set_custom_minimum_size({0, NAME_PANEL_H});
    // The label and the field at fixed places from the panel's edges, so
    // the panel's own margins count for nothing.
    if (StyleBoxPtr look = name_panel->get_theme_stylebox("panel")) {
      // A theme's style box may be shared with other panels, so the margins are cleared on a copy
      // that overrides this panel alone.
      StyleBoxPtr bare = look->duplicate();
      bare->set_content_margin_all(0);
      name_panel->add_theme_stylebox_override("panel", bare);
    }
    // A plain Control does not arrange its children as the box container did, which lets the
    // offsets below decide where label and field go.
    auto* area = name_panel->add_child<Control>("NameArea");
    area->set_custom_minimum_size({0, NAME_PANEL_H});
    name_label->reparent(area);
    _name->reparent(area);
    // Only after both widgets have moved out: they would otherwise leave the tree together with
    // the box.
    name_panel->remove_child(name_box);
    name_label->set_anchors_and_offsets_preset(LayoutPreset::TopWide);
    name_label->set_offset(SIDE_LEFT, NAME_INSET);
    name_label->set_offset(SIDE_RIGHT, -NAME_INSET);
    name_label->set_offset(SIDE_TOP, NAME_LABEL_TOP);
    name_label->set_offset(SIDE_BOTTOM, NAME_LABEL_BOTTOM);
    _name->set_anchors_and_offsets_preset(LayoutPreset::BottomWide);
    _name->set_offset(SIDE_LEFT, NAME_INSET);
    _name->set_offset(SIDE_RIGHT, -NAME_INSET);
    // Measured up from the bottom: in a panel of 84 the field starts at 84 - 46 = 38, which is 8
    // pixels below the label's end at 30.
    _name->set_offset(SIDE_TOP, -NAME_FIELD_TOP);
    _name->set_offset(SIDE_BOTTOM, -NAME_FIELD_BOTTOM);
    _name->set_custom_minimum_size({0, NAME_FIELD_TOP - NAME_FIELD_BOTTOM});
    // The field's own looks may need a little more than its 38 pixels:
    // their top and bottom margins give way.
    const float over = _name->get_minimum_size().y - (NAME_FIELD_TOP - NAME_FIELD_BOTTOM);
    // Half the excess is rounded up and taken from each side. If the field needs 43 pixels, over
    // is 5, and 3 come off the top and 3 off the bottom, enough for the 5. A margin smaller than
    // its share stops at zero.
    if (over > 0)
      for (const char* state : {"normal", "focus", "read_only"})
        if (StyleBoxPtr look = _name->get_theme_stylebox(state)) {
          // Again a copy, so other fields keep their margins; each state has its own look and
          // needs its own override.
          StyleBoxPtr tight = look->duplicate();
          for (Side side : {SIDE_TOP, SIDE_BOTTOM})
            tight->set_content_margin(side, std::max(0.0f, look->get_margin(side) - std::ceil(over / 2)));
          _name->add_theme_stylebox_override(state, tight);
        }
    _place_preview();
  }
}

// Runs on every edit. The old error is cleared first, so the box is left showing only when the new
// name is refused as well.
void CharacterCustomize::_on_name(const std::string& text) {
  _model->set_name(text);
  _info->set_text(_model->info_text());
  _hide_error();
  if (_model->name_ok()) {
    // While a request is pending the button stays off even for a good name; otherwise editing the
    // field would reopen it before the answer.
    if (!_waiting) _confirm->set_disabled(false);
  } else {
    _confirm->set_disabled(true);
    _show_error(_model->name_error());
  }
}

void CharacterCustomize::_show_error(const std::string& text) {
  // The box is built on the first error and afterwards only hidden and shown, so _error and
  // _error_label are set together.
  if (!_error) {
    _error = add_child<PanelContainer>("ErrorBox");
    _error->set_theme_type_variation("ElevatedPanel");
    _error->set_self_modulate(ERROR_TINT);
    _error->set_anchors_preset(LayoutPreset::CenterBottom);
    // The anchor is the middle of the bottom edge, so half of 440 to each side centres the box.
    _error->set_offset(SIDE_LEFT, -ERROR_W / 2);
    _error->set_offset(SIDE_RIGHT, ERROR_W / 2);
    _error->set_offset(SIDE_TOP, -ERROR_TOP);
    _error->set_offset(SIDE_BOTTOM, -ERROR_BOTTOM);
    _error_label = entry_kit::add_label(_error, "Label", "", "BodyLabel");
    _error_label->set_horizontal_alignment(HAlignment::Center);
    _error_label->set_autowrap_mode(text::Autowrap::Word);
    entry_kit::set_font_color(_error_label, Palette::TEXT);
  }
  _error_label->set_text(text);
  _error->show();
  // The info text gives way while an error shows; _hide_error brings it back and removes the
  // field's tint.
  _info->hide();
  _name->set_self_modulate(FIELD_TINT);
}

void CharacterCustomize::_hide_error() {
  // No box exists until the first error, and this also runs for names that never caused one.
  if (_error) _error->hide();
  _info->show();
  _name->set_self_modulate(Color::white());
}

// The model draws the new values first, then the lists are matched to it, and the preview is
// rebuilt for the new set.
void CharacterCustomize::_randomize() {
  _model->randomize(&global_rng());  // the engine's generator: a seeded run repeats
  for (size_t i = 0; i < _lists.size(); ++i)
    if (const int e = _model->entry_of(i); e >= 0) _lists[i]->select(e);  // a value the list lacks keeps its entry
  _rebuild_preview();
}

void CharacterCustomize::_rebuild_preview() {
  // Guards the race and class pointers dereferenced below. When it fails, the previous figure and
  // info text stay as they are.
  if (!_model->can_preview()) return;
  // The old figure goes first, so the box never holds two.
  if (_figure) _preview_box->remove_child(_figure);
  auto figure = std::make_unique<LPCCharacter>();
  LPCBuilder::build(*figure, *_model->race(), *_model->klass(), _model->sex(), _model->customization());
  figure->play("idle", "down");
  figure->set_scale({PREVIEW_SCALE, PREVIEW_SCALE});
  // Ownership moves to the box; _figure is only a pointer for positioning and for removal at the
  // next rebuild.
  _figure = _preview_box->add_child(std::move(figure));
  _place_preview();
  _info->set_text(_model->info_text());
}

// The frame's point (32, 32) on the box centre.
void CharacterCustomize::_place_preview() {
  // The resized signal can arrive before there is a figure to place.
  if (!_figure) return;
  const Vector2 box = _preview_box->get_size();
  // The position is that of the frame's corner, and scaling moves point 32 to 32 * PREVIEW_SCALE
  // from it. Subtracting that from half the box puts the point in the middle; the result is
  // negative when the enlarged frame is larger than the box, and the box clips the rest.
  _figure->set_position({box.x * 0.5f - 32 * PREVIEW_SCALE, box.y * 0.5f - 32 * PREVIEW_SCALE});
}

void CharacterCustomize::_on_confirm() {
  // Tests the state itself rather than relying on the disabled button, so one press leads to at
  // most one pending request.
  if (!_model->name_ok() || _waiting) return;
  GameSession scratch;  // the model's answer when no hero holder is installed
  GameSession* session = services::get<GameSession>();
  const auto req = _model->confirm(session ? *session : scratch);
  _hide_error();
  _confirm->set_disabled(true);
  // Set before the request goes out: if the result came during the call, setting it afterwards
  // would undo the reset in _on_result and block later attempts.
  _waiting = true;  // no time limit: the result re-enables
  if (_auth) _auth->create_character(req.name, req.race, req.klass, req.sex, req.appearance);
}

// Receives the answer to create_character through the connection made in _ready.
void CharacterCustomize::_on_result(bool ok, const std::string& reason) {
  // Cleared for either outcome, so that a refused hero can be submitted again.
  _waiting = false;
  if (ok) {
    if (get_tree()) get_tree()->change_scene(CharacterCustomizeModel::SUCCESS_SCENE);
    // On success the button is left disabled, since the screen is being replaced.
    return;
  }
  _show_error(CharacterCustomizeModel::failure_text(reason));
  // The typed name and choices are kept, so the player can change what was refused and confirm
  // again.
  _confirm->set_disabled(false);
}

}  // namespace client
