/*
 * Shows pending invitations as a stack of timed cards, answered by button or with the Y and N
 * keys. The model owns the cards, their time left and how many are shown; the nodes in _views only
 * mirror it by card id. A change goes to the model first and then through _sync, which compares
 * revisions and adds or drops nodes. _process runs the clock and moves the bars, and _layout fits
 * the stack to the screen.
 */
#include "client/windows/invites/invite_center.h"

#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/input_event.h"
#include "engine/io/vfs.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

InviteCenter::InviteCenter() : CanvasLayer(NODE_NAME) {
  set_layer(invites::LAYER);
  // The HUD is looked up at each notice, not kept, so a notice that comes while there is no
  // HUDManager is dropped.
  _model.notice = [](const std::string& text) {
    if (auto* hub = services::get<HUDManager>()) hub->notify(text, Palette::TEXT_DIM);
  };
}

void InviteCenter::_ready() {
  set_process_unhandled_key_input(true);
  _stack = add_child<VBoxContainer>("Stack");
  _stack->add_theme_constant_override("separation", 6);
  _stack->set_mouse_filter(MouseFilter::Ignore);
  _stack->set_theme(HudTheme::get());
  _layout();
}

void InviteCenter::add_invite(const std::string& kind, const std::string& key, const std::string& who,
                              const std::string& detail, double seconds, std::function<void()> on_accept,
                              std::function<void()> on_decline, bool decline_on_timeout) {
  _model.add(kind, key, who, detail, seconds, std::move(on_accept), std::move(on_decline), decline_on_timeout);
  _sync();
  UiSounds::play("open");
}

void InviteCenter::remove_invite(const std::string& kind, const std::string& key) {
  _model.remove(kind, key);
  _sync();
}

bool InviteCenter::respond_first(bool accept) {
  const bool any = _model.respond_first(accept);
  _sync();
  return any;
}

// Lists all the model's cards, including those beyond shown() that wait hidden for a place.
std::vector<InviteFace::Card> InviteCenter::pending() const {
  std::vector<Card> out;
  for (const invites::TimedCard& c : _model.cards())
    out.push_back({c.id, c.kind, c.key, invites::card_body(c.who, c.detail), c.seconds, c.left});
  return out;
}

// The index follows the model's order, and the card's id leads to its view. The result is null
// past the end or before _sync has built the card, and should not be kept across a _sync, which
// may erase it.
const InviteCenter::CardView* InviteCenter::card_view(size_t index) const {
  if (index >= _model.cards().size()) return nullptr;
  auto it = _views.find(_model.cards()[index].id);
  return it == _views.end() ? nullptr : &it->second;
}

InviteCenter::CardView InviteCenter::_make_card(const invites::TimedCard& card) {
  CardView v;
  auto* panel = _stack->add_child<PanelContainer>("Card");
  panel->add_theme_stylebox_override("panel", UiKit::window_box());
  v.node = panel;
  auto* margin = panel->add_child<MarginContainer>("Margin");
  for (const char* side : {"margin_left", "margin_right", "margin_top", "margin_bottom"})
    margin->add_theme_constant_override(side, 8);
  auto* row = margin->add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 10);
  const std::string icon = invites::icon_path(card.kind);
  if (vfs::exists(icon))
    if (auto tex = item_icons::load(icon)) row->add_child(UiKit::icon(tex, 36));
  auto* col = row->add_child<VBoxContainer>("Column");
  col->set_h_size_flags(SIZE_EXPAND_FILL);
  v.title = col->add_child(UiKit::label(invites::kind_title(card.kind), "BodyLabel"));
  v.title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  v.title->add_theme_font_size_override("font_size", 13);
  v.body = col->add_child(UiKit::label(invites::card_body(card.who, card.detail), "BodyLabel"));
  v.body->add_theme_font_size_override("font_size", 15);
  v.body->set_autowrap_mode(text::Autowrap::Word);
  v.bar = col->add_child(UiKit::bar("GoldBar", 4));
  // The small floor keeps the bar's range above zero for a card given 0 seconds.
  v.bar->set_max(std::max(card.seconds, 0.001));
  v.bar->set_value(card.left);
  auto* buttons = col->add_child<HBoxContainer>("Buttons");
  const bool touch = UIScaleManager::is_touch_compact();
  // Four cards stay above the screen's middle band.
  auto yes = UiKit::button(touch ? "Aceitar" : "Aceitar (Y)", "GoldButton", touch ? 44 : 30);
  auto no = UiKit::button(touch ? "Recusar" : "Recusar (N)", "PrimaryButton", touch ? 44 : 30);
  if (!touch) {
    yes->add_theme_font_size_override("font_size", 14);
    no->add_theme_font_size_override("font_size", 14);
  }
  // Without focus, a click on a card leaves the keyboard where it was.
  yes->set_focus_mode(FocusMode::None);
  no->set_focus_mode(FocusMode::None);
  yes->set_h_size_flags(SIZE_EXPAND_FILL);
  no->set_h_size_flags(SIZE_EXPAND_FILL);
  v.accept = buttons->add_child(std::move(yes));
  v.decline = buttons->add_child(std::move(no));
  // The handlers keep the id and not the card, which belongs to the model's list and may have
  // moved or gone by the time of the click.
  const uint64_t id = card.id;
  v.accept->pressed.connect(this, [this, id] {
    _model.answer(id, true);
    _sync();
  });
  v.decline->pressed.connect(this, [this, id] {
    _model.answer(id, false);
    _sync();
  });
  return v;
}

void InviteCenter::_sync() {
  // Before _ready there is no stack, and the revision is left unrecorded, so cards added that
  // early are built by a later _sync. After that, an unchanged revision makes the call cheap
  // enough for each frame.
  if (!_stack || _shown_revision == _model.revision()) return;
  _shown_revision = _model.revision();
  // Cards that left go; new ones are built once; the order follows the model.
  for (auto it = _views.begin(); it != _views.end();) {
    bool kept = false;
    for (const invites::TimedCard& c : _model.cards()) kept = kept || c.id == it->first;
    if (kept) {
      ++it;
      continue;
    }
    // Its own button may be the caller: hidden now, freed at the frame's end.
    it->second.node->set_visible(false);
    it->second.node->queue_free();
    it = _views.erase(it);
  }
  const size_t shown = _model.shown();
  for (size_t i = 0; i < _model.cards().size(); ++i) {
    const invites::TimedCard& c = _model.cards()[i];
    auto it = _views.find(c.id);
    if (it == _views.end()) it = _views.emplace(c.id, _make_card(c)).first;
    // Placing the cards in ascending order puts them at the front in the model's order, ahead of
    // dropped nodes that remain children until the frame ends.
    _stack->move_child(it->second.node, int(i));
    it->second.node->set_visible(i < shown);
  }
  _layout();
}

void InviteCenter::_layout() {
  if (!_stack || !get_tree()) return;
  _screen = Gui::of(*get_tree()).viewport_rect().size;
  // The height can change how many cards fit, so visibility is set again below; _sync would skip
  // it when the revision has not moved.
  _model.set_screen_height(_screen.y);
  const float w = invites::stack_width(_screen.x);
  _stack->set_position({(_screen.x - w) / 2, invites::stack_top(_screen.y)});
  _stack->set_size({w, 0});
  for (size_t i = 0; i < _model.cards().size(); ++i)
    if (const CardView* v = card_view(i)) v->node->set_visible(i < _model.shown());
}

void InviteCenter::_process(double delta) {
  // Checked before the early return, so the stack follows a resize even with no cards.
  if (get_tree() && Gui::of(*get_tree()).viewport_rect().size != _screen) _layout();
  if (_model.count() == 0) return;
  _model.tick(delta);
  // Comes between the tick and the bars, so cards that the tick ended are gone before the views
  // are read.
  _sync();
  for (size_t i = 0; i < _model.shown(); ++i)
    if (const CardView* v = card_view(i)) v->bar->set_value(_model.cards()[i].left);
}

bool InviteCenter::_typing() const {
  if (auto* scale = services::get<UIScaleManager>()) return scale->typing();
  SceneTree* tree = get_tree();
  if (Gui* gui = tree ? Gui::find(tree) : nullptr) return gui->is_typing();
  return false;
}

void InviteCenter::_unhandled_key_input(InputEvent& e) {
  if (e.type != InputType::Key || !e.pressed) return;
  if (e.keycode != 'y' && e.keycode != 'n') return;
  // The model is told of key repeats and typing and decides whether the key counts. Only a key it
  // took is accepted; otherwise the event stays free for others.
  if (_model.key(e.keycode == 'y', e.echo, _typing())) {
    e.accept();
    _sync();
  }
}

}  // namespace client
