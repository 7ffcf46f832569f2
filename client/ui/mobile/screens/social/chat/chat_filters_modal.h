#pragma once
// The chat's filters: per channel a coloured title, a swatch that walks the
// preset colours and a switch that shows the channel on Geral; each choice
// is stored at once in the chat preferences.
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "engine/ui/base_button.h"

namespace engine {
class Label;
}

namespace client {

class MButton;
class MSwitch;

// A flat colour square of 28 taking touches over 44, outlined in light gold
// while focused.
class ChatSwatch : public engine::BaseButton {
 public:
  ChatSwatch();
  std::string_view get_class() const override { return "ChatSwatch"; }
  void set_color(engine::Color c);
  engine::Color color() const { return _color; }

  bool _has_point(engine::Vector2 local) const override;

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  engine::Color _color;
};

class ChatFiltersModal : public MModal {
 public:
  ChatFiltersModal();
  std::string_view get_class() const override { return "ChatFiltersModal"; }

  struct Row {
    engine::Label* title;
    ChatSwatch* swatch;
    MSwitch* shown;
  };
  const std::vector<Row>& rows() const { return _rows; }
  MButton* close_button() const { return _close; }

 protected:
  void _build(engine::VBoxContainer& body) override;

 private:
  std::vector<Row> _rows;
  MButton* _close = nullptr;
};

}  // namespace client
