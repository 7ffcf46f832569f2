#pragma once
// The touch HUD's floating combat numbers: block letters with a two-tone
// metal fill, a dark outline and underside and a drop shadow, stacked at
// most four per target (older ones dimmed) and capped in number, criticals
// popping, shaking, glowing and sparking. A critical draws its heavy glyph
// work once into a canvas from a small pool and shows that picture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/world/mobile_combat_text.h"
#include "client/ui/mobile/world/number_rules.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class Material;
class Sprite2D;
class SubViewport;
}  // namespace engine

namespace client {

class CombatNumber;
class MobileNameplateStyle;

class CombatNumbers final : public MobileCombatText {
 public:
  // What every number shares; the numbers hold it weakly, so one that
  // outlives the service only stops counting.
  struct Shared {
    MobileNameplateStyle* style = nullptr;  // the unit u; 1 without
    int live = 0;
    bool reduced = false;
    std::vector<std::unique_ptr<engine::SubViewport>> pool;
    number_rules::Groups groups;
    std::map<uint64_t, engine::Ref<CombatNumber>> members;
    float unit() const;
  };

  explicit CombatNumbers(MobileNameplateStyle* style);
  ~CombatNumbers() override;

  // The number as a child of `parent` (which must be in a tree), or null
  // when dropped by the cap or given nowhere to live.
  engine::Node* spawn(engine::Node* parent, engine::Vector2 global_pos, const std::string& text,
                      const std::string& kind, const std::string& target_key) override;

  int live() const { return _shared->live; }
  size_t pool_size() const { return _shared->pool.size(); }
  const number_rules::Groups& groups() const { return _shared->groups; }

 private:
  std::shared_ptr<Shared> _shared;
};

// One number. Its glyph passes are a child item (or, for a critical, a
// child canvas shown by two sprites); it draws only the sparks itself.
class CombatNumber final : public engine::Node2D {
 public:
  CombatNumber(std::weak_ptr<CombatNumbers::Shared> shared, std::string text, std::string kind,
               engine::Vector2 base, std::string key);
  std::string_view get_class() const override { return "CombatNumber"; }

  const std::string& text() const { return _text; }
  const std::string& kind() const { return _kind; }
  const number_rules::Spec& spec() const { return _spec; }
  bool dimmed() const { return _dimmed; }
  void set_dimmed(bool d) { _dimmed = d; }
  double age() const { return _age; }
  float unit() const { return _u; }
  float scatter() const { return _scatter; }
  const std::string& group_key() const { return _key; }
  int font_px() const { return number_rules::font_px(_spec.size, _u); }
  // A critical's canvas and glow material (null otherwise).
  engine::SubViewport* canvas() const { return _canvas; }
  const std::shared_ptr<engine::Material>& glow() const { return _glow; }

  // Counts in, places, joins the group and builds the passes; once, right
  // after the number is added under its parent.
  void start();

 protected:
  void _exit_tree() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;

 private:
  void build();
  void build_canvas(CombatNumbers::Shared& shared);
  void place();
  std::weak_ptr<CombatNumbers::Shared> _shared;
  std::string _text, _kind, _key;
  number_rules::Spec _spec;
  engine::Vector2 _base;
  float _scatter = 0, _u = 1, _canvas_u = 1;
  double _age = 0;
  bool _dimmed = false, _started = false, _counted = false, _sparks_shown = false;
  float _text_w = 0;  // at scale 1, for the sparks
  engine::Node2D* _passes = nullptr;
  engine::SubViewport* _canvas = nullptr;
  engine::Sprite2D* _body = nullptr;
  engine::Sprite2D* _glow_sprite = nullptr;
  std::shared_ptr<engine::Material> _glow;
};

}  // namespace client
