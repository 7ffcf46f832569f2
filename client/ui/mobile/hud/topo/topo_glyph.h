#pragma once
// A small tinted icon of the top area (bag, menu, close, chat, arrow),
// turning about its centre so an arrow can point anywhere.
#include <memory>
#include <string_view>

#include "client/tokens/ui_tokens.h"
#include "engine/core/color.h"
#include "engine/ui/control.h"

namespace engine {
class Texture;
}

namespace client {

class TopoGlyph : public engine::Control {
 public:
  enum class Kind { BAG, MENU, CLOSE, CHAT, ARROW };
  static const char* path(Kind kind);

  explicit TopoGlyph(Kind kind, int size = UITokens::ICON_SM);
  std::string_view get_class() const override { return "TopoGlyph"; }

  void set_kind(Kind kind);
  Kind kind() const { return _kind; }
  void set_color(engine::Color color);
  engine::Color color() const { return _color; }

  void _draw(engine::DrawList& list) override;

 protected:
  void _resized() override;

 private:
  Kind _kind;
  engine::Color _color = UITokens::TEXT_100;
  std::shared_ptr<engine::Texture> _texture;
};

}  // namespace client
