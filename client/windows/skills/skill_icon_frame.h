#pragma once
// A skill icon in its frame: the border's shape says the kind (active,
// passive with cut corners, ultimate with a third line, studs and a glow),
// its colour the element and state, overlays mark blocked (grey icon and a
// padlock), out of mana, selected and the rank seal. `frame_look` is the
// whole look as data; the control only paints it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/ui/control.h"

namespace engine {
class DrawList;
class Material;
class Texture;
}  // namespace engine

namespace client {

struct SkillTreeEntry;

struct FrameInput {
  std::string element = "none", kind = "active", state = "learned", rank_text;
  bool rank_max = false, no_mana = false, selected = false, learned_gold = false;
  float glow = 0;
  engine::Vector2 size{48, 48};
  float seal_text_width = 0;  // the seal text's width at size 14
};

// Which overlay steps draw and in what colour; a step left empty is not drawn.
struct FrameLook {
  float cut = 0;
  engine::Color edge;
  bool grey_icon = false;
  std::optional<engine::Color> corners;          // passive corner triangles
  std::optional<engine::Color> blocked_veil;     // and the padlock
  std::optional<engine::Color> mana_tint;
  std::optional<engine::Color> glow_outline;
  engine::Color outer;                           // always drawn
  engine::Color inner;                           // always drawn, the edge colour
  std::optional<engine::Color> ultimate_line, studs;
  struct Seal {
    engine::Rect2 box;
    engine::Color border, text;
    engine::Vector2 text_at;
  };
  std::optional<Seal> seal;
};

FrameLook frame_look(const FrameInput& in);

class SkillIconFrame : public engine::Control {
 public:
  static constexpr float CUT = 7;
  static constexpr double GLOW_HALF_S = 0.8;
  static constexpr const char* GRAY_SHADER = "shaders/hud/gray";

  SkillIconFrame();
  std::string_view get_class() const override { return "SkillIconFrame"; }

  // "passive" for the type "passive" in any case, "ultimate" for the
  // awakened, ascended and ultimate ids and cooldowns of a minute or more.
  static std::string kind_of(std::string_view id, std::string_view type, double cooldown_ms);
  // The seal of an entry in a state: "%d/%d", "0/%d", "Nv%d" or none.
  static std::string seal_text(const SkillTreeEntry& s, const std::string& state);
  // The one grey material of every frame.
  static std::shared_ptr<engine::Material> gray_material();
  static void paint(engine::DrawList& list, engine::Vector2 at, const FrameLook& look, const FrameInput& in);

  void setup(const SkillTreeEntry& s, const std::string& state);
  void set_look(std::string element, std::string kind, std::string state = "learned");
  void set_no_mana(bool on);
  void set_icon(std::shared_ptr<engine::Texture> icon);
  void set_selected(bool on);
  void set_learned_gold(bool on) { _in.learned_gold = on; }
  void clear_rank_text();
  void set_glow(float g);

  const FrameInput& input() const { return _in; }
  FrameLook look() const;
  const std::shared_ptr<engine::Texture>& icon() const { return _icon; }
  bool glowing() const { return _glow_on; }

  void _enter_tree() override;
  void _process(double dt) override;
  void _draw(engine::DrawList& list) override;

 private:
  void _restart_glow();
  FrameInput _in;
  std::shared_ptr<engine::Texture> _icon;
  bool _glow_on = false;
  double _glow_t = 0;
};

}  // namespace client
