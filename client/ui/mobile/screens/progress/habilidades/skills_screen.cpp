/*
 * Runs the skills screen: a tree with a detail card and an editable skill bar on one tab, the
 * subclasses on the other. Data from the presenter goes into the model first, and the _refresh
 * methods then redraw their part from the model. Taps change the model and, where the server is
 * concerned, call the presenter, whose answers come back through the links made in _enter_tree().
 * Refreshes that rebuild controls reset the raw pointers to them. A null presenter is allowed: the
 * screen then shows what preview_feed() gives it.
 */
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"

#include <memory>

#include "client/hud/hud_manager.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_label.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_view.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/windows/skills/skill_icons.h"
#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
using M = SkillsScreenModel;
using T = UITokens;
using m_label::add_label;

namespace {

// Returns the inner column, not the panel, so callers add their content straight to the result.
engine::VBoxContainer* card(engine::Control& parent, const std::string& name, const char* variation = "MCard") {
  auto* panel = parent.add_child<engine::PanelContainer>(name);
  panel->set_theme_type_variation(variation);
  auto* col = panel->add_child<engine::VBoxContainer>("Col");
  col->add_theme_constant_override("separation", T::SPACE_2);
  return col;
}

}  // namespace

SkillsScreen::SkillsScreen(SkillsPresenter* presenter) : _presenter(presenter) {
  set_name("HabilidadesScreen");
  // Must come before the resize handler is connected, since that handler uses _detail.
  _build();
  // The detail card's width follows the screen's class.
  resized.connect(this, [this] {
    const float want = is_wide() ? M::DETAIL_W_WIDE : M::DETAIL_W;
    // Set on a real change alone, so that a resize does not itself ask for another layout pass.
    if (_detail->get_custom_minimum_size().x != want) _detail->set_custom_minimum_size({want, 0});
  });
}

SkillsScreen::~SkillsScreen() = default;

void SkillsScreen::_build() {
  set_title(M::TITLE);
  auto* body = content().add_child<engine::VBoxContainer>("Body");
  body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  body->add_theme_constant_override("separation", T::SPACE_2);

  auto* tabs = body->add_child<engine::HBoxContainer>("Tabs");
  tabs->add_theme_constant_override("separation", T::SPACE_2);
  // The loop index is the tab number show_tab() expects: 0 for the skills, 1 for the subclasses.
  for (int i = 0; i < 2; ++i) {
    auto* b = tabs->add_child<MButton>(i == 0 ? M::TITLE : M::TAB_SPEC, MButton::Variant::SECONDARY,
                                       MButton::Height::SM);
    b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    b->pressed.connect(this, [this, i] { show_tab(i); });
    _tabs.push_back(b);
  }

  _skills_page = body->add_child<engine::VBoxContainer>("SkillsPage");
  _skills_page->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _skills_page->add_theme_constant_override("separation", T::SPACE_2);
  auto* row = _skills_page->add_child<engine::HBoxContainer>("Row");
  row->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  row->add_theme_constant_override("separation", T::SPACE_2);
  _tree = row->add_child<SkillTreeView>();
  _tree->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // The tree and the state panel share one place in the row. The loading state stands in until the
  // first tree arrives, and _refresh_tree_view() swaps them.
  _tree->set_visible(false);
  _tree->skill_pressed.connect(this, [this](const std::string& id) { _select(id); });
  _list_state = row->add_child<MState>();
  _list_state->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _list_state->set_loading_what(M::LOADING_SKILLS);
  _list_state->set_kind(MState::Kind::LOADING);
  _detail = row->add_child<engine::PanelContainer>("Detail");
  _detail->set_theme_type_variation("MCard");
  _detail_col = _detail->add_child<engine::VBoxContainer>("Col");
  _detail_col->add_theme_constant_override("separation", T::SPACE_2);

  auto* bar = card(*_skills_page, "BarCard");
  auto* line = bar->add_child<engine::HBoxContainer>("Line");
  line->add_theme_constant_override("separation", T::SPACE_2);
  auto* title = add_label(*line, "Title", M::BAR_TITLE, "MSection");
  title->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  for (int i = 0; i < M::PAGE_SLOTS; ++i) {
    auto* s = line->add_child<MSlot>();
    s->set_size_kind(MSlot::Size::SM);
    // What a tap does depends on the model, for instance on whether a skill is armed. The slots,
    // the arm button and the save bar all read that state, so all three are refreshed.
    s->pressed.connect(this, [this, i] {
      _model.tap_slot(i);
      _refresh_bar();
      _refresh_detail();
      _refresh_action_bar();
    });
    _bar_slots.push_back(s);
  }
  _page = line->add_child<MButton>("", MButton::Variant::SECONDARY, MButton::Height::SM);
  // The page is just a window on the edited bar, so flipping it needs no refresh of the detail or
  // the save bar.
  _page->pressed.connect(this, [this] {
    _model.flip_page();
    _refresh_bar();
  });
  // Beside the slots, not under them: a phone has no height to spare.
  _hint = add_label(*line, "Hint", "", "MMicro");
  _hint->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _hint->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _hint->set_autowrap_mode(engine::text::Autowrap::Word);
  _reset_points = line->add_child<MButton>(M::RESET_POINTS, MButton::Variant::SECONDARY, MButton::Height::SM);
  // Nothing is changed locally on confirmation; the tree is redrawn when the presenter delivers a
  // new one.
  _reset_points->pressed.connect(this, [this] {
    _ask(MConfirm::make(M::RESPEC_TITLE, M::RESPEC_BODY, M::RESPEC_ACTION, true), [this] {
      if (_presenter) _presenter->respec();
    });
  });

  _spec_page = body->add_child<engine::ScrollContainer>("SpecPage");
  _spec_page->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _spec_page->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _sub_col = _spec_page->add_child<engine::VBoxContainer>("Column");
  _sub_col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _sub_col->add_theme_constant_override("separation", T::SPACE_2);

  // These calls come last because they use the tabs, pages, slots and labels created above.
  show_tab(0);
  _refresh_detail();
  _refresh_bar();
}

// A value other than 1 selects the skills tab. The subclass page is rebuilt on entry, because
// _refresh_subclasses() skips its work while that tab is hidden and the page may be out of date.
void SkillsScreen::show_tab(int tab) {
  _tab = tab == 1 ? 1 : 0;
  for (int i = 0; i < 2; ++i)
    _tabs[size_t(i)]->set_variant(i == _tab ? MButton::Variant::PRIMARY : MButton::Variant::SECONDARY);
  _skills_page->set_visible(_tab == 0);
  _spec_page->set_visible(_tab == 1);
  if (_tab == 1) _refresh_subclasses();
}

void SkillsScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!_presenter) return;
  _presenter->start();
  _links.emplace_back(_presenter->tree_changed.connect(this, [this](const Dict& t) { _apply_tree(t); }));
  _links.emplace_back(_presenter->subclasses_changed.connect(this, [this](const Dict& list, const std::string& cur) {
    _model.apply_subclasses(list, cur, _presenter->reset_cost());
    // Before the first tree the skill list is empty, and a refresh would replace the loading state
    // with the message for an empty tree.
    if (_model.has_tree()) _refresh_tree_view();
    _refresh_subclasses();
  }));
  _links.emplace_back(_presenter->choose_subclass_response.connect(
      this, [this](bool ok, const std::string& reason, const std::string& id, const std::string&) {
        // A true result means both lists have to be fetched again. The column is redrawn either
        // way, so that a refusal also updates the message and the buttons.
        if (_model.on_choose_response(ok, reason, id)) {
          _presenter->request_subclasses();
          _presenter->refresh();
        }
        _refresh_subclasses();
      }));
  _links.emplace_back(_presenter->reset_subclass_response.connect(
      this, [this](bool ok, const std::string& reason, int, const std::string&) {
        if (_model.on_reset_response(ok, reason)) {
          _presenter->request_subclasses();
          _presenter->refresh();
        }
        _refresh_subclasses();
      }));
  // The signals report later changes; data the presenter already holds, even data set during
  // start() before the links existed, has to be read directly.
  if (!_presenter->tree.empty()) _apply_tree(_presenter->tree);
  if (_presenter->subclasses.is_array() && !_presenter->subclasses.empty())
    _model.apply_subclasses(_presenter->subclasses, _presenter->current_subclass, _presenter->reset_cost());
}

void SkillsScreen::_exit_tree() {
  // Each entry into the tree adds a full set of links, so the old set is dropped here instead of
  // piling up over repeated visits.
  _links.clear();
  MScreen::_exit_tree();
}

void SkillsScreen::open_with(const Dict&) {
  if (!_presenter) return;
  _presenter->refresh();
  _presenter->request_subclasses();
}

void SkillsScreen::_process(double) {
  // Runs every frame, so the refreshes wait until poll() reports a change. Rebuilding the action
  // bar each frame would replace its buttons while they are being pressed.
  if (!_model.poll()) return;
  _refresh_action_bar();
  _refresh_bar();
  _refresh_subclasses();
}

// The level and gold given here override the HUD's from now on. Subclasses are applied before the
// tree because _apply_tree() draws the branches, which need both.
void SkillsScreen::preview_feed(int level, int64_t gold, int64_t reset_cost, const Dict& subclasses,
                                const std::string& current, const Dict& tree) {
  _preview_level = level;
  _preview_gold = gold;
  _model.apply_subclasses(subclasses, current, reset_cost);
  _apply_tree(tree);
}

int SkillsScreen::_level() const {
  // Tests whether a preview level was set, not its value, so a preview of 0 counts. Without a
  // preview or a HUD the level is 1, and _gold() gives 0 in the same way.
  if (_preview_level) return *_preview_level;
  auto* hud = engine::services::get<HUDManager>();
  return hud ? hud->player_level : 1;
}

int64_t SkillsScreen::_gold() const {
  if (_preview_gold) return *_preview_gold;
  auto* hud = engine::services::get<HUDManager>();
  return hud ? hud->gold : 0;
}

void SkillsScreen::_apply_tree(const Dict& tree) {
  // The model has to take the tree first; the context, the badge and the four refreshes below all
  // read from it.
  _model.apply_tree(tree);
  set_context(_model.context());
  const std::string badge = _model.badge();
  if (badge.empty()) {
    set_right(nullptr);
    _badge = nullptr;
  } else {
    auto panel = std::make_unique<engine::PanelContainer>("Badge");
    panel->set_theme_type_variation("MBadge");
    panel->set_mouse_filter(engine::MouseFilter::Ignore);
    add_label(*panel, "Text", badge, "MBadgeText");
    // The raw pointer is taken before ownership moves to the screen's right side. With no badge it
    // is set to null, so it does not outlive the panel it named.
    _badge = panel.get();
    set_right(std::move(panel));
  }
  _refresh_tree_view();
  _refresh_detail();
  _refresh_bar();
  _refresh_action_bar();
}

void SkillsScreen::_refresh_tree_view() {
  if (_model.skills().empty()) {
    _tree->set_visible(false);
    _list_state->set_visible(true);
    _list_state->set_title(M::EMPTY_TITLE);
    _list_state->set_message(M::EMPTY_TEXT);
    _list_state->set_kind(MState::Kind::EMPTY);
    return;
  }
  _list_state->set_visible(false);
  _tree->set_visible(true);
  _tree->set_data(_model.skills(), _model.display_subclasses(), _model.current_subclass(), _model.selected());
}

// Marks the slot in place instead of redrawing the tree, which keeps the nodes and scroll position
// during a tap.
void SkillsScreen::_select(const std::string& id) {
  _model.select(id);
  _tree->set_selected(id);
  _refresh_detail();
}

void SkillsScreen::_refresh_detail() {
  _detail->set_custom_minimum_size({is_wide() ? M::DETAIL_W_WIDE : M::DETAIL_W, 0});
  engine::free_children_later(*_detail_col);
  // Both buttons are among the children just released; they stay null when no skill is selected,
  // and _arm also when the skill cannot be armed.
  _learn = _arm = nullptr;
  const auto d = _model.detail();
  if (!d) {
    auto* hint = _detail_col->add_child<MState>();
    hint->set_title(M::HINT_TITLE);
    hint->set_message(M::HINT_TEXT);
    hint->set_kind(MState::Kind::HINT);
    hint->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return;
  }
  auto* head = _detail_col->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* icon = head->add_child<MSlot>();
  icon->set_display_only();
  icon->set_mouse_filter(engine::MouseFilter::Ignore);
  icon->set_icon(SkillIcons::get_texture(d->id, d->icon));
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  add_label(*names, "Name", d->name, "MBodyStrong", true);
  add_label(*names, "Meta", d->meta, "MMicro", true);
  auto* scroll = _detail_col->add_child<engine::ScrollContainer>("Description");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* text = add_label(*scroll, "Text", d->description, "MLabel", true);
  text->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _learn = _detail_col->add_child<MButton>(d->learn_text, MButton::Variant::PRIMARY, MButton::Height::LG);
  _learn->set_disabled(!d->learn_enabled);
  _learn->pressed.connect(this, [this] {
    // The request is worked out at the press, not when the button was built, so it follows the
    // model's current state. An empty one sends nothing.
    if (const auto req = _model.learn_request(); req && _presenter) _presenter->learn(req->first, req->second);
  });
  if (d->can_arm) {
    _arm = _detail_col->add_child<MButton>(d->arm_text, MButton::Variant::SECONDARY, MButton::Height::MD);
    _arm->pressed.connect(this, [this] {
      _model.toggle_arm();
      // _refresh_detail() releases the very button whose press is being handled, so the refresh
      // waits until the handler has returned. The Ref is checked because the screen may be gone by
      // then.
      engine::call_deferred([self = engine::Ref<SkillsScreen>(this)] {
        if (SkillsScreen* s = self.get()) {
          s->_refresh_detail();
          s->_refresh_bar();
        }
      });
    });
  }
}

void SkillsScreen::_refresh_bar() {
  const bool armed = !_model.armed().empty();
  for (int i = 0; i < M::PAGE_SLOTS; ++i) {
    MSlot* s = _bar_slots[size_t(i)];
    // The edited bar is one flat list over all pages. If PAGE_SLOTS were 6, slot 2 of page 1 would
    // show entry 8.
    const std::string& id = _model.edited()[size_t(_model.page() * M::PAGE_SLOTS + i)];
    // An id the model cannot find still gets an icon lookup and shows the id as its tooltip; an
    // empty id clears both.
    const SkillTreeEntry* e = id.empty() ? nullptr : _model.find(id);
    s->set_icon(id.empty() ? nullptr : SkillIcons::get_texture(id, e ? e->icon : ""));
    s->set_tooltip_text(id.empty() ? "" : (e && !e->name.empty() ? e->name : id));
    // While a skill is armed all slots are highlighted, as each is a possible target.
    s->set_selected(armed);
    // Touches are ignored while a save is in flight, so the bar cannot be edited through the slots
    // until it is settled.
    s->set_mouse_filter(_model.in_flight() ? engine::MouseFilter::Ignore : engine::MouseFilter::Stop);
  }
  _page->set_text(_model.page_text());
  _hint->set_text(_model.hint());
}

void SkillsScreen::_refresh_action_bar() {
  if (!_model.dirty()) {
    // The flag records that this method put the bar up, so a clean model does not hide the bar
    // again on each refresh.
    if (_action_shown) hide_action_bar();
    _action_shown = false;
    _save = _undo = nullptr;
    return;
  }
  std::vector<std::unique_ptr<engine::Control>> buttons;
  auto undo = std::make_unique<MButton>(M::UNDO, MButton::Variant::SECONDARY, MButton::Height::MD);
  auto save = std::make_unique<MButton>(M::SAVE, MButton::Variant::PRIMARY, MButton::Height::LG);
  undo->set_disabled(_model.in_flight());
  save->set_disabled(_model.in_flight());
  undo->pressed.connect(this, [this] {
    _model.undo();
    engine::call_deferred([self = engine::Ref<SkillsScreen>(this)] {
      if (SkillsScreen* s = self.get()) {
        s->_refresh_bar();
        s->_refresh_action_bar();
      }
    });
  });
  save->pressed.connect(this, [this] {
    // save() comes first and can refuse, in which case nothing is sent. The ids are read from the
    // model after it has accepted.
    if (!_model.save()) return;
    if (_presenter) _presenter->save_bar(_model.bar_index(), _model.save_ids());
    engine::call_deferred([self = engine::Ref<SkillsScreen>(this)] {
      if (SkillsScreen* s = self.get()) {
        s->_refresh_bar();
        s->_refresh_action_bar();
      }
    });
  });
  // Taken while the unique_ptrs still own the buttons; after the moves below, undo and save are
  // null.
  _undo = undo.get();
  _save = save.get();
  buttons.push_back(std::move(undo));
  buttons.push_back(std::move(save));
  show_action_bar(_model.action_text(), std::move(buttons));
  _action_shown = true;
}

// Null for an id without a card, and for any id until the subclass tab has been built with its
// list loaded.
MButton* SkillsScreen::choose_button(const std::string& id) const {
  for (const auto& [sid, b] : _choose)
    if (sid == id) return b;
  return nullptr;
}

// Adds the dialog as a child, which takes ownership; _confirm is a plain pointer to the open
// dialog and is null once it has been answered.
void SkillsScreen::_ask(std::unique_ptr<MConfirm> c, std::function<void()> on_yes) {
  c->confirmed.connect(this, [this, on_yes = std::move(on_yes)] {
    // Cleared before the callback runs, so that a callback opening another dialog does not have
    // its new pointer overwritten with null.
    _confirm = nullptr;
    on_yes();
  });
  c->cancelled.connect(this, [this] { _confirm = nullptr; });
  _confirm = add_child(std::move(c));
}

void SkillsScreen::_refresh_subclasses() {
  // A hidden page is not rebuilt, which lets the presenter's handlers and _process() call this
  // freely; show_tab() catches up later.
  if (_tab != 1) return;
  engine::free_children_later(*_sub_col);
  _reset_sub = nullptr;
  _choose.clear();
  // Level and gold are read anew at each rebuild, since the cards' buttons and the reset button
  // depend on them.
  const M::SubclassColumn c = _model.column(_level(), _gold());
  if (c.loading) {
    auto* s = _sub_col->add_child<MState>();
    s->set_loading_what(M::LOADING_SPECS);
    s->set_kind(MState::Kind::LOADING);
    return;
  }
  if (!c.message.empty()) add_label(*_sub_col, "Message", c.message, "MSection", true);
  if (c.waiting) add_label(*_sub_col, "Waiting", "Aguardando o servidor…", "MLabel");
  auto* cur = card(*_sub_col, "Current", "MCardSelected");
  add_label(*cur, "Head", c.current_head, "MSection");
  add_label(*cur, "Name", c.current_text, c.has_current ? "MHeading" : "MLabel", true);
  if (!c.ascension.empty()) add_label(*cur, "Ascension", c.ascension, "MLabel");
  if (c.has_current) {
    _reset_sub = cur->add_child<MButton>(c.reset_button, MButton::Variant::SECONDARY, MButton::Height::LG);
    _reset_sub->set_disabled(!c.reset_enabled);
    _reset_sub->pressed.connect(this, [this] {
      // The body text is made at the press, so it shows the model's current values.
      // begin_request() precedes the presenter call so that an immediate answer would find the
      // request already pending, and the refresh then shows the waiting state.
      _ask(MConfirm::make(M::RESET_SUB_TITLE, _model.reset_body(), M::RESET_SUB_ACTION, true), [this] {
        _model.begin_request();
        if (_presenter) _presenter->reset_subclass();
        _refresh_subclasses();
      });
    });
    add_label(*cur, "Note", c.reset_note, "MMicro", true);
  }
  for (const M::SubclassCard& k : c.cards) {
    // A heading is present on a card that opens a group; the cards after it without one fall under
    // the same heading.
    if (!k.heading.empty()) add_label(*_sub_col, "Tier", k.heading, "MSection");
    auto* col = card(*_sub_col, "Card_" + k.id);
    add_label(*col, "Name", k.name, "MBodyStrong");
    add_label(*col, "Line", k.line, "MMicro");
    if (!k.description.empty()) add_label(*col, "Description", k.description, "MLabel", true);
    auto* b = col->add_child<MButton>(k.button, MButton::Variant::PRIMARY, MButton::Height::LG);
    b->set_disabled(!k.enabled);
    // The id is copied into both lambdas, because the column `c` and its cards are local and gone
    // by the time the button is pressed or the dialog answered.
    b->pressed.connect(this, [this, id = k.id] {
      _ask(MConfirm::make(_model.choose_title(id), _model.choose_body(), M::CHOOSE_ACTION), [this, id] {
        _model.begin_request();
        if (_presenter) _presenter->choose_subclass(id);
        _refresh_subclasses();
      });
    });
    _choose.emplace_back(k.id, b);
  }
}

}  // namespace client
