#include "engine/render/material.h"

namespace engine {

void Material::set_uniform(std::string_view name, UniformValue value) {
  ++_version;
  ++s_generation;
  for (auto& [n, v] : _uniforms) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  _uniforms.emplace_back(std::string(name), std::move(value));
}

const UniformValue* Material::uniform(std::string_view name) const {
  for (auto& [n, v] : _uniforms)
    if (n == name) return &v;
  return nullptr;
}

void Material::clear_uniform(std::string_view name) {
  for (auto it = _uniforms.begin(); it != _uniforms.end(); ++it) {
    if (it->first == name) {
      _uniforms.erase(it);
      ++_version;
      ++s_generation;
      return;
    }
  }
}

}  // namespace engine
