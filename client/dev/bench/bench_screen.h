#pragma once
// What a bench reads of the drawn screen: the pixels of the next frame
// drawn. A small face so the scenes run headless and in tests on a fake.
#include <functional>
#include <memory>

namespace engine {
class App;
class Image;
}  // namespace engine

namespace client::dev::bench {

class BenchScreen {
 public:
  // The frame's pixels; null when nothing could be read.
  using Got = std::function<void(const engine::Image* frame)>;
  virtual ~BenchScreen() = default;
  // `got` hears of the next frame drawn after this call.
  virtual void next_frame(Got got) = 0;
};

// Over the app's drawn frames (its on_draw, hooked only while a frame is
// awaited, and its renderer's pixels); null without a renderer.
std::unique_ptr<BenchScreen> app_screen(engine::App* app);

}  // namespace client::dev::bench
