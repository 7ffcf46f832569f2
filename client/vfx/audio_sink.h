#pragma once
// What the effects ask of the audio manager: aura sounds and loops, and the
// warm-up's preloading. The audio manager implements it (a service); with
// none installed the sounds are skipped. RecordingAudioSink notes calls.
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace engine {
class Node;
}

namespace client {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void event(const std::string& name, const engine::Dict& info) = 0;
  virtual void aura_loop_start(engine::Node* host, const std::string& style) = 0;
  virtual void aura_loop_stop(engine::Node* host) = 0;
  // Loads one sound by its name below assets/audio without extension.
  virtual void _stream(const std::string& base) = 0;
  // Counts the numbered variants of a sound (loading one of them).
  virtual void _pick(const std::string& base) = 0;
};

class RecordingAudioSink : public AudioSink {
 public:
  void event(const std::string& name, const engine::Dict& info) override {
    calls.push_back("event " + name + " " + info.value("phase", std::string()));
  }
  void aura_loop_start(engine::Node*, const std::string& style) override { calls.push_back("loop start " + style); }
  void aura_loop_stop(engine::Node*) override { calls.push_back("loop stop"); }
  void _stream(const std::string& base) override { calls.push_back("stream " + base); }
  void _pick(const std::string& base) override { calls.push_back("pick " + base); }
  std::vector<std::string> calls;
};

}  // namespace client
