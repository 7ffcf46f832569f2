/*
 * Keeps look items in two-level maps, type first and then name, with one map per kind of item, and
 * answers lookups for one exact type. Changes to items go through the small templates at the top,
 * which move the shared epoch so that cached lookups count as stale. Variation bases belong to one
 * theme, while class bases, the project theme and the engine defaults are shared by the whole
 * process. Combining these into a full fallback search is left to the caller.
 */
#include "engine/ui/theme.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/test_font.h"

namespace engine {

namespace {

// Theme::Table is private, so the free helpers spell out the same map type. std::less<> on both
// levels lets find take a string_view without building a string.
template <class T>
using TableOf = std::map<std::string, std::map<std::string, T, std::less<>>, std::less<>>;

// Adds or replaces one item, making the type's inner map along with its first item. A null font,
// style box or icon is stored like any other value, so has_item then still says true.
template <class T>
void put(TableOf<T>& t, std::string_view name, std::string_view type, T v) {
  Theme::touch();
  auto it = t.find(type);
  if (it == t.end()) it = t.emplace(std::string(type), std::map<std::string, T, std::less<>>()).first;
  it->second.insert_or_assign(std::string(name), std::move(v));
}

// The inner map stays when its last item goes; lookups and names() answer for it as for a missing
// type. The epoch moves even if there was nothing to remove.
template <class T>
void erase(TableOf<T>& t, std::string_view name, std::string_view type) {
  Theme::touch();
  auto it = t.find(type);
  if (it == t.end()) return;
  if (auto j = it->second.find(name); j != it->second.end()) it->second.erase(j);
}

template <class T>
std::vector<std::string> names(const TableOf<T>& t, std::string_view type) {
  std::vector<std::string> out;
  if (auto it = t.find(type); it != t.end())
    for (auto& [k, v] : it->second) out.push_back(k);
  return out;
}

template <class T>
void merge(TableOf<T>& into, const TableOf<T>& from) {
  for (auto& [type, items] : from)
    for (auto& [name, v] : items) put(into, name, type, v);
}

std::shared_ptr<Theme>& project_slot() {
  static std::shared_ptr<Theme> theme;
  return theme;
}

}  // namespace

Theme::Theme() = default;
Theme::~Theme() = default;

// Made on first use, and again after set_project_default(nullptr), which therefore leads to a new
// empty theme.
std::shared_ptr<Theme> Theme::project_default() {
  auto& slot = project_slot();
  if (!slot) {
        slot = std::make_shared<Theme>();
  }
  return slot;
}

void Theme::set_project_default(std::shared_ptr<Theme> theme) {
  project_slot() = std::move(theme);
  // Swapping the slot goes through no item setter, so without this controls would keep lookup
  // lists resolved against the old theme.
  touch();
}

namespace {
std::map<std::string, std::string, std::less<>>& class_bases() {
  static std::map<std::string, std::string, std::less<>> bases = {
      {"HBoxContainer", "BoxContainer"},   {"VBoxContainer", "BoxContainer"},
      {"HFlowContainer", "FlowContainer"}, {"VFlowContainer", "FlowContainer"},
      {"HScrollBar", "ScrollBar"},         {"VScrollBar", "ScrollBar"},
  };
  return bases;
}
}  // namespace

// An empty base is stored, and class_base then answers as for an unregistered class, which cuts a
// built-in pair such as HScrollBar and ScrollBar.
void Theme::set_class_base(std::string_view cls, std::string_view base) {
  if (cls.empty() || cls == base) return;
  touch();
  class_bases().insert_or_assign(std::string(cls), std::string(base));
}

std::string Theme::class_base(std::string_view cls) {
  auto& m = class_bases();
  auto it = m.find(cls);
  return it == m.end() ? std::string() : it->second;
}

std::shared_ptr<Theme> Theme::engine_default() {
  // The lambda runs once, on the first call, and its setters move the epoch. Later calls share
  // that one object, so a change made to it reaches every holder.
  static std::shared_ptr<Theme> theme = [] {
    auto t = std::make_shared<Theme>();
    t->set_default_font(std::make_shared<text::TestFont>(16));
    t->set_default_font_size(16);
    t->set_constant("separation", "BoxContainer", 4);
    t->set_constant("h_separation", "GridContainer", 4);
    t->set_constant("v_separation", "GridContainer", 4);
    t->set_constant("h_separation", "FlowContainer", 4);
    t->set_constant("v_separation", "FlowContainer", 4);
    for (const char* m : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
      t->set_constant(m, "MarginContainer", 0);
    t->set_constant("scrollbar_width", "ScrollContainer", 8);
    t->set_constant("h_separation", "TabContainer", 0);
    t->set_color("font_selected_color", "TabContainer", Color(0.95f, 0.95f, 0.95f, 1));
    t->set_color("font_unselected_color", "TabContainer", Color(0.7f, 0.7f, 0.7f, 1));
    t->set_color("font_hovered_color", "TabContainer", Color(0.95f, 0.95f, 0.95f, 1));
    t->set_color("font_disabled_color", "TabContainer", Color(0.5f, 0.5f, 0.5f, 1));
    t->set_color("font_color", "TooltipLabel", Color(1, 1, 1, 1));
    auto tip = std::make_shared<StyleBoxFlat>();
    tip->bg_color = Color(0.1f, 0.1f, 0.1f, 0.9f);
    tip->set_content_margin_all(6);
    t->set_stylebox("panel", "TooltipPanel", tip);
    auto tab = std::make_shared<StyleBoxFlat>();
    tab->bg_color = Color(0.2f, 0.2f, 0.2f, 1);
    tab->set_content_margin_all(6);
    // The four names hold the same box, so recolouring it through one name shows in the others.
    for (const char* n : {"tab_selected", "tab_unselected", "tab_hovered", "tab_disabled"})
      t->set_stylebox(n, "TabContainer", tab);
    auto grabber = std::make_shared<StyleBoxFlat>();
    grabber->bg_color = Color(1, 1, 1, 0.4f);
    t->set_stylebox("grabber", "ScrollBar", grabber);
    return t;
  }();
  return theme;
}

// Null means no such item, which differs from a stored zero: margin_left of MarginContainer in the
// engine defaults gives a pointer to 0. The pointer leads into the map, so it must not be kept
// past clearing that item or destroying the theme; setting the item again changes the value it
// points to.
template <class T>
const T* Theme::_find(const Table<T>& t, std::string_view name, std::string_view type) {
  auto it = t.find(type);
  if (it == t.end()) return nullptr;
  auto j = it->second.find(name);
  return j == it->second.end() ? nullptr : &j->second;
}

void Theme::set_color(std::string_view n, std::string_view t, Color c) { put(_colors, n, t, c); }
void Theme::set_constant(std::string_view n, std::string_view t, int v) { put(_constants, n, t, v); }
void Theme::set_font(std::string_view n, std::string_view t, FontPtr f) { put(_fonts, n, t, std::move(f)); }
void Theme::set_font_size(std::string_view n, std::string_view t, int s) { put(_font_sizes, n, t, s); }
void Theme::set_stylebox(std::string_view n, std::string_view t, StyleBoxPtr s) { put(_styles, n, t, std::move(s)); }
void Theme::set_icon(std::string_view n, std::string_view t, TexturePtr i) { put(_icons, n, t, std::move(i)); }

const Color* Theme::find_color(std::string_view n, std::string_view t) const { return _find(_colors, n, t); }
const int* Theme::find_constant(std::string_view n, std::string_view t) const { return _find(_constants, n, t); }
const Theme::FontPtr* Theme::find_font(std::string_view n, std::string_view t) const { return _find(_fonts, n, t); }
const int* Theme::find_font_size(std::string_view n, std::string_view t) const { return _find(_font_sizes, n, t); }
const StyleBoxPtr* Theme::find_stylebox(std::string_view n, std::string_view t) const { return _find(_styles, n, t); }
const Theme::TexturePtr* Theme::find_icon(std::string_view n, std::string_view t) const { return _find(_icons, n, t); }

bool Theme::has_item(ThemeDataType kind, std::string_view n, std::string_view t) const {
  switch (kind) {
    case ThemeDataType::Color: return find_color(n, t) != nullptr;
    case ThemeDataType::Constant: return find_constant(n, t) != nullptr;
    case ThemeDataType::Font: return find_font(n, t) != nullptr;
    case ThemeDataType::FontSize: return find_font_size(n, t) != nullptr;
    case ThemeDataType::StyleBox: return find_stylebox(n, t) != nullptr;
    case ThemeDataType::Icon: return find_icon(n, t) != nullptr;
  }
  return false;
}

void Theme::clear_item(ThemeDataType kind, std::string_view n, std::string_view t) {
  switch (kind) {
    case ThemeDataType::Color: erase(_colors, n, t); break;
    case ThemeDataType::Constant: erase(_constants, n, t); break;
    case ThemeDataType::Font: erase(_fonts, n, t); break;
    case ThemeDataType::FontSize: erase(_font_sizes, n, t); break;
    case ThemeDataType::StyleBox: erase(_styles, n, t); break;
    case ThemeDataType::Icon: erase(_icons, n, t); break;
  }
}

std::vector<std::string> Theme::get_item_names(ThemeDataType kind, std::string_view t) const {
  switch (kind) {
    case ThemeDataType::Color: return names(_colors, t);
    case ThemeDataType::Constant: return names(_constants, t);
    case ThemeDataType::Font: return names(_fonts, t);
    case ThemeDataType::FontSize: return names(_font_sizes, t);
    case ThemeDataType::StyleBox: return names(_styles, t);
    case ThemeDataType::Icon: return names(_icons, t);
  }
  return {};
}

// Only an empty name or a direct self-reference is refused. Longer cycles are stored and cut in
// append_type_chain.
void Theme::set_type_variation(std::string_view variation, std::string_view base) {
  if (variation.empty() || variation == base) return;
  touch();
  _bases.insert_or_assign(std::string(variation), std::string(base));
}

void Theme::clear_type_variation(std::string_view variation) {
  if (auto it = _bases.find(variation); it != _bases.end()) _bases.erase(it);
  touch();
}

std::string Theme::get_type_variation_base(std::string_view type) const {
  auto it = _bases.find(type);
  return it == _bases.end() ? std::string() : it->second;
}

// With PrimaryButton based on Button, an empty list becomes PrimaryButton, Button. With A based on
// B and B on A, starting at A gives A, B and stops. The list is not cleared first, so if it
// already holds Button the walk ends there and does not add Button's bases.
void Theme::append_type_chain(std::string_view type, std::vector<std::string>& out) const {
  std::string cur(type);
  while (!cur.empty()) {
    if (std::find(out.begin(), out.end(), cur) != out.end()) break;  // cycle or already listed
    out.push_back(cur);
    cur = get_type_variation_base(cur);
  }
}

std::shared_ptr<Theme> Theme::duplicate() const { return std::make_shared<Theme>(*this); }

// Writes the copy's fields directly instead of through the setters, so the epoch is moved by hand.
// Font items that exist are replaced under their old names; none are added.
std::shared_ptr<Theme> Theme::duplicate_with_font(FontPtr font) const {
  auto copy = duplicate();
  touch();
  copy->_default_font = font;
  for (auto& [type, items] : copy->_fonts)
    for (auto& [name, f] : items) f = font;
  return copy;
}

void Theme::merge_with(const Theme& other) {
  touch();
  // A null font or a size of 0 or less counts as unset and leaves this theme's own value: 16
  // merged with the initial -1 stays 16.
  if (other._default_font) _default_font = other._default_font;
  if (other._default_font_size > 0) _default_font_size = other._default_font_size;
  merge(_colors, other._colors);
  merge(_constants, other._constants);
  merge(_fonts, other._fonts);
  merge(_font_sizes, other._font_sizes);
  merge(_styles, other._styles);
  merge(_icons, other._icons);
  // These pairs passed the self-reference check when they were first set, so they are copied
  // without another.
  for (auto& [v, b] : other._bases) _bases.insert_or_assign(v, b);
}

}  // namespace engine
