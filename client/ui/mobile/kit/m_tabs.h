#pragma once
// The touch interface's one-of-many and many-of-many selector: a section
// rail, a segmented switch, a scrolling row of tabs or wrapping filter
// chips. The rules live in TabsModel; this only builds the buttons and
// forwards their presses.
#include <memory>
#include <vector>

#include "client/ui/mobile/kit/tabs_model.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/ui/button_group.h"
#include "engine/ui/container.h"

namespace engine {
class Button;
}

namespace client {

class MTabs : public engine::Container {
 public:
  using Kind = TabsModel::Kind;

  explicit MTabs(Kind kind = Kind::RAIL);
  std::string_view get_class() const override { return "MTabs"; }

  void set_kind(Kind k);
  Kind kind() const { return _kind; }
  // Copies of the records (those that are not records are skipped); -1 for
  // no active item.
  void set_items(const std::vector<engine::Dict>& items, int active = 0);
  const std::vector<TabsModel::Item>& items() const { return _items; }
  int active() const { return _active; }
  // Chooses without a button event; not for chips, a locked item or an
  // index outside the items.
  void set_active(int index, bool emit = false);
  // Chips only: shows a chip on or off without toggled_chip.
  void set_chip(int index, bool on);
  // Indices of the buttons shown on, in item order.
  std::vector<int32_t> get_selected_chips() const;
  // Locks or frees an item; the chips that were on stay on.
  void set_locked(int index, bool locked);

  // The built item buttons, in item order (tests, screens placing focus).
  const std::vector<engine::Button*>& buttons() const { return _buttons; }

  engine::Signal<int> changed;
  engine::Signal<int, bool> toggled_chip;

 private:
  void _rebuild();
  // The badge or count placed on `b`; null when the item shows none.
  engine::Control* _add_corner(engine::Button& b, const TabsModel::Item& item);
  void _add_hint_line(engine::Button& b, const TabsModel::Item& item);

  Kind _kind;
  std::vector<TabsModel::Item> _items;
  int _active = 0;
  engine::Control* _content = nullptr;
  std::vector<engine::Button*> _buttons;
  engine::ButtonGroupPtr _group;
};

}  // namespace client
