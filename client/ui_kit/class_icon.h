#pragma once
// The icon of a hero class by its English or Portuguese name.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
class TextureRect;
}  // namespace engine

namespace client {

class ClassIcon {
 public:
  static constexpr const char* PATH_FORMAT = "assets/ui/classes/%s.png";
  // Trimmed, lower-cased, then the alias table or the name as words.
  static std::string icon_key(std::string_view class_name);
  // Null when there is no icon file; answers (misses too) are cached.
  static std::shared_ptr<engine::Texture> for_class(std::string_view class_name);
  static std::unique_ptr<engine::TextureRect> make(std::string_view class_name, float size = 28);
  // How many times a file was looked for (tests).
  static int lookups();
  static void clear();
};

}  // namespace client
