#pragma once
// One item card in a modal, with its action buttons and, where the screen
// allows it, the discard button under the card. A press reports its id and
// closes the modal.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"

namespace client {

class MButton;
class MItemCard;

class ItemCardModal : public MModal {
 public:
  static constexpr int CARD_W = 260;
  static constexpr const char* DISCARD_ID = "discard";
  static constexpr const char* DISCARD_TEXT = "Descartar…";
  static constexpr const char* DISCARDING_TEXT = "Descartando…";

  ItemCardModal();
  std::string_view get_class() const override { return "ItemCardModal"; }

  // `item` and `equipped` are card records (ItemView::card); an empty
  // `equipped` compares with nothing. Actions: {"id", "text", "variant"}.
  static std::unique_ptr<ItemCardModal> make(const engine::Dict& item, const engine::Dict& equipped,
                                             const std::vector<engine::Dict>& actions, bool can_discard = false,
                                             bool busy = false);
  // Full width, danger, medium height; disabled while busy.
  static std::unique_ptr<MButton> discard_button(bool busy, std::function<void()> on_press);

  MItemCard* card() const { return _card; }
  MButton* discard() const { return _discard; }

  engine::Signal<std::string> action_pressed;

 protected:
  void _build(engine::VBoxContainer& body) override;

 private:
  void _pressed(const std::string& id);

  engine::Dict _item = engine::Dict::object();
  engine::Dict _equipped = engine::Dict::object();
  std::vector<engine::Dict> _actions;
  bool _can_discard = false, _busy = false;
  MItemCard* _card = nullptr;
  MButton* _discard = nullptr;
};

}  // namespace client
