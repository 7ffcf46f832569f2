#pragma once
#include <string>

#include "client/hud/loading/net_quality_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
}

namespace client {

class NetworkClient;

// The connection quality indicator (node "NetQuality", 34 × 22 px): four
// signal bars and a short text to their left, a view over NetQualityModel
// fed by the network client's signals. Made by the connection-lost overlay.
class NetQuality : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "NetQuality";
  static constexpr int FONT_SIZE = 10;

  // A null network client means the NetworkClient service.
  explicit NetQuality(NetworkClient* net = nullptr);
  std::string_view get_class() const override { return "NetQuality"; }

  void _enter_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;
  void _gui_input(engine::InputEvent& event) override;

  const NetQualityModel& model() const { return _model; }
  engine::Label* text_label() const { return _label; }
  bool touch_mode() const { return _touch; }

 private:
  void _on_level(int level);
  NetReadings _readings() const;
  int64_t _now() const;

  NetworkClient* _net;
  NetQualityModel _model;
  engine::Label* _label = nullptr;
  bool _touch = false;
  bool _connected = false;
};

}  // namespace client
