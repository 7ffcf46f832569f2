/*
 * Shows one settings section at a time and rebuilds its whole card from the SettingsRows table
 * whenever the section changes or the defaults are restored. Each row reads its stored value
 * through the link, shows it in a control that fits the row's kind, and writes changes back
 * through _save. The handlers keep pointers to table rows, which works because that table is
 * static. Reset and logout pass through a confirm dialog first, of which one can be open at a
 * time.
 */
#include "client/ui/mobile/screens/configuracoes/configuracoes_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using Kind = TouchSettingRow::Kind;

ConfiguracoesScreen::ConfiguracoesScreen(std::unique_ptr<ConfiguracoesLink> link) : _link(std::move(link)) {
  set_name("ConfiguracoesScreen");
  set_title(TITLE);
  set_context(CONTEXT);
  std::vector<engine::Dict> items;
  for (const char* s : SettingsRows::SECTIONS) items.push_back(engine::Dict{{"text", s}});
  set_sections(items, 0);
  _scroll = content().add_child<engine::ScrollContainer>("Scroll");
  _scroll->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _list = _scroll->add_child<engine::VBoxContainer>("List");
  _list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _list->add_theme_constant_override("separation", T::SPACE_3);
  // Connected after set_sections, so choosing the first section above does not build rows from the
  // constructor; _ready does the first build.
  section_changed.connect(this, [this](int i) { show_section(i); });
}

ConfiguracoesScreen::~ConfiguracoesScreen() = default;

void ConfiguracoesScreen::_ready() {
  // Entering the tree again keeps the rows already built.
  if (_opened) return;
  _opened = true;
  _build();
}

void ConfiguracoesScreen::show_section(int index) {
  if (index < 0 || index >= int(SettingsRows::SECTIONS.size())) return;
  _section = index;
  // The rail is moved only if it shows another section, so a change that came from the rail itself
  // is not sent back to it.
  if (rail() && rail()->active() != index) rail()->set_active(index);
  _build();
}

void ConfiguracoesScreen::_build() {
  ++_builds;
  // The built rows and the reset button are raw pointers into the children dropped below, so they
  // are cleared first.
  _built.clear();
  _reset = nullptr;
  for (engine::Node* c : _list->get_children()) {
    // Removing the child takes it out of the list at once, before the new card is added; release
    // then hands its ownership to queue_free, which deletes it later instead of in the middle of
    // this call.
    _list->remove_child(c).release()->queue_free();
  }
  auto* card = _list->add_child<engine::PanelContainer>("Card");
  card->set_theme_type_variation("MCard");
  auto* rows = card->add_child<engine::VBoxContainer>("Rows");
  rows->add_theme_constant_override("separation", T::SPACE_1);
  for (const TouchSettingRow* r : SettingsRows::section(_section, _link->is_mobile(), _link->is_phone()))
    _add_row(*rows, *r);
  // In the account section _reset stays null, so reset_button() returns null there.
  if (_section != SettingsRows::ACCOUNT) {
    _reset = _list->add_child<MButton>(RESET, MButton::Variant::DANGER);
    _reset->set_name("Reset");
    _reset->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    _reset->pressed.connect(this, [this] { _ask_reset(); });
  }
}

void ConfiguracoesScreen::_save(const TouchSettingRow& row, engine::ConfigValue v) {
  _link->set_value(row.store, row.key, std::move(v));
}

void ConfiguracoesScreen::_add_row(engine::VBoxContainer& card, const TouchSettingRow& row) {
  auto* view = card.add_child<MRow>();
  // Action rows have an empty key and are named by their action, such as "logout".
  view->set_name(row.key[0] ? row.key : row.action);
  view->set_kind(MRow::Kind::ROW_1);
  view->set_title(row.title);
  Built b{&row, view, nullptr, nullptr};
  // Action rows name no store or key, so nothing is looked up for them.
  const auto stored = row.kind == Kind::ACTION ? std::nullopt : _link->get_value(row.store, row.key);
  switch (row.kind) {
    case Kind::SEGMENTED: {
      auto tabs = std::make_unique<MTabs>(MTabs::Kind::SEGMENTED);
      std::vector<engine::Dict> items;
      for (const TouchSettingChoice& c : row.choices) items.push_back(engine::Dict{{"text", c.text}});
      // The stored choice is set before changed is connected, so showing it cannot save it again.
      tabs->set_items(items, SettingsRows::choice_index(row, stored));
      tabs->changed.connect(this, [this, r = &row](int i) {
        if (i >= 0 && i < int(r->choices.size())) _save(*r, r->choices[size_t(i)].value);
      });
      b.control = tabs.get();
      view->set_right(std::move(tabs));
      break;
    }
    case Kind::SWITCH: {
      auto sw = std::make_unique<MSwitch>();
      // Set without a signal: displaying a value must not count as a change by the player.
      sw->set_pressed_no_signal(SettingsRows::switch_on(row, stored));
      MSwitch* raw = sw.get();
      sw->toggled.connect(this, [this, r = &row](bool on) { _save(*r, on); });
      // The whole row is the switch's target.
      view->pressed.connect(this, [raw] { raw->set_pressed(!raw->is_pressed()); });
      b.control = raw;
      view->set_right(std::move(sw));
      break;
    }
    case Kind::SLIDER: {
      auto box = std::make_unique<engine::HBoxContainer>("SliderBox");
      box->add_theme_constant_override("separation", T::SPACE_2);
      auto* slider = box->add_child<engine::HSlider>("Slider");
      slider->set_min(0);
      slider->set_max(1);
      slider->set_step(SettingsRows::STEP);
      slider->set_custom_minimum_size({140, float(T::TOUCH_MIN)});
      // The stored value is snapped for display only: 0.83 puts the slider at 0.85 and the label
      // at 85%, and the store keeps 0.83 until the player moves the slider.
      slider->set_value_no_signal(SettingsRows::snap(SettingsRows::slider_value(row, stored)));
      auto* pct = box->add_child<engine::Label>("Percent", SettingsRows::percent(slider->get_value()));
      pct->set_theme_type_variation("MNum");
      pct->set_custom_minimum_size({40, 0});
      pct->set_horizontal_alignment(engine::HAlignment::Right);
      pct->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
      // Changes made without dragging have no drag_ended to rely on, so they are saved here
      // straight away.
      slider->value_changed.connect(this, [this, r = &row, slider, pct](double v) {
        pct->set_text(SettingsRows::percent(v));
        // While dragged only the label follows; the release saves once.
        if (!slider->is_dragging()) _save(*r, SettingsRows::snap(v));
      });
      // A drag that ends where it began reports changed as false and writes nothing.
      slider->drag_ended.connect(this, [this, r = &row, slider](bool changed) {
        if (changed) _save(*r, SettingsRows::snap(slider->get_value()));
      });
      b.control = slider;
      b.percent = pct;
      view->set_right(std::move(box));
      break;
    }
    case Kind::ACTION: {
      auto button = std::make_unique<MButton>(row.button, row.danger ? MButton::Variant::DANGER
                                                                     : MButton::Variant::SECONDARY,
                                              MButton::Height::SM);
      // Only a dangerous action asks first; the others run and close the screen at once.
      button->pressed.connect(this, [this, r = &row] {
        if (r->danger) {
          _ask_logout(r->action);
        } else {
          _link->system(r->action);
          close();
        }
      });
      b.control = button.get();
      view->set_right(std::move(button));
      break;
    }
  }
  _built.push_back(b);
}

MConfirm* ConfiguracoesScreen::confirm() const { return _confirm.get(); }

void ConfiguracoesScreen::_open_confirm(std::unique_ptr<MConfirm> c) {
  // A second request while a dialog is open is dropped, and its unused dialog is destroyed with
  // the unique_ptr.
  if (confirm()) return;
  c->set_name("Confirm");
  _confirm = add_child(std::move(c));
}

void ConfiguracoesScreen::_ask_reset() {
  auto c = MConfirm::make(RESET_TITLE, RESET_TEXT, RESET_ACTION, true);
  // The rows on screen still show the old values after a reset, so they are built again from the
  // store.
  c->confirmed.connect(this, [this] {
    _link->reset();
    _build();
  });
  _open_confirm(std::move(c));
}

void ConfiguracoesScreen::_ask_logout(const std::string& action) {
  auto c = MConfirm::make(LOGOUT_TITLE, LOGOUT_TEXT, LOGOUT_ACTION, true);
  // The action is copied into the handler: the caller passes a temporary string made from the
  // row's text, which is gone before the player answers.
  c->confirmed.connect(this, [this, action] {
    _link->system(action);
    close();
  });
  _open_confirm(std::move(c));
}

}  // namespace client
