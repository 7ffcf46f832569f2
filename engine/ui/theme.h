#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/style_box.h"

namespace engine {

class Texture;
namespace text {
class Font;
}

enum class ThemeDataType { Color, Constant, Font, FontSize, StyleBox, Icon };

// Named look items per control type ("Button", "Label", or a variation such
// as "PrimaryButton" that names a base type). A control finds an item by
// walking its type chain: variation → its base → ... → its class → the
// class's base (registered the same way: "CheckBox" → "Button").
class Theme {
 public:
  using FontPtr = std::shared_ptr<text::Font>;
  using TexturePtr = std::shared_ptr<Texture>;

  Theme();
  ~Theme();

  // The theme every control falls back to last. Replaceable (the client sets
  // its own); never null.
  static std::shared_ptr<Theme> project_default();
  static void set_project_default(std::shared_ptr<Theme> theme);
  // The engine's own defaults (separations, margins), tried after the
  // project theme. Never null.
  static std::shared_ptr<Theme> engine_default();

  // Class inheritance for lookups ("HBoxContainer" → "BoxContainer",
  // "CheckBox" → "Button"), shared by every theme.
  static void set_class_base(std::string_view cls, std::string_view base);
  static std::string class_base(std::string_view cls);

  // Bumped by every change to any theme or to where themes apply; controls
  // keep their resolved lookup lists until it moves.
  static uint64_t epoch() { return _epoch; }
  static void touch() { ++_epoch; }

  void set_default_font(FontPtr f) {
    _default_font = std::move(f);
    touch();
  }
  const FontPtr& default_font() const { return _default_font; }
  void set_default_font_size(int s) {
    _default_font_size = s;
    touch();
  }
  int default_font_size() const { return _default_font_size; }  // <= 0: none
  void set_default_base_scale(float s) { _base_scale = s; }
  float default_base_scale() const { return _base_scale; }

  void set_color(std::string_view name, std::string_view type, Color c);
  void set_constant(std::string_view name, std::string_view type, int v);
  void set_font(std::string_view name, std::string_view type, FontPtr f);
  void set_font_size(std::string_view name, std::string_view type, int s);
  void set_stylebox(std::string_view name, std::string_view type, StyleBoxPtr s);
  void set_icon(std::string_view name, std::string_view type, TexturePtr t);

  // Null when this theme has no such item for that exact type.
  const Color* find_color(std::string_view name, std::string_view type) const;
  const int* find_constant(std::string_view name, std::string_view type) const;
  const FontPtr* find_font(std::string_view name, std::string_view type) const;
  const int* find_font_size(std::string_view name, std::string_view type) const;
  const StyleBoxPtr* find_stylebox(std::string_view name, std::string_view type) const;
  const TexturePtr* find_icon(std::string_view name, std::string_view type) const;

  bool has_item(ThemeDataType kind, std::string_view name, std::string_view type) const;
  void clear_item(ThemeDataType kind, std::string_view name, std::string_view type);
  // Names of the items a type has, sorted.
  std::vector<std::string> get_item_names(ThemeDataType kind, std::string_view type) const;

  // Variations: `variation` looks like `base` for every item it lacks.
  void set_type_variation(std::string_view variation, std::string_view base);
  void clear_type_variation(std::string_view variation);
  bool is_type_variation(std::string_view type) const { return _bases.count(std::string(type)) != 0; }
  std::string get_type_variation_base(std::string_view type) const;
  // `type`, then its bases in order (cycles cut).
  void append_type_chain(std::string_view type, std::vector<std::string>& out) const;

  // A deep-enough copy: items are copied, style boxes and fonts stay shared.
  std::shared_ptr<Theme> duplicate() const;
  // A copy where the default font and every font item is `font` (sizes kept).
  std::shared_ptr<Theme> duplicate_with_font(FontPtr font) const;
  // Items of `other` are added, replacing ones of the same name and type.
  void merge_with(const Theme& other);

 private:
  template <class T>
  using Table = std::map<std::string, std::map<std::string, T, std::less<>>, std::less<>>;
  template <class T>
  static const T* _find(const Table<T>& t, std::string_view name, std::string_view type);

  static inline uint64_t _epoch = 1;
  FontPtr _default_font;
  int _default_font_size = -1;
  float _base_scale = 1;
  Table<Color> _colors;
  Table<int> _constants;
  Table<FontPtr> _fonts;
  Table<int> _font_sizes;
  Table<StyleBoxPtr> _styles;
  Table<TexturePtr> _icons;
  std::map<std::string, std::string, std::less<>> _bases;
};

using ThemePtr = std::shared_ptr<Theme>;

}  // namespace engine
