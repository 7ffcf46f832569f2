/*
 * Paints the quests screen from a few fields: the quest, completed and tracked lists, the tab, the
 * selected id and the last failure. A setter or handler changes those fields and then calls
 * _rebuild, which discards the rows and detail and creates them again from QuestsModel's rules.
 * With a presenter, open_with subscribes to its signals and a switch goes out as a request, with a
 * bounded wait for the reply. Without one, switches edit the local list directly. The frame from
 * _build must exist before anything is painted, so _rebuild does nothing until the screen has
 * entered the tree.
 */
#include "client/ui/mobile/screens/missoes/missoes_screen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = QuestsModel;

namespace {

engine::Label* text(engine::Node& parent, const std::string& s, const char* style, engine::Color color = T::TEXT_100,
                    bool wrap = true) {
  auto* l = parent.add_child<engine::Label>();
  l->set_theme_type_variation(style);
  l->set_text(s);
  l->add_theme_color_override("font_color", color);
  if (wrap) l->set_autowrap_mode(engine::text::Autowrap::WordSmart);
  l->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  return l;
}

// queue_free deletes later, so the old controls are hidden at once; otherwise they would take up
// space beside their replacements. The delay also lets a row's or switch's own handler call
// _rebuild without destroying the sender in the middle of its signal.
void clear(engine::Node& n) {
  for (engine::Node* c : n.get_children()) {
    if (auto* ctl = dynamic_cast<engine::Control*>(c)) ctl->set_visible(false);
    c->queue_free();
  }
}

}  // namespace

// _preview is fixed here and is false only with a non-null presenter, which is what lets _toggle
// use _presenter without a check.
MissoesScreen::MissoesScreen(QuestsPresenter* presenter) : _presenter(presenter), _preview(!presenter) {
  set_name("MissoesScreen");
}

MissoesScreen::~MissoesScreen() = default;

// The frame is built on the first entry only, but each entry measures the width and repaints.
// Calling _width_class instead would skip the first paint whenever the class still equals the
// initial false.
void MissoesScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!_built) _build();
  _wide = M::wide(inner_width());
  _rebuild();
}

// These nodes last as long as the screen. A rebuild replaces only the children of _list and
// _detail_col, and otherwise just changes visibility, spacing and text.
void MissoesScreen::_build() {
  _built = true;
  set_title(M::TITLE);
  auto* body = content().add_child<engine::VBoxContainer>("Body");
  body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  body->add_theme_constant_override("separation", T::SPACE_2);
  _tabs = body->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  std::vector<engine::Dict> items;
  for (const char* t : M::TABS) items.push_back(engine::Dict{{"text", t}});
  _tabs->set_items(items, 0);
  // The clamp keeps the cast within the three Tab values, whatever index arrives.
  _tabs->changed.connect(this, [this](const int& i) { set_tab(M::Tab(std::clamp(i, 0, 2))); });
  _message = body->add_child<engine::Label>();
  _message->set_name("Message");
  _message->set_theme_type_variation("MLabel");
  _message->set_visible(false);
  _split = body->add_child<engine::HBoxContainer>("Split");
  _split->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _list_card = _split->add_child<engine::PanelContainer>("ListCard");
  _list_card->set_theme_type_variation("MCard");
  _list_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* scroll = _list_card->add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _list = scroll->add_child<engine::VBoxContainer>("List");
  _list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _list->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _list->add_theme_constant_override("separation", T::SPACE_1);
  _detail_card = _split->add_child<engine::PanelContainer>("DetailCard");
  _detail_card->set_theme_type_variation("MCard");
  _detail_card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _detail_col = _detail_card->add_child<engine::VBoxContainer>("Detail");
  _detail_col->add_theme_constant_override("separation", T::SPACE_1);
}

void MissoesScreen::open_with(const engine::Dict&) {
  if (!_presenter) return;
  _presenter->start();
  // The screen can be opened again, and a second round of connections would run every handler
  // twice per signal.
  if (!_connected) {
    _connected = true;
    _presenter->changed.connect(this, [this](const engine::Dict& list) { set_quests(list); });
    _presenter->tracked_changed.connect(this, [this](const engine::Dict& ids) { set_tracked(ids); });
    _presenter->track_failed.connect(this, [this](const std::string& t) { _track_failed(t); });
  }
  _tracked_ids.clear();
  const engine::Dict ids = _presenter->tracked();
  for (const engine::Dict& id : ids.is_array() ? ids : engine::Dict::array())
    if (auto t = engine::id_text(id)) _tracked_ids.push_back(*t);
  // A list that the presenter already holds is taken now, without waiting for its next changed
  // signal. Otherwise the repaint shows the loading state on a first open, or the earlier quests
  // if some were already set.
  if (_presenter->loaded()) {
    set_quests(_presenter->list());
  } else {
    _rebuild();
  }
}

// Anything that is not an array counts as an empty list but still marks the screen loaded, so the
// empty state replaces the loading one. Entries that are not objects are skipped.
void MissoesScreen::set_quests(const engine::Dict& list) {
  _loaded = true;
  _quests.clear();
  for (const engine::Dict& r : list.is_array() ? list : engine::Dict::array())
    if (r.is_object()) _quests.push_back(QuestRow::read(r));
  // None of the connected signals carries the completed quests, so they are fetched again with
  // each quest list. A preview keeps what set_completed gave it.
  if (!_preview && _presenter) {
    _completed.clear();
    const engine::Dict done = _presenter->completed();
    for (const engine::Dict& r : done.is_array() ? done : engine::Dict::array())
      if (r.is_object()) _completed.push_back(CompletedQuest::read(r));
  }
  _rebuild();
}

// Any change to the tracked set counts as the answer to a pending switch and ends the wait. The
// ids replace the old ones whole, and the repaint sets the switches from them.
void MissoesScreen::set_tracked(const engine::Dict& ids) {
  _wait.stop();
  _tracked_ids.clear();
  for (const engine::Dict& id : ids.is_array() ? ids : engine::Dict::array())
    if (auto t = engine::id_text(id)) _tracked_ids.push_back(*t);
  _rebuild();
}

void MissoesScreen::set_completed(const engine::Dict& list) {
  _completed.clear();
  for (const engine::Dict& r : list.is_array() ? list : engine::Dict::array())
    if (r.is_object()) _completed.push_back(CompletedQuest::read(r));
  _rebuild();
}

void MissoesScreen::set_tab(M::Tab tab) {
  _tab = tab;
  _selected.clear();
  // The bar is moved only when it disagrees, so the path from its changed signal back into set_tab
  // does not go round again.
  if (_tabs && _tabs->active() != int(tab)) _tabs->set_active(int(tab));
  _rebuild();
}

float MissoesScreen::inner_width() const { return get_size().x - margins().left - margins().right; }

void MissoesScreen::set_margins(Insets m) {
  MScreen::set_margins(m);
  _width_class();
}

void MissoesScreen::_resized() {
  MScreen::_resized();
  _width_class();
}

void MissoesScreen::_width_class() {
  // Only a change of width class rebuilds.
  const bool wide = M::wide(inner_width());
  if (wide == _wide) return;
  _wide = wide;
  // Margins and sizes can arrive before the frame exists or while the screen is outside the tree.
  // The new class is kept, and _enter_tree does the painting later.
  if (_built && is_inside_tree()) _rebuild();
}

bool MissoesScreen::_tracked(const std::string& id) const {
  return std::find(_tracked_ids.begin(), _tracked_ids.end(), id) != _tracked_ids.end();
}

// In a preview every name comes back empty, so the whole line is empty and the subtitle falls back
// to the objective.
std::string MissoesScreen::_turnin(const QuestRow& q) const {
  return M::turnin_text(q.turnin, [this](const std::string& npc) { return _presenter ? _presenter->npc_name(npc) : ""; });
}

// Repaints everything from the fields. The detail card starts out following the width class; the
// loading, empty and completed branches then hide it and return early.
void MissoesScreen::_rebuild() {
  if (!_built) return;
  ++_rebuilds;
  // Both lists point at nodes that clear is about to queue for deletion, so they are emptied first
  // and refilled as the new rows are made.
  _rows.clear();
  _switches.clear();
  clear(*_list);
  _detail_card->set_visible(_wide);
  _split->add_theme_constant_override("separation", _wide ? T::SPACE_5 : 0);
  if (!_loaded) {
    _detail_card->set_visible(false);
    _message->set_visible(false);
    auto* s = _list->add_child<MState>();
    s->set_kind(MState::Kind::LOADING);
    s->set_loading_what("missões");
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return;
  }
  const int tracked = int(_tracked_ids.size());
  set_context(M::hud_line(tracked));
  const M::Message msg = M::message(_tab, _failure, tracked);
  _message->set_visible(msg.shown);
  _message->set_text(msg.text);
  _message->add_theme_color_override("font_color", msg.danger ? T::DANGER : T::TEXT_200);
  if (_tab == M::COMPLETED) {
    _completed_rows();
    return;
  }
  const std::vector<QuestRow> shown = M::visible(_quests, _tab);
  if (shown.empty()) {
    const M::Empty e = M::empty_state(_tab);
    auto* s = _list->add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(e.title);
    s->set_message(e.message);
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    _detail_card->set_visible(false);
    _split->add_theme_constant_override("separation", 0);
    return;
  }
  // The result is written back, so an id that left the list is dropped and a wide screen gets its
  // first quest. A narrow screen keeps a tapped id without highlighting it, and widening then
  // opens that quest's detail.
  _selected = M::selection(shown, _selected, _wide);
  // Points into the local vector shown, so it is valid only until this method returns.
  const QuestRow* chosen = nullptr;
  for (const QuestRow& q : shown) {
    auto* row = _list->add_child<MRow>();
    row->set_name("Row" + q.id);
    row->set_kind(MRow::Kind::ROW_2);
    row->set_title(q.title);
    const std::string turnin = _turnin(q);
    row->set_subtitle(M::subtitle(q, turnin));
    row->set_subtitle_state(M::ready(q) ? MRow::SubState::SUCCESS : MRow::SubState::NONE);
    row->set_selected(_wide && q.id == _selected);
    auto right = std::make_unique<engine::HBoxContainer>();
    right->add_theme_constant_override("separation", T::SPACE_2);
    // The box ignores the mouse so that it does not take presses meant for the row under it.
    right->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* num = right->add_child<engine::Label>();
    num->set_name("Number");
    num->set_theme_type_variation("MNum");
    num->set_text(M::right_text(q));
    num->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    const bool on = _tracked(q.id);
    auto* sw = right->add_child<MSwitch>("No HUD");
    sw->set_control_right(true);
    // Setting the state silently matters: a toggled signal here would run _toggle and send a
    // tracking request on every repaint.
    sw->set_pressed_no_signal(on);
    // At the limit only untracked quests lose their switch. With a limit of 3 and three tracked,
    // those three can still be turned off while the others are disabled and explain why in a
    // tooltip.
    const bool enabled = M::switch_enabled(on, int(_tracked_ids.size()));
    sw->set_disabled(!enabled);
    sw->set_tooltip_text(enabled ? "" : M::max_text());
    // The handlers outlive this loop, so they capture a copy of the id and not the reference q.
    const std::string id = q.id;
    sw->toggled.connect(this, [this, id](const bool& v) { _toggle(id, v); });
    _switches.emplace_back(q.id, sw);
    // Moving the box hands over ownership without moving the nodes, so the sw pointer stored above
    // stays valid.
    row->set_right(std::move(right));
    row->pressed.connect(this, [this, id] {
      _selected = id;
      _rebuild();
    });
    _rows.push_back(row);
    if (q.id == _selected) chosen = &q;
  }
  _detail(chosen);
}

// These rows get no switch and no press handler, so this tab has no selection or detail and needs
// only the list card.
void MissoesScreen::_completed_rows() {
  _detail_card->set_visible(false);
  _split->add_theme_constant_override("separation", 0);
  if (_completed.empty()) {
    const M::Empty e = M::empty_state(M::COMPLETED);
    auto* s = _list->add_child<MState>();
    s->set_kind(MState::Kind::EMPTY);
    s->set_title(e.title);
    s->set_message(e.message);
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return;
  }
  // Read once, so that one offset applies to every date in the list.
  const int offset = M::utc_offset_minutes();
  for (const CompletedQuest& c : M::completed_sorted(_completed)) {
    auto* row = _list->add_child<MRow>();
    row->set_kind(MRow::Kind::ROW_2);
    row->set_title(c.title);
    row->set_subtitle(M::completed_subtitle(c));
    row->set_subtitle_state(MRow::SubState::SUCCESS);
    auto date = std::make_unique<engine::Label>();
    date->set_name("Number");
    date->set_theme_type_variation("MNum");
    date->set_text(M::completed_date(c.completed_at, offset));
    row->set_right(std::move(date));
    _rows.push_back(row);
  }
}

// A null quest paints the hint instead. The old content is cleared first in both cases.
void MissoesScreen::_detail(const QuestRow* q) {
  clear(*_detail_col);
  if (!q) {
    auto* s = _detail_col->add_child<MState>();
    s->set_kind(MState::Kind::HINT);
    s->set_title(M::HINT);
    return;
  }
  text(*_detail_col, q->title, "MHeading");
  text(*_detail_col, "Objetivo", "MSection", T::GOLD_500, false);
  text(*_detail_col, q->objective, "MLabel", T::TEXT_200);
  text(*_detail_col, "Progresso", "MSection", T::GOLD_500, false);
  text(*_detail_col, M::detail_progress(*q), "MNum", M::ready(*q) ? T::SUCCESS : T::TEXT_100, false);
  const std::string turnin = _turnin(*q);
  // Without any known name the heading is left out too, so it never stands over an empty line.
  if (!turnin.empty()) {
    text(*_detail_col, "Entrega", "MSection", T::GOLD_500, false);
    text(*_detail_col, turnin, "MLabel", T::TEXT_200);
  }
  if (q->daily) text(*_detail_col, "Missão diária", "MMicro", T::TEXT_300, false);
}

void MissoesScreen::_toggle(const std::string& id, bool on) {
  _failure.clear();
  if (_preview) {
    auto it = std::find(_tracked_ids.begin(), _tracked_ids.end(), id);
    if (on && it == _tracked_ids.end()) _tracked_ids.push_back(id);
    if (!on && it != _tracked_ids.end()) _tracked_ids.erase(it);
    _rebuild();
    return;
  }
  // The rows wait for the server's answer; the switch shows the new place meanwhile.
  _presenter->track(id, on);
  _wait.start();
  // Each switch schedules its own check, just past the limit so that the time has surely run out.
  // Switching at 0 s and again at 2 s restarts the wait: the check at 6.05 s sees only 4.05 s
  // elapsed and does nothing, and the one at 8.05 s reports the failure. An answer in between
  // stops the wait, and the check finds nothing to do.
  wait_seconds(this, M::TRACK_TIMEOUT_S + 0.05, [this] {
    if (!_wait.expired()) return;
    _failure = M::NO_ANSWER;
    _rebuild();
  });
}

// _tracked_ids was not changed by the request, so the repaint puts the switch back where it was
// and shows the reason in the message line.
void MissoesScreen::_track_failed(const std::string& t) {
  _wait.stop();
  _failure = t;
  _rebuild();
}

MSwitch* MissoesScreen::switch_of(const std::string& id) const {
  for (const auto& [qid, sw] : _switches)
    if (qid == id) return sw;
  return nullptr;
}

std::vector<std::string> MissoesScreen::detail_texts() const {
  std::vector<std::string> out;
  for (engine::Node* n : _detail_col->get_children()) {
    // Nodes from the previous detail stay in the tree until their deferred deletion, and would
    // otherwise be listed along with the current ones.
    if (n->is_queued_for_deletion()) continue;
    if (auto* l = dynamic_cast<engine::Label*>(n)) out.push_back(l->get_text());
    if (auto* s = dynamic_cast<MState*>(n)) out.push_back(s->title_label().get_text());
  }
  return out;
}

}  // namespace client
