// The crafting window's item pages: enchanting and disassembly.
#include "client/windows/crafting/crafting_window.h"

#include <algorithm>

#include "client/hud/item_icons.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/windows/crafting/craft_widgets.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"

namespace client {

using namespace engine;
using namespace craft_widgets;

// Redraws the list and the detail from the model each time, so the selection and the protect
// choice must live there and not in the controls. The handlers fetch the page model again through
// _model, since p and the rows do not outlive this call.
void CraftingWindow::_build_enchant() {
  EnchantPageModel& p = _model->enchant();
  _enchant_status->set_text(p.status());
  _enchant_status->set_visible(!p.status().empty());
  _enchant_status->add_theme_color_override("font_color", p.status_warn() ? Palette::HP_YELLOW : Palette::TEXT);
  clear(_enchant_list);
  const auto cards = p.gear_cards();
  if (cards.empty()) text(_enchant_list, EnchantPageModel::EMPTY_LIST, Palette::TEXT_DIM, "BodyLabel", true, "Empty");
  for (const GearCardRow& c : cards) {
    HBoxContainer* row = card(_enchant_list, c.selected, 48, "Row_" + c.id);
    icon(row, item_icons::for_item(c.item), 40);
    cut_text(row, c.name, c.name_color);
    Label* lvl = text(row, c.level, Palette::GOLD_BRIGHT, "SmallLabel");
    lvl->set_custom_minimum_size({48, 0});
    const std::string id = c.id;
    // The press is attached to the parent of the returned row, so the whole card reacts and not
    // just its contents. The handler marks the page itself before queueing the sync; without the
    // mark this page would not be redrawn for it.
    on_press(this, static_cast<Control*>(row->get_parent()), [this, id] {
      _model->enchant().select(id);
      _model->mark(DIRTY_ENCHANT);
      _defer_sync();
    });
  }
  clear(_enchant_detail);
  const EnchantDetail d = p.detail();
  // With nothing chosen the detail ends here, so neither the enchanting nor the element part is
  // drawn.
  if (!d.chosen) {
    text(_enchant_detail, EnchantPageModel::NOTHING_CHOSEN, Palette::TEXT_DIM, "BodyLabel", true, "Nothing");
    return;
  }
  text(_enchant_detail, d.title, Palette::GOLD_BRIGHT, "HeaderLabel", true, "Title");
  text(_enchant_detail, "Encantar", Palette::GOLD, "BodyLabel");
  // At the maximum level one line replaces the chances, the protect box and the button. The
  // element part further down is still drawn, so such an item can be shown with its imbuing
  // choices.
  if (d.at_max) {
    text(_enchant_detail, d.max_text, Palette::TEXT, "BodyLabel", true, "Max");
  } else {
    text(_enchant_detail, d.chance_line, Palette::TEXT, "BodyLabel", false, "Chance");
    text(_enchant_detail, d.fail_line, d.fail_warn ? Palette::HP_YELLOW : Palette::TEXT, "SmallLabel", true, "Fail");
    text(_enchant_detail, d.scroll_line, Palette::TEXT_DIM, "SmallLabel", false, "Scrolls");
    auto* box = _enchant_detail->add_child<CheckBox>("Protect", EnchantPageModel::PROTECT_TEXT);
    // Set without a signal, because drawing is not a choice by the player: a toggle reported from
    // here would mark the page and queue another redraw.
    box->set_pressed_no_signal(d.protect_checked);
    box->set_disabled(!d.protect_enabled);
    box->toggled.connect(this, [this](bool on) {
      _model->enchant().set_protect(on);
      _model->mark(DIRTY_ENCHANT);
      _defer_sync();
    });
    Button* go = button(_enchant_detail, "Encantar", "GoldButton", _compact ? 48 : 40, "Enchant");
    go->set_disabled(!d.enchant_enabled);
    // This press goes to the model alone and queues no sync. What it changes shows at the next
    // one, for instance when on_craft_message queues a redraw for the reply. The element buttons
    // below work the same way.
    go->pressed.connect(this, [this] { _model->enchant().press_enchant(); });
  }
  _enchant_detail->add_child(HudWidgets::hsep());
  text(_enchant_detail, "Imbuir elemento", Palette::GOLD, "BodyLabel");
  auto* flow = _enchant_detail->add_child<HFlowContainer>("Elements");
  for (const ElementButtonRow& e : d.elements) {
    Button* b = button(flow, e.label, "PrimaryButton", _compact ? 44 : 32, "Element_" + e.id);
    b->set_disabled(!e.enabled);
    const std::string id = e.id;
    b->pressed.connect(this, [this, id] { _model->enchant().press_element(id); });
  }
}

// Disassembly takes two presses. The first asks the model, which reports confirm in the detail,
// and the redraw then puts a confirm and cancel row in place of the single button. As the question
// is held by the model, a redraw for another reason does not lose it.
void CraftingWindow::_build_disassembly() {
  DisassemblyPageModel& p = _model->disassembly();
  _disasm_status->set_text(p.status());
  _disasm_status->set_visible(!p.status().empty());
  _disasm_status->add_theme_color_override("font_color", p.status_warn() ? Palette::HP_YELLOW : Palette::TEXT);
  clear(_disasm_list);
  const auto cards = p.cards();
  if (cards.empty()) text(_disasm_list, DisassemblyPageModel::EMPTY_LIST, Palette::TEXT_DIM, "BodyLabel", true, "Empty");
  for (const GearCardRow& c : cards) {
    HBoxContainer* row = card(_disasm_list, c.selected, 48, "Row_" + c.id);
    icon(row, item_icons::for_item(c.item), 40);
    cut_text(row, c.name, c.name_color);
    Label* lvl = text(row, c.level, Palette::GOLD_BRIGHT, "SmallLabel");
    lvl->set_custom_minimum_size({40, 0});
    const std::string id = c.id;
    on_press(this, static_cast<Control*>(row->get_parent()), [this, id] {
      _model->disassembly().select(id);
      _model->mark(DIRTY_DISASSEMBLY);
      _defer_sync();
    });
  }
  clear(_disasm_detail);
  const DisassemblyDetail d = p.detail();
  // Shared ending of the three button handlers, which must redraw at once because the confirm row
  // comes and goes with them. They copy it, and that works after this function returns since it
  // captures nothing but this.
  auto again = [this] {
    _model->mark(DIRTY_DISASSEMBLY);
    _defer_sync();
  };
  // The button stays in place but disabled, with the reason under it. Unlike the enchanting page
  // there is no early return, so the info text at the end appears in both cases.
  if (!d.chosen) {
    text(_disasm_detail, DisassemblyPageModel::NOTHING_CHOSEN, Palette::TEXT_DIM, "BodyLabel", true, "Nothing");
    Button* b = button(_disasm_detail, "Desmontar", "DangerButton", 44, "DisassembleBtn");
    b->set_disabled(true);
    text(_disasm_detail, d.reason, Palette::HP_YELLOW, "SmallLabel", true, "Reason");
  } else {
    text(_disasm_detail, d.title, d.title_color, "HeaderLabel", true, "Title");
    text(_disasm_detail, "Você recupera:", Palette::TEXT, "BodyLabel");
    text(_disasm_detail, d.recover, Palette::GOLD_BRIGHT, "BodyLabel", true, "Recover");
    // Shown ahead of the first press as well as during the confirmation, since it does not depend
    // on d.confirm.
    if (!d.warning.empty()) text(_disasm_detail, d.warning, Palette::HP_YELLOW, "SmallLabel", true, "Warn");
    if (!d.confirm) {
      Button* b = button(_disasm_detail, "Desmontar", "DangerButton", 44, "DisassembleBtn");
      b->pressed.connect(this, [this, again] {
        _model->disassembly().press_disassemble();
        again();
      });
    } else {
      auto* row = _disasm_detail->add_child<HBoxContainer>("ConfirmRow");
      Button* yes = button(row, "Confirmar: desmontar", "DangerButton", 44, "ConfirmYes");
      yes->set_h_size_flags(SIZE_EXPAND_FILL);
      yes->pressed.connect(this, [this, again] {
        _model->disassembly().press_confirm();
        again();
      });
      Button* no = button(row, "Cancelar", "PrimaryButton", 44, "ConfirmNo");
      no->pressed.connect(this, [this, again] {
        _model->disassembly().press_cancel();
        again();
      });
    }
  }
  text(_disasm_detail, DisassemblyPageModel::INFO, Palette::TEXT_DIM, "SmallLabel", true, "Info");
}

}  // namespace client
