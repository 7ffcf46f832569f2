/*
 * Builds a card for one loot gain and runs it from its first appearance to its own removal. The
 * constructor lays out the fixed widgets and leaves the card transparent; show_loot() fills in
 * texts, colours and icon and hands over to play(), which animates the card, emits dismissed and
 * frees the node. The icon is found by way of a category, given or guessed from the name, that is
 * turned into a sample item for item_icons. The card has to be positioned before show_loot(),
 * because play() takes the current position as the resting place.
 */
#include "client/hud/items/loot_popup.h"

#include "client/hud/item_icons.h"
#include "client/tokens/palette.h"
#include "engine/core/tween.h"
#include "engine/core/utf8.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/theme.h"

namespace client {

namespace {
// One guessing rule: a name that holds one of the words gets the category. Rules with fewer than
// five words leave empty views at the end of the array, which the search has to skip.
struct Guess {
  std::array<std::string_view, 5> words;
  std::string_view category;
};
// First rule that matches; "gema" before "gemas" can match anything else.
constexpr std::array<Guess, 6> GUESSES{{
    {{"poção", "pocao", "elixir"}, "potion"},
    {{"espada", "adaga", "machado", "lança", "arco"}, "weapon"},
    {{"elmo", "armadura", "escudo", "botas"}, "armor"},
    {{"amuleto", "anel", "colar"}, "accessory"},
    {{"gema", "cristal", "coração"}, "material"},
    {{"ouro", "moeda"}, "currency"},
}};
}  // namespace

LootPopup::LootPopup(std::string name) : engine::PanelContainer(std::move(name)) {
  // The initialiser of a function-local static runs once, so the first card registers the class
  // with the theme and later cards skip it.
  static const bool registered = (engine::Theme::set_class_base("LootPopup", "PanelContainer"), true);
  (void)registered;
  set_theme_type_variation("ElevatedPanel");
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_modulate(engine::Color(1, 1, 1, 0));  // transparent until shown
  auto* row = add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 10);
  _icon_frame = row->add_child<engine::PanelContainer>("IconFrame");
  _icon_frame->set_theme_type_variation("SlotPanel");
  _icon_frame->set_custom_minimum_size({ICON_FRAME, ICON_FRAME});
  _backdrop = _icon_frame->add_child<engine::ColorRect>("Backdrop");
  _fallback = _icon_frame->add_child<engine::Label>("Fallback", FALLBACK_TEXT);
  _fallback->set_horizontal_alignment(engine::HAlignment::Center);
  _fallback->set_vertical_alignment(engine::VAlignment::Center);
  auto* texts = row->add_child<engine::VBoxContainer>("Texts");
  texts->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _name = texts->add_child<engine::Label>("Name");
  _rarity = texts->add_child<engine::Label>("Rarity");
  _quantity_frame = row->add_child<engine::PanelContainer>("QuantityFrame");
  _quantity_frame->set_theme_type_variation("SlotPanel");
  _quantity = _quantity_frame->add_child<engine::Label>("Quantity");
  _quantity->set_vertical_alignment(engine::VAlignment::Center);
}

// Compares in lower case, so "EPIC" gives "Épico". An unknown word such as "mythic" gets the first
// entry, which therefore has to stay the common one.
std::string_view LootPopup::rarity_name(std::string_view rarity) {
  const std::string lower = engine::utf8_lower(rarity);
  for (const Word& w : RARITY_NAMES)
    if (w.key == lower) return w.text;
  return RARITY_NAMES[0].text;
}

// Looks for the words as plain substrings, rule by rule, so the order of GUESSES settles names
// that fit several: "Elmo de Ouro" becomes "armor" because that rule stands before the one with
// "ouro". The lower-casing must understand UTF-8 for "POÇÃO" to match "poção". Without the empty
// check the padding of the first rule would match any name, since find() of an empty view succeeds
// at 0.
std::string LootPopup::guess_category(std::string_view name) {
  const std::string lower = engine::utf8_lower(name);
  for (const Guess& g : GUESSES)
    for (std::string_view w : g.words)
      if (!w.empty() && lower.find(w) != std::string::npos) return std::string(g.category);
  return "default";
}

// "material", "default" and unknown categories add no type or slot, which leaves the name as the
// only clue for the icon.
engine::Dict LootPopup::sample_item(std::string_view category, std::string_view name) {
  if (category == "currency") return engine::Dict();
  engine::Dict d = engine::Dict::object();
  if (category == "potion" || category == "consumable") d["itemType"] = "consumable";
  if (category == "weapon") d["equipSlot"] = "weapon";
  if (category == "armor") d["equipSlot"] = "chest";
  if (category == "accessory") d["equipSlot"] = "amulet";
  d["name"] = std::string(name);
  return d;
}

void LootPopup::tint(engine::Control* c, std::string_view variation, engine::Color color) {
  engine::StyleBoxPtr look = c->get_theme_stylebox("panel", variation);
  if (!look) return;
  // The colour goes onto a duplicate because the theme's style box can be shared; changing the
  // original would recolour other panels with the same variation.
  engine::StyleBoxPtr copy = look->duplicate();
  if (auto* tex = dynamic_cast<engine::StyleBoxTexture*>(copy.get())) {
    tex->modulate = color.lightened(0.5f);
  } else if (auto* flat = dynamic_cast<engine::StyleBoxFlat*>(copy.get())) {
    flat->set_border_width_all(2);
    flat->set_border_color(color);
  }
  c->add_theme_stylebox_override("panel", copy);
}

void LootPopup::show_loot(const std::string& name, int quantity, const std::string& rarity,
                          const std::string& category) {
  _name->set_text(name);
  _quantity->set_text("x" + std::to_string(quantity));
  const engine::Color color = Palette::rarity_color(engine::utf8_lower(rarity));
  _rarity->set_text(std::string(rarity_name(rarity)));
  _name->add_theme_color_override("font_color", color);
  _rarity->add_theme_color_override("font_color", color);
  _category = category.empty() ? guess_category(name) : engine::utf8_lower(category);
  std::shared_ptr<engine::Texture> image =
      _category == "currency" ? item_icons::load(COIN_IMAGE) : item_icons::for_item(sample_item(_category, name));
  // Made on the first call, so icon() is null until then; later calls reuse the node and swap its
  // texture.
  if (!_icon) {
    // Over the icon frame, inset, outside its layout.
    _icon = _icon_frame->add_child<engine::TextureRect>("Icon");
    _icon->set_as_top_level(false);
    _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
    _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    _icon->set_texture_filter(engine::TextureFilter::Nearest);
    _icon->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  _icon->set_texture(image);
  _fallback->set_visible(image == nullptr);
  _backdrop->set_color(color.darkened(0.75f));
  tint(this, "ElevatedPanel", color);
  tint(_icon_frame, "SlotPanel", color);
  play();
}

void LootPopup::play() {
  // An earlier run has to stop first: it would go on writing position and opacity, and its last
  // step would free the card during the new showing.
  if (_anim) _anim->kill();
  const float target = get_position().x;
  const float y = get_position().y;
  // With a resting x of 600 the card starts at 920, and on leaving it drifts to 720.
  set_position({target + SLIDE_IN, y});
  set_modulate(engine::Color(1, 1, 1, 0));
  // Steps run one after another, and parallel() lets the next one run beside the step before it:
  // 0.35 s in, 4 s of rest, 0.5 s out, so the final callback comes about 4.85 s after the start.
  _anim = create_tween();
  auto move = [this, y](const float& x) { set_position({x, y}); };
  auto fade = [this](const float& a) { set_modulate(engine::Color(1, 1, 1, a)); };
  _anim->tween_value<float>(move, target + SLIDE_IN, target, ANIM_IN_DURATION)
      .set_trans(engine::Trans::CUBIC)
      .set_ease(engine::Ease::OUT);
  _anim->parallel()->tween_value<float>(fade, 0.0f, 1.0f, ANIM_IN_DURATION).set_ease(engine::Ease::OUT);
  _anim->tween_interval(DURATION_VISIBLE);
  _anim->tween_value<float>(fade, 1.0f, 0.0f, ANIM_OUT_DURATION).set_ease(engine::Ease::IN);
  _anim->parallel()
      ->tween_value<float>(move, target, target + SLIDE_OUT, ANIM_OUT_DURATION)
      .set_ease(engine::Ease::IN);
  // The signal goes out before the node is queued for freeing, so listeners can still read the
  // card.
  _anim->tween_callback([this] {
    dismissed.emit();
    queue_free();
  });
}

}  // namespace client
