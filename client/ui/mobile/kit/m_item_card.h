#pragma once
// One item in detail: icon with its rarity ring, name in the rarity colour,
// tier, type and subtype, a requirement line, attribute rows with their
// difference to the equipped item, description, price and actions. The
// card reads no item records: screens pass an ItemCardRecord dictionary;
// the rows and texts come from ItemCardRows.
#include <string>
#include <vector>

#include "client/ui/mobile/kit/item_card_rows.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/ui/panel_container.h"

namespace engine {
class VBoxContainer;
}

namespace client {

class MCoin;
class MSlot;

class MItemCard : public engine::PanelContainer {
 public:
  MItemCard();
  std::string_view get_class() const override { return "MItemCard"; }

  // Actions: {"id", "text", "variant"} records ("primary", "danger",
  // "icon", else secondary); those that are not records are skipped.
  void set_data(const engine::Dict& item, const engine::Dict& equipped = engine::Dict::object(),
                bool compact = false, const std::vector<engine::Dict>& actions = {});

  const ItemCardRecord& item() const { return _item; }
  // The built pieces, null when not shown (tests, screens).
  engine::VBoxContainer* column() const { return _column; }
  MSlot* header_slot() const { return _slot; }
  MCoin* price_coin() const { return _coin; }
  // Whether the border is the drawn outline (a skinned card) rather than
  // the flat frame's own.
  bool draws_outline() const { return _outline; }

  engine::Signal<std::string> action_pressed;

 protected:
  void _enter_tree() override;
  void _draw(engine::DrawList& list) override;

 private:
  void _build();

  ItemCardRecord _item, _equipped;
  bool _compact = false;
  struct Action {
    std::string id, text, variant;
  };
  std::vector<Action> _actions;
  bool _outline = false;
  engine::VBoxContainer* _column = nullptr;
  MSlot* _slot = nullptr;
  MCoin* _coin = nullptr;
};

}  // namespace client
