#pragma once
// Where the ground auras sit under a character: one aura at a time under a
// standing hero, dragged into place, scaled by the wheel, put in front of or
// behind the hero, and every aura's four values saved at once into the data
// root. The edits are the rules below (AnchorEdit); the scene only forwards
// input and shows them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
class Label;
class Sprite2D;
struct InputEvent;
}  // namespace engine

namespace client {
class LPCCharacter;
}

namespace client::dev {

inline constexpr const char* ANCHOR_EDITOR_SCENE = "scripts/vfx/anchor_editor";

namespace anchor {
inline constexpr const char* SAVE_PATH = "data/vfx/anchor_offsets_ingame.json";
inline constexpr double DEFAULT_FH = 64;
inline constexpr double WHEEL_UP = 1.06, WHEEL_DOWN = 0.94;
inline constexpr double MIN_SCALE = 0.3, MAX_SCALE = 3.0;
inline constexpr int Z_AHEAD = 1000, Z_BEHIND = -1000;
inline constexpr const char* HINT =
    "arrasta=move  roda=escala  <- -> troca  A/espaco/botao-direito=atras<->na frente  S=salvar (todas)";
inline constexpr const char* EMPTY = "nenhuma aura (anchor=base) em sprites.json";

struct Values {
  double dx = 0, dy = 0, sc = 1;
  bool ahead = false;
  bool operator==(const Values&) const = default;
};

struct Aura {
  std::string name;
  Values start;
  std::string path;
  int cols = 1, frames = 1;
  double squash = 1;
};

// The entries of the sprite table whose "anchor" is "base", by name; sizes
// of 0 or less take their defaults.
std::vector<Aura> aura_list(const engine::Dict& sprites);

class AnchorEdit {
 public:
  explicit AnchorEdit(std::vector<Aura> auras);
  bool empty() const { return _auras.empty(); }
  int count() const { return int(_auras.size()); }
  int index() const { return _index; }
  const Aura* current() const { return empty() ? nullptr : &_auras[size_t(_index)]; }
  const Values& values() const { return _v; }
  const std::vector<Aura>& auras() const { return _auras; }

  // The sprite's centre follows the pointer's world point.
  void drag_to(engine::Vector2 world);
  void wheel(bool up);
  void toggle();
  // Keeps the shown aura's values, then shows aura i wrapped into range.
  void show(int i);
  void next() { show(_index + 1); }
  void prev() { show(_index - 1); }
  std::string info_line() const;
  // Every aura's values (edited, else the table's), as the saved file holds
  // them.
  engine::Dict saved_object();

 private:
  void _keep();
  std::vector<Aura> _auras;
  std::map<std::string, Values> _edited;
  int _index = 0;
  Values _v;
};

std::string saved_line(const std::string& path, int count);
std::string failed_line(const std::string& code);
std::string printed_line(int count);
// Writes `object` at `disk_path` (1-space indent, keys sorted, reals as they
// are); false with the reason in `error`, nothing written.
bool save(const engine::Dict& object, const std::string& disk_path, std::string* error);
}  // namespace anchor

class AnchorEditor : public engine::Node2D {
 public:
  static constexpr engine::Vector2 HERO_TOP_LEFT{-32, -60};
  AnchorEditor();
  ~AnchorEditor() override;
  std::string_view get_class() const override { return "AnchorEditor"; }
  void _enter_tree() override;
  void _exit_tree() override;
  void _unhandled_input(engine::InputEvent& event) override;

  const anchor::AnchorEdit& edit() const { return *_edit; }
  engine::Sprite2D* sprite() const { return _sprite; }
  LPCCharacter* hero() const { return _hero; }
  engine::Label* info() const { return _info; }
  // Where S writes (the data root's folder on disk unless set).
  std::string save_path;

 private:
  void _show(int i);
  void _apply();
  void _save();
  engine::Vector2 _world(const engine::InputEvent& e) const;

  bool _built = false, _dragging = false;
  std::unique_ptr<anchor::AnchorEdit> _edit;
  engine::Camera2D* _camera = nullptr;
  LPCCharacter* _hero = nullptr;
  engine::Sprite2D* _sprite = nullptr;
  engine::Label* _info = nullptr;
  engine::Color _clear_before{0, 0, 0};
};

}  // namespace client::dev
