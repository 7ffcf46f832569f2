/*
 * Shows the ranking and turns taps into requests. A section, filter or pager tap changes the model
 * and then calls _request, which redraws, starts a timeout and asks the link; the answer returns
 * through on_result or on_error and is drawn if the model takes it. Nothing in _body is updated in
 * place: _draw_all empties it and builds it again from the model, so the widget pointers hold only
 * until the next draw. The link runs only while the screen is in the tree.
 */
#include "client/ui/mobile/screens/guild/ranking/ranking_screen.h"

#include <iterator>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "client/ui/mobile/screens/social/social_views.h"
#include "client/ui_kit/class_icon.h"
#include "client/windows/ranking/ranking_model.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using T = UITokens;
using M = RankingScreenModel;
namespace sv = social_views;

namespace {

// Expects a rank already known to earn a medal: whatever is not 1 or 2 comes out copper, 0
// included, so callers test for zero first.
engine::Color medal(int rank) {
  return rank == 1 ? T::COIN_GOLD : rank == 2 ? T::COIN_SILVER : T::COIN_COPPER;
}

}  // namespace

RankingScreen::RankingScreen(std::unique_ptr<RankingLink> link) : _link(std::move(link)) {
  set_name("RankingScreen");
  _preview = !_link;
}

RankingScreen::~RankingScreen() = default;

void RankingScreen::_enter_tree() {
  MScreen::_enter_tree();
  _in_tree = true;
  // Built on the first entry only. Coming back to the tree keeps _body and the section handler;
  // connecting the handler again would send two requests per tap.
  if (!_built) {
    _built = true;
    set_title(M::TITLE);
    std::vector<engine::Dict> cats;
    for (const auto& c : RankingModel::TABS) cats.push_back({{"text", c.label}});
    set_sections(cats, 0);
    section_changed.connect(this, [this](int i) {
      _model.choose_category(i);
      _request();
    });
    _body = content().add_child<engine::VBoxContainer>("Body");
    _body->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    _body->add_theme_constant_override("separation", T::SPACE_2);
  }
  // _exit_tree resets _started, so each return to the tree starts the link again with fresh
  // callbacks.
  if (_link && !_started) {
    _started = true;
    _link->start([this](const engine::Dict& r) { on_result(r); }, [this](const std::string& e) { on_error(e); });
  }
  _draw_all();
}

void RankingScreen::_exit_tree() {
  // Cleared before the link stops, so a callback that arrives during stop() can change the model
  // but draws nothing.
  _in_tree = false;
  if (_link && _started) {
    _link->stop();
    _started = false;
  }
  MScreen::_exit_tree();
}

void RankingScreen::open_with(const engine::Dict&) { _request(); }

void RankingScreen::_request() {
  const M::Request r = _model.request();
  // Drawn before the link is asked, so an answer delivered inside request() itself is drawn last
  // and stays on screen.
  _draw_all();
  if (_preview) return;
  const uint64_t token = r.token;
  // Each request starts its own timer and earlier timers are not cancelled here; the token tells
  // the model which request a timer belongs to. The redraw happens only when this very call ended
  // the wait, so a timer that fires after the answer leaves the list and its scroll position
  // alone.
  wait_seconds(this, M::TIMEOUT_S, [this, token] {
    const bool was = _model.waiting();
    _model.timer_expired(token);
    if (was && !_model.waiting()) _draw_all();
  });
  _link->request(r);
}

void RankingScreen::on_result(const engine::Dict& result) {
  // In a preview no request preceded the result, so one is opened on the model first and accept()
  // has something to match it against.
  if (_preview) {
    _model.request();
    if (!_model.accept(result)) return;
  } else if (!_model.accept(result)) {
    return;
  }
  _draw_all();
}

void RankingScreen::on_error(const std::string& reason) {
  if (_model.error(reason)) _draw_all();
}

// Builds one row for both the list and the pinned own line. The box belongs to `into`; the
// returned pointer is for the caller to keep until the next draw.
engine::Control* RankingScreen::_line(engine::Node& into, const M::Line& l) {
  auto* box = into.add_child<engine::PanelContainer>(l.pinned ? "Own" : "Line");
  box->set_theme_type_variation(l.mine ? "MCardSelected" : "MCard");
  auto* row = box->add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", T::SPACE_2);
  auto* pos = sv::label(*row, "Position", l.position, "MNum");
  pos->set_custom_minimum_size({float(M::POS_W), 0});
  pos->set_horizontal_alignment(engine::HAlignment::Right);
  // Being pinned comes before the medal here but not for the name below: a pinned line in first
  // place has its position in GOLD_500 and its name in COIN_GOLD.
  pos->add_theme_color_override("font_color", l.pinned ? T::GOLD_500 : l.medal ? medal(l.medal) : T::TEXT_300);
  if (l.class_icon) {
    auto icon = ClassIcon::make(l.class_id, float(T::ICON_MD));
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    row->add_child(std::move(icon));
  }
  auto* texts = row->add_child<engine::VBoxContainer>("Texts");
  texts->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  texts->add_theme_constant_override("separation", 0);
  auto* name = sv::label(*texts, "Name", l.name, "MBodyStrong");
  name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  name->set_clip_text(true);
  if (l.medal) name->add_theme_color_override("font_color", medal(l.medal));
  if (!l.subtitle.empty()) {
    auto* sub = sv::label(*texts, "Subtitle", l.subtitle, "MLabel");
    sub->add_theme_color_override("font_color", T::TEXT_300);
  }
  auto* value = sv::label(*row, "Value", l.value, "MNum");
  value->set_horizontal_alignment(engine::HAlignment::Right);
  return box;
}

void RankingScreen::_draw_all() {
  // Results may arrive before the first entry or after leaving the tree. The model still takes
  // them, and the next _enter_tree draws what it holds.
  if (!_in_tree || !_body) return;
  sv::clear(*_body);
  // These pointed at widgets that were just cleared. Whatever this draw does not build stays null,
  // so users of the accessors have to check.
  _periods = nullptr;
  _craft = _class = _prev = _next = _me = nullptr;
  _pager = nullptr;
  _own = nullptr;
  _lines.clear();
  set_context(_model.context());
  if (rail() && rail()->active() != _model.category_index()) rail()->set_active(_model.category_index());

  auto* filters = _body->add_child<engine::HFlowContainer>("Filters");
  filters->add_theme_constant_override("h_separation", T::SPACE_2);
  filters->add_theme_constant_override("v_separation", T::SPACE_1);
  if (_model.period_tabs()) {
    _periods = filters->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    _periods->set_name("Periods");
    std::vector<engine::Dict> items;
    for (const auto& p : RankingModel::PERIODS) items.push_back({{"text", p.label}});
    _periods->set_items(items, _model.period_index());
    // Connected after set_items, so filling the tabs cannot itself start a request.
    _periods->changed.connect(this, [this](int i) {
      _model.choose_period(i);
      _request();
    });
  }
  // The press comes after this function has returned, so the handler copies heading, items and
  // craft and refers to no locals. The sheet is added to the screen and not to _body, so a redraw
  // while it is open does not clear it away.
  auto picker = [&](const char* name, std::string text, const char* heading, engine::Dict items, bool craft) {
    auto* b = filters->add_child<MButton>(text + " ▾", MButton::Variant::SECONDARY, MButton::Height::SM);
    b->set_name(name);
    b->pressed.connect(this, [this, heading, items, craft] {
      auto sheet = SocialActionSheet::make(heading, items);
      sheet->picked.connect(this, [this, craft](int i) {
        if (craft)
          _model.choose_craft(i);
        else
          _model.choose_class(i);
        _request();
      });
      add_child(std::move(sheet));
    });
    return b;
  };
  if (_model.craft_button()) _craft = picker("Craft", _model.craft_label(), M::CRAFT_SHEET, _model.craft_items(), true);
  if (_model.class_button())
    _class = picker("Class", _model.class_label(), M::CLASS_SHEET, _model.class_items(), false);
  const M::Pager pg = _model.pager();
  if (pg.shown) {
    auto* pager = filters->add_child<engine::HBoxContainer>("Pager");
    pager->add_theme_constant_override("separation", T::SPACE_1);
    _prev = pager->add_child<MButton>("‹", MButton::Variant::SECONDARY, MButton::Height::SM);
    _prev->set_name("Prev");
    _prev->set_tooltip_text(M::PREV);
    _prev->set_disabled(!pg.prev);
    _prev->pressed.connect(this, [this] {
      // The page is read from the model at the press, not remembered from the draw.
      _model.go_page(_model.page() - 1);
      _request();
    });
    _pager = sv::label(*pager, "Page", pg.label, "MNum");
    _pager->set_vertical_alignment(engine::VAlignment::Center);
    _pager->set_v_size_flags(engine::SIZE_FILL);
    _next = pager->add_child<MButton>("›", MButton::Variant::SECONDARY, MButton::Height::SM);
    _next->set_name("Next");
    _next->set_tooltip_text(M::NEXT);
    _next->set_disabled(!pg.next);
    _next->pressed.connect(this, [this] {
      _model.go_page(_model.page() + 1);
      _request();
    });
  }

  auto state = [&](MState::Kind k) {
    auto* s = _body->add_child<MState>();
    s->set_kind(k);
    s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    return s;
  };
  switch (_model.body()) {
    case M::Body::Error: {
      MState* s = state(MState::Kind::ERROR);
      s->set_title(M::ERROR_TITLE);
      s->set_message(_model.fail_text());
      s->set_action_text(M::RETRY);
      s->retry.connect(this, [this] { _request(); });
      break;
    }
    case M::Body::Loading:
      state(MState::Kind::LOADING)->set_loading_what(M::LOAD_SUBJECT);
      break;
    case M::Body::Empty: {
      MState* s = state(MState::Kind::EMPTY);
      s->set_title(M::EMPTY_TITLE);
      s->set_message(M::EMPTY_TEXT);
      break;
    }
    case M::Body::List: {
      auto* card = _body->add_child<engine::PanelContainer>("List");
      card->set_theme_type_variation("MCard");
      card->set_v_size_flags(engine::SIZE_EXPAND_FILL);
      engine::VBoxContainer* col = sv::scroll_column(*card, "Scroll");
      col->add_theme_constant_override("separation", T::SPACE_1);
      for (const M::Line& l : _model.lines()) _lines.push_back(_line(*col, l));
      break;
    }
  }
  // While waiting or after a failure the own row is left out, and _own and _me stay null.
  if (_model.waiting() || _model.failed()) return;
  auto* own = _body->add_child<engine::HBoxContainer>("OwnRow");
  own->add_theme_constant_override("separation", T::SPACE_2);
  const auto line = _model.own(_link ? _link->character() : engine::Dict::object(), _preview);
  // Without an own line a hint takes its place as _own, and the early return leaves out the button
  // that jumps to the player's page.
  if (!line) {
    MState* s = own->add_child<MState>();
    s->set_kind(MState::Kind::HINT);
    s->set_message(M::NOT_RANKED);
    s->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _own = s;
    return;
  }
  _own = _line(*own, *line);
  _own->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  if (const auto page = _model.own_page()) {
    // Copied into the handler, so the button goes to the page found in this draw.
    const int p = *page;
    _me = own->add_child<MButton>(M::GO_TO_ME, MButton::Variant::SECONDARY, MButton::Height::SM);
    _me->set_name("GoToMe");
    _me->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    _me->pressed.connect(this, [this, p] {
      _model.go_page(p);
      _request();
    });
  }
}

}  // namespace client
