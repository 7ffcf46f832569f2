#pragma once
// The developer previews of the bag, pause and character screens: each
// fills the window, builds the real screen as its first child, feeds it
// the sample records and puts it in one state; nothing reaches a server.
#include "engine/ui/control.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class BagScreen;
class CharacterScreen;
class PauseModal;

class BagPreview : public engine::Control {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Mochila/mochila_preview";
  static constexpr const char* DISCARD_PATH = "ui/mobile/screens/Mochila/mochila_descarte_preview";
  BagPreview();
  std::string_view get_class() const override { return "BagPreview"; }
  // Settings: the bow's card opened after the first frame; then the
  // confirmation of discarding all eight iron ore instead.
  bool card = true;
  bool discard = false;
  BagScreen* screen() const;
  // The state asked for is reached.
  bool ready() const { return _ready; }

 protected:
  void _enter_tree() override;

 private:
  bool _made = false, _ready = false;
  engine::Ref<BagScreen> _screen;
};

class PausePreview : public engine::Control {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Pausa/pausa_preview";
  PausePreview();
  std::string_view get_class() const override { return "PausePreview"; }
  PauseModal* screen() const;

 protected:
  void _enter_tree() override;

 private:
  bool _made = false;
  engine::Ref<PauseModal> _screen;
};

class CharacterPreview : public engine::Control {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Personagem/personagem_preview";
  CharacterPreview();
  std::string_view get_class() const override { return "CharacterPreview"; }
  CharacterScreen* screen() const;
  bool ready() const { return _ready; }
  // The sample hero's stats the preview writes first.
  static engine::Dict sample_stats();
  static engine::Dict sample_sheet();

 protected:
  void _enter_tree() override;

 private:
  bool _made = false, _ready = false;
  engine::Ref<CharacterScreen> _screen;
};

void register_character_previews(engine::SceneRegistry& registry);

}  // namespace client
