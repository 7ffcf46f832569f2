/*
 * Builds the guild window's controls from the rows GuildWindowModel draws, and sends what the
 * player does back to the model as GuildActions. `redraw` asks the model for a fresh GuildDraw,
 * discards the old content and makes each row again through `_build_row`. Most controls call
 * `_act`, which runs the action against the guild face, shows a warning if there is one and
 * redraws when the effects ask for it. The face's `changed` signal redraws too. Since controls are
 * replaced each time, their contents last only as far as the model's rows carry them.
 */
#include "client/windows/guild/guild_window.h"

#include <algorithm>

#include "client/guild/guild_emblem.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/class_icon.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/status_dot.h"
#include "client/windows/guild/emblem_editor.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/check_box.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
using I = GuildItem;

namespace {

float row_height() { return UIScaleManager::is_touch_compact() ? 48.0f : 36.0f; }
// Controls get at least 40 px even where the row asks for 36; in the compact touch layout both are
// 48.
float control_height() { return std::max(row_height(), 40.0f); }

// A style without a case of its own falls back to the primary button.
const char* variation_of(const std::string& style) {
  if (style == "gold") return "GoldButton";
  if (style == "danger") return "DangerButton";
  return "PrimaryButton";
}

Color colour_of(const std::string& style) {
  if (style == "dim") return Palette::TEXT_DIM;
  if (style == "gold" || style == "gold_small") return Palette::GOLD;
  if (style == "bright") return Palette::GOLD_BRIGHT;
  if (style == "warning") return Palette::HP_YELLOW;
  return Palette::TEXT;
}

void notify(const std::string& text, Color colour) {
  // Without a HUD manager the message is dropped.
  if (auto* hub = services::get<HUDManager>()) hub->notify(text, colour, true);
}

}  // namespace

GuildWindow::GuildWindow() : DraggableWindow(NODE_NAME) {
  can_minimize = false;
  auto_scroll = false;
  min_window_size = {640, 520};
}

GuildFace* GuildWindow::_face() const { return _guild.get(); }

void GuildWindow::_ready() {
  _build();
  if (SceneTree* tree = get_tree()) {
    const Vector2 view = Gui::of(*tree).viewport_rect().size;
    // A 1280 × 720 view gives about 794 × 576; at 1920 × 1080 both sides hit their upper limits,
    // 860 × 640.
    set_size({std::clamp(0.62f * view.x, 640.0f, 860.0f), std::clamp(0.80f * view.y, 480.0f, 640.0f)});
  }
  DraggableWindow::_ready();
}

void GuildWindow::_build() {
  if (_built) return;
  // Must be set before the `redraw` at the end, which returns at once while it is false.
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, GuildWindowModel::TITLE);
  body.close->set_theme_type_variation("DangerButton");
  _scroll = body.body->add_child<ScrollContainer>("Scroll");
  _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  _scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  _scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  redraw();
}

// May come before or after `_ready`: a redraw does nothing until the body is built, and building
// ends with a redraw of its own.
void GuildWindow::setup(FaceLink<GuildFace> manager) {
  _guild = manager;
  if (GuildFace* g = _face()) {
    g->changed.connect(this, [this] { redraw(); });
    g->error_received.connect(this, [](const std::string& reason) { notify(reason, Palette::HP_YELLOW); });
    g->notice.connect(this, [](const std::string& text) { notify(text, Palette::GOLD); });
  }
  redraw();
}

void GuildWindow::open() {
  DraggableWindow::open();
  if (GuildFace* g = _face()) g->request_info();
  // Shows what the face holds now, without waiting for an answer to the request; a later `changed`
  // draws again.
  redraw();
}

// Each control fills only the argument it has a value for, text, number or on, and leaves the
// others at their defaults. Without a face the action is ignored.
void GuildWindow::_act(const GuildAction& a, const std::string& text, int number, bool on) {
  GuildFace* g = _face();
  if (!g) return;
  const GuildEffects fx = _model.act(*g, a, text, number, on);
  if (!fx.warning.empty()) notify(fx.warning, Palette::HP_YELLOW);
  if (fx.redraw) redraw();
}

void GuildWindow::redraw() {
  if (!_built) return;
  ++_draws;
  // The override wins over the network client's name; with neither, the model gets an empty name.
  std::string me = username_override;
  if (me.empty())
    if (auto* net = services::get<NetworkClient>()) me = net->get_username();
  _last = _model.draw({_face(), me});
  // The old body may hold the button being pressed: it goes at the end of
  // the frame.
  if (_content) {
    // Hidden at once, so the old body does not show beside the new one until it is freed.
    _content->set_visible(false);
    _content->queue_free();
  }
  _content = _scroll->add_child<VBoxContainer>("Content");
  _content->set_h_size_flags(SIZE_EXPAND_FILL);
  _content->add_theme_constant_override("separation", HudWidgets::GAP);
  // These point into the old body, so they are cleared before the rows are built. The rows below
  // set them again if the page has such controls, and the search for the title field relies on
  // starting from null.
  _notice_title = nullptr;
  _notice_text = nullptr;
  _editor = nullptr;
  for (const GuildRow& row : _last.header) _build_row(_content, row);
  for (const GuildRow& row : _last.page) _build_row(_content, row);
}

void GuildWindow::_build_row(Control* parent, const GuildRow& row) {
  // A lone separator goes straight into the parent, without a row container and its minimum
  // height.
  if (row.size() == 1 && row[0].kind == I::Separator) {
    parent->add_child(HudWidgets::hsep());
    return;
  }
  // A row of eight permission checks wraps in two columns of four.
  const bool checks = !row.empty() && row[0].kind == I::Check;
  Container* line = nullptr;
  if (checks) {
    auto* grid = parent->add_child<HFlowContainer>("Perms");
    line = grid;
  } else {
    auto* h = parent->add_child<HBoxContainer>("Row");
    h->add_theme_constant_override("separation", HudWidgets::GAP);
    h->set_custom_minimum_size({0, row_height()});
    line = h;
  }
  // Items are built from left to right, so a button reads the nearest field before it in its own
  // row. A button ahead of any field sends empty text.
  LineEdit* last_field = nullptr;
  const bool single_emblem = row.size() == 1 && row[0].kind == I::Emblem;
  for (const I& it : row) {
    Control* made = nullptr;
    switch (it.kind) {
      case I::Heading:
      case I::Label:
      case I::Wrapped: {
        const char* variation = it.kind == I::Heading ? "HeaderLabel" : (it.style == "gold_small" ? "SmallLabel" : "BodyLabel");
        Label* l = line->add_child(HudWidgets::label(it.text, variation));
        // Headings keep their theme colour; the other labels are coloured by their style.
        if (it.kind != I::Heading) l->add_theme_color_override("font_color", colour_of(it.style));
        if (it.kind == I::Wrapped) {
          l->set_autowrap_mode(text::Autowrap::WordSmart);
          // A wrapping label needs the row's spare width, or it would break its text at a very
          // narrow size.
          l->set_h_size_flags(SIZE_EXPAND_FILL);
        }
        l->set_vertical_alignment(VAlignment::Center);
        made = l;
        break;
      }
      case I::Field: {
        auto* f = line->add_child<LineEdit>("Field");
        f->set_text(it.text);
        f->set_placeholder(it.placeholder);
        if (it.max_length > 0) f->set_max_length(it.max_length);
        f->set_editable(it.enabled);
        f->set_custom_minimum_size({120, control_height()});
        // Only a rank's name is sent at each change; other fields wait until a button reads them.
        if (it.action.kind == GuildAction::RankName) {
          // Copied because `it` lives in `_last`, which the next redraw replaces while this
          // control's handler may still be running. The other handlers copy their action for the
          // same reason.
          const GuildAction a = it.action;
          f->text_changed.connect(this, [this, a](const std::string& t) { _act(a, t); });
        }
        // On a guild's info tab the first field built is taken as the notice's title.
        if (_last.tab == "info" && _last.kind == GuildDraw::Guild && !_notice_title) _notice_title = f;
        last_field = f;
        made = f;
        break;
      }
      case I::TextArea: {
        auto* t = line->add_child<TextEdit>("NoticeText");
        t->set_text(it.text);
        t->set_placeholder(it.placeholder);
        t->set_editable(it.enabled);
        t->set_wrap_mode(text::Autowrap::WordSmart);
        t->set_custom_minimum_size({0, 120});
        t->text_changed.connect(this, [t] {
          const std::string now = t->get_text();
          const std::string cut = GuildWindowModel::cut_notice(now);
          // Text is written back only when the cut shortened it, so ordinary typing is not
          // disturbed and the handler does not keep setting it off again.
          if (cut != now) t->set_text(cut);
        });
        _notice_text = t;
        made = t;
        break;
      }
      case I::Number: {
        auto* n = line->add_child<SpinBox>("Tax");
        n->set_min(0);
        n->set_max(it.max);
        n->set_step(1);
        n->set_value(it.value);
        n->set_editable(it.enabled);
        n->set_custom_minimum_size({96, control_height()});
        const GuildAction a = it.action;
        // Connected after the value is set, so filling in the initial number does not count as the
        // player's action.
        n->value_changed.connect(this, [this, a](const double& v) { _act(a, "", int(v)); });
        made = n;
        break;
      }
      case I::Button: {
        auto* b = line->add_child<Button>("Button", it.text);
        b->set_theme_type_variation(variation_of(it.style));
        b->set_disabled(!it.enabled);
        // The size counts bytes, so "+" or "OK" makes a square button of 40 px, or 48 in the
        // compact touch layout. Longer text sets no minimum width.
        b->set_custom_minimum_size({it.text.size() <= 2 ? control_height() : 0.0f, control_height()});
        const GuildAction a = it.action;
        LineEdit* field = last_field;
        b->pressed.connect(this, [this, a, field] {
          // Saving a notice needs two texts: the title travels inside the action and the body as
          // the text argument. Both are read when the button is pressed, through the members
          // rather than `last_field`.
          if (a.kind == GuildAction::SaveNotice) {
            GuildAction with_title = a;
            with_title.text = _notice_title ? _notice_title->get_text() : "";
            _act(with_title, _notice_text ? _notice_text->get_text() : "");
            return;
          }
          // Read before the invite's field is cleared below; the other order would send an empty
          // name.
          std::string text = field ? field->get_text() : "";
          if (a.kind == GuildAction::Invite && field) field->clear();
          _act(a, text);
        });
        made = b;
        break;
      }
      case I::Dropdown: {
        auto* o = line->add_child<OptionButton>("RankChoice");
        // The two lists run in parallel, so `option_ids` needs an entry for each option.
        for (size_t i = 0; i < it.options.size(); ++i) o->add_item(it.options[i], it.option_ids[i]);
        o->select(it.selected);
        o->set_custom_minimum_size({140, control_height()});
        const GuildAction a = it.action;
        // The action gets the item's id, not its position in the list.
        o->item_selected.connect(this, [this, a, o](const int& index) { _act(a, "", o->get_item_id(index)); });
        made = o;
        break;
      }
      case I::Check: {
        auto* c = line->add_child<CheckBox>("Perm", it.text);
        // Set without a signal, so drawing the current permissions does not send them as changes.
        c->set_pressed_no_signal(it.checked);
        c->set_disabled(!it.enabled);
        c->set_custom_minimum_size({240, 32});
        const GuildAction a = it.action;
        c->toggled.connect(this, [this, a](const bool& on) { _act(a, "", 0, on); });
        made = c;
        break;
      }
      case I::Emblem: {
        // Only an emblem alone in its row and at least 192 px in size is centred; smaller ones sit
        // in line with their neighbours.
        if (single_emblem && it.size >= 192) {
          auto* centre = line->add_child<CenterContainer>("Centre");
          centre->set_h_size_flags(SIZE_EXPAND_FILL);
          centre->add_child(guild_emblem::view(it.code, it.size));
          made = centre;
        } else {
          made = line->add_child(guild_emblem::view(it.code, it.size));
        }
        break;
      }
      case I::Editor: {
        auto* e = line->add_child<EmblemEditor>();
        e->set_code(it.code);
        // Goes to the model directly and asks for no redraw here, as rebuilding the page would
        // replace the editor in the middle of a stroke.
        e->changed.connect(this, [this](const std::string& code) { _model.set_working_emblem(code); });
        _editor = e;
        made = e;
        break;
      }
      case I::Bar: {
        // `made` stays null for a bar, so the shared expand step below skips it and the row is
        // stretched here.
        BarRow bar = HudWidgets::bar_row(line, it.text, "XPBar", 140, 48);
        bar.row->set_h_size_flags(SIZE_EXPAND_FILL);
        bar.bar->set_max(it.max);
        bar.bar->set_value(it.value);
        // For a bar the placeholder holds the text of the value label.
        bar.value->set_text(it.placeholder);
        break;
      }
      case I::Dot:
        made = line->add_child(StatusDot::make(it.online ? Palette::SUCCESS_GREEN : Palette::TEXT_FAINT, float(it.size)));
        break;
      case I::ClassIcon:
        made = line->add_child(ClassIcon::make(it.code, float(it.size)));
        break;
      case I::Separator:
        made = line->add_child(HudWidgets::hsep());
        break;
    }
    // Applied after the switch, so an item's expand flag works alike for the kinds that set
    // `made`.
    if (made && it.expand) made->set_h_size_flags(SIZE_EXPAND_FILL);
    if (made && it.kind == I::Button && row.size() > 1 && row[0].kind == I::Button && it.expand)
      made->set_h_size_flags(SIZE_EXPAND_FILL);
  }
}

}  // namespace client
