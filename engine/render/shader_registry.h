#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// GLSL sources by shader path ("shaders/hud/vignette"). Sources carry no
// #version line: the renderer prepends the one its context needs
// ("#version 330 core" or "#version 300 es" + precision), so every program
// must stay inside what both GLSL 3.30 core and GLSL ES 3.00 accept.
//
// Fragment programs see: `in vec2 v_uv; in vec4 v_color; uniform sampler2D
// u_texture; uniform vec2 u_screen_size; uniform float u_time;` and write
// `out vec4 frag_color`. The vertex stage is the renderer's own unless a
// program gives one.
class ShaderRegistry {
 public:
  struct Program {
    std::string vertex;    // empty = the default vertex stage
    std::string fragment;
  };

  // The process's registry, holding the built-in programs.
  static ShaderRegistry& shared();

  void add(std::string path, std::string fragment, std::string vertex = {});
  bool has(std::string_view path) const;
  const Program* find(std::string_view path) const;
  void remove(std::string_view path);
  std::vector<std::string> paths() const;
  // Bumped on every change; renderers drop compiled programs of older ones.
  uint64_t version() const { return _version; }

  static std::string default_vertex_source();
  static std::string default_fragment_source();
  // The plain program without the vertex colour: for batches drawn in white.
  static std::string sampling_vertex_source();
  static std::string sampling_fragment_source();
  // Header for a context: "#version 330 core\n" or "#version 300 es\n...".
  static std::string version_header(bool gles);

  static constexpr int PALETTE_SWAP_MAX = 16;

 private:
  std::unordered_map<std::string, Program> _programs;
  uint64_t _version = 1;
};

}  // namespace engine
