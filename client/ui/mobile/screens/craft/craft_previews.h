#pragma once
// The developer previews of the crafting and pet screens: each fills the
// window, builds the real screen as its first child in preview, feeds it
// the sample records and puts it in one state; nothing reaches a server.
#include <string>

#include "engine/core/dict_value.h"
#include "engine/ui/control.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class CraftScreen;
class PetScreen;

class CraftPreview : public engine::Control {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Oficios/oficios_preview";
  CraftPreview();
  std::string_view get_class() const override { return "CraftPreview"; }
  // "", "detalhe", "consulta", "encantar", "encantar_confirm", "imbuir",
  // "desmontar", "error" or "empty".
  std::string mode;
  CraftScreen* screen() const;
  bool ready() const { return _ready; }

  static engine::Dict crafts(bool with_enchanting);
  static engine::Dict recipes();
  static engine::Dict station_recipes();
  static engine::Dict gear();
  static constexpr int64_t GOLD = 113190;

 protected:
  void _enter_tree() override;

 private:
  bool _made = false, _ready = false;
  engine::Ref<CraftScreen> _screen;
};

class PetPreview : public engine::Control {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Pet/pet_preview";
  PetPreview();
  std::string_view get_class() const override { return "PetPreview"; }
  bool empty = false;
  bool stable = false;
  PetScreen* screen() const;

  static engine::Dict pets();
  static engine::Dict foods();

 protected:
  void _enter_tree() override;

 private:
  bool _made = false;
  engine::Ref<PetScreen> _screen;
};

void register_craft_pet_previews(engine::SceneRegistry& registry);

}  // namespace client
