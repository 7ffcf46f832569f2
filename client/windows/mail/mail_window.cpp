/*
 * Draws the mail window by rebuilding its whole content on each redraw. redraw hands the manager's
 * letters and notifications to the model, keeps the result in _last, and the page methods turn
 * that snapshot into widgets without reading the manager's lists. Buttons that only change the
 * view alter the model and redraw at once; claims, deletions and answers go to the MailManager,
 * whose changed signal brings the next redraw. The frame from _build stays, while everything under
 * _content is replaced, so no pointer to a page widget may be kept across a redraw.
 */
#include "client/windows/mail/mail_window.h"

#include <algorithm>

#include "client/hud/item_icons.h"
#include "client/hud/ui_scale_manager.h"
#include "client/mail/mail_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {

float row_height() { return UIScaleManager::is_touch_compact() ? 48.0f : 40.0f; }
// Follows row_height, 48 on compact touch screens and 40 elsewhere; the floor of 40 takes effect
// only if a row is made lower than that.
float button_height() { return std::max(row_height(), 40.0f); }

Button* styled(Button* b, const char* variation) {
  b->set_theme_type_variation(variation);
  b->set_custom_minimum_size({0, button_height()});
  return b;
}

// A wrapping label has to expand, since its width comes from the container and not from its text.
// Inside this function text:: still names the engine's namespace, because a name before :: is
// never looked up as a function.
Label* text(Control* into, const std::string& s, const char* variation = "BodyLabel", bool wrap = false) {
  Label* l = into->add_child(HudWidgets::label(s, variation));
  if (wrap) {
    l->set_autowrap_mode(text::Autowrap::WordSmart);
    l->set_h_size_flags(SIZE_EXPAND_FILL);
  }
  return l;
}

// Until a letter's picture is drawn: an envelope in the kind's colour.
class LetterGlyph : public Control {
 public:
  LetterGlyph(Color colour, float size) : Control("Glyph"), _colour(colour) {
    set_custom_minimum_size({size, size});
    set_mouse_filter(MouseFilter::Ignore);
    set_v_size_flags(SIZE_SHRINK_CENTER);
  }
  void _draw(DrawList& list) override {
    // Everything is derived from the current size. At 28 by 28 the body starts at (1, 5.6) and is
    // 26 by 16.8; the two flap lines run from its upper corners and meet at (14, 14.84).
    const Vector2 s = get_size();
    const Rect2 r{1, s.y * 0.2f, s.x - 2, s.y * 0.6f};
    list.draw_rect(r, Color{_colour.r * 0.35f, _colour.g * 0.35f, _colour.b * 0.35f});
    list.draw_rect(r, _colour, false, 2);
    list.draw_line({r.position.x, r.position.y}, {r.position.x + r.size.x / 2, r.position.y + r.size.y * 0.55f},
                   _colour, 2);
    list.draw_line({r.position.x + r.size.x, r.position.y},
                   {r.position.x + r.size.x / 2, r.position.y + r.size.y * 0.55f}, _colour, 2);
  }

 private:
  Color _colour;
};

// Matches parts of the picture's path, so the folder and the extension don't matter. A path with
// none of these parts gets the dim text colour.
Color glyph_colour(const std::string& path) {
  const auto has = [&](const char* part) { return path.find(part) != std::string::npos; };
  if (has("letter_item") || has("invite_guild")) return Palette::GOLD;
  if (has("letter_news") || has("invite_party")) return Color{0.36f, 0.6f, 0.9f};
  if (has("invite_friend")) return Palette::SUCCESS_GREEN;
  if (has("invite_trade")) return Color{0.91f, 0.51f, 0.16f};
  return Palette::TEXT_DIM;
}

// Both outcomes ask for the same square and let the mouse through, so a row keeps its layout and
// stays clickable whether or not the picture exists.
Control* icon(Control* into, const std::string& path, float size) {
  auto texture = KitTextures::get(path);
  if (!texture) return into->add_child(std::make_unique<LetterGlyph>(glyph_colour(path), size));
  auto* r = into->add_child<TextureRect>("Icon");
  r->set_texture(texture);
  r->set_expand_mode(ExpandMode::IgnoreSize);
  r->set_stretch_mode(StretchMode::KeepAspectCentered);
  r->set_custom_minimum_size({size, size});
  r->set_mouse_filter(MouseFilter::Ignore);
  r->set_v_size_flags(SIZE_SHRINK_CENTER);
  return r;
}

}  // namespace

MailWindow::MailWindow() : DraggableWindow(NODE_NAME) {
  can_minimize = false;
  // The letter list, the letter's body and the notifications each sit in a ScrollContainer of
  // their own.
  auto_scroll = false;
  min_window_size = {520, 440};
}

// Looked up at each use and not stored. The result may be null, and callers test it before use.
MailManager* MailWindow::_mail() const { return services::get<MailManager>(); }

void MailWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  // A node can enter the tree more than once, and a second connection would redraw twice per
  // change. Without a manager the flag stays false, so the next entry tries again.
  if (_hooked) return;
  if (MailManager* mail = _mail()) {
    _hooked = true;
    mail->changed.connect(this, [this] { redraw(); });
  }
}

void MailWindow::_ready() {
  _build();
  if (SceneTree* tree = get_tree()) {
    const Vector2 view = Gui::of(*tree).viewport_rect().size;
    // A view of 1280 by 720 gives 768 by 590.4; one of 1920 by 1080 reaches both upper limits, 820
    // by 600.
    set_size({std::clamp(0.60f * view.x, 520.0f, 820.0f), std::clamp(0.82f * view.y, 420.0f, 600.0f)});
  }
  // The base class gets ready only after _build has set title_bar_path and created the title bar,
  // and the first redraw needs the _body made there.
  DraggableWindow::_ready();
  redraw();
}

void MailWindow::_build() {
  if (_built) return;
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, MailWindowModel::TITLE);
  body.close->set_theme_type_variation("DangerButton");
  _body = body.body;
}

void MailWindow::open() {
  DraggableWindow::open();
  if (MailManager* mail = _mail()) mail->refresh();
  // Redraws without waiting for the changed signal, so the window opens with what the manager
  // holds now and with ages reckoned from the current time.
  redraw();
}

void MailWindow::redraw() {
  // The signal is connected on entering the tree, before _ready has built the body, so a change
  // arriving in between has nowhere to draw. _ready makes up for it with its own redraw.
  if (!_built) return;
  ++_draws;
  MailManager* mail = _mail();
  const double unix_now = now ? now() : engine::clock().unix_time();
  const bool narrow = UIScaleManager::is_touch_compact() || get_size().x < MailWindowModel::NARROW_BELOW;
  // One shared empty array, so the model gets valid pointers and draws empty lists while there is
  // no manager.
  static const Dict none = Dict::array();
  _last = _model.draw({mail ? &mail->mails : &none, mail ? &mail->notifs : &none, mail ? mail->unread_mail : 0,
                       mail ? mail->unread_notif : 0, unix_now, narrow});
  // Freeing is deferred because redraw is often called from a button inside this very content,
  // which must outlive its own handler. Until then the old content is hidden, or it would take up
  // space in _body beside the new one.
  if (_content) {
    _content->set_visible(false);
    _content->queue_free();
  }
  _content = _body->add_child<VBoxContainer>("Content");
  _content->set_v_size_flags(SIZE_EXPAND_FILL);
  _content->set_h_size_flags(SIZE_EXPAND_FILL);
  _content->add_theme_constant_override("separation", HudWidgets::GAP);
  if (_last.tabs) {
    auto* tabs = _content->add_child<HBoxContainer>("Tabs");
    const auto tab = [&](const char* id, const std::string& label) {
      auto* b = styled(tabs->add_child<Button>(std::string("Tab_") + id, label),
                       _last.tab == id ? "GoldButton" : "PrimaryButton");
      b->set_h_size_flags(SIZE_EXPAND_FILL);
      // id is captured as a bare pointer, which holds because both calls below pass string
      // literals.
      b->pressed.connect(this, [this, id] {
        _model.select_tab(id);
        redraw();
      });
    };
    tab("mail", _last.mail_tab);
    tab("notif", _last.notif_tab);
  }
  if (_last.tab == "notif") _notif_page(_content);
  else _mail_page(_content);
}

void MailWindow::_mail_page(VBoxContainer* into) {
  // When the model asks for the reader alone, it takes the whole page under a back button, and the
  // filters and the list are not built at all.
  if (_last.back_only) {
    auto* back = styled(into->add_child<Button>("Back", MailWindowModel::BACK), "PrimaryButton");
    back->set_h_size_flags(SIZE_SHRINK_BEGIN);
    back->pressed.connect(this, [this] {
      _model.back();
      redraw();
    });
    _reader(into);
    return;
  }
  auto* bar = into->add_child<HFlowContainer>("Filters");
  for (const MailWindowModel::Filter& f : MailWindowModel::FILTERS) {
    auto* b = styled(bar->add_child<Button>(std::string("Filter_") + f.id, f.label),
                     _last.filter == f.id ? "GoldButton" : "PrimaryButton");
    const std::string id = f.id;
    b->pressed.connect(this, [this, id] {
      _model.set_filter(id);
      redraw();
    });
  }
  auto* all = styled(bar->add_child<Button>("ClaimAll", MailWindowModel::CLAIM_ALL), "GoldButton");
  all->set_disabled(!_last.claim_all_enabled);
  all->pressed.connect(this, [this] {
    // No redraw here: the model is unchanged, and the manager's signal reports what the claim did.
    if (MailManager* m = _mail()) m->claim_all();
  });

  auto* main = into->add_child<HBoxContainer>("Main");
  main->set_v_size_flags(SIZE_EXPAND_FILL);
  main->add_theme_constant_override("separation", HudWidgets::GAP);
  auto* scroll = main->add_child<ScrollContainer>("List");
  scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  // Against the reader's 1.2 this gives the list 0.9 of 2.1 parts, about 43% of the width. Without
  // a reader the list is the only child and fills the row.
  scroll->set_stretch_ratio(0.9f);
  auto* list = scroll->add_child<VBoxContainer>("Rows");
  list->set_h_size_flags(SIZE_EXPAND_FILL);
  if (_last.rows.empty()) text(list, MailWindowModel::EMPTY_LIST, "SmallLabel");
  for (const MailRowView& r : _last.rows) {
    auto* b = list->add_child<Button>("Mail_" + r.id, "");
    b->set_theme_type_variation(r.selected ? "GoldButton" : "PrimaryButton");
    // Comes to 56 in both layouts, as row heights of 40 and 48 are both raised or equal to 48
    // before the 8 is added.
    b->set_custom_minimum_size({0, std::max(row_height(), 48.0f) + 8});
    b->set_tooltip_text(r.second_line);
    b->set_clip_contents(true);
    // The row's content lies on top of its button. Everything in it ignores the mouse, since a
    // child that took the click would leave the button unpressed at that spot.
    auto* inside = b->add_child<HBoxContainer>("Inside");
    inside->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    inside->set_mouse_filter(MouseFilter::Ignore);
    inside->add_theme_constant_override("separation", HudWidgets::GAP);
    auto* pad = inside->add_child<Control>("Pad");
    pad->set_custom_minimum_size({2, 0});
    pad->set_mouse_filter(MouseFilter::Ignore);
    icon(inside, r.icon, 28);
    auto* lines = inside->add_child<VBoxContainer>("Lines");
    lines->set_h_size_flags(SIZE_EXPAND_FILL);
    lines->set_mouse_filter(MouseFilter::Ignore);
    lines->set_alignment(BoxAlignment::Center);
    lines->add_theme_constant_override("separation", 0);
    for (const auto& [line, variation] : {std::pair{r.first_line, "BodyLabel"}, std::pair{r.second_line, "SmallLabel"}}) {
      Label* l = text(lines, line, variation);
      // Long lines are cut with an ellipsis so that they can't widen the row; the button's tooltip
      // still gives the second line in full.
      l->set_text_overrun_behavior(TextOverrun::Ellipsis);
      l->set_clip_text(true);
      l->set_mouse_filter(MouseFilter::Ignore);
      l->set_h_size_flags(SIZE_EXPAND_FILL);
    }
    // A copy, because r points into _last, which the next redraw overwrites while the handler may
    // still run. The model marks the click before the manager is told, so a redraw set off by read
    // already shows the new selection.
    const std::string id = r.id;
    b->pressed.connect(this, [this, id] {
      _model.click_mail(id);
      if (MailManager* m = _mail()) m->read(id);
      redraw();
    });
  }
  if (_last.reader_shown) {
    auto* side = main->add_child<VBoxContainer>("ReaderColumn");
    side->set_h_size_flags(SIZE_EXPAND_FILL);
    side->set_stretch_ratio(1.2f);
    if (_last.back_only) side->set_stretch_ratio(1);
    _reader(side);
  }
}

// Serves both layouts: into is the whole page when the reader stands alone, or the right column
// beside the list. Without a selected letter it shows the hint and returns before any button is
// made, so the claim and delete handlers always belong to a letter.
void MailWindow::_reader(VBoxContainer* into) {
  auto* panel = into->add_child<PanelContainer>("Reader");
  panel->set_theme_type_variation("ElevatedPanel");
  panel->set_v_size_flags(SIZE_EXPAND_FILL);
  panel->set_h_size_flags(SIZE_EXPAND_FILL);
  auto* box = panel->add_child<VBoxContainer>("Box");
  box->add_theme_constant_override("separation", HudWidgets::GAP);
  const MailReaderView& r = _last.reader;
  if (!r.has_mail) {
    text(box, MailWindowModel::NO_SELECTION, "SmallLabel");
    return;
  }
  text(box, r.title, "HeaderLabel", true);
  text(box, r.from_line, "SmallLabel", true);
  auto* scroll = box->add_child<ScrollContainer>("BodyScroll");
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  // The body takes the height left over by the title, attachments and buttons, and the minimum of
  // 76 keeps some lines readable when those need much room.
  scroll->set_custom_minimum_size({0, 76});
  text(scroll, r.body, "BodyLabel", true);
  if (r.attachments) {
    text(box, r.attachments_heading, "BodyLabel")->add_theme_color_override("font_color", Palette::GOLD);
    auto* slots = box->add_child<HFlowContainer>("Slots");
    for (const MailSlotView& s : r.slots) {
      auto* slot = slots->add_child<PanelContainer>("Slot");
      slot->set_custom_minimum_size({48, 48});
      slot->add_theme_stylebox_override("panel", flat_box(Palette::BG_SLOT, Palette::rarity_color(s.rarity), 4, 2));
      slot->set_tooltip_text(s.tooltip);
      // A PanelContainer gives its children the same area, so the picture goes in first and the
      // quantity, added later, is drawn over its lower right corner. The black outline keeps the
      // number legible on any picture.
      auto* art = slot->add_child<TextureRect>("Art");
      art->set_texture(item_icons::for_item(s.item));
      art->set_expand_mode(ExpandMode::IgnoreSize);
      art->set_stretch_mode(StretchMode::KeepAspectCentered);
      art->set_texture_filter(TextureFilter::Nearest);
      art->set_custom_minimum_size({40, 40});
      art->set_mouse_filter(MouseFilter::Ignore);
      if (s.dimmed) art->set_modulate(Color{1, 1, 1, 0.4f});
      if (!s.quantity.empty()) {
        Label* q = slot->add_child(HudWidgets::label(s.quantity, "SmallLabel"));
        q->add_theme_font_size_override("font_size", 14);
        q->set_horizontal_alignment(HAlignment::Right);
        q->set_vertical_alignment(VAlignment::Bottom);
        q->add_theme_color_override("font_color", Palette::TEXT);
        q->add_theme_color_override("font_outline_color", Color{0, 0, 0});
        q->add_theme_constant_override("outline_size", 4);
        q->set_mouse_filter(MouseFilter::Ignore);
      }
    }
    if (!r.coins.empty())
      text(box, r.coins, "HeaderLabel")->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  }
  auto* actions = box->add_child<HBoxContainer>("Actions");
  auto* claim = styled(actions->add_child<Button>("Claim", MailWindowModel::CLAIM), "GoldButton");
  claim->set_disabled(!r.claim_enabled);
  // The handlers outlive this draw's data, so they carry their own copy of the id.
  const std::string id = r.id;
  claim->pressed.connect(this, [this, id] {
    if (MailManager* m = _mail()) m->claim(id);
  });
  auto* del = styled(actions->add_child<Button>("Delete", MailWindowModel::DELETE), "DangerButton");
  del->pressed.connect(this, [this, id] {
    MailManager* m = _mail();
    // The model hears of the deletion first, so a redraw set off by the manager calls below
    // already starts from the updated model. Without a manager nothing will signal, hence the
    // direct redraw.
    _model.deleted();
    if (!m) return redraw();
    // Builds a new list of all letters but this one, comparing ids as strings because the view's
    // id is one. The local list is replaced before delete_mail is called, and _recount comes last,
    // when the letter is no longer in it.
    Dict kept = Dict::array();
    for (const Dict& e : m->mails)
      if (engine::get_id_str(e, "id") != id) kept.push_back(e);
    m->mails = std::move(kept);
    m->delete_mail(id);
    m->_recount();
  });
}

void MailWindow::_notif_page(VBoxContainer* into) {
  auto* bar = into->add_child<HBoxContainer>("NotifBar");
  Label* count = text(bar, _last.notif_count, "BodyLabel");
  count->set_h_size_flags(SIZE_EXPAND_FILL);
  count->set_vertical_alignment(VAlignment::Center);
  auto* clear = styled(bar->add_child<Button>("ClearAll", MailWindowModel::CLEAR_ALL), "DangerButton");
  clear->set_disabled(!_last.clear_enabled);
  clear->pressed.connect(this, [this] {
    MailManager* m = _mail();
    if (!m) return;
    // dismiss_all is called while the list still holds its entries; only then is it emptied, and
    // _recount runs over the empty list.
    m->dismiss_all();
    m->notifs = Dict::array();
    m->_recount();
  });
  auto* scroll = into->add_child<ScrollContainer>("Notifs");
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  auto* list = scroll->add_child<VBoxContainer>("Rows");
  list->set_h_size_flags(SIZE_EXPAND_FILL);
  if (_last.notifs.empty()) text(list, MailWindowModel::EMPTY_NOTIFS, "SmallLabel");
  for (const NotifRowView& n : _last.notifs) {
    auto* panel = list->add_child<PanelContainer>("Notif_" + n.id);
    panel->set_theme_type_variation("ElevatedPanel");
    auto* row = panel->add_child<HBoxContainer>("Row");
    row->add_theme_constant_override("separation", HudWidgets::GAP);
    icon(row, n.icon, 32);
    auto* lines = row->add_child<VBoxContainer>("Lines");
    lines->set_h_size_flags(SIZE_EXPAND_FILL);
    text(lines, n.text, "BodyLabel", true);
    if (!n.age.empty()) text(lines, n.age, "SmallLabel");
    const std::string id = n.id;
    // The outer lambda borrows row and id and is used only within this turn of the loop. The press
    // handler runs much later, so it takes id and act by value.
    const auto answer = [&](const char* label, const char* variation, const char* action) {
      auto* b = styled(row->add_child<Button>(label, label), variation);
      // Replaces the zero minimum width from styled, so accept and decline line up at 96 or wider
      // while the text column takes the rest.
      b->set_custom_minimum_size({96, button_height()});
      b->set_v_size_flags(SIZE_SHRINK_CENTER);
      const std::string act = action;
      b->pressed.connect(this, [this, id, act] {
        if (MailManager* m = _mail()) m->notif_action(id, act);
      });
    };
    // An actionable notification offers only accept and decline, so it can't be dismissed from its
    // own row; the button that clears all still covers it.
    if (n.actionable) {
      answer(MailWindowModel::ACCEPT, "GoldButton", "accept");
      answer(MailWindowModel::DECLINE, "DangerButton", "decline");
    } else {
      answer(MailWindowModel::DISMISS, "PrimaryButton", "dismiss");
    }
  }
}

}  // namespace client
