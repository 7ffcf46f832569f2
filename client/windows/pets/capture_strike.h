#pragma once
// The timing strike: a bar with a marker sweeping back and forth; F or E
// (or a touch on the right half) strikes once, Escape closes it. Nothing in
// play opens it; the developer preview does.
#include <functional>
#include <string>

#include "client/windows/pets/capture_strike_model.h"
#include "engine/ui/control.h"

namespace client {

class CaptureStrike : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "CaptureMinigame";
  CaptureStrike();
  std::string_view get_class() const override { return "CaptureStrike"; }

  void start(const engine::Dict& session);
  void finish(const engine::Dict& result);
  void abort(const std::string& reason);
  const CaptureStrikeModel& model() const { return _model; }
  // Where a strike goes; the network client when not set.
  std::function<void(const std::string& session_id)> send;

  void _process(double delta) override;
  void _input(engine::InputEvent& event) override;
  void _unhandled_key_input(engine::InputEvent& event) override;
  void _draw(engine::DrawList& list) override;

 private:
  int64_t _now() const;
  void _strike();
  void _sync();

  CaptureStrikeModel _model;
};

}  // namespace client
