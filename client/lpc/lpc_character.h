#pragma once
// One humanoid drawn as a stack of sprite layers (body, head, hair, clothes,
// equipment, weapons, tools), each holding one sheet per animation, driven
// by one animation clock and one facing. Sheets follow the layout of four
// direction rows (up, left, down, right) of 64-pixel frames, with oversize
// weapon sheets in 128- or 192-pixel frames. Frame rectangles are worked
// out only when the frame, the animation, the facing or the layers change.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/lpc/lpc_images.h"
#include "client/lpc/lpc_sheets.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_2d.h"

namespace client {

class LPCCharacter;
struct SheetSlot;
struct CompositeSheet;

class LPCLayer : public engine::Sprite2D {
 public:
  LPCLayer(std::string name, ImageSet images, int z_order);
  std::string_view get_class() const override { return "LPCLayer"; }

  const ImageSet& textures() const { return _images; }
  // Replaces the images (a recolouring, a mirrored copy) and their sizes.
  void set_textures(ImageSet images);
  int z_order() const { return _z; }
  // 64, 128 or 192 for the animation's sheet; 64 without one.
  // Each of these makes the animation's sheet when it was not yet made.
  int frame_size(std::string_view anim) const;
  std::shared_ptr<engine::Texture> texture_for(std::string_view anim) const;
  bool has_sheet(std::string_view anim) const;
  // Makes the animation's sheet and its texture ahead of its first showing
  // (the texture, held by the layer from then on, keeps what is drawn).
  void make_sheet(std::string_view anim) const;

  // Set by the builder.
  bool hide_on_idle_side = false;
  double frame_shift = 0;  // fraction of the animation this layer runs ahead
  std::optional<int> idle_column;
  std::array<engine::Vector2, 2> idle_shift{};  // rows 1 and 3
  std::vector<std::string> hold_side_anims;
  float thrust_boost = 0;
  float visual_scale = 1;
  std::optional<float> head_scale;  // set: a head layer
  std::string mat_key;
  std::string fx;
  bool aura = false;

  // The part of the shown frame that holds pixels (layer pixels, from the
  // frame's top-left), empty for a blank frame; the whole frame when the
  // texture is not one of the layer's sheets.
  engine::Rect2 drawn_box() const;
  // True while the texture shown is the layer's own sheet, whose frames'
  // boxes drawn_box() knows.
  bool shows_own_sheet() const;

 protected:
  // A plain layer draws only the box of its frame that holds pixels: on
  // software GL a figure's ten 64-pixel frames, mostly clear, were shaded
  // whole, and what a clear texel adds under mixed blending is nothing. A
  // layer with a material keeps its whole frame (a glow or a sway reaches
  // past the figure). A run of plain layers in one place draws as one
  // picture, from the first of them (see LPCCharacter).
  void _draw(engine::DrawList& list) override;

 private:
  friend class LPCCharacter;
  enum class Role : uint8_t { Self, Leads, Joined };
  // Whether this layer may be laid into a run's picture as it shows now.
  bool _composable() const;
  Role _role = Role::Self;
  std::shared_ptr<CompositeSheet> _composite;  // while it leads: the run's picture
  engine::Rect2 _composite_rect, _composite_source;
  bool _follows = true;  // its column follows the figure's frame (else fixed)
  LPCCharacter* _owner = nullptr;
  std::shared_ptr<SheetSlot> _slot;  // the sheet shown, with its frames' boxes; held while shown
  mutable std::vector<std::shared_ptr<SheetSlot>> _ahead;  // made ahead by make_sheet()
  ImageSet _images;
  int _z = 0;
  bool _removed = false;
};

class LPCCharacter : public engine::Node2D {
 public:
  LPCCharacter() : Node2D("LPCCharacter") {}
  std::string_view get_class() const override { return "LPCCharacter"; }

  static constexpr int FRAME_SIZE = 64;
  // up 0, left 1, down 2, right 3; anything else 2.
  static int dir_row(std::string_view dir);
  static const AnimDef* anim_def(std::string_view anim);
  // 64, 128 or 192 from a sheet's height and row count.
  static int frame_size_for(int height, int rows);
  // The figures' sheet textures, one per sheet shown: how many were made
  // this run, their bytes now, and the budget past which those nothing
  // shows are let go, the least recently drawn first.
  static uint64_t sheet_textures_made();
  static size_t sheet_texture_bytes();
  static void set_sheet_texture_budget(size_t bytes);
  // Lets go of every sheet texture no layer shows (what a screen left
  // behind showed), with its pixels when nothing else holds them; the
  // bytes of the textures let go.
  static size_t release_unshown_sheets();
  // The runs' pictures (layers laid into one): how many were made this run,
  // their bytes now, and their budget, kept as the sheets' is.
  static uint64_t composites_made();
  static size_t composite_bytes();
  static void set_composite_budget(size_t bytes);
  // Tests: off, every figure draws layer by layer (from its next gathering).
  static void set_runs_laid(bool on);
  // How many of this figure's layers draw for others or lead a run now.
  int composed_layers() const;

  struct ToolKind {
    std::string_view kind, tool, anim;
  };
  static constexpr std::array<ToolKind, 4> TOOL_KINDS{{
      {"ore", "pickaxe", "tool_axe"}, {"tree", "axe", "tool_axe"}, {"herb", "hoe", "thrust"}, {"fish", "rod", "tool_rod"}}};
  static constexpr std::array<int, 10> TOOL_AXE_FRAMES{5, 5, 4, 4, 3, 1, 0, 0, 0, 0};
  static constexpr std::array<int, 13> TOOL_ROD_FRAMES{0, 1, 2, 3, 4, 5, 4, 4, 4, 5, 4, 2, 3};
  static constexpr std::array<float, 8> THRUST_PROFILE{0, 0, 0.1f, 0.2f, 0.7f, 1.0f, 0.7f, 0.2f};
  static constexpr engine::Vector2 HEAD_PIVOT{32, 40};
  static constexpr engine::Vector2 BODY_PIVOT{32, 48};

  engine::Signal<std::string, std::string> animation_changed;
  engine::Signal<std::string, std::string, int> frame_changed;
  engine::Signal<std::string> attack_hit;
  engine::Signal<std::string> animation_finished;

  const std::string& current_anim() const { return _anim; }
  const std::string& current_dir() const { return _dir; }
  int current_frame() const { return _frame; }
  bool playing() const { return _playing; }
  bool tool_locked() const { return _tool_lock; }
  double elapsed = 0;  // the owner may start part-way
  bool two_handed = false;

  // "" keeps the current facing.
  void play(const std::string& anim, const std::string& dir = "");
  void stop() { _playing = false; }
  void play_tool(std::string_view node_kind, const std::string& dir = "");

  LPCLayer* add_layer(const std::string& name, ImageSet images, int z_order = 0);
  void remove_layer(std::string_view name);
  void clear_layers();
  LPCLayer* get_layer(std::string_view name) const;
  // In drawing order.
  std::vector<LPCLayer*> layers() const;
  // A plain drawn figure in the frame, for a body whose sheets are missing,
  // so a name plate never floats over nothing.
  void set_fallback_figure(bool shown);
  engine::Node2D* fallback_figure() const;
  // The rows of the frame the fallback figure covers (its head's top, its
  // feet), for what measures the drawn figure.
  static constexpr float FALLBACK_TOP = 14, FALLBACK_BOTTOM = 58;

  // Shows the current frame on every layer.
  void apply_frame();
  // Advances the clock (the tree calls it every frame while playing).
  void step(double delta);

  void _enter_tree() override;
  void _process(double delta) override;

 protected:
  // Where a frame is gathered the figure knows its colour and scale on
  // screen: only then do runs of layers draw as one picture.
  void _gathered(engine::CanvasFrame& frame, engine::CanvasLayerRecord& layer, const engine::Transform2D& to_layer) override;

 private:
  friend class LPCLayer;
  void _plan_runs();
  // Whether the figure's frame, drawn on screen now, puts no texel line on a
  // pixel centre: only then may a run's picture stand for its layers' quads.
  bool _screen_tie_free() const;
  void _sort_layers();
  engine::Vector2 _lunge() const;
  engine::Ref<engine::Node2D> _fallback;  // a child while shown
  std::string _anim = "idle";
  std::string _dir = "down";
  int _frame = 0;
  bool _playing = true;
  bool _hit = false;
  bool _tool_lock = false;
  bool _tool_pending = false;
  // The runs are planned again at the next gathering after a change.
  bool _plan_dirty = true;
  bool _plan_waits = false;  // a run's picture waits for a later frame
  bool _planned_whole = false;  // the last plan found the figure opaque at scale 1
  bool _planned_free = false;  // ... and clear of texel lines on pixel centres
  uint64_t _planned_switch = 0;  // the runs' switch when last planned
};

}  // namespace client
