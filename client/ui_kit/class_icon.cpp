/*
 * Resolves a class name to an icon texture and wraps it in a fixed-size rect. The name is first
 * normalised to a key, and the key selects both the cache entry and the file name, so different
 * spellings of one class share one texture.
 */
#include "client/ui_kit/class_icon.h"

#include <map>

#include <fmt/printf.h>

#include "client/ui_kit/kit_textures.h"
#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/ui/texture_rect.h"

namespace client {

namespace {
struct Cache {
  std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> icons;
  int lookups = 0;
};
// State of the tree: the run's icons, fresh with a new tree.
Cache& cache() { return engine::services::state<Cache>(); }
}  // namespace

std::string ClassIcon::icon_key(std::string_view class_name) {
  // Lower-casing keeps accents, so accented and plain spellings each need an entry. For example "
  // Mago " becomes "mago", maps to "Mage" and leads to assets/ui/classes/Mage.png.
  static const std::map<std::string, std::string, std::less<>> ALIASES = {
      {"assassin", "Rogue"},    {"assassino", "Rogue"},  {"ladino", "Rogue"},     {"guerreiro", "Warrior"},
      {"paladino", "Paladin"},  {"clerigo", "Cleric"},   {"clérigo", "Cleric"},   {"barbaro", "Barbarian"},
      {"bárbaro", "Barbarian"}, {"lanceiro", "Lancer"},  {"arqueiro", "Archer"},  {"mago", "Mage"},
  };
  const std::string key = engine::utf8_lower(engine::trim(class_name));
  if (auto it = ALIASES.find(key); it != ALIASES.end()) return it->second;
  return Palette::as_words(key);
}

std::shared_ptr<engine::Texture> ClassIcon::for_class(std::string_view class_name) {
  const std::string key = icon_key(class_name);
  Cache& c = cache();
  if (auto it = c.icons.find(key); it != c.icons.end()) return it->second;
  // Counted before the key is checked, so an empty or refused key also adds one, but just on its
  // first request.
  ++c.lookups;
  // The key names a file: keep it to one plain path segment.
  std::shared_ptr<engine::Texture> tex;
  if (!key.empty() && key.find_first_of("/\\.:") == std::string::npos)
    tex = KitTextures::get(fmt::sprintf(PATH_FORMAT, key));
  c.icons.emplace(key, tex);
  return tex;
}

std::unique_ptr<engine::TextureRect> ClassIcon::make(std::string_view class_name, float size) {
  auto r = std::make_unique<engine::TextureRect>();
  r->set_texture(for_class(class_name));
  // The minimum size set below, not the texture's pixel size, decides the space taken.
  r->set_expand_mode(engine::ExpandMode::IgnoreSize);
  r->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  r->set_texture_filter(engine::TextureFilter::Nearest);
  r->set_mouse_filter(engine::MouseFilter::Ignore);
  r->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  r->set_custom_minimum_size({size, size});
  return r;
}

int ClassIcon::lookups() { return cache().lookups; }
// Resets the counter along with the icons. Textures already handed out stay alive through their
// shared pointers.
void ClassIcon::clear() { cache() = Cache{}; }

}  // namespace client
