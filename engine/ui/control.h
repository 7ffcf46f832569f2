#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/input_event.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/render/canvas_item.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace engine {

class Texture;
class Gui;
namespace text {
class Font;
}

enum class MouseFilter : uint8_t { Stop, Pass, Ignore };
enum class FocusMode : uint8_t { None, Click, All };
enum class GrowDirection : uint8_t { Begin, End, Both };

// Size flags per axis. Fill takes the whole space given; without it the
// control keeps its minimum size and sits at the begin, centre or end.
enum SizeFlags : int {
  SIZE_SHRINK_BEGIN = 0,
  SIZE_FILL = 1,
  SIZE_EXPAND = 2,
  SIZE_EXPAND_FILL = SIZE_EXPAND | SIZE_FILL,
  SIZE_SHRINK_CENTER = 4,
  SIZE_SHRINK_END = 8,
};

enum class LayoutPreset : uint8_t {
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  CenterLeft,
  CenterTop,
  CenterRight,
  CenterBottom,
  Center,
  LeftWide,
  TopWide,
  RightWide,
  BottomWide,
  VCenterWide,
  HCenterWide,
  FullRect,
};

// How set_offsets_preset sizes the control: its minimum size, or keeping
// its current width/height/size.
enum class LayoutPresetMode : uint8_t { Minsize, KeepWidth, KeepHeight, KeepSize };

enum class CursorShape : uint8_t {
  Arrow,
  IBeam,
  PointingHand,
  Cross,
  Wait,
  Busy,
  Drag,
  CanDrop,
  Forbidden,
  VSize,
  HSize,
  BDiagSize,  // "/" diagonal: bottom-left and top-right corners
  FDiagSize,  // "\" diagonal: top-left and bottom-right corners
  Move,
  VSplit,
  HSplit,
  Help,
};

// What the keyboard focus owner types into, for "is the player typing".
enum class TextFieldKind : uint8_t { None, SingleLine, MultiLine };

// What a drag carries: a record, or the control (or other object) it came from.
struct DragData {
  Dict data;
  Ref<Object> source;
  bool empty() const { return data.is_null() && !source; }
};

// A rectangle of the interface: laid out by anchors and offsets inside its
// parent control (or the viewport), sized by containers through its minimum
// size and size flags, themed, and fed input by the Gui.
//
// Rects are in the parent control's space; "global" is the canvas layer's
// space (screen pixels for the default layer).
class Control : public CanvasItem {
 public:
  explicit Control(std::string name = {});
  ~Control() override;

  std::string_view get_class() const override { return "Control"; }

  // ---- anchors and offsets
  float get_anchor(Side side) const { return _anchor[side]; }
  // Without keep_offset the rect stays where it is (the offset absorbs the
  // change). push_opposite moves the opposite anchor so begin <= end.
  void set_anchor(Side side, float anchor, bool keep_offset = false, bool push_opposite = true);
  float get_offset(Side side) const { return _offset[side]; }
  void set_offset(Side side, float offset);
  void set_anchor_and_offset(Side side, float anchor, float offset, bool push_opposite = false);
  void set_anchors_preset(LayoutPreset preset, bool keep_offsets = false);
  void set_offsets_preset(LayoutPreset preset, LayoutPresetMode mode = LayoutPresetMode::Minsize, float margin = 0);
  void set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode mode = LayoutPresetMode::Minsize,
                                      float margin = 0);
  // Sets the begin (left, top) or end (right, bottom) offsets.
  void set_begin(Vector2 p);
  void set_end(Vector2 p);

  // ---- rect (parent space)
  Vector2 get_position() const { return _pos; }
  Vector2 get_size() const { return _size; }
  Vector2 get_end() const { return _pos + _size; }
  Rect2 get_rect() const { return Rect2(_pos, _size); }
  // Moves and resizes by rewriting the offsets against the current anchors.
  void set_position(Vector2 p);
  void set_size(Vector2 s);
  void set_rect(Rect2 r);
  void set_global_position(Vector2 p);
  Vector2 get_global_position() const;
  // Bounding box of the control in its canvas layer (scale and rotation applied).
  Rect2 get_global_rect() const;
  // The same in canvas units (through the canvas layer's own transform):
  // what pointer events and Gui::control_at use.
  Rect2 get_screen_rect() const;
  // Space the anchors refer to: the parent control's size, or the viewport.
  Rect2 get_parent_anchorable_rect() const;
  Vector2 get_parent_area_size() const { return get_parent_anchorable_rect().size; }
  // Recomputes the rect from anchors and offsets (parent resized).
  void update_layout();

  // ---- minimum size
  Vector2 get_custom_minimum_size() const { return _custom_min; }
  void set_custom_minimum_size(Vector2 s);
  // What the control's own content needs (_get_minimum_size).
  Vector2 get_minimum_size() const { return _get_minimum_size(); }
  // max(custom, content); what containers and the rect respect.
  Vector2 get_combined_minimum_size() const;
  // Call when what _get_minimum_size returns may have changed: the control
  // re-clamps its rect, emits minimum_size_changed and its container re-sorts.
  void update_minimum_size();

  // ---- size flags
  int get_h_size_flags() const { return _h_flags; }
  int get_v_size_flags() const { return _v_flags; }
  void set_h_size_flags(int flags);
  void set_v_size_flags(int flags);
  float get_stretch_ratio() const { return _stretch_ratio; }
  void set_stretch_ratio(float ratio);
  GrowDirection get_h_grow_direction() const { return _h_grow; }
  GrowDirection get_v_grow_direction() const { return _v_grow; }
  void set_h_grow_direction(GrowDirection d);
  void set_v_grow_direction(GrowDirection d);

  // ---- transform (about the pivot)
  Vector2 get_scale() const { return _scale; }
  void set_scale(Vector2 s);
  Vector2 get_pivot_offset() const { return _pivot; }
  void set_pivot_offset(Vector2 p);
  float get_rotation() const { return _rotation; }  // radians
  void set_rotation(float radians);
  float get_rotation_degrees() const { return _rotation * 180.0f / PI; }
  void set_rotation_degrees(float deg) { set_rotation(deg * PI / 180.0f); }
  // Local → parent space.
  Transform2D get_transform() const override;
  // Local → canvas layer space (through every canvas item above).
  Transform2D get_global_transform_in_layer() const { return get_global_transform(); }
  bool get_children_clip_rect(Rect2& local_rect) const override;

  // ---- clip
  bool is_clipping_contents() const { return _clip; }
  void set_clip_contents(bool on);
  // With clip contents: the children are clipped to the rect with corners
  // rounded by this radius (half the short side or more: a circle or pill).
  float get_clip_corner_radius() const { return _clip_radius; }
  void set_clip_corner_radius(float radius);
  float get_children_clip_radius() const override { return _clip ? _clip_radius : 0; }

  // ---- tree helpers
  Control* get_parent_control() const;
  // A container that only arranges its children (box, grid, margin...), as
  // opposed to one that is a surface itself (panel, scroll and tab
  // containers): "is the pointer over the interface" treats the first kind,
  // when it lets events pass, as not there.
  virtual bool is_plain_layout_container() const { return false; }
  // Anchored to the viewport rather than a parent control.
  bool is_top_level_control() const;

  // ---- input
  MouseFilter get_mouse_filter() const { return _mouse_filter; }
  void set_mouse_filter(MouseFilter f) { _mouse_filter = f; }
  // Local point inside? Default: the rect. Override for enlarged touch areas
  // (and _point_area with it).
  bool has_point(Vector2 local) const { return _has_point(local); }
  // The box (own space) holding every point a pick can land on in this
  // subtree: this control's point area and its visible descendants'. False
  // when a descendant can be anywhere (a top-level control, a plain node
  // holding others). Kept until a rect, transform, visibility or child below
  // changes; a pick skips a subtree whose box misses the point.
  bool get_pick_bounds(Rect2& out) const;
  // Marks the event being handled as consumed (the Gui stops routing it).
  void accept_event();

  // ---- focus
  FocusMode get_focus_mode() const { return _focus_mode; }
  void set_focus_mode(FocusMode m);
  // Takes the keyboard focus now (ignored with focus mode None, hidden, or
  // outside the tree).
  void grab_focus();
  // Takes it at the end of the frame (after the deferred calls that build a screen).
  void grab_focus_deferred();
  void release_focus();
  bool has_focus() const;
  // Neighbours for the direction actions (ui_left/up/right/down) when the
  // focus owner does not use them itself; null: no move.
  void set_focus_neighbor(Side side, Control* c) { _focus_neighbor[side] = c; }
  Control* get_focus_neighbor(Side side) const { return _focus_neighbor[side].get(); }
  // Explicit Tab order neighbours (null: tree order).
  void set_focus_next(Control* c) { _focus_next = c; }
  void set_focus_previous(Control* c) { _focus_prev = c; }
  Control* get_focus_next() const { return _focus_next.get(); }
  Control* get_focus_previous() const { return _focus_prev.get(); }

  // ---- tooltip and cursor
  const std::string& get_tooltip_text() const { return _tooltip; }
  void set_tooltip_text(std::string t) { _tooltip = std::move(t); }
  // The tooltip at a local point (dynamic tooltips override).
  virtual std::string get_tooltip(Vector2 local) const { return _tooltip; }
  CursorShape get_default_cursor_shape() const { return _cursor; }
  void set_default_cursor_shape(CursorShape c) { _cursor = c; }
  virtual CursorShape get_cursor_shape(Vector2 local) const { return _cursor; }

  // ---- drag and drop (also without subclassing: set_drag_forwarding)
  using GetDragFn = std::function<DragData(Vector2 local)>;
  using CanDropFn = std::function<bool(Vector2 local, const DragData&)>;
  using DropFn = std::function<void(Vector2 local, const DragData&)>;
  void set_drag_forwarding(GetDragFn get, CanDropFn can, DropFn drop);
  // During _get_drag_data: the control shown under the pointer while dragging.
  void set_drag_preview(std::unique_ptr<Control> preview);
  // Starts a drag now, as if the pointer had moved past the threshold.
  void force_drag(DragData data, std::unique_ptr<Control> preview = nullptr);

  // ---- theme
  void set_theme(ThemePtr theme);
  const ThemePtr& get_theme() const { return _theme; }
  void set_theme_type_variation(std::string variation);
  const std::string& get_theme_type_variation() const { return _variation; }

  void add_theme_color_override(std::string_view name, Color c);
  void add_theme_constant_override(std::string_view name, int v);
  void add_theme_font_override(std::string_view name, std::shared_ptr<text::Font> f);
  void add_theme_font_size_override(std::string_view name, int s);
  void add_theme_stylebox_override(std::string_view name, StyleBoxPtr s);
  void add_theme_icon_override(std::string_view name, std::shared_ptr<Texture> t);
  void remove_theme_override(ThemeDataType kind, std::string_view name);
  bool has_theme_override(ThemeDataType kind, std::string_view name) const;

  // Lookup: own overrides (when `type` is empty or this control's own type)
  // → the nearest themes up the tree → the project default theme. In each
  // theme the types tried are the variation and its bases, then the class
  // and its bases. Misses give a neutral value (black, 0, the default
  // font, the default size, null).
  Color get_theme_color(std::string_view name, std::string_view type = {}) const;
  int get_theme_constant(std::string_view name, std::string_view type = {}) const;
  std::shared_ptr<text::Font> get_theme_font(std::string_view name, std::string_view type = {}) const;
  int get_theme_font_size(std::string_view name, std::string_view type = {}) const;
  StyleBoxPtr get_theme_stylebox(std::string_view name, std::string_view type = {}) const;
  std::shared_ptr<Texture> get_theme_icon(std::string_view name, std::string_view type = {}) const;
  bool has_theme_color(std::string_view name, std::string_view type = {}) const;
  bool has_theme_constant(std::string_view name, std::string_view type = {}) const;
  bool has_theme_font(std::string_view name, std::string_view type = {}) const;
  bool has_theme_font_size(std::string_view name, std::string_view type = {}) const;
  bool has_theme_stylebox(std::string_view name, std::string_view type = {}) const;
  bool has_theme_icon(std::string_view name, std::string_view type = {}) const;
  std::shared_ptr<text::Font> get_theme_default_font() const;
  int get_theme_default_font_size() const;
  // Type names tried, in order, for a lookup with `type`.
  std::vector<std::string> theme_type_chain(std::string_view type = {}) const;

  // ---- signals
  Signal<> resized;
  Signal<> item_rect_changed;
  Signal<> minimum_size_changed;
  Signal<> size_flags_changed;
  Signal<> focus_entered;
  Signal<> focus_exited;
  Signal<> mouse_entered;
  Signal<> mouse_exited;
  Signal<> theme_changed;
  // After _gui_input; a handler consumes the event with accept_event().
  Signal<const InputEvent&> gui_input;

  // ---- overridden by widgets
  virtual Vector2 _get_minimum_size() const { return {}; }
  virtual bool _has_point(Vector2 local) const { return Rect2({}, _size).has_point(local); }
  // The box _has_point answers inside of; an override whose area changes
  // later calls _pick_area_changed().
  virtual Rect2 _point_area() const { return Rect2({}, _size); }
  void _pick_area_changed() { _mark_pick_bounds(); }
  // Pointer events come with local_x/local_y set; keys go to the focus owner.
  virtual void _gui_input(InputEvent& event) {}
  // The pointer press this control got will not be completed (a scroll or
  // drag took it over): forget the pressed state without acting.
  virtual void _gui_pointer_cancelled() {}
  // ui_accept on the focused control (buttons press themselves); true when acted.
  virtual bool _gui_activate() { return false; }
  virtual TextFieldKind _text_field_kind() const { return TextFieldKind::None; }
  // A control to show as the tooltip for `text`; null for the plain one.
  virtual std::unique_ptr<Control> _make_custom_tooltip(const std::string& text) const { return nullptr; }
  virtual DragData _get_drag_data(Vector2 local);
  virtual bool _can_drop_data(Vector2 local, const DragData& data) const;
  virtual void _drop_data(Vector2 local, const DragData& data);
  // Called while a pressed pointer moves over a descendant that lets the
  // event pass; returning true takes the pointer over (touch scrolling).
  virtual bool _gui_intercept_drag(const InputEvent& event) { return false; }
  // Theme or overrides changed for this control.
  virtual void _theme_changed() {}
  // This control's rect changed size.
  virtual void _resized() {}

 protected:
  // Sets the rect (parent space) directly, for containers.
  void _set_rect_from_container(Rect2 r);
  friend class Container;
  friend class Gui;

 protected:
  void _internal_enter() override;
  void _internal_exit() override;
  void _top_level_changed() override { _mark_pick_bounds(); }

 private:
  void _on_visibility_changed();
  // This control's pick box and every one above it (to its layer) are made again at the next pick.
  void _mark_pick_bounds();
  bool _compute_pick_bounds(Rect2& out) const;
  void _compute_rect();
  void _apply_rect(Vector2 pos, Vector2 size);
  void _propagate_theme_changed();
  template <class T, class Find>
  bool _lookup(std::string_view type, Find&& find, T& out) const;
  // _lookup for this control's own type, remembered until the resolved
  // theme lists are (the same names are asked for at every draw and size).
  template <class T, class Find>
  bool _lookup_own(uint8_t kind, std::string_view name, std::string_view type, Find&& find, T& out) const;
  // Resolved names of this control's own type, shared by every control of
  // the same type chain under the same themes, for one theme epoch.
  struct ThemeMemo;
  struct MemoShelf;
  static MemoShelf _memo_shelf;
  mutable std::shared_ptr<ThemeMemo> _memo;
  void _ensure_theme_cache() const;
  void _append_chain(std::string_view type, std::vector<std::string>& out) const;

  float _anchor[4] = {0, 0, 0, 0};
  float _offset[4] = {0, 0, 0, 0};
  Vector2 _pos, _size;
  Vector2 _custom_min;
  int _h_flags = SIZE_FILL, _v_flags = SIZE_FILL;
  float _stretch_ratio = 1;
  GrowDirection _h_grow = GrowDirection::End, _v_grow = GrowDirection::End;
  Vector2 _scale{1, 1};
  Vector2 _pivot;
  float _rotation = 0;
  bool _clip = false;
  float _clip_radius = 0;
  MouseFilter _mouse_filter = MouseFilter::Stop;
  FocusMode _focus_mode = FocusMode::None;
  Ref<Control> _focus_next, _focus_prev;
  Ref<Control> _focus_neighbor[4];
  std::string _tooltip;
  CursorShape _cursor = CursorShape::Arrow;
  GetDragFn _get_drag_fn;
  CanDropFn _can_drop_fn;
  DropFn _drop_fn;

  ThemePtr _theme;
  std::string _variation;
  // Resolved at the current theme epoch: themes nearest first (the project
  // and engine defaults last) and this control's own type chain.
  // Containers keep their combined minimum size until a child or a setting
  // says it changed (update_minimum_size); leaves compute it each time.
  bool _cache_min = false;
  mutable bool _min_cached = false;
  mutable Vector2 _min_cache;
  // The combined minimum size last announced by update_minimum_size.
  bool _min_reported = false;
  Vector2 _reported_min;
  void _invalidate_min_chain();
  mutable uint64_t _theme_epoch = 0;
  mutable std::vector<const Theme*> _themes;
  std::map<std::string, Color, std::less<>> _color_ovr;
  std::map<std::string, int, std::less<>> _const_ovr;
  std::map<std::string, std::shared_ptr<text::Font>, std::less<>> _font_ovr;
  std::map<std::string, int, std::less<>> _font_size_ovr;
  std::map<std::string, StyleBoxPtr, std::less<>> _style_ovr;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _icon_ovr;
  // Read by picks only: kept out of the fields every frame's walk reads.
  mutable Rect2 _pick_box;
  mutable bool _pick_dirty = true;
  mutable bool _pick_known = false;
};

}  // namespace engine
