/*
 * Lists the account's heroes, previews the chosen one and starts play, creation or deletion. The
 * constructor makes the fixed parts, _ready() adds what depends on the window and connects the
 * signals, and the first _process() fetches the characters already loaded. Lists go through
 * _set_list(), which resets the selection and builds the first rows; the others follow in
 * _process() as the player scrolls. Clicks, arrow keys and the automatic first choice all meet in
 * _select(), which updates the row styles, the text, the preview and the buttons. The model's list
 * and _entries share their indexes, though _entries may be shorter.
 */
#include "client/entry/char_select_screen.h"

#include <algorithm>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/hud/loading/connection_lost.h"
#include "client/entry/delete_confirm.h"
#include "client/entry/entry_neighbours.h"
#include "client/session/entry_messages.h"
#include "client/entry/entry_screen_kit.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "client/ui_kit/class_icon.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "client/session/game_session.h"
#include "client/util/frame_budget.h"
#include "engine/core/clock.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/input/input_map.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

NetworkClient* CharSelectScreen::_network() const { return engine::services::get<NetworkClient>(); }

using namespace engine;

// Builds only what is the same for every window. The buttons, the panel size and the preview size
// wait for _ready(), where the window can be measured.
CharSelectScreen::CharSelectScreen() : Control("CharSelectScreen") {
  auto p = entry_kit::build_panel(this);
  _panel = p.panel;
  _vbox = p.vbox;
  _ornament = entry_kit::add_label(_vbox, "Ornament", "✦  ✦  ✦", "SmallLabel");
  _ornament->set_horizontal_alignment(HAlignment::Center);
  entry_kit::set_font_color(_ornament, Palette::GOLD);
  entry_kit::add_label(_vbox, "TitleLabel", "Escolha seu herói", "TitleLabel")
      ->set_horizontal_alignment(HAlignment::Center);
  _welcome = entry_kit::add_label(_vbox, "WelcomeLabel", "", "BodyLabel");
  _welcome->set_horizontal_alignment(HAlignment::Center);
  auto* body = _vbox->add_child<HBoxContainer>("Body");
  body->set_v_size_flags(SIZE_EXPAND_FILL);
  body->add_theme_constant_override("separation", 12);
  auto* list_col = body->add_child<VBoxContainer>("ListColumn");
  list_col->set_h_size_flags(SIZE_EXPAND_FILL);
  _scroll = list_col->add_child<ScrollContainer>("Scroll");
  _scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  _list = _scroll->add_child<VBoxContainer>("CharList");
  _list->set_h_size_flags(SIZE_EXPAND_FILL);
  _scroll_hint = entry_kit::add_label(list_col, "ScrollHint", "▼", "SmallLabel");
  _scroll_hint->set_horizontal_alignment(HAlignment::Center);
  entry_kit::set_font_color(_scroll_hint, Palette::GOLD);
  _scroll_hint->hide();
  _empty = entry_kit::add_label(list_col, "EmptyNote", CharSelectModel::EMPTY_NOTE, "BodyLabel");
  _empty->set_horizontal_alignment(HAlignment::Center);
  entry_kit::set_font_color(_empty, Palette::TEXT_FAINT);
  _empty->hide();
  auto* preview_col = body->add_child<VBoxContainer>("PreviewColumn");
  preview_col->set_h_size_flags(SIZE_EXPAND_FILL);
  _preview_frame = preview_col->add_child<Control>("PreviewFrame");
  _preview_frame->set_clip_contents(true);
  _preview_frame->set_custom_minimum_size({0, 200});
  _preview = _preview_frame->add_child<Control>("Preview");
  _preview->set_mouse_filter(MouseFilter::Ignore);
  _preview->hide();
  _info = entry_kit::add_label(preview_col, "InfoLabel", CharSelectModel::SELECT_PROMPT, "BodyLabel");
  _info->add_theme_font_size_override("font_size", CharSelectModel::INFO_FONT);
  _info->set_autowrap_mode(text::Autowrap::Word);
}

void CharSelectScreen::_ready() {
  // Guards against a second call, which would add the buttons again and connect every signal
  // twice.
  if (_opened) return;
  _opened = true;
  set_process_unhandled_input(true);
  // After a redirect the buttons are never made; _process() takes the missing _play as the sign to
  // stay idle.
  if (EntryNeighbours::get().redirect_entry(this)) return;
  _auth = services::get<AuthManager>();
  // Previews are drawn before the server's item definitions may have come.
  LPCEquipmentVisuals::ensure_definitions();
  // Chosen once, before the buttons, because it decides their container. Rows and previews built
  // later read the same _layout.
  _layout = CharSelectModel::layout_for(entry_kit::window_size(this).x, entry_kit::window_size(this).y);
  // The buttons go in one row, or a two-column grid on small compact windows.
  if (_layout.button_grid) {
    auto* grid = _vbox->add_child<GridContainer>("Buttons");
    grid->set_columns(2);
    _buttons = grid;
  } else {
    _buttons = _vbox->add_child<HBoxContainer>("Buttons");
  }
  // Adds to whichever container was chosen above, so the four buttons are made the same way for
  // the row and the grid.
  auto add = [this](const char* text, const char* kind, const char* name) {
    Button* b = _buttons->add_child(entry_kit::named(UiKit::button(text, kind, 48), name));
    b->set_h_size_flags(SIZE_EXPAND_FILL);
    return b;
  };
  _play = add("JOGAR", "GoldButton", "PlayButton");
  _create = add("Criar", "PrimaryButton", "CreateButton");
  _delete = add("Excluir", "DangerButton", "DeleteButton");
  _back = add("Sair", "PrimaryButton", "LogoutButton");
  // Without an AuthManager the screen still opens, but no list arrives and play does nothing.
  if (_auth) {
    _world_select = _auth->uses_world_select();
    _auth->characters_loaded.connect(this, [this](const Dict& list) { _set_list(list); });
    _auth->character_selected.connect(this, [this](const Dict& rec) { _on_character_selected(rec); });
    // Item definitions can change how the heroes look, so the present list is set again to redraw
    // them. This also drops the selection, and the first hero is chosen anew.
    _auth->item_definitions_received.connect(this, [this](const Dict&) { _set_list(_model.list()); });
    if (_world_select)
      _auth->character_select_failed.connect(this, [this](const std::string& reason) {
        // An empty reason leaves the current text in place rather than blanking it.
        if (reason.empty()) return;
        _info->set_text(entry_messages::friendly(reason));
        _info->show();
      });
  }
  {
    // The drop notice in its entry-screen form.
    auto overlay = std::make_unique<ConnectionLost>(_network());
    overlay->in_game = false;
    add_child(std::move(overlay));
  }
  _welcome->set_text(CharSelectModel::welcome(_auth ? _auth->get_current_user() : std::string(), _world_select,
                                              _auth ? _auth->current_world_name : std::string()));
  if (_world_select) _back->set_text(CharSelectModel::WORLDS_TEXT);
  _play->pressed.connect(this, [this] {
    // The server request carries the position in the list, not the name. The scene changes only
    // when character_selected comes back, in _on_character_selected().
    if (_auth && _model.has_selection()) _auth->select_character(_model.selection());
  });
  _create->pressed.connect(this, [this] {
    if (get_tree()) get_tree()->change_scene(CREATE_SCENE);
  });
  // Without a registered creation scene the button would have nowhere to go, so it is disabled and
  // its tooltip says why.
  if (!get_tree() || !get_tree()->scene_registry().has(CREATE_SCENE)) {
    _create->set_disabled(true);
    _create->set_tooltip_text(CharSelectModel::CREATE_UNAVAILABLE_TIP);
  }
  _delete->pressed.connect(this, [this] { _ask_delete(); });
  _back->pressed.connect(this, [this] { _on_back(); });
  _apply_layout();
  // Both need a chosen hero. _select() is the one place that enables them, and _set_list()
  // disables them again.
  _play->set_disabled(true);
  _delete->set_disabled(true);
}

void CharSelectScreen::_apply_layout() {
  _panel->set_custom_minimum_size({static_cast<float>(_layout.panel_w), static_cast<float>(_layout.panel_h)});
  _ornament->set_visible(_layout.ornament_shown);
  _vbox->add_theme_constant_override("separation", _layout.compact ? 4 : 10);
  // The preview is a square of 64 px times the scale: 192 at the normal 3.0 and 128 at the compact
  // 2.0.
  const float s = static_cast<float>(CharSelectModel::SPRITE_PX * _layout.preview_scale);
  _preview->set_custom_minimum_size({s, s});
  _preview->set_size({s, s});
}

void CharSelectScreen::_process(double) {
  if (!_play) return;  // handed over to the mobile twin
  if (!_first_frame_done) {
    _first_frame_done = true;
    // Read here and not in _ready() because the centring needs the size the layout has given the
    // frame. A frame of 300 by 200 puts a 192 px preview at (54, 4); in a smaller frame the
    // position turns negative and the frame clips both sides evenly.
    const Vector2 frame = _preview_frame->get_size();
    const float s = static_cast<float>(CharSelectModel::SPRITE_PX * _layout.preview_scale);
    _preview->set_position({(frame.x - s) * 0.5f, (frame.y - s) * 0.5f});
    // Picks up a list that had arrived before this screen connected to characters_loaded.
    if (_auth) _set_list(_auth->get_characters());
    entry_kit::play_intro(this, _panel, 0.35, 0.4, 0.96f);
  } else {
    _build_pending_rows();
  }
  // The height still hidden under the visible part: 500 px of rows scrolled by 100 with a page of
  // 300 leave 100, so the hint shows. A remainder of up to 1 px counts as the end.
  const float below = _list->get_size().y - static_cast<float>(_scroll->get_v_scroll() + _scroll->get_v_scroll_page());
  _scroll_hint->set_visible(_model.size() > 0 && below > 1.0f);
}

void CharSelectScreen::_set_list(const Dict& list_in) {
  if (&list_in == &_model.list()) {
    const Dict list = list_in;  // the model's own list: copied before it is replaced
    _model.set_list(list);
  } else {
    _model.set_list(list_in);
  }
  for (Node* c : _list->get_children()) _list->remove_child(c);
  // Has to be emptied together with the rows, since its size is the index of the next row
  // _build_row() makes.
  _entries.clear();
  _play->set_disabled(true);
  _delete->set_disabled(true);
  _preview->hide();
  _info->set_text(CharSelectModel::SELECT_PROMPT);
  _empty->set_visible(_model.empty());
  // What a player sees first is built now; the rest as the list is scrolled.
  while (_entries.size() < std::min(_model.size(), FIRST_ROWS)) _build_row();
  // The list changed under an open delete dialog: that hero may be gone.
  if (_dialog && !_model.delete_still_valid(_dialog_index, _dialog_name)) {
    // Closed here so that the player cannot go on confirming a hero who has moved or gone; the
    // reference is dropped so that a new dialog can be opened.
    _dialog->close();
    _dialog = Ref<DeleteConfirm>();
  }
  if (!_model.empty()) {
    // The call runs later, when the screen may be gone, hence the Ref. It also gives up if the
    // list has a different length by then or a hero is already selected, so it does not override
    // the player's choice.
    Ref<CharSelectScreen> self(this);
    const size_t count = _model.size();
    call_deferred([self, count] {
      if (self && self->_model.size() == count && !self->_model.has_selection()) self->_select(0);
    });
  }
}

// Appends the row for the first entry that has none. The caller must make sure one is left,
// because the list is indexed without a check.
void CharSelectScreen::_build_row() {
  const size_t i = _entries.size();
  const Dict& s = _model.list()[i];
  auto* entry = _list->add_child(entry_kit::named(UiKit::button("", "", 0), format("Entry%d", {i})));
  entry->set_theme_type_variation("SlotPanel");
  entry->set_custom_minimum_size({0, static_cast<float>(_layout.entry_h)});
  entry->set_h_size_flags(SIZE_EXPAND_FILL);
  const int index = static_cast<int>(i);
  // The index is captured by value and stays right for the life of the row, as a new list removes
  // all the old rows.
  entry->pressed.connect(this, [this, index] { _select(index); });
  auto* row = entry->add_child<HBoxContainer>("Row");
  row->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  row->set_offset(SIDE_LEFT, 8);
  row->add_theme_constant_override("separation", 8);
  row->set_mouse_filter(MouseFilter::Ignore);
  auto* portrait = row->add_child<Control>("PortraitFrame");
  portrait->set_custom_minimum_size({56, 56});
  portrait->set_clip_contents(true);
  portrait->set_mouse_filter(MouseFilter::Ignore);
  portrait->set_v_size_flags(SIZE_SHRINK_CENTER);
  EntryNeighbours::get().build_portrait(portrait, s);
  auto* text = row->add_child<VBoxContainer>("Text");
  text->set_h_size_flags(SIZE_EXPAND_FILL);
  text->set_mouse_filter(MouseFilter::Ignore);
  text->set_v_size_flags(SIZE_SHRINK_CENTER);
  auto* name = entry_kit::add_label(text, "NameLabel", CharSelectModel::name_of(s), "HeaderLabel");
  name->set_text_overrun_behavior(TextOverrun::Ellipsis);
  name->set_clip_text(true);
  auto* info = entry_kit::add_label(text, "InfoLabel", CharSelectModel::entry_info(s), "SmallLabel");
  info->add_theme_font_size_override("font_size", _layout.entry_info_font);
  auto icon = ClassIcon::make(get_str(s, "class", "?"), CharSelectModel::CLASS_ICON_PX);
  icon->set_name("ClassIcon");
  icon->set_v_size_flags(SIZE_SHRINK_CENTER);
  row->add_child(std::move(icon));
  // Done after the portrait and the icon are in place, since their controls come from other code
  // and could otherwise catch clicks meant for the entry button.
  for (Control* c : row->find_children_of<Control>(true)) c->set_mouse_filter(MouseFilter::Ignore);
  // Needed when _select() picks a hero whose row does not exist yet: the model is already updated
  // by the time the row is built.
  if (static_cast<int>(i) == _model.selection()) entry->set_theme_type_variation("SlotPanelSelected");
  _entries.push_back(entry);
}

void CharSelectScreen::_build_pending_rows() {
  if (_entries.size() >= _model.size()) return;
  // Rows are made as the player scrolls towards their end, never all at once:
  // a list of thousands would make every layout pass walk thousands of rows.
  const double page = std::max(1.0, static_cast<double>(_scroll->get_v_scroll_page()));
  const double built_end = _list->get_size().y;
  // Keeps about one page ready beneath the visible one: with a page of 300 at the top, rows are
  // added until they reach past 600 px.
  if (_scroll->get_v_scroll() + 2.0 * page < built_end) return;
  auto* budget = services::get<FrameBudget>();
  for (int n = 0; n < ROWS_PER_FRAME && _entries.size() < _model.size(); ++n) {
    // When the frame's budget is used up the loop stops, and the next frame goes on from
    // _entries.size(). Without a FrameBudget only ROWS_PER_FRAME limits the work.
    if (budget && !budget->try_start("char_select")) break;
    const uint64_t t0 = engine::clock().ticks_usec();
    _build_row();
    if (budget) budget->spend(t0);
  }
}

void CharSelectScreen::_unhandled_input(InputEvent& e) {
  // Keys are left alone while the delete dialog is open, so Enter or Escape there does not also
  // start the game or leave the screen.
  if (e.type != InputType::Key || !e.pressed || _dialog) return;
  if (auto* gui = Gui::find(get_tree()); gui && gui->is_typing()) return;
  const InputMap& map = input_map();
  if (map.event_is_action(e, "ui_up") || map.event_is_action(e, "ui_down")) {
    // Tested before the echo check, so holding an arrow keeps moving while accept and cancel need
    // a fresh press. On an empty list stepped() gives -1, which _select() refuses.
    _select(_model.stepped(map.event_is_action(e, "ui_up") ? -1 : 1));
  } else if (e.echo) {
    return;
  } else if (map.event_is_action(e, "ui_accept")) {
    // Emitting the signal goes around the button itself, so its disabled state has to be checked
    // by hand.
    if (!_play->is_disabled()) _play->pressed.emit();
  } else if (map.event_is_action(e, "ui_cancel")) {
    _on_back();
  } else {
    return;
  }
  // Reached only by keys handled above; the others return earlier and stay available to the rest
  // of the program.
  e.accept();
}

void CharSelectScreen::_select(int index) {
  // Read before select() overwrites it, to know which row loses its highlight.
  const int before = _model.selection();
  if (!_model.select(index)) return;
  while (_entries.size() <= static_cast<size_t>(index)) _build_row();
  // The old row is reset before the new one is marked; when both are the same row, the other order
  // would leave it without a highlight.
  if (before >= 0 && static_cast<size_t>(before) < _entries.size())
    _entries[before]->set_theme_type_variation("SlotPanel");
  _entries[index]->set_theme_type_variation("SlotPanelSelected");
  const Dict& s = _model.selected();
  // Uses the window's present width, while the compact choice stays the one made in _ready().
  _info->set_text(CharSelectModel::info_text(s, _layout.compact, entry_kit::window_size(this).x));
  _build_preview(s);
  _preview->show();
  _play->set_disabled(false);
  _delete->set_disabled(false);
}

// The chosen hero drawn from its summary, idle and facing down. Without
// sheets for its looks the figure simply shows nothing.
void CharSelectScreen::_build_preview(const Dict& summary) {
  // Removes the previous hero's figure, which would otherwise stay drawn beneath the new one.
  for (Node* c : _preview->get_children()) _preview->remove_child(c);
  auto figure = std::make_unique<LPCCharacter>();
  const Dict items = LPCEquipmentVisuals::items_of_char(summary);
  const Dict* appearance = find(summary, "appearance");
  LPCBuilder::build(*figure, *LPCRegistry::get_race(get_str(summary, "race", "Human")),
                    *LPCRegistry::get_lpc_class(get_str(summary, "class", "Warrior")), get_str(summary, "sex", "male"),
                    appearance ? LPCCustomization::from_json(*appearance) : std::nullopt,
                    LPCEquipmentVisuals::from_items(items), LPCEquipmentVisuals::levels_from_items(items));
  figure->play("idle", "down");
  const float scale = static_cast<float>(_layout.preview_scale);
  // The same factor _apply_layout() used for the preview's box, so figure and box grow together.
  figure->set_scale({scale, scale});
  _preview->add_child(std::move(figure));
}

void CharSelectScreen::_on_character_selected(const Dict& rec) {
  // The session is filled before the scene change so that the world scene can read the hero from
  // it. Missing fields fall back to defaults such as "Hero" and "Human".
  if (auto* session = services::get<GameSession>()) {
    session->player_name = get_str(rec, "name", "Hero");
    session->selected_race = LPCRegistry::get_race(get_str(rec, "race", "Human"));
    session->selected_class = LPCRegistry::get_lpc_class(get_str(rec, "class", "Warrior"));
    session->selected_sex = get_str(rec, "sex", "male");
    session->selected_customization = LPCCustomization::from_json(get_str(rec, "appearance"));
  }
  if (get_tree()) get_tree()->change_scene(WORLD_SCENE);
}

void CharSelectScreen::_ask_delete() {
  if (!_model.has_selection() || _dialog) return;
  // Kept in members so that _set_list() can compare them with each new list while the dialog is
  // open.
  _dialog_index = _model.selection();
  _dialog_name = CharSelectModel::name_of(_model.selected());
  // The callback holds a Ref and its own copies of index and name, so it can outlive the screen
  // and is not affected if the members change.
  Ref<CharSelectScreen> self(this);
  const int index = _dialog_index;
  const std::string name = _dialog_name;
  _dialog = Ref<DeleteConfirm>(DeleteConfirm::ask(this, name, [self, index, name] {
    // Sent only when the hero at that place is still the one confirmed.
    if (!self || !self->_auth || !self->_model.delete_still_valid(index, name)) return;
    self->_auth->delete_character(index);
  }));
}

void CharSelectScreen::_on_back() {
  if (!get_tree()) return;
  // Going back to the worlds keeps the login; only the way to the login screen logs out, and it
  // does so before the scene changes.
  if (_world_select) {
    get_tree()->change_scene(WorldSelectScreen::SCENE);
    return;
  }
  if (_auth) _auth->logout();
  get_tree()->change_scene(LoginScreen::SCENE);
}

}  // namespace client
