#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

using UniformValue = std::variant<float, int, bool, Vector2, Vector3, Vector4, Color, std::vector<Color>,
                                  std::vector<Vector3>, std::vector<float>, std::shared_ptr<Texture>>;

// What an item with this material draws when its program is missing or does
// not compile. Auto: textured commands draw plainly, untextured ones (pure
// effect quads) draw nothing.
enum class MaterialFallback : uint8_t { Auto, Plain, Nothing };

// A shader path plus named uniforms. Share one instance between items to let
// them batch; give an item its own instance for its own uniform values.
class Material {
 public:
  explicit Material(std::string shader_path) : _shader(std::move(shader_path)) {}
  static std::shared_ptr<Material> make(std::string shader_path) {
    return std::make_shared<Material>(std::move(shader_path));
  }

  const std::string& shader_path() const { return _shader; }
  void set_uniform(std::string_view name, UniformValue value);
  const UniformValue* uniform(std::string_view name) const;
  bool has_uniform(std::string_view name) const { return uniform(name) != nullptr; }
  void clear_uniform(std::string_view name);
  const std::vector<std::pair<std::string, UniformValue>>& uniforms() const { return _uniforms; }
  // Bumped by every change; lets the renderer skip unchanged uploads.
  uint64_t version() const { return _version; }
  // Raised by every change to any material: a frame drawn at one value
  // looks the same while it holds (uniforms are read as it is drawn).
  static uint64_t generation() { return s_generation; }
  // Raised only by what decides which triangles a material's items make
  // (the fallback), which the batches are built from.
  static uint64_t build_generation() { return s_build_generation; }
  MaterialFallback fallback() const { return _fallback; }
  void set_fallback(MaterialFallback f) {
    if (f == _fallback) return;
    _fallback = f;
    ++s_generation;
    ++s_build_generation;
  }
  // Items with this material see the frame drawn before them as the sampler
  // `screen` (and `has_screen` = 1); the renderer copies it once per run of
  // such items. Render targets get no copy (`has_screen` stays unset).
  bool reads_screen() const { return _reads_screen; }
  void set_reads_screen(bool on) {
    if (on == _reads_screen) return;
    _reads_screen = on;
    ++s_generation;
  }
  std::shared_ptr<Material> duplicate() const { return std::make_shared<Material>(*this); }

 private:
  std::string _shader;
  std::vector<std::pair<std::string, UniformValue>> _uniforms;
  uint64_t _version = 1;
  MaterialFallback _fallback = MaterialFallback::Auto;
  bool _reads_screen = false;
  static inline uint64_t s_generation = 0, s_build_generation = 0;
};

}  // namespace engine
