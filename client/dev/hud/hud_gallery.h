#pragma once
// The desktop windows and widgets one page at a time, each fed sample records
// through the entry points the server's messages use, so their layout can be
// judged without a server. Keys 1 to 9 show the first nine pages; PageUp and
// PageDown step through all of them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace engine {
class ColorRect;
class SceneRegistry;
}  // namespace engine

namespace client::dev {

class HudGallery : public engine::Control {
 public:
  HudGallery();
  ~HudGallery() override;
  std::string_view get_class() const override { return "HudGallery"; }
  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

  // Frees the current page, clamps `index` into the page list and builds
  // that page.
  void show_page(int index);
  // Frees the current page and shows the scene at `path` in its place,
  // opened when it is a window.
  void show_scene(std::string_view path);

  int current_page() const { return _page; }
  // The nodes the current page added (freed when the page changes).
  std::vector<engine::Node*> page_nodes() const;
  // Steps of the current page still waiting for their frame or time.
  size_t late_steps() const { return _late.size(); }

  // Where show_scene makes scenes; the program's registry unless set.
  const engine::SceneRegistry* registry = nullptr;

 private:
  struct Late {
    int frames = 1;
    double seconds = 0;
    std::function<void()> run;
  };

  void _free_page();
  template <class T>
  T* _add(std::unique_ptr<T> node);
  void _later(int frames, double seconds, std::function<void()> run);
  void _build(int page);

  engine::Ref<engine::ColorRect> _bg;
  std::vector<engine::Ref<engine::Node>> _nodes;
  std::vector<Late> _late;
  int _page = 0;
  int _page_frames = 0;
  double _page_time = 0;
  bool _started = false;
};

void register_hud_gallery(engine::SceneRegistry& registry);

}  // namespace client::dev
