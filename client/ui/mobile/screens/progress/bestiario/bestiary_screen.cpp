/*
 * Builds the screen's fixed widgets once in the constructor, then redraws the list and the detail
 * from _model, which holds the state. Presenter answers go into the model first, and the model's
 * reply decides what is redrawn. _rebuild empties both columns and resets the row, label and
 * button pointers into them before filling them again, so those pointers may be null between uses.
 * on_progress can avoid a rebuild by swapping one row and editing the open detail's texts in
 * place. Entry ids the model wants go out through _ask, and row icons not yet known wait in _queue
 * for _process.
 */
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"

#include <algorithm>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_label.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters_modal.h"
#include "client/ui/mobile/screens/progress/bestiario/species_detail_rules.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/monster_body.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using engine::Dict;
using B = BestiaryScreenModel;
using T = UITokens;
using m_label::add_label;

namespace {

// The drawn body placed in a fresh `holder` for a met species while it has
// no icon: without sprites a portrait is never an empty tile. None when not
// shown.
MonsterBodyView* add_body(engine::Control& holder, bool shown, const std::string& rank, bool silhouette) {
  if (!shown) return nullptr;
  auto* body = holder.add_child<MonsterBodyView>(BestiaryModel::rank_color(rank));
  // A silhouette is the same body darkened, so a species at stage 1 shows its shape without its
  // rank colour.
  body->set_self_modulate(silhouette ? T::INK_900 : engine::Color::white());
  return body;
}

// TEXT leaves the switch and shares the final return, which also covers a value outside the enum.
engine::Color tone(B::Tone t) {
  switch (t) {
    case B::Tone::SUCCESS: return T::SUCCESS;
    case B::Tone::GOLD: return T::GOLD_500;
    case B::Tone::DANGER: return T::DANGER;
    case B::Tone::DIM: return T::TEXT_300;
    case B::Tone::TEXT: break;
  }
  return T::TEXT_100;
}

// A caption in capitals over its value, in the empty-slot panel.
void block(engine::Control& parent, const SpeciesBlock& b) {
  auto* panel = parent.add_child<engine::PanelContainer>("Block");
  panel->set_theme_type_variation("MSlotEmpty");
  panel->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* margin = panel->add_child<engine::MarginContainer>("Inset");
  margin->set_margins(T::SPACE_2, T::SPACE_2, T::SPACE_2, T::SPACE_2);
  margin->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* col = margin->add_child<engine::VBoxContainer>("Col");
  add_label(*col, "Caption", engine::utf8_upper(b.caption), "MSection");
  auto* v = add_label(*col, "Value", b.value, "MBodyStrong", true);
  // TEXT keeps the colour of the label's own theme style; an override is set just for the other
  // tones.
  if (b.tone != B::Tone::TEXT) v->add_theme_color_override("font_color", tone(b.tone));
}

}  // namespace

BestiaryScreen::BestiaryScreen(BestiaryPresenter* presenter) : _presenter(presenter) {
  set_name("BestiarioScreen");
  _build();
  // _wide is the layout the last rebuild used. A resize that stays on the same side of the wide
  // limit needs no rebuild, and several crossings before the deferred call still cost one.
  resized.connect(this, [this] {
    if (is_wide() != _wide) _rebuild_later();
  });
}

BestiaryScreen::~BestiaryScreen() = default;

// Runs once, from the constructor. What is made here lives on through rebuilds, which clear just
// the children of _list and _detail; that is why the search field keeps its text while the rows
// below it change.
void BestiaryScreen::_build() {
  set_title(B::TITLE);
  auto* body = content().add_child<engine::VBoxContainer>("Body");
  body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  body->add_theme_constant_override("separation", T::SPACE_2);

  _filter_row = body->add_child<engine::HBoxContainer>("Filters");
  _filter_row->add_theme_constant_override("separation", T::SPACE_2);
  _search = _filter_row->add_child<MField>();
  _search->set_placeholder(B::SEARCH_HINT);
  _search->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // Rebuilding at once is possible here because the field sits in the filter row, which _rebuild
  // shows or hides but does not recreate.
  _search->text_changed.connect(this, [this](const std::string& t) {
    _model.set_query(t);
    _rebuild();
  });
  _filters = _filter_row->add_child<MButton>("Filtros", MButton::Variant::SECONDARY, MButton::Height::MD);
  _filters->pressed.connect(this, [this] { _open_filters(); });
  _quick = _filter_row->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _quick->set_custom_minimum_size({330, 0});
  _quick->set_items({Dict{{"text", B::QUICK[0]}}, Dict{{"text", B::QUICK[1]}}, Dict{{"text", B::QUICK[2]}}}, 0);
  _quick->changed.connect(this, [this](int i) {
    // The tab index is cast straight to Quick, so the order of the items above must match the
    // enum: index 1 is "Descobertas" and DISCOVERED. The clamp keeps an index outside 0 to 2 from
    // becoming an invalid value.
    _model.set_quick(B::Quick(std::clamp(i, 0, 2)));
    _rebuild_later();
  });

  _info = add_label(*body, "Info", "", "MMicro");
  _info->add_theme_color_override("font_color", T::TEXT_300);
  _notice = add_label(*body, "Notice", "", "MLabel", true);
  _notice->set_visible(false);

  auto* split = body->add_child<engine::HBoxContainer>("Split");
  split->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  split->add_theme_constant_override("separation", T::SPACE_2);
  _list_card = split->add_child<engine::PanelContainer>("ListCard");
  _list_card->set_theme_type_variation("MCard");
  _list_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _list_card->set_stretch_ratio(1.0f);
  auto* ls = _list_card->add_child<engine::ScrollContainer>("Scroll");
  ls->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _list = ls->add_child<engine::VBoxContainer>("List");
  _list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _list->add_theme_constant_override("separation", T::SPACE_1);
  _detail_card = split->add_child<engine::PanelContainer>("DetailCard");
  _detail_card->set_theme_type_variation("MCard");
  _detail_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // With the list's ratio of 1.0, this splits the width 1 to 1.2: of 1100 units left after the
  // gap, the list gets 500 and the detail 600.
  _detail_card->set_stretch_ratio(1.2f);
  auto* ds = _detail_card->add_child<engine::ScrollContainer>("Scroll");
  ds->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _detail = ds->add_child<engine::VBoxContainer>("Detail");
  _detail->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _detail->add_theme_constant_override("separation", T::SPACE_2);
}

void BestiaryScreen::_enter_tree() {
  MScreen::_enter_tree();
  // _exit_tree empties _links, so coming back into the tree connects again, while the emptiness
  // test keeps a second entry from doubling the handlers. The links are made before _load below,
  // so an answer to its request finds them in place.
  if (_presenter && _links.empty()) {
    _presenter->start();
    _links.emplace_back(_presenter->list_received.connect(
        this, [this](const Dict& e, const Dict& t) { set_list(e, t); }));
    _links.emplace_back(_presenter->entry_received.connect(this, [this](const Dict& d) { set_entry(d); }));
    _links.emplace_back(_presenter->progress.connect(this, [this](const Dict& p) { on_progress(p); }));
    _links.emplace_back(_presenter->claimed.connect(this, [this](const Dict& c) { on_claim(c); }));
    _links.emplace_back(_presenter->error.connect(this, [this](const std::string& r) { on_error(r); }));
  }
  // A list already loaded survives leaving and returning. A failed load is also left as it is,
  // since its error state offers the retry.
  if (!_model.loaded() && !_model.failed()) _load();
}

void BestiaryScreen::_exit_tree() {
  // The connections go first, so no presenter answer reaches the screen while it is outside the
  // tree.
  _links.clear();
  MScreen::_exit_tree();
}

// The arguments are not read; loading is started by _enter_tree.
void BestiaryScreen::open_with(const Dict&) {}

void BestiaryScreen::_load() {
  // The model enters its loading state before the request leaves, so the rebuild below draws the
  // loading state. With a null presenter nothing is sent, and the load ends by a set_list call
  // from outside or by the time-out.
  _model.begin_load();
  if (_presenter) _presenter->request_list();
  _rebuild();
}

void BestiaryScreen::_process(double) {
  // The time-out is noticed here, frame by frame; the rebuild then replaces the loading state with
  // the error and its retry.
  if (_model.poll()) _rebuild();
  if (_queue.empty()) return;
  // Tested before take(), so jobs stay queued while there is no tree to get icons from.
  if (!get_tree()) return;
  SpeciesIcons icons = SpeciesIcons::of(*get_tree());
  for (const SpeciesIconQueue::Job& job : _queue.take())
    if (auto it = _rows.find(job.species); it != _rows.end()) {
      // The texture may be null. The drawn body then stays visible in the tile, and it is hidden
      // once there is a real icon. The stage 1 tint was already set on the row by _make_row, so
      // nothing about the stage is needed here.
      const std::shared_ptr<engine::Texture> icon = icons.icon(job.sprite);
      it->second.row->set_icon(icon);
      if (MonsterBodyView* body = it->second.body) body->set_visible(!icon);
    }
}

void BestiaryScreen::_ask(const std::optional<std::string>& id) {
  if (id && _presenter) _presenter->request_entry(*id);
}

// ---- answers

void BestiaryScreen::set_list(const Dict& entries, const Dict& totals) {
  // The model may want the kept selection's entry again after a new list; that request goes out
  // before the redraw, which meanwhile uses whatever detail the model holds.
  _ask(_model.set_list(entries, totals));
  _rebuild();
}

void BestiaryScreen::set_entry(const Dict& detail) {
  if (_model.set_entry(detail)) _rebuild();
}

// Applies one species' progress at the least cost the model allows: nothing, a full rebuild, or an
// exchange of its row plus new texts in the open detail. The list card's visibility is passed in
// because in the narrow layout the list may be hidden behind the detail.
void BestiaryScreen::on_progress(const Dict& p) {
  const auto fx = _model.on_progress(p, _list_card->is_visible());
  if (fx.ignored) return;
  _ask(fx.request);
  if (fx.rebuild) {
    _rebuild();
    return;
  }
  // A species past the shown page, or filtered out, has no row here and is skipped. The iterator
  // is used again after _make_row, so _make_row must not insert into or erase from _rows.
  if (auto it = _rows.find(fx.id); it != _rows.end()) {
    MRow* old = it->second.row;
    const int at = old->get_index();
    ShownRow fresh;
    std::unique_ptr<MRow> made = _make_row(*_model.find(fx.id), fresh.body);
    fresh.row = _list->add_child(std::move(made));
    // The new row takes the old one's place, which keeps the order and the scroll content steady.
    // With the old row at index 4, the new one is added last and moved to 4, the old one slides to
    // 5 and is then removed.
    _list->move_child(fresh.row, at);
    std::shared_ptr<engine::Node> gone = _list->remove_child(old);
    // The empty deferred call exists for its capture: it holds the removed row alive until the
    // current call chain is over, rather than destroying it in the middle of this handler.
    engine::call_deferred([gone] {});
    it->second = fresh;
  }
  // _kill_label is set just while a detail is filled, so it also tells whether there are texts to
  // edit.
  if (fx.live_detail && _kill_label) {
    const BestiarySpecies& s = *_model.find(fx.id);
    _kill_label->set_text(engine::format("%d / %d", {s.kills, s.meta}));
    if (_next_label)
      _next_label->set_text(
          SpeciesDetailRules::next_step(s, SpeciesDetailRules::stage2_at(s.meta, [&]() -> const Dict& {
            // The lambda returns a reference, so the fallback has to be static; a local Dict would
            // be gone before stage2_at reads it. Without a detail, stage2_at works the threshold
            // out from meta.
            static const Dict none = Dict::object();
            const Dict* d = _model.detail_of(s.id);
            return d ? *d : none;
          }())));
    // An enabled button carries the claim text, which a kill count must not overwrite.
    if (_claim && _claim->is_disabled())
      _claim->set_text(engine::format("Faltam %d abates", {std::max(0, s.meta - s.kills)}));
  }
}

// The notice label lies outside the two columns, so the text set here survives the rebuild that
// follows. That rebuild also makes a new claim button from the species' new state.
void BestiaryScreen::on_claim(const Dict& c) {
  _model.on_claim(c);
  _show_notice();
  _rebuild();
}

void BestiaryScreen::on_error(const std::string& reason) {
  // The button's state is read before any rebuild, because _rebuild sets _claim to null. Without
  // an open detail, or with the bonus already active, there is no button and false is passed.
  const bool rebuild = _model.on_error(reason, _claim && _claim->is_disabled());
  _show_notice();
  if (rebuild) _rebuild();
}

void BestiaryScreen::_show_notice() {
  // With no notice the label is left untouched; it starts hidden and appears with the first
  // notice.
  if (!_model.notice()) return;
  _notice->set_text(_model.notice()->text);
  _notice->add_theme_color_override("font_color", _model.notice()->color);
  _notice->set_visible(true);
}

// ---- building

MRow* BestiaryScreen::row_of(const std::string& id) const {
  auto it = _rows.find(id);
  return it == _rows.end() ? nullptr : it->second.row;
}

// Used by handlers whose sender may itself be removed by the rebuild, such as a row, the back
// button or the "more" button: the signal finishes first. Requests made before the deferred call
// runs are merged into one rebuild.
void BestiaryScreen::_rebuild_later() {
  if (_rebuild_queued) return;
  _rebuild_queued = true;
  engine::call_deferred([self = engine::Ref<BestiaryScreen>(this)] {
    // The reference yields null when the screen is gone by the time the call runs. The flag is
    // cleared before _rebuild, so a request raised during the rebuild is queued instead of lost.
    if (BestiaryScreen* s = self.get()) {
      s->_rebuild_queued = false;
      s->_rebuild();
    }
  });
}

void BestiaryScreen::_rebuild() {
  ++_rebuilds;
  _wide = is_wide();
  engine::free_children_later(*_list);
  engine::free_children_later(*_detail);
  // The old children are freed later, so everything that points at them is forgotten now. Clearing
  // the queue along with the rows drops icon jobs for rows that are going away; _make_row queues
  // again what is still needed.
  _rows.clear();
  _queue.clear();
  _state = nullptr;
  _more = _back = _claim = nullptr;
  _kill_label = _next_label = nullptr;
  set_context(_model.context());
  if (!_model.loaded()) {
    _filter_row->set_visible(false);
    _info->set_visible(false);
    _detail_card->set_visible(false);
    _list_card->set_visible(true);
    _state = _list->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    if (_model.failed()) {
      _state->set_title(B::ERROR_TITLE);
      _state->set_message(B::ERROR_TEXT);
      _state->set_kind(MState::Kind::ERROR);
      _state->retry.connect(this, [this] {
        // Deferred because _load rebuilds the list that contains the very MState sending this
        // signal.
        engine::call_deferred([self = engine::Ref<BestiaryScreen>(this)] {
          if (BestiaryScreen* s = self.get()) s->_load();
        });
      });
    } else {
      _state->set_loading_what(B::LOADING_WHAT);
      _state->set_kind(MState::Kind::LOADING);
    }
    return;
  }
  const std::vector<int> visible = _model.visible();
  _filters->set_text(_model.filters_button());
  _filters->set_variant(_model.filters_primary() ? MButton::Variant::PRIMARY : MButton::Variant::SECONDARY);
  _info->set_text(_model.info(int(visible.size())));
  // Must come before the visibility tests: in the wide layout this may choose a first species, and
  // detail_shown below reads that selection.
  _ask(_model.auto_select(_wide));
  // Wide shows both cards when a listed species is selected. Narrow shows one at a time: the list,
  // or the detail in its place once a species has been opened.
  const bool list_shown = _wide || !_model.in_detail();
  const bool detail_shown = (_wide || _model.in_detail()) && !_model.selected().empty() &&
                            _model.find(_model.selected()) != nullptr;
  _filter_row->set_visible(list_shown);
  _info->set_visible(list_shown);
  _list_card->set_visible(list_shown);
  _detail_card->set_visible(detail_shown);
  if (list_shown) _fill_list(visible);
  // Asks the card rather than detail_shown, because _fill_list hides the card again when nothing
  // matches the filters.
  if (_detail_card->is_visible()) _fill_detail();
}

void BestiaryScreen::_fill_list(const std::vector<int>& visible) {
  if (visible.empty()) {
    const auto [title, message] = _model.empty_state();
    _state = _list->add_child<MState>();
    _state->set_title(title);
    _state->set_message(message);
    _state->set_kind(MState::Kind::EMPTY);
    _detail_card->set_visible(false);
    return;
  }
  // Rows are made for the pages opened so far. With 150 matches and 60 shown, 60 rows are made and
  // the button counts 90 more; one tap raises the limit to 120 and leaves 30, and a second makes
  // all 150 rows and no button.
  const int n = std::min(_model.shown(), int(visible.size()));
  for (int i = 0; i < n; ++i) {
    const BestiarySpecies& s = _model.entries()[size_t(visible[size_t(i)])];
    // The map entry is made first so that _make_row can write the body pointer into it. _process
    // and on_progress find the row again through this id.
    ShownRow& shown = _rows[s.id];
    shown.row = _list->add_child(_make_row(s, shown.body));
  }
  if (int(visible.size()) > n) {
    _more = _list->add_child<MButton>(B::more_text(int(visible.size()) - n), MButton::Variant::SECONDARY,
                                      MButton::Height::MD);
    _more->pressed.connect(this, [this] {
      _model.show_more();
      _rebuild_later();
    });
  }
}

std::unique_ptr<MRow> BestiaryScreen::_make_row(const BestiarySpecies& s, MonsterBodyView*& body) {
  auto row = std::make_unique<MRow>();
  row->set_name("Row_" + s.id);
  row->set_kind(MRow::Kind::ROW_2);
  row->set_show_icon(true);
  row->set_title(B::row_title(s));
  if (s.stage == 0) row->set_title_color(T::TEXT_300);
  row->set_subtitle(B::row_line(s));
  // The narrow layout marks no row, since there the selection opens in place of the list.
  row->set_selected(_wide && s.id == _model.selected());
  std::shared_ptr<engine::Texture> icon;
  if (s.stage >= 1 && !s.visual.empty() && get_tree()) {
    SpeciesIcons icons = SpeciesIcons::of(*get_tree());
    // An icon already known is set at once; another is queued so that opening a long list does not
    // make all its icons in one frame.
    if (icons.known(s.visual))
      row->set_icon(icon = icons.icon(s.visual));
    else
      _queue.push(s.visual, s.id);
    // Set even when the icon is still queued, so that it is already dark when _process puts it in.
    if (s.stage == 1) row->set_icon_modulate(T::INK_900);
  }
  // Also while the icon waits its turn in the queue.
  body = add_body(row->icon_tile(), s.stage >= 1 && !icon, s.rank, s.stage == 1);
  auto right = std::make_unique<engine::VBoxContainer>("Progress");
  right->set_custom_minimum_size({112, 0});
  right->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* bar = right->add_child<MBar>(BarModel::Size::SM, BarModel::Role::EXP);
  bar->set_show_number(false);
  // Kills can go past the goal, so the bar is capped: 130 kills of 100 fill it as 100 of 100.
  bar->set_values(std::min(s.kills, s.meta), s.meta, false);
  bar->set_mouse_filter(engine::MouseFilter::Ignore);
  const auto [text, t] = B::row_status(s);
  auto* status = add_label(*right, "Status", text, "MMicro");
  status->add_theme_color_override("font_color", tone(t));
  row->set_right(std::move(right));
  // The id is copied into the handler because `s` refers into the model's entries, which a new
  // list can replace while the row is still on screen.
  row->pressed.connect(this, [this, id = s.id] { _select(id, true); });
  return row;
}

void BestiaryScreen::_select(const std::string& id, bool rebuild) {
  _ask(_model.select(id, _wide));
  if (rebuild) _rebuild_later();
}

void BestiaryScreen::_fill_detail() {
  const BestiarySpecies* s = _model.find(_model.selected());
  if (!s) return;
  const float screen_w = get_tree() ? engine::Gui::of(*get_tree()).viewport_rect().size.x : 0;
  // The detail may be null while its entry is still on the way; the rules then fill the view from
  // the list record. Outside the tree the width counts as 0, so the column count depends on _wide
  // alone.
  const SpeciesDetailView v = SpeciesDetailRules::build(*s, _model.detail_of(s->id), _wide, screen_w);
  if (!_wide) {
    _back = _detail->add_child<MButton>(B::BACK, MButton::Variant::SECONDARY, MButton::Height::SM);
    _back->set_button_icon(KitTextures::get(B::BACK_ICON));
    _back->pressed.connect(this, [this] {
      _model.back_to_list();
      _rebuild_later();
    });
  }
  auto* head = _detail->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* slot = head->add_child<MSlot>();
  slot->set_display_only();
  slot->set_custom_minimum_size({56, 56});
  slot->set_mouse_filter(engine::MouseFilter::Ignore);
  std::shared_ptr<engine::Texture> icon;
  if (v.icon && get_tree()) {
    // The single icon of the detail is made right away, not through the queue the rows use. If it
    // comes back null, the drawn body below takes its place.
    slot->set_icon(icon = SpeciesIcons::of(*get_tree()).icon(v.visual));
    if (v.silhouette) slot->icon_rect().set_self_modulate(T::INK_900);
  }
  if (MonsterBodyView* body = add_body(*slot, v.icon && !icon, s->rank, v.silhouette)) {
    body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    for (engine::Side side : {engine::SIDE_LEFT, engine::SIDE_TOP}) body->set_offset(side, float(T::SPACE_2));
    for (engine::Side side : {engine::SIDE_RIGHT, engine::SIDE_BOTTOM}) body->set_offset(side, -float(T::SPACE_2));
  }
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  add_label(*names, "Name", v.name, "MHeading", true);
  add_label(*names, "Sub", v.sub, "MMicro", true);
  auto* right = head->add_child<engine::VBoxContainer>("Kills");
  _kill_label = add_label(*right, "Count", v.kills, "MNum");
  _kill_label->set_horizontal_alignment(engine::HAlignment::Right);
  add_label(*right, "Stage", v.stage_text, "MMicro")->set_horizontal_alignment(engine::HAlignment::Right);
  _next_label = add_label(*_detail, "Next", v.next_step, "MLabel", true);
  _next_label->set_visible(!v.next_step.empty());
  // Stage 2 and up give five values, laid out as a grid. Stage 1 gives one hint block, which takes
  // the full width, and stage 0 gives none, so neither branch adds anything.
  if (v.values.size() > 1) {
    auto* grid = _detail->add_child<engine::GridContainer>("Values");
    grid->set_columns(v.columns);
    grid->add_theme_constant_override("h_separation", T::SPACE_2);
    grid->add_theme_constant_override("v_separation", T::SPACE_2);
    for (const SpeciesBlock& b : v.values) block(*grid, b);
  } else {
    for (const SpeciesBlock& b : v.values) block(*_detail, b);
  }
  if (!v.affinity.empty()) {
    auto* pair = _detail->add_child<engine::HBoxContainer>("Affinity");
    pair->add_theme_constant_override("separation", T::SPACE_2);
    for (const SpeciesBlock& b : v.affinity) block(*pair, b);
  }
  for (const SpeciesBlock& b : v.lore) block(*_detail, b);

  auto* bonus = _detail->add_child<engine::PanelContainer>("Bonus");
  bonus->set_theme_type_variation(v.bonus_highlight ? "MCardSelected" : "MCard");
  auto* line = bonus->add_child<engine::HBoxContainer>("Line");
  line->add_theme_constant_override("separation", T::SPACE_2);
  auto* texts = line->add_child<engine::VBoxContainer>("Texts");
  texts->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  add_label(*texts, "Head", SpeciesDetailRules::BONUS_HEAD, "MBodyStrong")
      ->add_theme_color_override("font_color", T::GOLD_500);
  add_label(*texts, "Text", v.bonus_text, "MLabel", true);
  // A claimed bonus shows the active mark and leaves _claim null, which is why the other methods
  // test the pointer first.
  if (v.bonus_active) {
    auto* active = add_label(*line, "Active", SpeciesDetailRules::ACTIVE, "MBodyStrong");
    active->add_theme_color_override("font_color", T::SUCCESS);
    active->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  } else {
    _claim = line->add_child<MButton>(v.claim_text, MButton::Variant::PRIMARY, MButton::Height::MD);
    _claim->set_disabled(!v.claim_enabled);
    _claim->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    _claim->pressed.connect(this, [this] {
      // Disabled before the claim is sent, so a second tap cannot send it again while the answer
      // is awaited. on_error passes this state to the model, which decides whether to rebuild the
      // button.
      _claim->set_disabled(true);
      if (_presenter) _presenter->claim(_model.selected());
    });
  }
}

void BestiaryScreen::preview_filters(const BestiaryFilterState& filters) {
  // Leaving the detail first makes the narrow layout show the list behind the modal. The rebuild
  // is immediate, so the filtered list stands before the modal opens.
  _model.back_to_list();
  _model.set_filters(filters);
  _rebuild();
  _open_filters();
}

void BestiaryScreen::_open_filters() {
  // _modal is set while the modal is open and reset by its closed signal, so a second tap on the
  // button opens no second one.
  if (_modal) return;
  auto m = std::make_unique<BestiaryFiltersModal>();
  m->state = _model.filters();
  m->biomes = _model.biomes();
  m->sorts = B::sort_labels();
  // The model's filters change when the modal sends applied; closing it without that leaves the
  // list as it was.
  m->applied.connect(this, [this](const BestiaryFilterState& s) {
    _model.set_filters(s);
    _rebuild_later();
  });
  m->closed.connect(this, [this] { _modal = nullptr; });
  _modal = add_child(std::move(m));
}

}  // namespace client
