#include "client/windows/skills/skill_tree_panel.h"

#include <algorithm>

#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/util/i18n_pt.h"
#include "client/util/settings_store.h"
#include "client/windows/skills/hotbar_row.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/subclass_ui.h"
#include "client/windows/skills/talent_tree.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"
#include "engine/text/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using namespace engine;

// ---- the service link

void ServiceSkillTreeLink::request_tree() {
  if (auto* n = services::get<NetworkClient>()) n->send_skill_tree_request();
}
void ServiceSkillTreeLink::learn(const std::string& id) {
  if (auto* n = services::get<NetworkClient>()) n->send_learn_skill(id);
}
void ServiceSkillTreeLink::rank_up(const std::string& id) {
  if (auto* n = services::get<NetworkClient>()) n->send_rank_up_skill(id);
}
void ServiceSkillTreeLink::respec() {
  if (auto* n = services::get<NetworkClient>()) n->send_skill_respec();
}
void ServiceSkillTreeLink::hotbar_save(int bar, const std::vector<std::string>& slots) {
  if (auto* n = services::get<NetworkClient>()) n->send_hotbar_save(bar, slots);
}
void ServiceSkillTreeLink::hotbar_select(int bar) {
  if (auto* n = services::get<NetworkClient>()) n->send_hotbar_select(bar);
}
void ServiceSkillTreeLink::request_subclasses() {
  if (auto* a = services::get<AuthManager>()) a->request_subclass_list();
}
void ServiceSkillTreeLink::reset_subclass() {
  if (auto* a = services::get<AuthManager>()) a->reset_subclass();
}
void ServiceSkillTreeLink::notify(const std::string& text, Color color, bool important) {
  if (auto* h = services::get<HUDManager>()) h->notify(text, color, important);
}
std::string ServiceSkillTreeLink::user() const {
  auto* a = services::get<AuthManager>();
  return a ? a->get_current_user() : "";
}
std::string ServiceSkillTreeLink::class_id() const {
  auto* a = services::get<AuthManager>();
  return a ? get_str(a->get_current_character(), "class") : "";
}
int ServiceSkillTreeLink::level() const {
  auto* h = services::get<HUDManager>();
  return h ? h->player_level : 1;
}
int64_t ServiceSkillTreeLink::gold() const {
  auto* h = services::get<HUDManager>();
  return h ? h->gold : 0;
}
int64_t ServiceSkillTreeLink::reset_cost() const {
  auto* n = services::get<NetworkClient>();
  return n ? n->subclass_reset_cost : 0;
}

// ---- the window

namespace {
constexpr const char* DIALOG = "ConfirmDialog";

Label* add_label(Control* parent, const std::string& name, const std::string& text, Color color, int size = 0) {
  auto* l = parent->add_child<Label>(name, text);
  l->add_theme_color_override("font_color", color);
  if (size > 0) l->add_theme_font_size_override("font_size", size);
  l->set_vertical_alignment(VAlignment::Center);
  return l;
}

Button* add_button(Control* parent, const std::string& name, const std::string& text, const std::string& kind,
                   float min_w = 0) {
  auto b = UiKit::button(text, kind, 44);
  b->set_name(name);
  if (min_w > 0) b->set_custom_minimum_size({min_w, 44});
  return parent->add_child(std::move(b));
}
}  // namespace

SkillTreePanel::SkillTreePanel(std::unique_ptr<SkillTreeLink> link, std::optional<bool> touch)
    : DraggableWindow(NODE_NAME),
      _link(link ? std::move(link) : std::make_unique<ServiceSkillTreeLink>()),
      _touch(touch.value_or(UIScaleManager::is_touch_compact())) {
  add_to_group(SkillTreeFace::GROUP);
}

SkillTreePanel::~SkillTreePanel() = default;

void SkillTreePanel::_enter_tree() {
  DraggableWindow::_enter_tree();
  // The subclass banner opens the window on its subclass page.
  services::install<SkillTreePanel>(this);
}

void SkillTreePanel::_ready() {
  can_resize = false;
  can_minimize = false;
  auto_scroll = false;
  title_bar_path = "Margin/VBox/TitleBar";
  const Gui* gui = Gui::find(get_tree());
  const Vector2 viewport = gui ? gui->viewport_rect().size : Vector2(1280, 720);
  const float h = _touch ? std::min(viewport.y - 16, MAX_H) : std::clamp(viewport.y * 0.92f, MIN_H, MAX_H);
  // A phone's screen is smaller than the desktop's least size: the window takes it whole.
  const float min_w = _touch ? std::min(MIN_W, viewport.x - 16) : MIN_W;
  min_window_size = {min_w, std::min(h, MIN_H)};
  set_custom_minimum_size(min_window_size);
  set_size({std::max(min_w, std::min(viewport.x - 16, 1100.0f)), h});
  _build();
  DraggableWindow::_ready();
  _connect_services();
  window_opened.connect(this, [this] {
    _link->request_tree();
    _link->request_subclasses();
    _rebuild_tabs();
  });
  _refresh();
}

void SkillTreePanel::_connect_services() {
  if (auto* net = services::get<NetworkClient>()) {
    net->skill_tree_received.connect(this, [this](const Dict& m) { apply_tree(m); });
    net->skill_error.connect(this, [this](const std::string& id, const std::string& r) { on_skill_error(id, r); });
  }
  if (auto* auth = services::get<AuthManager>()) {
    auth->subclass_list_received.connect(this,
                                         [this](const Dict& l, const std::string& cur) { on_subclass_list(l, cur); });
    auth->choose_subclass_response.connect(
        this, [this](const bool& ok, const std::string& reason, const std::string& id, const std::string&) {
          on_choose_answer(ok, reason, id);
        });
    auth->reset_subclass_response.connect(
        this, [this](const bool& ok, const std::string& reason, const int& cost, const std::string&) {
          on_reset_answer(ok, reason, cost);
        });
  }
}

void SkillTreePanel::_build() {
  WindowBody body = HudWidgets::window_body(this, TITLE);
  // The title bar keeps its label and close button; the rest is ours.
  for (Node* n : body.vbox->get_children())
    if (n != body.body && n != body.title_bar) n->free();
  HBoxContainer* title_bar = body.title_bar;
  auto* header = body.body->add_child<HBoxContainer>("Header");
  header->add_theme_constant_override("separation", 8);
  if (_touch && title_bar) {
    for (Label* t : title_bar->find_children_of<Label>(false)) t->hide();
    header->reparent(title_bar);
    title_bar->move_child(header, 0);
    header->set_h_size_flags(SIZE_EXPAND_FILL);
  }
  _mastery = add_label(header, "Mastery", "", Palette::TEXT_DIM);
  _mastery->set_visible(!_touch);
  if (_touch) {
    _points = add_label(header, "Points", "", Palette::GOLD_BRIGHT, 16);
    _apply = add_button(header, "Apply", "Aplicar", "GoldButton");
    _undo = add_button(header, "Undo", "Desfazer", "PrimaryButton");
  }
  _tabs = header->add_child<HBoxContainer>("SchoolTabs");
  _tabs->add_theme_constant_override("separation", 4);
  _tabs->set_h_size_flags(_touch ? SIZE_EXPAND_FILL : SIZE_FILL);
  if (!_touch) {
    // On the desktop the school tabs stand on their own row of the tree page.
    _tabs->reparent(body.body);
  }
  _choose = add_button(header, "Choose", _touch ? "Subclasse" : "Escolher especialização", "GoldButton");
  _choose->pressed.connect(this, [this] { open_subclass(); });
  if (_touch) _change = add_button(header, "Change", "Subclasse", "DangerButton");

  // Pages: the tree (with the detail pane on touch) and the subclass page.
  auto* pages = body.body->add_child<VBoxContainer>("Pages");
  pages->set_v_size_flags(SIZE_EXPAND_FILL);
  if (!_touch) _tabs->reparent(pages);
  auto* tree_page = pages->add_child<HBoxContainer>("TreePage");
  tree_page->set_v_size_flags(SIZE_EXPAND_FILL);
  _tree_page = tree_page;
  _scroll = tree_page->add_child<ScrollContainer>("Scroll");
  _scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  const Gui* gui = Gui::find(get_tree());
  const float vh = gui ? gui->viewport_rect().size.y : 720;
  _scroll->set_custom_minimum_size({0, _touch ? std::max(100.0f, vh - 150) : 300.0f});
  _talent = _scroll->add_child<TalentTree>(_touch);
  _talent->skill_pressed.connect(this, [this](const std::string& id) { _on_skill_pressed(id); });
  _talent->plus_pressed.connect(this, [this](const std::string& id) { _pend(id, 1); });
  _talent->minus_pressed.connect(this, [this](const std::string& id) { _pend(id, -1); });
  _scroll->resized.connect(this, [this] { _talent->fit(_scroll->get_size().x); });
  auto* detail = tree_page->add_child<VBoxContainer>("Detail");
  detail->set_custom_minimum_size({150, 0});
  detail->hide();
  _detail = detail;
  _detail_name = add_label(detail, "Name", "Toque numa skill", Palette::GOLD_BRIGHT, 16);
  _detail_name->set_autowrap_mode(text::Autowrap::Word);
  _detail_status = add_label(detail, "Status", "", Palette::TEXT_DIM, 12);
  _detail_status->set_autowrap_mode(text::Autowrap::Word);
  auto* body_scroll = detail->add_child<ScrollContainer>("BodyScroll");
  body_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  body_scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _detail_body = add_label(body_scroll, "Body", "", Palette::TEXT, 12);
  _detail_body->set_autowrap_mode(text::Autowrap::Word);
  _detail_body->set_h_size_flags(SIZE_EXPAND_FILL);
  _detail_button = add_button(detail, "Action", "", "GoldButton");
  _detail_button->pressed.connect(this, [this] {
    if (!_tree.detail_id.empty()) _pend(_tree.detail_id, 1);
  });

  auto* sub_page = pages->add_child<VBoxContainer>("SubclassPage");
  sub_page->set_v_size_flags(SIZE_EXPAND_FILL);
  sub_page->hide();
  _sub_page = sub_page;
  _sub_list = sub_page;

  body.body->add_child(HudWidgets::hsep());
  _row = body.body->add_child<HotbarRow>(_touch);
  _row->slot_clicked.connect(this, [this](const int& i) { _on_bar_slot(i); });
  _row->slot_dropped.connect(this, [this](const int& i, const std::string& id) { _on_bar_drop(i, id); });
  _row->tab_pressed.connect(this, [this](const int& i) { _on_bar_tab(_touch ? _bars.next_bar() : i); });
  _build_footer(body.body, header);
}

void SkillTreePanel::_build_footer(VBoxContainer* body, HBoxContainer*) {
  Control* footer = _touch ? static_cast<Control*>(_row->reset_holder()) : body->add_child<HBoxContainer>("Footer");
  if (!_touch) {
    footer->add_theme_constant_override("separation", 8);
    _points = add_label(footer, "Points", "", Palette::GOLD_BRIGHT, 18);
    _points->set_mouse_filter(MouseFilter::Stop);
    _apply = add_button(footer, "Apply", "Aplicar", "GoldButton", 110);
    _undo = add_button(footer, "Undo", "Desfazer", "PrimaryButton", 110);
    footer->add_child<Control>("Gap")->set_h_size_flags(SIZE_EXPAND_FILL);
    _cost = add_label(footer, "Cost", "", Palette::TEXT_DIM, 12);
    _change = add_button(footer, "Change", "Trocar subclasse", "DangerButton");
  } else {
    _cost = add_label(footer, "Cost", "", Palette::TEXT_DIM, 12);
  }
  _reset = add_button(footer, "Reset", "Resetar", "DangerButton", 100);
  _reset->set_tooltip_text("Remove TODAS as skills, devolve os pontos e limpa a barra");
  _reset->pressed.connect(this, [this] {
    _confirm("Reiniciar pontos",
             "Remover TODAS as skills aprendidas e limpar a barra? Você recebe de volta os pontos gastos.", "Reiniciar",
             "Cancelar", true, [this] {
               _tree.undo();
               _refresh();
               _link->respec();
             });
  });
  _apply->pressed.connect(this, [this] { _apply_pending(); });
  _undo->pressed.connect(this, [this] {
    _tree.undo();
    _refresh();
  });
  _change->pressed.connect(this, [this] { _confirm_change(); });
}

void SkillTreePanel::_resized() {
  DraggableWindow::_resized();
  if (_talent && _scroll) _talent->fit(_scroll->get_size().x);
}

// ---- messages

void SkillTreePanel::apply_tree(const Dict& msg) {
  _tree.apply(msg);
  _bars.apply(msg);
  _autofill();
  _refresh();
  _emit_hotbar();
}

void SkillTreePanel::_autofill() {
  const AutofillResult r = _bars.autofill(_tree.tree(), _link->user(), SettingsStore::get_string("ui", "hotbar_seen"));
  if (r.new_keys.empty()) return;
  SettingsStore::set_value("ui", "hotbar_seen", r.seen_text);
  SettingsStore::save();
  if (r.save) _link->hotbar_save(r.save->bar, r.save->slots);
  for (const std::string& n : r.notices) _link->notify(text::escape_bbcode(n), Palette::GOLD_BRIGHT, true);
}

void SkillTreePanel::on_skill_error(const std::string&, const std::string& reason) {
  const std::string safe = text::escape_bbcode(reason);
  engine::log_line("[SkillTree] recusado: " + safe);
  _link->notify(safe, Palette::HP_YELLOW, false);
}

void SkillTreePanel::on_subclass_list(const Dict& list, const std::string& current) {
  _subs.apply_list(list, current);
  _refresh_subclass_controls();
  _rebuild_tree();
  if (_sub_page && _sub_page->is_visible()) _build_subclass_page();
}

void SkillTreePanel::on_choose_answer(bool ok, const std::string& reason, const std::string& id) {
  const SubclassNotice n = _subs.choose_answer(ok, reason, id);
  _link->notify(n.text, n.color, false);
  if (ok) {
    _link->request_subclasses();
    _link->request_tree();
  }
  _refresh_subclass_controls();
  if (_sub_page && _sub_page->is_visible()) _build_subclass_page();
}

void SkillTreePanel::on_reset_answer(bool ok, const std::string& reason, int64_t cost) {
  const SubclassNotice n = _subs.reset_answer(ok, reason, cost);
  _link->notify(n.text, n.color, false);
  if (ok) {
    open_subclass();
    _link->request_tree();
  }
  _refresh_subclass_controls();
}

// ---- points and the queue

void SkillTreePanel::_pend(const std::string& id, int delta) {
  if (_tree.pend(id, delta)) _refresh();
}

void SkillTreePanel::_apply_pending() {
  _tree.apply_pending();
  _send_next();
}

void SkillTreePanel::_send_next() {
  std::optional<LearnStep> step = _tree.take_step();
  if (!step) {
    _refresh();
    return;
  }
  if (step->learn)
    _link->learn(step->id);
  else
    _link->rank_up(step->id);
  // One step per 0.25 s, far below the client's limit per message type.
  if (SceneTree* tree = get_tree()) tree->create_timer(SkillTreeModel::STEP_S)->timeout.connect(this, [this] { _send_next(); });
  _refresh();
}

// ---- the tree

void SkillTreePanel::_on_skill_pressed(const std::string& id) {
  const std::optional<SkillTreeEntry> s = _tree.view_entry(id);
  if (_touch) {
    _tree.detail_id = id;
    if (s && s->learned) {
      _tree.selected = id;
      _talent->set_selected(id);
      skill_selected.emit(id);
    }
    _refresh_detail();
    return;
  }
  if (!s || !s->learned) return;
  _tree.selected = _tree.selected == id ? "" : id;
  _talent->set_selected(_tree.selected);
  skill_selected.emit(_tree.selected);
}

void SkillTreePanel::select_school(int index) {
  if (!_talent || index < 0 || index >= int(_talent->columns_info().size())) return;
  _talent->set_school(index);
  const SchoolGroup& g = _talent->columns_info()[size_t(index)];
  if (!g.ids.empty()) _tree.detail_id = g.ids.front();
  for (size_t i = 0; i < school_buttons().size(); ++i) school_buttons()[i]->set_pressed_no_signal(int(i) == index);
  if (_scroll) _scroll->set_v_scroll(0);
  _refresh_detail();
}

SkillCell* SkillTreePanel::cell_by_id(const std::string& id) const { return _talent ? _talent->cell(id) : nullptr; }

void SkillTreePanel::toggle() { DraggableWindow::toggle(); }

void SkillTreePanel::_refresh() {
  if (!_points) return;
  _points->set_text(_tree.points_text(_touch));
  _points->set_tooltip_text(_tree.points_tooltip());
  _mastery->set_text(_tree.mastery_text());
  _rebuild_tree();
  if (_row) _row->refresh(_bars, _tree.tree());
  _refresh_subclass_controls();
}

void SkillTreePanel::_rebuild_tree() {
  if (!_talent) return;
  TalentInput in;
  in.skills = _tree.view_tree();
  in.exclusive_ids = _subs.current_exclusive();
  in.subclass_name = _subs.current_name();
  in.points = _tree.available();
  in.selected = _tree.selected;
  in.subclasses = _subs.list();
  in.current_subclass = _subs.current();
  const std::string klass = _link->class_id();
  in.class_title = klass.empty() ? "" : I18nPt::klass(klass);
  _talent->set_data(std::move(in));
  // "Desfazer" also stops steps still queued, so it stays usable while any wait.
  const bool pending = _tree.has_pending(), queued = !_tree.queue().empty();
  _apply->set_disabled(!pending);
  _undo->set_disabled(!pending && !queued);
  if (_touch) {
    _apply->set_visible(pending);
    _undo->set_visible(pending || queued);
  }
  _apply->set_text("Aplicar");
  if (_touch && _tree.detail_id.empty() && !_talent->columns_info().empty()) {
    const SchoolGroup& g = _talent->columns_info()[size_t(std::max(0, _talent->school()))];
    if (!g.ids.empty()) _tree.detail_id = g.ids.front();
  }
  _refresh_detail();
  // The tabs follow at the end of the frame, once per burst of rebuilds.
  if (!_tabs_dirty) {
    _tabs_dirty = true;
    Ref<SkillTreePanel> self(this);
    call_deferred([self] {
      if (SkillTreePanel* p = self.get()) p->_rebuild_tabs();
    });
  }
}

void SkillTreePanel::_rebuild_tabs() {
  _tabs_dirty = false;
  if (!_tabs || !_talent) return;
  _tabs->free_children();
  const auto& groups = _talent->columns_info();
  // Two schools at least, and on the desktop only beside the tree page.
  _tabs->set_visible(groups.size() >= 2 && (_touch || !_tree_page || _tree_page->is_visible()));
  auto group = std::make_shared<ButtonGroup>();
  for (size_t i = 0; i < groups.size(); ++i) {
    const SchoolGroup& g = groups[i];
    auto b = UiKit::tab(SkillTreeModel::tab_text(g, _touch), group);
    b->set_name("School" + std::to_string(i));
    b->set_tooltip_text(SkillTreeModel::tab_tooltip(g));
    b->set_text_overrun_behavior(TextOverrun::Ellipsis);
    if (g.sub && !g.mine) b->add_theme_color_override("font_color", Palette::TEXT_FAINT);
    Button* btn = _tabs->add_child(std::move(b));
    // A tab grows with its text up to a width; longer texts end in an ellipsis there.
    const float most = _touch ? 140.0f : 220.0f;
    const auto font = btn->get_theme_font("font");
    const int size = btn->get_theme_font_size("font_size");
    const float need = (font ? font->variant(std::max(size, 20), 0)->string_width_utf8(btn->get_text()) : 0) + 40;
    btn->set_clip_text(true);
    btn->set_custom_minimum_size({std::min(need, most), 40});
    btn->set_pressed_no_signal(int(i) == _talent->school());
    const int index = int(i);
    btn->pressed.connect(this, [this, index] { select_school(index); });
  }
}

std::vector<Button*> SkillTreePanel::school_buttons() const {
  std::vector<Button*> out;
  if (_tabs)
    for (Node* n : _tabs->get_children())
      if (auto* b = dynamic_cast<Button*>(n); b && !b->is_queued_for_deletion()) out.push_back(b);
  return out;
}

void SkillTreePanel::_refresh_detail() {
  if (!_detail) return;
  const DetailPane d = _tree.detail();
  _detail->set_visible(_touch && d.shown);
  _detail_name->set_text(d.name);
  _detail_status->set_text(d.status);
  _detail_body->set_text(d.body);
  _detail_button->set_text(d.button);
  _detail_button->set_disabled(!d.button_enabled);
}

// ---- hotbars

void SkillTreePanel::_saved(const std::optional<HotbarSave>& save) {
  if (!save) return;
  _link->hotbar_save(save->bar, save->slots);
  _row->refresh(_bars, _tree.tree());
  _emit_hotbar();
}

void SkillTreePanel::_on_bar_slot(int slot) { _saved(_bars.click(slot, _tree.selected, _tree.tree())); }

void SkillTreePanel::_on_bar_drop(int slot, const std::string& id) {
  _tree.selected = id;  // without skill_selected
  _on_bar_slot(slot);
}

void SkillTreePanel::place_on_bar(const std::string& skill_id, int column) {
  _saved(_bars.place(skill_id, column, _tree.tree()));
}

void SkillTreePanel::_on_bar_tab(int index) {
  _link->hotbar_select(_bars.select(index));
  _row->refresh(_bars, _tree.tree());
  _emit_hotbar();
}

void SkillTreePanel::_emit_hotbar() {
  const std::vector<std::string> ids = _bars.bar(_bars.active());
  hotbar_changed.emit(ids, _tree.tree());
  // The HUD's ability bar follows the active bar and reads all of them.
  if (auto* extras = services::get<HudExtras>(); extras && extras->is_inside_tree())
    extras->on_hotbar_changed(ids, _bars.bars());
}

// ---- the subclass page

void SkillTreePanel::_refresh_subclass_controls() {
  if (!_choose) return;
  const SubclassControls c = _subs.controls(_link->level(), _link->gold(), _link->reset_cost(), _touch);
  _choose->set_visible(c.choose_shown);
  _choose->set_text(c.choose_text);
  _change->set_visible(c.change_shown);
  _change->set_text(c.change_text);
  _change->set_disabled(!c.change_enabled);
  _change->set_tooltip_text(c.change_tooltip);
  _cost->set_visible(c.cost_shown);
  _cost->set_text(c.cost_text);
  _cost->add_theme_color_override("font_color", c.cost_color);
  for (Button* b : pick_buttons()) {
    const std::string id = b->get_meta("subclass_id").is_string() ? b->get_meta("subclass_id").get<std::string>() : "";
    const SubclassRecord* r = _subs.find(id);
    b->set_disabled(!r || !_subs.can_pick(*r));
  }
}

void SkillTreePanel::open_subclass() {
  if (!_sub_page) return;
  _tree_page->hide();
  if (_tabs && !_touch) _tabs->hide();
  _sub_page->show();
  _build_subclass_page();
  _link->request_subclasses();
}

void SkillTreePanel::show_tree_page() {
  _sub_page->hide();
  _tree_page->show();
  _rebuild_tabs();
}

void SkillTreePanel::_build_subclass_page() {
  _sub_list->free_children();
  auto* head = _sub_list->add_child<HBoxContainer>("Head");
  head->add_theme_constant_override("separation", 10);
  add_button(head, "Back", "< Voltar", "PrimaryButton")->pressed.connect(this, [this] { show_tree_page(); });
  auto* texts = head->add_child<VBoxContainer>("Headings");
  for (const ColoredText& h : _subs.headings(_link->level(), _link->reset_cost(), _touch))
    add_label(texts, "Heading", h.text, h.color, 16);
  if (_subs.list().empty()) return;
  auto* scroll = _sub_list->add_child<ScrollContainer>("Cards");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_custom_minimum_size({0, _touch ? 190.0f : 220.0f});
  auto* column = scroll->add_child<VBoxContainer>("Column");
  column->set_h_size_flags(SIZE_EXPAND_FILL);
  HFlowContainer* flow = nullptr;
  for (const SubclassPageItem& item : _subs.page()) {
    if (item.heading || !flow) {
      if (item.heading) add_label(column, "Tier", item.text, Palette::GOLD, 16);
      flow = column->add_child<HFlowContainer>("Grid");
      flow->add_theme_constant_override("h_separation", 8);
      flow->add_theme_constant_override("v_separation", 8);
      flow->set_h_size_flags(SIZE_EXPAND_FILL);
      if (item.heading) continue;
    }
    const SubclassRecord& r = *item.card;
    auto card = SubclassUi::card(r, false, "Escolher", _subs.can_pick(r), SubclassModel::pick_tooltip(r),
                                 [this](const std::string& id) { _confirm_choose(id); });
    flow->add_child(std::move(card));
  }
}

std::vector<Label*> SkillTreePanel::page_headings() const {
  std::vector<Label*> out;
  if (_sub_list)
    for (Label* l : _sub_list->find_children_of<Label>())
      if (l->get_name().starts_with("Heading") || l->get_name().starts_with("Tier")) out.push_back(l);
  return out;
}

std::vector<Button*> SkillTreePanel::pick_buttons() const {
  std::vector<Button*> out;
  if (_sub_list)
    for (Button* b : _sub_list->find_children_of<Button>())
      if (b->get_name().starts_with("Pick") && !b->is_queued_for_deletion()) out.push_back(b);
  return out;
}

void SkillTreePanel::_confirm_choose(const std::string& id) {
  const SubclassRecord* r = _subs.find(id);
  if (!r || _subs.busy) return;
  _confirm("Escolher especialização", _subs.choose_text(*r, _link->reset_cost()), "Confirmar", "Voltar", false,
           [this, id] {
             _subs.busy = true;
             subclass_choose_requested.emit(id);
             _refresh_subclass_controls();
           });
}

void SkillTreePanel::_confirm_change() {
  if (_subs.busy) return;
  _confirm("Trocar subclasse", _subs.change_text(_link->reset_cost()), "Trocar", "Cancelar", true, [this] {
    _subs.busy = true;
    _link->reset_subclass();
    _refresh_subclass_controls();
  });
}

// ---- the confirmation

void SkillTreePanel::_confirm(const std::string& title, const std::string& text, const std::string& ok,
                              const std::string& cancel, bool danger, std::function<void()> action) {
  _close_dialog();
  auto* layer = add_child<ColorRect>(DIALOG);
  layer->set_color(Color(0, 0, 0, 0.6f));
  layer->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  layer->set_mouse_filter(MouseFilter::Stop);
  auto* centre = layer->add_child<CenterContainer>("Centre");
  centre->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* panel = centre->add_child<PanelContainer>("Modal");
  panel->add_theme_stylebox_override("panel", UiKit::window_box(1.0f));
  panel->set_custom_minimum_size({420, 0});
  auto* col = panel->add_child<VBoxContainer>("Column");
  col->add_theme_constant_override("separation", 12);
  auto* t = add_label(col, "Title", title, Palette::GOLD_BRIGHT, 18);
  _dialog_title = t;
  t->set_horizontal_alignment(HAlignment::Center);
  auto* body = add_label(col, "Text", text, Palette::TEXT);
  body->set_autowrap_mode(text::Autowrap::Word);
  body->set_custom_minimum_size({380, 0});
  auto* row = col->add_child<HBoxContainer>("Buttons");
  row->set_alignment(BoxAlignment::Center);
  row->add_theme_constant_override("separation", 12);
  Button* yes = add_button(row, "Confirm", ok, danger ? "DangerButton" : "GoldButton", 120);
  Button* no = add_button(row, "Cancel", cancel, "PrimaryButton", 120);
  yes->pressed.connect(this, [this, action] {
    _close_dialog();
    if (action) action();
  });
  no->pressed.connect(this, [this] { _close_dialog(); });
  _dialog_yes = yes;
  _dialog_no = no;
  _dialog = layer;
}

void SkillTreePanel::_close_dialog() {
  if (Control* d = _dialog.get()) {
    d->hide();
    d->queue_free();
  }
  _dialog = nullptr;
  _dialog_title = nullptr;
  _dialog_yes = _dialog_no = nullptr;
}

Control* SkillTreePanel::dialog() const { return _dialog.get(); }
Label* SkillTreePanel::dialog_title() const { return _dialog ? _dialog_title.get() : nullptr; }
Button* SkillTreePanel::dialog_confirm() const { return _dialog ? _dialog_yes.get() : nullptr; }
Button* SkillTreePanel::dialog_cancel() const { return _dialog ? _dialog_no.get() : nullptr; }

}  // namespace client
