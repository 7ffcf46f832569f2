#pragma once
// Which quick slot an item goes to: "F1" or "F2", or "Cancelar". A pick is
// reported and the caller closes the modal.
#include <array>

#include "client/ui/mobile/kit/m_modal.h"
#include "engine/core/signal.h"

namespace client {

class MButton;

class QuickSlotModal : public MModal {
 public:
  static constexpr const char* TITLE = "Qual atalho?";
  static constexpr std::array<const char*, 2> KEYS{"F1", "F2"};
  static constexpr const char* CANCEL = "Cancelar";

  QuickSlotModal();
  std::string_view get_class() const override { return "QuickSlotModal"; }

  MButton* key_button(int i) const { return i >= 0 && i < 2 ? _keys[i] : nullptr; }
  MButton* cancel_button() const { return _cancel; }

  engine::Signal<int> picked;

 protected:
  void _build(engine::VBoxContainer& body) override;

 private:
  std::array<MButton*, 2> _keys{};
  MButton* _cancel = nullptr;
};

}  // namespace client
