/*
 * Reminds the player of a pending subclass choice with a banner that hides after a while and a
 * pulsing badge lent to a top bar button. Both are driven by apply, which gets the network
 * client's message and sets _pending. While that flag is true, _process animates the badge, counts
 * down the banner and calls _attach again at intervals. Hiding the banner leaves _pending alone,
 * so the badge stays until a message clears it. The badge changes parents, so it is reached
 * through a Ref that turns null if its holder is freed.
 */
#include "client/windows/skills/subclass_banner.h"

#include <cmath>

#include "client/hud/top/menu_bar.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/faces/window_faces.h"
#include "client/windows/skills/skill_tree_panel.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace client {

using namespace engine;

// Ignores the mouse so that clicks reach the button underneath. The pivot is the middle of the 24
// by 24 box; without it the pulse would grow from the top left corner.
SubclassBang::SubclassBang() : Control(NODE_NAME) {
  set_mouse_filter(MouseFilter::Ignore);
  set_size({24, 24});
  set_pivot_offset({12, 12});
}

void SubclassBang::_draw(DrawList& list) {
  // The dark disc goes first and the gold one over it, which leaves a rim of 13 - 11 = 2. At
  // radius 13 the rim reaches 1 past the box on each side.
  list.draw_circle({12, 12}, 13, Palette::BG_DEEPEST, 24);
  list.draw_circle({12, 12}, 11, Palette::GOLD_BRIGHT, 24);
  if (auto font = get_theme_font("font", "Label")) {
    // Centres the mark on x = 12: a glyph 6 wide starts at 12 - 3 = 9. With no theme font the two
    // discs are drawn without it.
    auto f = font->variant(16, 0);
    list.draw_text(f, {12 - f->string_width_utf8("!") / 2, 18}, "!", 16, Palette::BG_DEEPEST);
  }
}

SubclassBanner::SubclassBanner() : Control(NODE_NAME) {
  // The layer covers the full screen, so it must let the mouse through or it would block what lies
  // below.
  set_mouse_filter(MouseFilter::Ignore);
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
}

void SubclassBanner::_ready() {
  set_theme(HudTheme::get());
  auto panel = std::make_unique<PanelContainer>("Banner");
  auto box = std::make_shared<StyleBoxFlat>();
  box->bg_color = Palette::BG_PANEL;
  box->border_color = Palette::GOLD_BRIGHT;
  box->set_border_width_all(2);
  box->set_content_margin_all(10);
  panel->add_theme_stylebox_override("panel", box);
  // Unlike the layer around it, the panel takes the mouse, so a click on it doesn't fall through.
  panel->set_mouse_filter(MouseFilter::Stop);
  auto* row = panel->add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 10);
  auto* star = row->add_child<Label>("Star", "★");
  star->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  star->set_vertical_alignment(VAlignment::Center);
  auto* text = row->add_child<Label>("Text", DEFAULT_TEXT);
  text->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  text->set_vertical_alignment(VAlignment::Center);
  _label = text;
  auto choose = UiKit::button("Escolher agora", "GoldButton", 44);
  choose->set_name("Choose");
  _choose = row->add_child(std::move(choose));
  _choose->pressed.connect(this, [this] { open_panel(); });
  auto close = UiKit::button("×", "PrimaryButton", 44);
  close->set_name("Close");
  close->set_custom_minimum_size({44, 44});
  Button* c = row->add_child(std::move(close));
  // Closing hides the panel but leaves _pending set, so the badge goes on pulsing.
  c->pressed.connect(this, [this] {
    if (_panel) _panel->hide();
  });
  _panel = add_child(std::move(panel));
  _panel->hide();
  auto bang = std::make_unique<SubclassBang>();
  bang->hide();
  // Take the raw pointer before the move; afterwards bang is null.
  _bang = bang.get();
  add_child(std::move(bang));
  if (auto* net = services::get<NetworkClient>()) {
    net->subclass_pending_changed.connect(this, [this](const Dict& m) { apply(m); });
    // The signal reports later changes. A message that arrived before this node was ready is
    // picked up here.
    if (!net->subclass_pending.empty()) {
      // The banner may be gone when the deferred call runs, hence the Ref. The client is looked up
      // again too, and its message is read at that moment.
      Ref<SubclassBanner> self(this);
      call_deferred([self] {
        auto* net2 = services::get<NetworkClient>();
        if (SubclassBanner* b = self.get(); b && net2) b->apply(net2->subclass_pending);
      });
    }
  }
  if (Gui* gui = Gui::find(get_tree())) gui->viewport_size_changed.connect(this, [this] { place(); });
}

// A badge still under the banner is left alone here, since it goes with its parent.
void SubclassBanner::_exit_tree() {
  // A badge lent to the top bar goes with the banner.
  if (SubclassBang* b = _bang.get(); b && b->get_parent() != this) b->queue_free();
}

Control* SubclassBanner::panel() const { return _panel.get(); }
bool SubclassBanner::banner_shown() const { return _panel && _panel->is_visible(); }

// Null has two meanings: the badge is gone, or it is at home under the banner.
Control* SubclassBanner::bang_holder() const {
  SubclassBang* b = _bang.get();
  if (!b || b->get_parent() == this) return nullptr;
  return b->get_parent_control();
}

// A message without "pending" counts as false. Another pending message while one is active shows
// the panel again and restarts its time, but changed is emitted just when the flag flips.
void SubclassBanner::apply(const Dict& msg) {
  const bool was = _pending;
  _pending = get_bool(msg, "pending", false);
  show();  // the layer itself passes input through; its panel and badge show or hide
  if (_pending) {
    if (_label) _label->set_text(get_str(msg, "text", DEFAULT_TEXT));
    if (_panel) _panel->show();
    _shown_left = SHOW_SEC;
    _t = 0;
    Ref<SubclassBanner> self(this);
    call_deferred([self] {
      if (SubclassBanner* b = self.get()) b->place();
    });
  } else if (_panel) {
    _panel->hide();
  }
  // Must follow the update of _pending, which _attach reads to choose between lending the badge
  // and taking it home.
  _attach();
  set_process(_pending);
  if (was != _pending) changed.emit(_pending);
}

void SubclassBanner::_attach() {
  // A top bar freed with the badge on it took the badge along: make another.
  if (!_bang.get()) {
    auto made = std::make_unique<SubclassBang>();
    _bang = made.get();
    add_child(std::move(made));
  }
  SubclassBang* b = _bang.get();
  if (!_pending) {
    // remove_child gives back ownership and add_child takes it. Dropping the result in between
    // would destroy the badge.
    if (b->get_parent() != this) add_child(b->get_parent()->remove_child(b));
    b->hide();
    return;
  }
  // The button is found by the start of its tooltip, so text after "Habilidades" doesn't matter,
  // but renaming that tooltip would leave the badge hidden. The first match wins.
  Control* target = nullptr;
  if (auto* bar = services::get<MenuBar>(); bar && bar->is_inside_tree() && bar->_row())
      for (Node* n : bar->_row()->get_children())
        if (auto* btn = dynamic_cast<Button*>(n); btn && starts_with(btn->get_tooltip_text(), "Habilidades")) {
          target = btn;
          break;
        }
  if (target && b->get_parent() != target) {
    std::unique_ptr<Node> own = b->get_parent()->remove_child(b);
    target->add_child(std::move(own));
  }
  // Puts the badge 2 from the holder's top right corner: a holder 48 wide gives x = 48 - 24 - 2 =
  // 22. It is worked out at each attach, so it follows a resized button.
  if (Control* holder = b->get_parent_control(); holder && holder != this)
    b->set_position({holder->get_size().x - 24 - 2, 2});
  b->set_visible(target != nullptr);
}

void SubclassBanner::_process(double dt) {
  if (!_pending) return;
  _t += dt;
  _attach_t += dt;
  if (_attach_t >= REATTACH_S) {
    _attach_t = 0;
    _attach();  // a rebuilt top bar gets the badge back
  }
  if (SubclassBang* b = _bang.get()) {
    // k swings between 0 and 1, once in about 1.26 s (2π / 5). Scale thus runs from 1 to 1.3 and
    // opacity from 0.65 to 1; at _t = 0, k is 0.5 and the scale 1.15.
    const float k = float(0.5 + 0.5 * std::sin(5 * _t));
    b->set_scale({1 + 0.3f * k, 1 + 0.3f * k});
    b->set_modulate(Color(1, 1, 1, 0.65f + 0.35f * k));
  }
  // Hides the panel once, on the frame the time runs out. After that _shown_left is no longer
  // positive and this block is skipped until apply resets it.
  if (_shown_left > 0) {
    _shown_left -= dt;
    if (_shown_left <= 0 && _panel) _panel->hide();
  }
}

void SubclassBanner::place() {
  PanelContainer* p = _panel.get();
  if (!p) return;
  Gui* gui = Gui::find(get_tree());
  const Vector2 viewport = gui ? gui->viewport_rect().size : Vector2(1280, 720);
  // Keeps 12 free on each side of a narrow screen: with a viewport 400 wide and a panel needing
  // 500, w is 376 and x is 12. At 1280 the same panel gets its 500 and x = 390.
  const float w = std::min(p->get_combined_minimum_size().x, viewport.x - 24);
  p->set_size({w, p->get_combined_minimum_size().y});
  const bool touch = get_tree() && UiKit::touch_active(*get_tree());
  p->set_global_position({(viewport.x - w) / 2, touch ? TOP_TOUCH : TOP});
}

// Returns early if the window is missing or outside the tree, and the banner then stays up so the
// player can try again.
void SubclassBanner::open_panel() {
  if (!get_tree()) return;
  auto* window = services::get<SkillTreePanel>();
  if (!window || !window->is_inside_tree()) return;
  // toggle would close a window that is already open, so it is called just for a hidden one.
  if (!window->is_visible()) window->toggle();
  window->open_subclass();
  if (_panel) _panel->hide();
}

}  // namespace client
