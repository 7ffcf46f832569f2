#pragma once
// The kit's component previews: one full-screen page per component, laid
// out in its variants and states with the sample records, reacting to
// touches as the components do. Developer scenes; nothing is sent.
#include <memory>
#include <string>

#include "engine/ui/control.h"

namespace engine {
class Label;
class SceneRegistry;
}  // namespace engine

namespace client {

class MBar;
class MSlot;

class ComponentPreview : public engine::Control {
 public:
  // `name`: a ComponentPreviewScene name ("abas" … "slot").
  explicit ComponentPreview(std::string name);
  std::string_view get_class() const override { return "ComponentPreview"; }

  const std::string& preview_name() const { return _preview; }
  // The column the samples are laid into (inside the outer margin).
  engine::Control* content() const { return _content; }
  // The bar preview's live bar and the slot preview's probe and its line.
  MBar* live_bar() const { return _live; }
  MSlot* probe() const { return _probe; }
  engine::Label* probe_line() const { return _line; }

 protected:
  void _enter_tree() override;

 private:
  void _bars(engine::Control& c);
  void _slots(engine::Control& c);

  std::string _preview;
  engine::Control* _content = nullptr;
  MBar* _live = nullptr;
  MSlot* _probe = nullptr;
  engine::Label* _line = nullptr;
};

// Null for a path that is no component preview.
std::unique_ptr<ComponentPreview> make_component_preview(const std::string& path);
void register_component_previews(engine::SceneRegistry& registry);

}  // namespace client
