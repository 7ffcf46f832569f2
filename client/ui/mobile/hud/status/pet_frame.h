#pragma once
// The active pet's frame: the "PET" tag, its name and health, dimmed with
// "Desmaiado" over the bar while it has fainted.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/mobile/hud/status/tap_frame.h"

namespace engine {
class Label;
}

namespace client {

class MBar;

class MPetFrame : public MTapFrame {
 public:
  MPetFrame();
  std::string_view get_class() const override { return "MPetFrame"; }

  void set_pet(std::string_view name, int64_t hp, int64_t max_hp, bool fainted);

  const engine::Label& name() const { return *_name; }
  const engine::Label& fainted_tag() const { return *_fainted; }
  const MBar& bar() const { return *_bar; }

  void _draw(engine::DrawList& list) override;

 private:
  engine::Label* _name = nullptr;
  engine::Label* _fainted = nullptr;
  MBar* _bar = nullptr;
};

}  // namespace client
