#pragma once
// The small modal list of actions the social screens open for one person
// or one choice: a heading, one button per entry, "Fechar". A pick closes
// the sheet first and then reports the entry's index once, so a follow-up
// modal opens after this one left the stack; a dismissal reports nothing.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"

namespace engine {
class Label;
}

namespace client {

class MButton;

// One entry as a caller gives it: "text", "danger", "disabled"; other keys
// (an "id" the caller keeps) are ignored.
struct ActionSheetItem {
  std::string text;
  bool danger = false, disabled = false;
  static ActionSheetItem from(const engine::Dict& record);
};

class SocialActionSheet : public MModal {
 public:
  static constexpr const char* CLOSE = "Fechar";

  SocialActionSheet();
  std::string_view get_class() const override { return "SocialActionSheet"; }

  static std::unique_ptr<SocialActionSheet> make(std::string heading, const engine::Dict& items);

  const std::string& heading() const { return _heading; }
  const std::vector<ActionSheetItem>& items() const { return _items; }
  // Built on entering the tree.
  engine::Label* heading_label() const { return _heading_label; }
  const std::vector<MButton*>& buttons() const { return _buttons; }
  MButton* close_button() const { return _close; }

  // Entry i chosen: nothing while closing or when it is disabled.
  void pick(int index);

  engine::Signal<int> picked;

 protected:
  void _build(engine::VBoxContainer& body) override;

 private:
  std::string _heading;
  std::vector<ActionSheetItem> _items;
  engine::Label* _heading_label = nullptr;
  std::vector<MButton*> _buttons;
  MButton* _close = nullptr;
};

}  // namespace client
