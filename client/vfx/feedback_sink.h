/*
 * Separates the effect code from whatever carries out its camera and hit reactions. Callers reach
 * the sink through a pointer in their VfxContext and skip the call when it is null. The recording
 * version performs nothing and appends one line of text per call, so the order of the lines is the
 * order of the calls.
 */
#pragma once
// What the effect engine asks of the combat-feedback hub: camera shake,
// screen pulse, hit-stop, aura registration and the hit reactions. The hub
// implements it; RecordingFeedbackSink notes each call for tests.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/dict_value.h"

namespace engine {
class Node;
}

namespace client {

struct VfxContext;

class FeedbackSink {
 public:
  virtual ~FeedbackSink() = default;
  virtual void shake(double intensity, double seconds) = 0;
  virtual void screen_pulse(engine::Color color, double strength, double seconds) = 0;
  virtual void hitstop(double seconds) = 0;
  // The aura node belongs to its parent in the scene and frees itself when its time is up, so a
  // kept pointer can outlive it.
  virtual void register_aura(const std::string& key, engine::Node* aura) = 0;
  virtual void spawn_template(const std::string& name, const VfxContext& ctx) = 0;
  virtual void impact_event(const engine::Dict& layer, const VfxContext& ctx) = 0;
};

class RecordingFeedbackSink : public FeedbackSink {
 public:
  void shake(double intensity, double seconds) override {
    calls.push_back("shake " + std::to_string(intensity) + " " + std::to_string(seconds));
  }
  void screen_pulse(engine::Color color, double strength, double seconds) override {
    calls.push_back("pulse " + color.to_html() + " " + std::to_string(strength) + " " + std::to_string(seconds));
  }
  // std::to_string writes six decimals, so 0.045 is noted as "hitstop 0.045000".
  void hitstop(double seconds) override { calls.push_back("hitstop " + std::to_string(seconds)); }
  void register_aura(const std::string& key, engine::Node*) override { calls.push_back("aura " + key); }
  void spawn_template(const std::string& name, const VfxContext&) override { calls.push_back("template " + name); }
  void impact_event(const engine::Dict&, const VfxContext&) override { calls.push_back("impact"); }
  std::vector<std::string> calls;
};

}  // namespace client
