#include "engine/render/material.h"

namespace engine {

void Material::set_uniform(std::string_view name, UniformValue value) {
  for (auto& [n, v] : _uniforms) {
    if (n == name) {
      // Setting the value it holds changes no picture: a frame drawn with it
      // stays valid, so nothing is drawn again.
      if (v == value) return;
      ++_version;
      ++s_generation;
      v = std::move(value);
      return;
    }
  }
  ++_version;
  ++s_generation;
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
