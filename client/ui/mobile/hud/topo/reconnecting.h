#pragma once
// The banner over the top centre while the connection is being restored:
// a turning spinner and the attempt count.
#include <string_view>

#include "engine/ui/panel_container.h"

namespace engine {
class Label;
}

namespace client {

class MReconnecting : public engine::PanelContainer {
 public:
  MReconnecting();
  std::string_view get_class() const override { return "MReconnecting"; }

  void set_attempt(int attempt);
  const engine::Label& label() const { return *_label; }
  // The spinner's turn in radians (0 until it has run while shown).
  float spin() const;

 private:
  class Spinner;
  Spinner* _spinner = nullptr;
  engine::Label* _label = nullptr;
};

}  // namespace client
