#include "engine/render/renderer.h"


#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/draw_states.h"

namespace engine {

namespace {

void set_blend(BlendMode b) {
  if (b == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  switch (b) {
    case BlendMode::Add:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
    case BlendMode::PremultAlpha:
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    default:
      // Separate alpha keeps render targets premultiplied-correct.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

// The frames' vertex layout, on the bound vertex array and buffer.
void set_vertex_layout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// Defines the bound texture's texels as the frames draw them: four bytes a
// texel, or two (grey, alpha) read as (grey, grey, grey, alpha).
void define_texels(TexelFormat format, int width, int height, const void* data) {
  const bool la = format == TexelFormat::LuminanceAlpha;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, la ? GL_RG8 : GL_RGBA8, width, height, 0, la ? GL_RG : GL_RGBA, GL_UNSIGNED_BYTE,
               data);
  if (la) {
    const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
}

}  // namespace

void Renderer::draw_batch(const Batch& b) { draw_runs(b, nullptr, 0); }

void Renderer::draw_runs(const Batch& b, const IndexRun* runs, size_t count) {
  auto draw = [&](uint32_t from, uint32_t n) {
    void* first = reinterpret_cast<void*>(size_t(from) * sizeof(uint32_t));
    if (_base_vertex)
      glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT, first, GLint(b.base_vertex));
    else
      glDrawElements(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT, first);
  };
  if (!runs) {
    draw(b.first_index, b.index_count);
    return;
  }
  for (size_t i = 0; i < count; ++i) draw(runs[i].first, runs[i].count);
}

// Where `b` reaches each damaged rectangle: _reach holds, per rectangle it
// reaches, the end of its runs in _runs. Empty when it reaches none.
void Renderer::reach_rects(const Batch& b) {
  _reach.clear();
  _runs.clear();
  for (size_t k = 0; k < _damage_rects.size(); ++k) {
    _damage = _damage_rects[k];
    damaged_runs(b, _scratch_runs);
    if (_scratch_runs.empty()) continue;
    _runs.insert(_runs.end(), _scratch_runs.begin(), _scratch_runs.end());
    _reach.push_back({uint32_t(k), uint32_t(_runs.size())});
  }
}

// Draws `b` in every rectangle it reaches (as reach_rects found), each
// scissored to it within the batch's own clip.
void Renderer::draw_reached(const Batch& b, Vector2i size) {
  uint32_t from = 0;
  for (const Reach& r : _reach) {
    _damage = _damage_rects[r.rect];
    scissor_to(b.has_clip ? &b.clip : nullptr, size);
    draw_runs(b, _runs.data() + from, r.runs_end - from);
    from = r.runs_end;
  }
}

namespace {
// Triangles between two runs that are drawn rather than split the run: a
// draw call costs about as much as transforming this many.
constexpr uint32_t RUN_GAP_TRIANGLES = 24;
// Past this many runs a batch is drawn as one run from its first to its
// last damaged triangle.
constexpr size_t MAX_RUNS = 32;
// Triangles boxed together for the damage's first look at a batch.
constexpr uint32_t CHUNK_TRIANGLES = 64;
}  // namespace

// The runs of `b`'s triangles that reach the damage being drawn: a software
// rasteriser shades only inside the scissor but transforms every vertex it
// is given and sets up every triangle (a tile layer crossing a small
// rectangle reaches it in a few short runs, one per row of tiles).
void Renderer::damaged_runs(const Batch& b, std::vector<IndexRun>& out) const {
  out.clear();
  const auto& verts = bld().vertices();
  const auto& idx = bld().indices();
  const float x0 = float(_damage.position.x), y0 = float(_damage.position.y);
  const float x1 = float(_damage.end().x), y1 = float(_damage.end().y);
  uint32_t first = UINT32_MAX, last = 0;
  const uint32_t gap = RUN_GAP_TRIANGLES * 3, end = b.first_index + b.index_count;
  const size_t bi = size_t(&b - bld().batches().data());
  const bool boxed = bi + 1 < _chunk_first.size();
  for (uint32_t start = b.first_index, c = boxed ? _chunk_first[bi] : 0; start + 2 < end;
       start += CHUNK_TRIANGLES * 3, ++c) {
    // Linear filtering reaches a pixel past an edge.
    if (boxed) {
      const Rect2& box = _chunks[c];
      if (box.end().x + 1 < x0 || box.position.x - 1 > x1 || box.end().y + 1 < y0 || box.position.y - 1 > y1)
        continue;
    }
    for (uint32_t i = start; i + 2 < end && i < start + CHUNK_TRIANGLES * 3; i += 3) {
      const Vector2 a = verts[idx[i] + b.base_vertex].pos, c2 = verts[idx[i + 1] + b.base_vertex].pos,
                    d = verts[idx[i + 2] + b.base_vertex].pos;
      if (std::max({a.x, c2.x, d.x}) + 1 < x0 || std::min({a.x, c2.x, d.x}) - 1 > x1 ||
          std::max({a.y, c2.y, d.y}) + 1 < y0 || std::min({a.y, c2.y, d.y}) - 1 > y1)
        continue;
      if (first == UINT32_MAX) first = i;
      if (!out.empty() && i - (out.back().first + out.back().count) <= gap)
        out.back().count = i + 3 - out.back().first;
      else
        out.push_back({i, 3});
      last = i + 3;
    }
  }
  if (out.size() > MAX_RUNS) {
    out.clear();
    out.push_back({first, last - first});
  }
}

// Once per frame drawn by damage: every rectangle then skips the chunks
// it does not reach instead of testing each of their triangles.
void Renderer::box_chunks() {
  const auto& verts = bld().vertices();
  const auto& idx = bld().indices();
  const auto& batches = bld().batches();
  _chunks.clear();
  _chunk_first.resize(batches.size() + 1);
  for (size_t bi = 0; bi < batches.size(); ++bi) {
    const Batch& b = batches[bi];
    _chunk_first[bi] = uint32_t(_chunks.size());
    const uint32_t end = b.first_index + b.index_count;
    for (uint32_t start = b.first_index; start + 2 < end; start += CHUNK_TRIANGLES * 3) {
      Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
      for (uint32_t i = start; i < end && i < start + CHUNK_TRIANGLES * 3; ++i) {
        const Vector2 p = verts[idx[i] + b.base_vertex].pos;
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
      }
      _chunks.emplace_back(lo, hi - lo);
    }
  }
  _chunk_first[batches.size()] = uint32_t(_chunks.size());
}

int Renderer::Program::location(const std::string& name) {
  auto it = locations.find(name);
  if (it != locations.end()) return it->second;
  int loc = glGetUniformLocation(id, name.c_str());
  locations.emplace(name, loc);
  return loc;
}

Renderer::Renderer() = default;
Renderer::~Renderer() { shutdown(); }

void Renderer::set_shader_registry(ShaderRegistry* registry) {
  _registry = registry;
  for (Stream* st : {&_main, &_ground, &_overlay}) st->builder.set_shader_registry(registry);
}

bool Renderer::init(std::string* error) {
  if (_ready) return true;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    log_warning("[Renderer] " + why);
    return false;
  };
  if (!SDL_GL_GetCurrentContext()) return fail("no current GL context");
  _gles = !epoxy_is_desktop_gl();
  int ver = epoxy_gl_version();
  if ((_gles && ver < 30) || (!_gles && ver < 33)) return fail("GL version too old: " + std::to_string(ver));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  _gl_renderer = r ? r : "";
  _gl_version = v ? v : "";

  _generation = gpu_lifetime::next_generation();
  gpu_lifetime::set_current_generation(_generation);
  // Program binaries: core in OpenGL 4.1 and OpenGL ES 3.0; useful only when
  // the driver names at least one format.
  if (_gles || ver >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    _binaries_supported = formats > 0;
  }
  const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  _binaries.set_driver(std::string(vendor ? vendor : "") + "\n" + _gl_renderer + "\n" + _gl_version);

  if (!compile(_default, ShaderRegistry::default_vertex_source(), ShaderRegistry::default_fragment_source(),
               "default")) {
    gpu_lifetime::set_current_generation(0);
    return fail("default program did not compile");
  }
  for (Stream* st : {&_main, &_ground, &_overlay}) {
    for (Arrays& a : st->arrays) {
      a = Arrays();
      glGenVertexArrays(1, &a.vao);
      glGenBuffers(1, &a.vbo);
      glGenBuffers(1, &a.ebo);
      glBindVertexArray(a.vao);
      glBindBuffer(GL_ARRAY_BUFFER, a.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, a.ebo);
      set_vertex_layout();
    }
    st->turn = 0;
  }
  glBindVertexArray(0);
  _vao = _main.arrays[0].vao;
  _vbo = _main.arrays[0].vbo;
  _ebo = _main.arrays[0].ebo;
  // The whole target, in the default program's pixels once its screen size
  // is set to 1 x 1; the colour comes as a constant attribute.
  const Vertex corners[4] = {{{0, 0}, {0, 0}, Color::white()},
                             {{1, 0}, {0, 0}, Color::white()},
                             {{0, 1}, {0, 0}, Color::white()},
                             {{1, 1}, {0, 0}, Color::white()}};
  glGenVertexArrays(1, &_clear_vao);
  glGenBuffers(1, &_clear_vbo);
  glBindVertexArray(_clear_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _clear_vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glGenSamplers(1, &_sampler_nearest);
  glGenSamplers(1, &_sampler_linear);
  for (unsigned s : {_sampler_nearest, _sampler_linear}) {
    GLint f = s == _sampler_nearest ? GL_NEAREST : GL_LINEAR;
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // Core in OpenGL 3.2 and OpenGL ES 3.2, an extension before.
  _base_vertex_supported = ver >= 32 || epoxy_has_gl_extension("GL_ARB_draw_elements_base_vertex") ||
                 epoxy_has_gl_extension("GL_OES_draw_elements_base_vertex") ||
                 epoxy_has_gl_extension("GL_EXT_draw_elements_base_vertex");
  _base_vertex = _base_vertex_supported;
  _ready = true;
  log_line("[Renderer] " + _gl_version + " / " + _gl_renderer);
  return true;
}

void Renderer::warm_up(Vector2i screen) {
  if (!_ready) return;
  glDisable(GL_SCISSOR_TEST);
  if (screen.x > 0 && screen.y > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Sent now: the raster threads clear while the draws below are built.
    glFlush();
  }
  GLuint vao = 0, buffers[2] = {0, 0};
  glGenVertexArrays(1, &vao);
  glGenBuffers(2, buffers);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  // The frame's own vertex layout: drivers build per layout too.
  set_vertex_layout();
  // Over the one pixel of a 1 x 1 viewport, fully transparent under mixed
  // blending: it keeps what it held.
  const Color none(1, 1, 1, 0);
  const Vertex corners[3] = {{{0, 0}, {0, 0}, none}, {{2, 0}, {1, 0}, none}, {{0, 2}, {0, 1}, none}};
  const uint32_t indices[3] = {0, 1, 2};
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);

  glViewport(0, 0, 1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glUseProgram(_default.id);
  if (_default.loc_screen >= 0) glUniform2f(_default.loc_screen, 1.0f, 1.0f);
  if (_default.loc_texture >= 0) glUniform1i(_default.loc_texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The first frame's states and no others: the first draw here takes
  // milliseconds (the driver's triangle set-up), each further state a
  // fraction of that, which a state the first frame never draws adds to
  // its wait all the same.
  constexpr size_t STATES = std::size(FIRST_FRAME_STATES);
  const uint8_t texels[3 * 3 * 4] = {};
  GLuint textures[STATES] = {};
  glGenTextures(GLsizei(STATES), textures);
  for (size_t i = 0; i < STATES; ++i) {
    const DrawState& s = FIRST_FRAME_STATES[i];
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    define_texels(s.format, s.pot_width ? 2 : 3, s.pot_height ? 2 : 3, texels);
    glBindSampler(0, s.nearest ? _sampler_nearest : _sampler_linear);
    set_blend(s.blend);
    if (_base_vertex)
      glDrawElementsBaseVertex(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 0);
    else
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  }
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDeleteTextures(GLsizei(STATES), textures);
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao);
  // Queued draws would otherwise be finished by the first frame.
  glFinish();
}

void Renderer::shutdown() {
  if (!_ready) return;
  process_deletes();
  for (unsigned id : _live_textures) glDeleteTextures(1, &id);
  for (unsigned id : _live_fbos) glDeleteFramebuffers(1, &id);
  for (auto& [fbo, st] : _fbo_stencils) glDeleteRenderbuffers(1, &st.renderbuffer);
  _fbo_stencils.clear();
  _live_textures.clear();
  _live_fbos.clear();
  _texture_sizes.clear();
  _texture_bytes = 0;
  for (auto& [k, p] : _programs)
    if (p.id) glDeleteProgram(p.id);
  _programs.clear();
  if (_default.id) glDeleteProgram(_default.id);
  _default = Program();
  if (_sampling.id) glDeleteProgram(_sampling.id);
  _sampling = Program();
  _sampling_tried = false;
  glDeleteSamplers(1, &_sampler_nearest);
  glDeleteSamplers(1, &_sampler_linear);
  for (void* sync : _in_flight) glDeleteSync(static_cast<GLsync>(sync));
  _in_flight.clear();
  for (Stream* st : {&_main, &_ground, &_overlay}) {
    for (Arrays& a : st->arrays) {
      glDeleteBuffers(1, &a.vbo);
      glDeleteBuffers(1, &a.ebo);
      glDeleteVertexArrays(1, &a.vao);
      a = Arrays();
    }
  }
  glDeleteBuffers(1, &_clear_vbo);
  glDeleteVertexArrays(1, &_clear_vao);
  _vao = _vbo = _ebo = _clear_vao = _clear_vbo = 0;
  _screen_copy.reset();
  _kept.reset();
  _static_target.reset();
  _static_valid = false;
  _slide_target.reset();
  _sliding.drop();
  drop_overlay();
  // Every id handed out by this context is stale from now on.
  gpu_lifetime::set_current_generation(0);
  _ready = false;
}

void Renderer::process_deletes() {
  _scratch_ids.clear();
  gpu_lifetime::take_texture_deletes(_scratch_ids);
  for (unsigned id : _scratch_ids) {
    if (_live_textures.erase(id)) {
      glDeleteTextures(1, &id);
      auto it = _texture_sizes.find(id);
      if (it != _texture_sizes.end()) {
        _texture_bytes -= it->second;
        _texture_sizes.erase(it);
      }
    }
  }
  _scratch_ids.clear();
  gpu_lifetime::take_framebuffer_deletes(_scratch_ids);
  for (unsigned id : _scratch_ids) {
    if (_live_fbos.erase(id)) {
      glDeleteFramebuffers(1, &id);
      auto it = _fbo_stencils.find(id);
      if (it != _fbo_stencils.end()) {
        glDeleteRenderbuffers(1, &it->second.renderbuffer);
        _fbo_stencils.erase(it);
      }
    }
  }
}

unsigned Renderer::load_binary(const std::string& vertex, const std::string& fragment) {
  auto binary = _binaries.load(vertex, fragment);
  if (!binary) return 0;
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint prog = glCreateProgram();
  glProgramBinary(prog, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (glGetError() != GL_NO_ERROR || !ok) {
    // Another driver build, or a damaged entry: compile, and store it anew.
    glDeleteProgram(prog);
    _binaries.forget(vertex, fragment);
    return 0;
  }
  _loaded_binary = true;
  return prog;
}

void Renderer::store_binary(unsigned prog, const std::string& vertex, const std::string& fragment) {
  GLint length = 0;
  glGetProgramiv(prog, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  ProgramBinaryCache::Binary binary;
  binary.bytes.resize(static_cast<size_t>(length));
  GLsizei got = 0;
  GLenum format = 0;
  glGetProgramBinary(prog, length, &got, &format, binary.bytes.data());
  if (glGetError() != GL_NO_ERROR || got <= 0) return;
  binary.bytes.resize(static_cast<size_t>(got));
  binary.format = format;
  _binaries.store(vertex, fragment, binary);
}

void Renderer::finish_program(Program& p, unsigned prog) {
  ++_programs_built;
  p.id = prog;
  p.failed = false;
  p.loc_screen = glGetUniformLocation(prog, "u_screen_size");
  p.loc_texture = glGetUniformLocation(prog, "u_texture");
  p.loc_time = glGetUniformLocation(prog, "u_time");
}

bool Renderer::compile(Program& p, const std::string& vertex, const std::string& fragment, const std::string& name) {
  const std::string header = ShaderRegistry::version_header(_gles);
  const std::string full_vertex = header + (vertex.empty() ? ShaderRegistry::default_vertex_source() : vertex);
  const std::string full_fragment = header + fragment;
  const bool cached = _binaries_supported && _binaries.enabled();
  if (cached) {
    if (GLuint prog = load_binary(full_vertex, full_fragment)) {
      finish_program(p, prog);
      return true;
    }
  }
  auto stage = [&](GLenum type, const std::string& full) -> GLuint {
    GLuint s = glCreateShader(type);
    const char* text = full.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char buf[1024] = {0};
      glGetShaderInfoLog(s, sizeof(buf) - 1, nullptr, buf);
      log_warning_once("Shader:" + name, "[Renderer] shader " + name + " did not compile: " + buf);
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint vs = stage(GL_VERTEX_SHADER, full_vertex);
  GLuint fs = vs ? stage(GL_FRAGMENT_SHADER, full_fragment) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    p.failed = true;
    return false;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glBindAttribLocation(prog, 0, "a_position");
  glBindAttribLocation(prog, 1, "a_uv");
  glBindAttribLocation(prog, 2, "a_color");
  if (cached) glProgramParameteri(prog, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {0};
    glGetProgramInfoLog(prog, sizeof(buf) - 1, nullptr, buf);
    log_warning_once("Shader:" + name, "[Renderer] shader " + name + " did not link: " + buf);
    glDeleteProgram(prog);
    p.failed = true;
    return false;
  }
  if (cached) store_binary(prog, full_vertex, full_fragment);
  finish_program(p, prog);
  return true;
}

Renderer::Program* Renderer::sampling_program() {
  if (!_sampling_tried) {
    _sampling_tried = true;
    if (!compile(_sampling, ShaderRegistry::sampling_vertex_source(), ShaderRegistry::sampling_fragment_source(),
                 "sampling"))
      _sampling = Program();
  }
  return _sampling.id ? &_sampling : nullptr;
}

Renderer::Program* Renderer::program_for(const Material* m) {
  if (!m) return &_default;
  const ShaderRegistry& reg = _registry ? *_registry : ShaderRegistry::shared();
  if (reg.version() != _registry_version) {
    // Sources changed: rebuild on demand only the programs whose sources did
    // (or that failed: a new registration may bring what they lacked). A
    // shader added while the world's effects are compiled would otherwise
    // compile all of them again.
    std::erase_if(_programs, [&reg](const auto& entry) {
      const Program& p = entry.second;
      const ShaderRegistry::Program* src = reg.find(entry.first);
      const bool same = !p.failed && src && src->vertex == p.vertex && src->fragment == p.fragment;
      if (!same && p.id) glDeleteProgram(p.id);
      return !same;
    });
    for (Stream* st : {&_main, &_ground, &_overlay}) st->builder.reset_failed_programs();
    _registry_version = reg.version();
  }
  auto it = _programs.find(m->shader_path());
  if (it == _programs.end()) {
    Program p;
    const ShaderRegistry::Program* src = reg.find(m->shader_path());
    if (src) p.vertex = src->vertex, p.fragment = src->fragment;
    if (!src || !compile(p, src->vertex, src->fragment, m->shader_path())) {
      p.failed = true;
      for (Stream* st : {&_main, &_ground, &_overlay}) st->builder.mark_program_failed(m->shader_path());
    }
    it = _programs.emplace(m->shader_path(), std::move(p)).first;
  }
  return it->second.failed ? nullptr : &it->second;
}

std::vector<std::string> Renderer::compile_all_programs() {
  std::vector<std::string> failed;
  if (!_ready) return failed;
  const ShaderRegistry& reg = _registry ? *_registry : ShaderRegistry::shared();
  for (const std::string& path : reg.paths()) {
    Material probe(path);
    if (!program_for(&probe)) failed.push_back(path);
  }
  return failed;
}

void Renderer::ensure_texture(Texture& tex) {
  Texture& t = *tex.root();
  t.mark_drawn();
  Texture::Gpu& g = t.gpu();
  bool fresh = g.id == 0 || g.generation != _generation;
  if (fresh) {
    g = Texture::Gpu();
    glGenTextures(1, &g.id);
    g.generation = _generation;
    g.dirty = true;
    _live_textures.insert(g.id);
  }
  if (!fresh && !g.dirty) return;
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Two bytes a texel (text in one colour) go as red and green, drawn as (l, l, l, a).
  const bool la = t.format() == TexelFormat::LuminanceAlpha;
  const size_t texel = la ? 2 : 4;
  const Image* img = la ? nullptr : t.upload_pixels();
  const uint8_t* data = la ? t.luminance_alpha() : img ? img->data() : nullptr;
  bool whole = fresh || g.dirty_rect.size.x <= 0 || g.uploaded_w != t.width() || g.uploaded_h != t.height();
  if (whole) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    define_texels(t.format(), t.width(), t.height(), data);
    g.uploaded_w = t.width();
    g.uploaded_h = t.height();
    size_t bytes = size_t(t.width()) * size_t(t.height()) * texel;
    size_t& slot = _texture_sizes[g.id];
    _texture_bytes = _texture_bytes - slot + bytes;
    slot = bytes;
  } else if (data) {
    const Rect2i& r = g.dirty_rect;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width());
    const uint8_t* p = data + (size_t(r.position.y) * size_t(t.width()) + size_t(r.position.x)) * texel;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.position.x, r.position.y, r.size.x, r.size.y, la ? GL_RG : GL_RGBA,
                    GL_UNSIGNED_BYTE, p);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  g.dirty = false;
  g.dirty_rect = Rect2i();
  // The driver keeps its own copy; pixels that can be made again wait in
  // their source rather than twice in memory.
  if (whole) t.release_pixels();
}

void Renderer::apply_uniforms(Program& p, const Material& m, int& unit) {
  for (const auto& [name, value] : m.uniforms()) {
    int loc = p.location(name);
    if (loc < 0) continue;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>) glUniform1f(loc, v);
          else if constexpr (std::is_same_v<T, int>) glUniform1i(loc, v);
          else if constexpr (std::is_same_v<T, bool>) glUniform1i(loc, v ? 1 : 0);
          else if constexpr (std::is_same_v<T, Vector2>) glUniform2f(loc, v.x, v.y);
          else if constexpr (std::is_same_v<T, Vector3>) glUniform3f(loc, v.x, v.y, v.z);
          else if constexpr (std::is_same_v<T, Vector4>) glUniform4f(loc, v.x, v.y, v.z, v.w);
          else if constexpr (std::is_same_v<T, Color>) glUniform4f(loc, v.r, v.g, v.b, v.a);
          else if constexpr (std::is_same_v<T, std::vector<Color>>) {
            if (!v.empty()) glUniform4fv(loc, GLsizei(v.size()), &v[0].r);
          } else if constexpr (std::is_same_v<T, std::vector<Vector3>>) {
            if (!v.empty()) glUniform3fv(loc, GLsizei(v.size()), &v[0].x);
          } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            if (!v.empty()) glUniform1fv(loc, GLsizei(v.size()), v.data());
          } else if constexpr (std::is_same_v<T, std::shared_ptr<Texture>>) {
            if (!v || unit >= 8) return;
            ensure_texture(*v);
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, v->root()->gpu().id);
            glBindSampler(GLuint(unit), v->filter() == TextureFilter::Nearest ? _sampler_nearest : _sampler_linear);
            glUniform1i(loc, unit);
            ++unit;
            glActiveTexture(GL_TEXTURE0);
          }
        },
        value);
  }
}

// Whether the driver is done with frame `frame` (counted by fence_frame;
// the frame being drawn is not), asked without waiting.
bool Renderer::frame_done(uint64_t frame) {
  if (frame > _frames_fenced) return false;
  const uint64_t first_in_flight = _frames_fenced + 1 - _in_flight.size();
  if (frame < first_in_flight) return true;
  auto sync = static_cast<GLsync>(_in_flight[size_t(frame - first_in_flight)]);
  const GLenum r = glClientWaitSync(sync, 0, 0);
  return r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED;
}

void Renderer::upload_arrays() {
  const auto& verts = bld().vertices();
  const auto& idx = bld().indices();
  Arrays& a = _stream->arrays[_stream->turn];
  _stream->turn = (_stream->turn + 1) % ARRAY_RING;
  _vao = a.vao;
  _vbo = a.vbo;
  _ebo = a.ebo;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  const size_t vbytes = verts.size() * sizeof(Vertex), ibytes = idx.size() * sizeof(uint32_t);
  _uploaded_bytes = 0;
  // Without a base vertex the indices are rewritten whenever a layer moves:
  // those contexts take the whole arrays.
  const bool idle = frame_done(a.used_in);
  a.used_in = _frames_fenced + 1;
  // A store far larger than what is drawn (after a peak) is made again whole,
  // which gives its room back.
  constexpr size_t MIN_STORE = size_t(1) << 20;
  const auto oversized = [](size_t capacity, size_t bytes) { return capacity > MIN_STORE && bytes * 4 < capacity; };
  const bool known = _base_vertex && a.synced != 0 && vbytes <= a.vbo_capacity && ibytes <= a.ebo_capacity &&
                     !oversized(a.vbo_capacity, vbytes) && !oversized(a.ebo_capacity, ibytes) &&
                     bld().written_since(a.synced, _vertex_ranges, _index_ranges);
  // Nothing written since the pair was filled (a picture's builder that
  // kept its output): nothing to send, and no wait for the driver.
  if (known && _vertex_ranges.empty() && _index_ranges.empty()) {
    a.synced = bld().build_count();
    ++_kept_counts.range_uploads;
    return;
  }
  bool ranges = known && idle;
  if (ranges) {
    // Most of the arrays written again (a crowd on the move), or in many
    // pieces: one write of a fresh store costs less than the pieces.
    size_t changed = 0;
    for (const auto& [from, to] : _vertex_ranges) changed += size_t(to - from) * sizeof(Vertex);
    for (const auto& [from, to] : _index_ranges) changed += size_t(to - from) * sizeof(uint32_t);
    ranges = changed * 2 < vbytes + ibytes && _vertex_ranges.size() + _index_ranges.size() <= MAX_UPLOAD_RANGES;
  }
  // A pair written with absolute indices holds no build's output.
  a.synced = _base_vertex ? bld().build_count() : 0;
  if (ranges) {
    for (const auto& [from, to] : _vertex_ranges) {
      const size_t end = std::min<size_t>(to, verts.size());
      if (end <= from) continue;
      glBufferSubData(GL_ARRAY_BUFFER, GLintptr(from * sizeof(Vertex)), GLsizeiptr((end - from) * sizeof(Vertex)),
                      verts.data() + from);
      _uploaded_bytes += (end - from) * sizeof(Vertex);
    }
    for (const auto& [from, to] : _index_ranges) {
      const size_t end = std::min<size_t>(to, idx.size());
      if (end <= from) continue;
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(from * sizeof(uint32_t)),
                      GLsizeiptr((end - from) * sizeof(uint32_t)), idx.data() + from);
      _uploaded_bytes += (end - from) * sizeof(uint32_t);
    }
    _kept_counts.upload_bytes += _uploaded_bytes;
    ++_kept_counts.range_uploads;
    return;
  }
  // The store is made again here anyway: it grows by doubling and, after a
  // peak, comes back down to twice what is drawn.
  const auto fit = [&](size_t& capacity, size_t bytes) {
    if (bytes > capacity)
      capacity = std::max(bytes, capacity * 2);
    else if (oversized(capacity, bytes))
      capacity = std::max(bytes * 2, MIN_STORE);
  };
  fit(a.vbo_capacity, vbytes);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(a.vbo_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), verts.data());
  fit(a.ebo_capacity, ibytes);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(a.ebo_capacity), nullptr, GL_STREAM_DRAW);
  const uint32_t* data = idx.data();
  if (!_base_vertex) {
    // No base vertex in this context: the indices go up counted from the
    // stream's start instead.
    _absolute.assign(idx.begin(), idx.end());
    for (const Batch& b : bld().batches())
      if (b.base_vertex)
        for (uint32_t i = b.first_index; i < b.first_index + b.index_count; ++i) _absolute[i] += b.base_vertex;
    data = _absolute.data();
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), data);
  _uploaded_bytes = vbytes + ibytes;
  _kept_counts.upload_bytes += _uploaded_bytes;
  ++_kept_counts.whole_uploads;
}

void Renderer::submit(Vector2i size, bool to_texture, bool upload) {
  const auto& verts = bld().vertices();
  _stats = bld().stats();
  _stats.draw_calls = 0;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  scissor_to(nullptr, size);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  if (verts.empty()) return;

  if (upload) {
    upload_arrays();
  } else {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  }

  Program* current = nullptr;
  const Material* current_mat = nullptr;
  int blend = -1;
  glActiveTexture(GL_TEXTURE0);
  bool stencil_on = false;
  bool drawn_since_copy = true;  // something lies beneath the first reader
  for (const Batch& b : bld().batches()) {
    if (b.index_count == 0) continue;
    Program* p = b.mask ? nullptr : program_for(b.material);
    if (_damage_on) {
      // A batch that reaches none of the rectangles binds nothing; one that
      // does binds once and draws in each (apart, so a pixel is drawn once
      // and in the batches' order).
      reach_rects(b);
      // A mask clears the stencil in every rectangle, reached or not.
      if (_reach.empty() && !b.mask) {
        // A reader of the clock still changes the next frame.
        if (p && p->loc_time >= 0) _used_time = true;
        continue;
      }
    }
    if (b.mask || b.stencil) {
      if (!stencil_on) glEnable(GL_STENCIL_TEST);
      stencil_on = true;
    } else if (stencil_on) {
      glDisable(GL_STENCIL_TEST);
      stencil_on = false;
    }
    if (b.mask) {
      // Clear the stencil inside this clip, then mark the rounded shape.
      ensure_stencil();
      glStencilMask(0xff);
      glClearStencil(0);
      if (!_damage_on) {
        if (b.has_clip) scissor_to(&b.clip, size);
        glClear(GL_STENCIL_BUFFER_BIT);
      } else {
        for (const Rect2i& r : _damage_rects) {
          _damage = r;
          scissor_to(b.has_clip ? &b.clip : nullptr, size);
          glClear(GL_STENCIL_BUFFER_BIT);
        }
      }
      glStencilFunc(GL_ALWAYS, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      if (current != &_default) {
        glUseProgram(_default.id);
        if (_default.loc_screen >= 0) glUniform2f(_default.loc_screen, float(size.x), float(size.y));
        if (_default.loc_texture >= 0) glUniform1i(_default.loc_texture, 0);
        current = &_default;
        current_mat = nullptr;
      }
      ensure_texture(*b.texture);
      glBindTexture(GL_TEXTURE_2D, b.texture->gpu().id);
      if (_damage_on)
        draw_reached(b, size);
      else
        draw_batch(b);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilFunc(GL_EQUAL, 1, 0xff);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glStencilMask(0);
      ++_stats.draw_calls;
      continue;
    }
    if (!p) {
      // Program failed to build: textured draws go plain, effect quads vanish.
      if (b.untextured) continue;
      p = &_default;
    }
    const Material* mat = p == &_default ? nullptr : b.material;
    // Pixel art drawn in white, most of the world: the colour would
    // multiply by one. Only the nearest sampler, which the world first
    // draws: the login's first frame builds no program more.
    if (p == &_default && !b.material && b.white && nearest_sampling(b))
      if (Program* s = sampling_program()) p = s;
    if (p != current) {
      glUseProgram(p->id);
      if (p->loc_screen >= 0) glUniform2f(p->loc_screen, float(size.x), float(size.y));
      if (p->loc_texture >= 0) glUniform1i(p->loc_texture, 0);
      if (p->loc_time >= 0) {
        glUniform1f(p->loc_time, _time);
        _used_time = true;
      }
      current = p;
      current_mat = nullptr;
    }
    if (mat && mat != current_mat) {
      int unit = 1;
      apply_uniforms(*p, *mat, unit);
      current_mat = mat;
    }
    if (mat && mat->reads_screen() && to_texture) {
      if (int loc = p->location("has_screen"); loc >= 0) glUniform1f(loc, 0.0f);
    } else if (mat && mat->reads_screen()) {
      // The frame so far, copied once for a run of readers.
      if (drawn_since_copy && copy_screen()) ++_stats.screen_copies;
      drawn_since_copy = false;
      if (_screen_copy) {
        constexpr int SCREEN_UNIT = 7;
        glActiveTexture(GLenum(GL_TEXTURE0 + SCREEN_UNIT));
        glBindTexture(GL_TEXTURE_2D, _screen_copy->gpu().id);
        glBindSampler(GLuint(SCREEN_UNIT), _sampler_nearest);
        glActiveTexture(GL_TEXTURE0);
        if (int loc = p->location("screen"); loc >= 0) glUniform1i(loc, SCREEN_UNIT);
        if (int loc = p->location("has_screen"); loc >= 0) glUniform1f(loc, 1.0f);
      }
    } else {
      drawn_since_copy = true;
    }
    ensure_texture(*b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture->gpu().id);
    glBindSampler(0, nearest_sampling(b) ? _sampler_nearest : _sampler_linear);
    if (int(b.blend) != blend) {
      set_blend(b.blend);
      blend = int(b.blend);
    }
    if (_damage_on) {
      draw_reached(b, size);
    } else {
      scissor_to(b.has_clip ? &b.clip : nullptr, size);
      draw_batch(b);
    }
    ++_stats.draw_calls;
  }
  glDisable(GL_SCISSOR_TEST);
  if (stencil_on) glDisable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  glBindSampler(0, 0);
  glBindVertexArray(0);
  (void)to_texture;
}

void Renderer::render(const CanvasFrame& frame, Vector2i size) {
  if (!_ready || size.x <= 0 || size.y <= 0) return;
  InFrame in_frame(*this);
  process_deletes();
  _screen_size = size;
  _used_time = false;
  render_passes(frame, size);
  fence_frame();
}

void Renderer::build_ahead(const CanvasFrame& frame, Vector2i size) {
  _ahead = nullptr;
  if (!_ready || size.x <= 0 || size.y <= 0 || _static_on) return;
  _lights.plan(frame);
  if (_lights.lit_count() > 0) return;
  _main.builder.set_cull_size(size);
  _main.builder.build(frame);
  _ahead = &frame;
  _ahead_build = _main.builder.build_count();
  _ahead_size = size;
}

void Renderer::render_passes(const CanvasFrame& frame, Vector2i size) {
  _lights.plan(frame);
  if (_lights.lit_count() > 0) {
    if (!_lit_material) _lit_material = Material::make(LightPass::COMPOSITE_SHADER);
    // Without its program the frame keeps the plain road: tinted, unlit.
    if (bld().material_usable(*_lit_material)) {
      render_lit(frame, size);
      return;
    }
  }
  bld().set_cull_size(size);
  const bool ahead = _stream == &_main && _ahead == &frame && _ahead_build == bld().build_count() && _ahead_size == size;
  _ahead = nullptr;
  if (!ahead) bld().build(frame);
  glBindFramebuffer(GL_FRAMEBUFFER, _screen_fbo);
  glViewport(0, 0, size.x, size.y);
  clear_damaged(size, _clear);
  submit_damaged(size, false);
}

void Renderer::clear_damaged(Vector2i size, Color c) {
  glClearColor(c.r, c.g, c.b, c.a);
  if (!_damage_on) {
    scissor_to(nullptr, size);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // Mesa's software driver keeps a little memory for every scissored clear
  // for good (some two thousand bytes a frame, without end); a plain quad
  // writes the same pixels without it. Only colours whose every channel
  // is 0 or 1 go that way: they round alike on both roads.
  const bool exact = [&] {
    for (float v : {c.r, c.g, c.b, c.a})
      if (v != 0.0f && v != 1.0f) return false;
    return true;
  }();
  if (exact) {
    glUseProgram(_default.id);
    if (_default.loc_screen >= 0) glUniform2f(_default.loc_screen, 1.0f, 1.0f);
    if (_default.loc_texture >= 0) glUniform1i(_default.loc_texture, 0);
    glActiveTexture(GL_TEXTURE0);
    ensure_texture(*Texture::white());
    glBindTexture(GL_TEXTURE_2D, Texture::white()->gpu().id);
    glBindSampler(0, _sampler_nearest);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(_clear_vao);
    glVertexAttrib4f(2, c.r, c.g, c.b, c.a);
  }
  for (const Rect2i& r : _damage_rects) {
    _damage = r;
    scissor_to(nullptr, size);
    if (exact)
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    else
      glClear(GL_COLOR_BUFFER_BIT);
  }
  if (exact) {
    glBindVertexArray(0);
    glEnable(GL_BLEND);
  }
}

// Each pass goes over every rectangle before the next pass binds its
// target: a software driver finishes all drawing queued for a target when
// another is bound, so rectangle by rectangle through the passes would
// cost a round of its threads for each.
void Renderer::submit_damaged(Vector2i size, bool to_texture) {
  if (!_damage_on) {
    submit(size, to_texture);
    return;
  }
  box_chunks();
  submit(size, to_texture);
  _chunk_first.clear();
}

void Renderer::scissor_to(const Rect2i* clip, Vector2i size) {
  Rect2i r;
  if (clip && _damage_on) {
    const int x0 = std::max(clip->position.x, _damage.position.x), y0 = std::max(clip->position.y, _damage.position.y);
    const int x1 = std::min(clip->end().x, _damage.end().x), y1 = std::min(clip->end().y, _damage.end().y);
    r = Rect2i(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else if (clip) {
    r = *clip;
  } else if (_damage_on) {
    r = _damage;
  } else {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom in both the window and our targets.
  glScissor(r.position.x, size.y - (r.position.y + r.size.y), r.size.x, r.size.y);
}

void Renderer::add_animated(const CanvasFrame& frame, Vector2i size, FrameDamage& damage) {
  _lights.plan(frame);
  if (_lights.lit_count() > 0) {
    // The lit road draws in runs of its own: taken whole when anything
    // of it reads the clock.
    if (_used_time) damage.full = true, damage.rects.clear();
    return;
  }
  bld().set_cull_size(size);
  bld().build(frame);
  const auto& verts = bld().vertices();
  const auto& idx = bld().indices();
  for (const Batch& b : bld().batches()) {
    if (!b.material || b.index_count == 0) continue;
    Program* p = program_for(b.material);
    if (!p) continue;
    // A reader of the screen takes what lies under it from outside
    // anything it covers: the whole frame is drawn.
    if (b.material->reads_screen()) {
      damage.full = true;
      damage.rects.clear();
      return;
    }
    if (p->loc_time < 0) continue;
    Rect2 box(verts[idx[b.first_index] + b.base_vertex].pos, {0, 0});
    for (uint32_t i = b.first_index; i < b.first_index + b.index_count; ++i)
      box = box.expand(verts[idx[i] + b.base_vertex].pos);
    damage.add(box.grow(2), size);
  }
}

bool Renderer::ensure_fbo(Texture& target) {
  ensure_texture(target);
  Texture::Gpu& g = target.gpu();
  if (g.fbo) return true;
  glGenFramebuffers(1, &g.fbo);
  _live_fbos.insert(g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
  // No stencil yet: most targets never clip to a rounded shape, and each
  // buffer costs four bytes a pixel in the driver (see ensure_stencil).
  _fbo_stencils[g.fbo] = FboStencil{0, Vector2i(target.width(), target.height())};
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, _screen_fbo);
  if (!complete) log_warning_once("Renderer:fbo", "[Renderer] incomplete render target: " + target.identity());
  return complete;
}

void Renderer::ensure_stencil() {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  auto it = _fbo_stencils.find(unsigned(bound));
  if (it == _fbo_stencils.end() || it->second.renderbuffer) return;  // the window's buffer has its own
  unsigned rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, it->second.size.x, it->second.size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  it->second.renderbuffer = rb;
}

namespace {
// The marks the back-buffer probe leaves at the bottom-left corner: two
// pixels of different shades, so that a buffer that was never drawn (or
// holds one colour) cannot pass for a kept one; a shade the frame itself
// drew there gives way to the next.
constexpr uint8_t BACK_BUFFER_MARKS[2][2][4] = {{{0, 0, 1, 255}, {0, 0, 2, 255}}, {{0, 1, 0, 255}, {0, 2, 0, 255}}};

void clear_pixel(int x, const uint8_t* rgba) {
  glScissor(x, 0, 1, 1);
  glClearColor(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

void Renderer::probe_back_buffer() {
  _keeping = Keeping::Target;
  _kept_size = {};
  _probe = Probe::Off;
  if (!_ready) return;
  const std::string& r = _gl_renderer;
  if (r.find("llvmpipe") == std::string::npos && r.find("softpipe") == std::string::npos &&
      r.find("swrast") == std::string::npos)
    return;
  // The frames before the answer are drawn whole in any case: straight into
  // the back buffer.
  _keeping = Keeping::BackBuffer;
  _probe = Probe::FirstFrame;
}

void Renderer::mark_back_buffer() {
  // Nothing drawn into the back buffer at this size (or too narrow to hold
  // the marks): the next drawn frame is marked instead.
  if (_kept_size.x < 2 || _kept_size.y < 1) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, _under_marks);
  glEnable(GL_SCISSOR_TEST);
  for (int i = 0; i < 2; ++i) {
    const uint8_t* under = _under_marks + i * 4;
    const uint8_t* shade = BACK_BUFFER_MARKS[i][0];
    if (std::memcmp(under, shade, 3) == 0) shade = BACK_BUFFER_MARKS[i][1];
    std::memcpy(_marks + i * 4, shade, 4);
    clear_pixel(i, shade);
  }
  glDisable(GL_SCISSOR_TEST);
  _probe = Probe::Marked;
}

void Renderer::read_back_buffer_marks() {
  _probe = Probe::Off;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  uint8_t px[8] = {};
  glReadPixels(0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  const bool held = std::memcmp(px, _marks, 3) == 0 && std::memcmp(px + 4, _marks + 4, 3) == 0;
  if (held) {
    // The kept picture is the frame as drawn: its two pixels go back.
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < 2; ++i) clear_pixel(i, _under_marks + i * 4);
    glDisable(GL_SCISSOR_TEST);
  } else {
    // Kept in a target from now on; the next frame makes it, whole.
    _keeping = Keeping::Target;
    _kept_size = {};
  }
  log_line(std::string("[Renderer] quadro mantido ") + (held ? "no próprio buffer" : "numa textura"));
}

void Renderer::render_kept(const CanvasFrame& frame, Vector2i size, const FrameDamage& damage) {
  if (!_ready || size.x <= 0 || size.y <= 0) return;
  InFrame in_frame(*this);
  process_deletes();
  // Until the back-buffer probe answers, what the back buffer holds is unknown.
  bool whole = damage.full || _kept_size != size || _probe != Probe::Off;
  _kept_size = size;
  if (_keeping == Keeping::Target) {
    if (!_kept || _kept->width() != size.x || _kept->height() != size.y) {
      _kept = Texture::create_gpu_only(size.x, size.y, "texture:kept_frame");
      whole = true;
    }
    if (!ensure_fbo(*_kept)) {
      _kept_size = {};
      ++_kept_counts.whole;
      render(frame, size);
      return;
    }
  }
  _screen_size = size;
  _kept_damage.clear();
  if (!whole) {
    _kept_damage = damage;
    // What reads the clock changed whether or not the tree did, once the
    // time moved.
    if (_used_time && _time != _kept_time) add_animated(frame, size, _kept_damage);
    whole = _kept_damage.full;
  }
  _used_time = false;
  _kept_time = _time;
  _static_shown_animated = false;
  // The sliding picture shows the ground within a pixel of where it lies: a
  // frame that stops showing it leaves none of it on screen.
  const bool was_slid = _slid_shown, was_overlaid = _overlay_shown;
  _slid_shown = _overlay_shown = false;
  _static_moving = false;
  const CanvasFrame* composed = _static_on ? &compose_static(frame, size, whole) : &frame;
  if (_static_moving) composed = &compose_overlay(*composed, size);
  const CanvasFrame& drawn = *composed;
  // Nor does the picture of the layers above stay on screen once the view
  // stands: the frame it stops in is drawn as their items draw.
  if ((was_slid && !_slid_shown) || (was_overlaid && !_overlay_shown)) whole = true;
  _screen_fbo = _keeping == Keeping::Target ? _kept->gpu().fbo : 0;
  if (whole) {
    ++_kept_counts.whole;
    render_passes(drawn, size);
  } else {
    // Apart, so that passes that blend draw a pixel once.
    disjoint_rects(_kept_damage.rects, _damage_rects);
    ++_kept_counts.by_damage;
    for (const Rect2i& r : _damage_rects) _kept_counts.damage_pixels += uint64_t(r.size.x) * uint64_t(r.size.y);
    _damage_on = true;
    render_passes(drawn, size);
    _damage_on = false;
  }
  glDisable(GL_SCISSOR_TEST);
  if (_screen_fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _screen_fbo = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  fence_frame();
}

// A driver that does not hold the caller back (software GL, uncapped)
// would queue frame after frame, each with its own copy of the streams:
// at most MAX_FRAMES_IN_FLIGHT are let ahead of the GPU.
void Renderer::fence_frame() {
  while (_in_flight.size() >= MAX_FRAMES_IN_FLIGHT) {
    auto sync = static_cast<GLsync>(_in_flight.front());
    glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(sync);
    _in_flight.erase(_in_flight.begin());
  }
  _in_flight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  ++_frames_fenced;
}

namespace {

// Copies one layer record into `out` as a frame of its own.
CanvasLayerRecord& copy_layer(CanvasFrame& out, const CanvasLayerRecord& src) {
  CanvasLayerRecord& dst = out.add_layer(src.layer);
  dst.transform = src.transform;
  dst.modulate = src.modulate;
  dst.view = src.view;
  dst.owner = src.owner;
  dst.revision = src.revision;
  dst.items = src.items;
  return dst;
}

void add_stats(RenderStats& total, const RenderStats& s) {
  total.draw_calls += s.draw_calls;
  total.items += s.items;
  total.culled_items += s.culled_items;
  total.commands += s.commands;
  total.skipped_commands += s.skipped_commands;
  total.vertices += s.vertices;
  total.indices += s.indices;
  total.layers += s.layers;
}

}  // namespace

void Renderer::draw_to_screen(const CanvasFrame& frame, Vector2i size, RenderStats& total) {
  if (frame.layer_count() == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, _screen_fbo);
  bld().set_cull_size(size);
  bld().build(frame);
  submit_damaged(size, false);
  add_stats(total, _stats);
}

uint64_t Renderer::lights_key(const LightPass::LitLayer& lit, size_t layer_index) {
  uint64_t h = lit.lights.content_hash() ^ (uint64_t(layer_index) + 0x9e3779b97f4a7c15ull);
  for (float f : {lit.tint.r, lit.tint.g, lit.tint.b, lit.tint.a}) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 0x100000001b3ull;
  }
  return h | 1;  // never 0, which stands for "nothing kept"
}

void Renderer::render_lit(const CanvasFrame& frame, Vector2i size) {
  auto target = [&](std::shared_ptr<Texture>& t, const char* id) {
    if (!t || t->width() != size.x || t->height() != size.y) {
      t = Texture::create_gpu_only(size.x, size.y, id);
      _light_target_key = 0;
    }
  };
  target(_light_target, "texture:light_target");
  target(_layer_target, "texture:lit_layer_target");
  _lit_material->set_uniform("u_light", _light_target);

  glBindFramebuffer(GL_FRAMEBUFFER, _screen_fbo);
  glViewport(0, 0, size.x, size.y);
  clear_damaged(size, _clear);

  _layer_order.clear();
  for (uint32_t i = 0; i < frame.layer_count(); ++i)
    if (frame.layer(i).visible) _layer_order.push_back(i);
  std::stable_sort(_layer_order.begin(), _layer_order.end(),
                   [&](uint32_t a, uint32_t b) { return frame.layer(a).layer < frame.layer(b).layer; });

  RenderStats total;
  _sub_frame.clear();
  for (uint32_t li : _layer_order) {
    const CanvasLayerRecord& layer = frame.layer(li);
    const LightPass::LitLayer* lit = nullptr;
    for (size_t k = 0; k < _lights.lit_count(); ++k)
      if (_lights.lit(k).layer_index == li) lit = &_lights.lit(k);
    if (!lit) {
      copy_layer(_sub_frame, layer);  // unlit layers in a row draw as one frame
      continue;
    }
    draw_to_screen(_sub_frame, size, total);
    _sub_frame.clear();

    // Light target: the tint, plus every light reaching this layer.
    CanvasLayerRecord& lights = _sub_frame.add_layer(0);
    CanvasItemRecord rec;
    rec.list = &lit->lights;
    rec.blend = BlendMode::Add;
    lights.items.push_back(rec);
    Color tint = lit->tint;
    // One lit layer whose lights did not change: its light target holds
    // what they give everywhere (where they changed was damaged and drawn
    // again), so a frame drawn by damage keeps it as it is.
    const uint64_t light_key = lights_key(*lit, li);
    if (!(_damage_on && _lights.lit_count() == 1 && light_key == _light_target_key)) {
      render_to_texture(*_light_target, _sub_frame, Color(tint.r, tint.g, tint.b, 1));
      add_stats(total, _stats);
    }
    _light_target_key = _lights.lit_count() == 1 ? light_key : 0;

    // The layer's items in drawing order, cut into runs: lit runs go
    // through the layer target and the light, unshaded ones straight to
    // the screen with the plain tint.
    _item_order.resize(layer.items.size());
    for (uint32_t i = 0; i < _item_order.size(); ++i) _item_order[i] = i;
    std::sort(_item_order.begin(), _item_order.end(), [&](uint32_t a, uint32_t b) {
      const CanvasItemRecord &ia = layer.items[a], &ib = layer.items[b];
      if (ia.z != ib.z) return ia.z < ib.z;
      if (ia.order != ib.order) return ia.order < ib.order;
      return a < b;
    });
    for (size_t run = 0; run < _item_order.size();) {
      bool unshaded = layer.items[_item_order[run]].unshaded;
      size_t end = run;
      _sub_frame.clear();
      CanvasLayerRecord& part = _sub_frame.add_layer(layer.layer);
      part.transform = layer.transform;
      part.modulate = unshaded ? layer.modulate : Color::white();
      part.view = layer.view;
      // Sorted already: give the run increasing orders so it keeps them.
      for (; end < _item_order.size() && layer.items[_item_order[end]].unshaded == unshaded; ++end) {
        CanvasItemRecord rec = layer.items[_item_order[end]];
        rec.z = 0;
        rec.order = uint32_t(end);
        part.items.push_back(rec);
      }
      run = end;
      if (unshaded) {
        draw_to_screen(_sub_frame, size, total);
        continue;
      }
      render_to_texture(*_layer_target, _sub_frame, Color::transparent());
      add_stats(total, _stats);
      // Layer x light onto the screen.
      _sub_frame.clear();
      _composite.clear();
      _composite.draw_texture_rect(_layer_target, Rect2(0, 0, float(size.x), float(size.y)));
      CanvasLayerRecord& comp = _sub_frame.add_layer(0);
      CanvasItemRecord crec;
      crec.list = &_composite;
      crec.material = _lit_material.get();
      crec.filter = TextureFilter::Nearest;
      comp.items.push_back(crec);
      draw_to_screen(_sub_frame, size, total);
    }
    _sub_frame.clear();
  }
  draw_to_screen(_sub_frame, size, total);
  _sub_frame.clear();
  _stats = total;
}

bool Renderer::render_to_texture(Texture& target, const CanvasFrame& frame, Color clear) {
  if (!_ready || !target.gpu_only() || target.is_region()) return false;
  if (!_in_frame) ++_targets_drawn;
  process_deletes();
  if (!ensure_fbo(target)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, target.gpu().fbo);
  Vector2i size(target.width(), target.height());
  bld().set_cull_size(size);
  bld().build(frame);
  glViewport(0, 0, size.x, size.y);
  // Inside a kept frame's damage the light and layer targets are drawn
  // only there too: the composite reads them nowhere else.
  clear_damaged(size, Color(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a));
  submit_damaged(size, true);
  glBindFramebuffer(GL_FRAMEBUFFER, _screen_fbo);
  if (_screen_size.x > 0) glViewport(0, 0, _screen_size.x, _screen_size.y);
  return true;
}

std::shared_ptr<Texture> Renderer::copy_screen() {
  if (!_ready || _screen_size.x <= 0) return nullptr;
  if (!_screen_copy || _screen_copy->width() != _screen_size.x || _screen_copy->height() != _screen_size.y)
    _screen_copy = Texture::create_gpu_only(_screen_size.x, _screen_size.y, "texture:screen_copy");
  ensure_texture(*_screen_copy);
  glBindFramebuffer(GL_FRAMEBUFFER, _screen_fbo);
  glBindTexture(GL_TEXTURE_2D, _screen_copy->gpu().id);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _screen_size.x, _screen_size.y);
  return _screen_copy;
}

bool Renderer::read_pixels(Image& out) {
  if (!_ready || _screen_size.x <= 0) return false;
  int w = _screen_size.x, h = _screen_size.y;
  Image img(w, h);
  std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  size_t stride = size_t(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(img.data() + size_t(y) * stride, rows.data() + size_t(h - 1 - y) * stride, stride);
  out = std::move(img);
  return true;
}

bool Renderer::save_screenshot(const std::string& disk_path) {
  Image img;
  if (!read_pixels(img)) return false;
  std::error_code ec;
  auto parent = std::filesystem::path(disk_path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!img.save_png(disk_path)) {
    log_warning("[Renderer] capture not written: " + disk_path);
    return false;
  }
  return true;
}

}  // namespace engine

namespace engine {

void Renderer::set_static_cache(int layer, int z_max, StaticPictures pictures) {
  const bool while_still = pictures == StaticPictures::StillAndMoving;
  if (_static_on && layer == _static_layer && z_max == _static_z && while_still == _static_while_still) return;
  _static_on = true;
  _static_while_still = while_still;
  _static_layer = layer;
  _static_z = z_max;
  _static_valid = false;
  _sliding.drop();
}

uint64_t Renderer::static_inputs_digest() const {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  for (const CanvasItemRecord& rec : _static_frame.layer(0).items) {
    if (rec.material) mix(reinterpret_cast<uintptr_t>(rec.material)), mix(rec.material->version());
    if (!rec.list) continue;
    for (const DrawCommand& c : rec.list->commands()) {
      // Glyphs come from the shared atlases: any new content may be theirs.
      if (c.type == DrawCommandType::Text) mix(Texture::content_generation());
      if (c.texture) mix(reinterpret_cast<uintptr_t>(c.texture->root())), mix(c.texture->content_version());
      if (c.material) mix(reinterpret_cast<uintptr_t>(c.material.get())), mix(c.material->version());
    }
  }
  return h;
}

namespace {

// Whether an item drawn into a picture in its layer's units, and that
// picture drawn through the layer's transform, shows what the item drawn
// straight shows but where a pixel's centre falls within a texel's width
// of an edge: every texture it samples sampled by nearest texel, and no
// text (glyphs are made for the scale they are drawn at).
bool survives_resampling(const CanvasItemRecord& rec) {
  if (!rec.list) return true;
  for (const DrawCommand& c : rec.list->commands()) {
    if (c.type == DrawCommandType::Text) return false;
    if (!c.texture) continue;
    const Texture& root = *c.texture->root();
    if (root.width() == 1 && root.height() == 1) continue;  // a flat fill
    const TextureFilter f = rec.filter != TextureFilter::Inherit ? rec.filter : c.texture->filter();
    if (f != TextureFilter::Nearest) return false;
  }
  return true;
}

// Layer units the sliding picture's items are compared over, around the
// view: a view that walks out of it draws the picture anew.
constexpr int SLIDE_KEY_SPAN = 1 << 14;
// A view that would need a larger picture draws its items one by one.
constexpr int MAX_SLIDE_SIDE = 4096;

}  // namespace

void Renderer::redraw_picture(Texture& target, const CanvasFrame& frame, const FrameDamage& redraw,
                              bool& used_time, PictureCounts counts) {
  if (redraw.empty()) {
    ++counts.kept;
    return;
  }
  const bool used = _used_time;
  const bool damage_on = _damage_on;
  _used_time = false;
  _damage_on = !redraw.full;
  if (_damage_on) disjoint_rects(redraw.rects, _damage_rects);
  ++(_damage_on ? counts.parts : counts.whole);
  render_to_texture(target, frame, Color::transparent());
  used_time = _used_time;
  _used_time = used;
  _damage_on = damage_on;
}

const CanvasFrame& Renderer::compose_static(const CanvasFrame& frame, Vector2i size, bool& whole) {
  StreamScope ground(*this, _ground);
  size_t li = frame.layer_count();
  for (size_t i = 0; i < frame.layer_count(); ++i)
    if (frame.layer(i).layer == _static_layer && frame.layer(i).visible) li = i;
  if (li == frame.layer_count()) {
    _sliding.drop();
    return frame;
  }
  const CanvasLayerRecord& layer = frame.layer(li);
  size_t held = 0;
  _static_slidable = true;
  for (const CanvasItemRecord& rec : layer.items) {
    if (rec.z > _static_z) continue;
    // What the picture cannot stand for: a clip (drawn through the
    // stencil), an item outside the light pass, a reader of the screen.
    if (rec.has_clip || rec.unshaded || (rec.material && rec.material->reads_screen())) {
      _static_valid = false;
      _sliding.drop();
      return frame;
    }
    if (_static_slidable && !survives_resampling(rec)) _static_slidable = false;
    ++held;
  }
  if (held == 0) {
    _sliding.drop();
    return frame;
  }

  // Drawn untinted: the layer's tint (the hour's light) falls on the
  // picture as it fell on its items, and a dusk that deepens draws nothing
  // of it again.
  _static_frame.clear();
  CanvasLayerRecord& st = _static_frame.add_layer(layer.layer);
  st.transform = layer.transform;
  st.view = layer.view;
  st.owner = &_static_frame;
  st.revision = layer.revision;
  for (const CanvasItemRecord& rec : layer.items)
    if (rec.z <= _static_z) st.items.push_back(rec);

  bool inputs_changed = false;
  if (!_static_valid || _sliding.valid() || _static_textures_seen != Texture::content_generation() ||
      _static_materials_seen != Material::generation()) {
    _static_textures_seen = Texture::content_generation();
    _static_materials_seen = Material::generation();
    const uint64_t digest = static_inputs_digest();
    inputs_changed = digest != _static_digest;
    _static_digest = digest;
  }
  // A moving camera moves every item of the screen's picture: while it
  // moves the sliding picture stands in, and the screen's is made anew
  // once it stands.
  if (st.transform != _static_transform || st.view != _static_view) {
    _static_moving = true;
    _static_transform = st.transform;
    _static_view = st.view;
    _static_valid = false;
    const CanvasFrame* slid = slide_static(frame, li, size, inputs_changed);
    _slid_shown = slid != nullptr;
    return slid ? *slid : frame;
  }
  // Made anew each time the camera sets off: what changed while it stood is
  // not followed.
  _sliding.drop();
  if (!_static_while_still) return frame;

  if (!_static_target || _static_target->width() != size.x || _static_target->height() != size.y) {
    _static_target = Texture::create_gpu_only(size.x, size.y, "texture:static_layers");
    _static_valid = false;
    _static_quad.clear();
  }
  if (!ensure_fbo(*_static_target)) return frame;
  const bool fresh = !_static_valid || inputs_changed;
  _static_key.watch_all_textures_and_materials(false);
  _static_key.changed(_static_frame, size);
  // What changed on screen since the last frame, drawn from the picture or
  // item by item: the items' own changes, and readers of the clock.
  FrameDamage changed = _static_key.damage();
  _static_key.clear_damage();
  if (!changed.full && (fresh || _static_used_time) && _time != _static_time) {
    const bool used = _used_time;
    _used_time = true;
    add_animated(_static_frame, size, changed);
    _used_time = used;
  }
  _static_time = _time;
  const FrameDamage& redraw = fresh ? FrameDamage{.full = true} : changed;
  redraw_picture(*_static_target, _static_frame, redraw, _static_used_time,
                 {_static_counts.kept, _static_counts.by_damage, _static_counts.whole});
  if (!whole && !changed.empty()) {
    _kept_damage.add(changed, size);
    whole = _kept_damage.full;
  }
  _static_valid = true;
  _static_shown_animated = _static_used_time;

  const bool new_quad = _static_quad.empty();
  if (new_quad) _static_quad.draw_texture_rect(_static_target, Rect2(0, 0, float(size.x), float(size.y)));
  // Target pixels, through the layer's own transform.
  compose_layers(frame, li, _static_quad, layer.transform.affine_inverse(), !new_quad);
  return _composed;
}

const CanvasFrame* Renderer::slide_static(const CanvasFrame& frame, size_t li, Vector2i size, bool inputs_changed) {
  const CanvasLayerRecord& layer = frame.layer(li);
  const Transform2D& t = layer.transform;
  const Rect2i cover = SlidingPicture::cover(layer.view);
  // A turned or mirrored view maps no texel row onto a pixel row.
  const bool straight = t.x.y == 0 && t.y.x == 0 && t.x.x > 0 && t.y.y > 0;
  if (!_static_slidable || !straight || cover.size.x <= 0 || cover.size.y <= 0) {
    _sliding.drop();
    return nullptr;
  }
  if (!_slide_target || !_sliding.fits(cover)) {
    const Vector2i want = SlidingPicture::size_for(layer.view);
    if (want.x > MAX_SLIDE_SIDE || want.y > MAX_SLIDE_SIDE) {
      _sliding.drop();
      return nullptr;
    }
    _slide_target = Texture::create_gpu_only(want.x, want.y, "texture:sliding_layers");
    _sliding.reset(want);
  }
  if (!ensure_fbo(*_slide_target)) {
    _sliding.drop();
    return nullptr;
  }
  // What it held was drawn for another target or context: drawn anew.
  if (_slide_screen != size || _slide_generation != _generation) _sliding.drop();
  _slide_screen = size;
  _slide_generation = _generation;
  const Rect2i window(_slide_anchor.x, _slide_anchor.y, SLIDE_KEY_SPAN, SLIDE_KEY_SPAN);
  const bool in_window = cover.position.x >= window.position.x && cover.position.y >= window.position.y &&
                         cover.end().x <= window.end().x && cover.end().y <= window.end().y;
  // Nothing beneath the ground and the screen cleared to an opaque colour
  // that its tint keeps (black, or no tint): the picture holds the ground
  // over that colour, and the frame copies it rather than blending it, as
  // a software rasteriser does fastest (it then drops the clear beneath).
  bool opaque = _clear.a == 1.0f && layer.modulate.a == 1.0f &&
                (layer.modulate == Color::white() || (_clear.r == 0 && _clear.g == 0 && _clear.b == 0));
  for (size_t i = 0; i < frame.layer_count() && opaque; ++i) {
    const CanvasLayerRecord& l = frame.layer(i);
    if (l.visible && l.layer < layer.layer && !l.items.empty()) opaque = false;
  }
  bool anew = !_sliding.valid() || inputs_changed || !in_window || opaque != _slide_opaque ||
              (opaque && _clear != _slide_clear);
  _slide_opaque = opaque;
  _slide_clear = _clear;
  if (anew) {
    _slide_anchor = Vector2i(cover.position.x + cover.size.x / 2 - SLIDE_KEY_SPAN / 2,
                             cover.position.y + cover.size.y / 2 - SLIDE_KEY_SPAN / 2);
  }
  // The items in the key's layer units: the view's moves mark nothing.
  CanvasLayerRecord& st = _static_frame.layer(0);
  const Vector2i span(SLIDE_KEY_SPAN, SLIDE_KEY_SPAN);
  st.transform = Transform2D::translation(-_slide_anchor.to_float());
  st.view = Rect2(_slide_anchor.to_float(), span.to_float());
  _slide_key.watch_all_textures_and_materials(false);
  _slide_key.changed(_static_frame, span);
  FrameDamage changed = _slide_key.damage();
  _slide_key.clear_damage();
  if (!anew && !changed.full && _slide_used_time && _time != _slide_time) {
    const bool used = _used_time;
    _used_time = true;
    add_animated(_static_frame, span, changed);
    _used_time = used;
  }
  _slide_time = _time;
  if (changed.full) anew = true;
  if (anew) _sliding.drop();
  _sliding.take(cover, _slide_rects);
  if (!anew) {
    for (const Rect2i& r : changed.rects) {
      const int x0 = std::max(r.position.x + _slide_anchor.x, cover.position.x);
      const int y0 = std::max(r.position.y + _slide_anchor.y, cover.position.y);
      const int x1 = std::min(r.end().x + _slide_anchor.x, cover.end().x);
      const int y1 = std::min(r.end().y + _slide_anchor.y, cover.end().y);
      if (x1 > x0 && y1 > y0) _slide_rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
  }

  if (_slide_rects.empty()) {
    ++_static_counts.slid_kept;
  } else {
    ++(anew ? _static_counts.slid_whole : _static_counts.slid_parts);
    // Each period of the wrapped picture drawn apart, its rectangles all
    // at once.
    _slide_pieces.clear();
    for (const Rect2i& r : _slide_rects) {
      _sliding.split(r, _slide_quad_pieces);
      _slide_pieces.insert(_slide_pieces.end(), _slide_quad_pieces.begin(), _slide_quad_pieces.end());
    }
    // Before the frame's own damage is laid out (as for the screen's picture).
    const bool used = _used_time;
    const bool damage_on = _damage_on;
    _used_time = false;
    _damage_on = true;
    std::vector<Rect2i>& texels = _slide_rects;
    for (size_t i = 0; i < _slide_pieces.size(); ++i) {
      const Vector2i origin = _slide_pieces[i].origin;
      bool first = true;
      for (size_t k = 0; k < i; ++k) first = first && !(_slide_pieces[k].origin == origin);
      if (!first) continue;
      texels.clear();
      for (const SlidingPicture::Piece& p : _slide_pieces)
        if (p.origin == origin) texels.push_back(p.texels());
      disjoint_rects(texels, _damage_rects);
      for (const Rect2i& r : _damage_rects) _static_counts.slid_texels += uint64_t(r.size.x) * uint64_t(r.size.y);
      st.transform = Transform2D::translation(-origin.to_float());
      st.view = Rect2(origin.to_float(), _sliding.size().to_float());
      render_to_texture(*_slide_target, _static_frame, opaque ? _clear : Color::transparent());
    }
    _slide_used_time = _used_time;
    _used_time = used;
    _damage_on = damage_on;
  }
  _static_shown_animated = _slide_used_time;

  // The view's texels, period by period, each where it lies in the layer.
  // A pixel whose centre falls on an edge between two rows of units goes,
  // drawn straight, to the row above: the picture is read a hair above, so
  // there it takes that row too.
  constexpr float ROW_EDGE = 1.0f / 128;
  _sliding.split(cover, _slide_quad_pieces);
  _slide_quad.clear();
  for (const SlidingPicture::Piece& p : _slide_quad_pieces) {
    Rect2 src = p.texels().to_float();
    src.position.y -= ROW_EDGE;
    _slide_quad.draw_texture_rect_region(_slide_target, p.layer.to_float(), src);
  }
  compose_layers(frame, li, _slide_quad, Transform2D(), false, opaque ? BlendMode::Opaque : BlendMode::Mix);
  return &_composed;
}

void Renderer::compose_layers(const CanvasFrame& frame, size_t li, const DrawList& quad,
                              const Transform2D& quad_transform, bool keep_revision, BlendMode blend) {
  _composed.clear();
  _composed.lights = frame.lights;
  for (size_t i = 0; i < frame.layer_count(); ++i) {
    const CanvasLayerRecord& from = frame.layer(i);
    CanvasLayerRecord& to = _composed.add_layer(from.layer);
    to.visible = from.visible;
    to.transform = from.transform;
    to.modulate = from.modulate;
    to.tinted = from.tinted;
    to.view = from.view;
    to.owner = from.owner;
    to.revision = from.revision;
    if (i != li) {
      to.items = from.items;
      continue;
    }
    // Another owner: the same revision holds other items here (and none
    // is kept the frame the picture's quad is new).
    to.owner = &_composed;
    if (!keep_revision) to.revision = 0;
    CanvasItemRecord rec;
    rec.list = &quad;
    rec.transform = quad_transform;
    rec.z = _static_z;
    rec.blend = blend;
    rec.filter = TextureFilter::Nearest;
    to.items.push_back(rec);
    for (const CanvasItemRecord& r : from.items)
      if (r.z > _static_z) to.items.push_back(r);
  }
}

}  // namespace engine

namespace engine {

namespace {
// Blends that a picture of premultiplied pixels laid over the world gives
// back: mixing and adding (the picture's alpha is what covered it).
bool overlay_blend(BlendMode b) { return b != BlendMode::Multiply && b != BlendMode::Opaque; }
}  // namespace

uint64_t Renderer::inputs_digest(const CanvasFrame& frame) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  for (size_t i = 0; i < frame.layer_count(); ++i)
    for (const CanvasItemRecord& rec : frame.layer(i).items) {
      if (rec.material) mix(reinterpret_cast<uintptr_t>(rec.material)), mix(rec.material->version());
      if (!rec.list) continue;
      for (const DrawCommand& c : rec.list->commands()) {
        if (c.texture) mix(reinterpret_cast<uintptr_t>(c.texture->root())), mix(c.texture->content_version());
        if (c.material) mix(reinterpret_cast<uintptr_t>(c.material.get())), mix(c.material->version());
      }
      // A glyph's texels never change once packed: a page taking new
      // glyphs changes no text already drawn from it.
    }
  return h;
}

bool Renderer::draws_target(const CanvasFrame& frame) {
  for (size_t i = 0; i < frame.layer_count(); ++i)
    for (const CanvasItemRecord& rec : frame.layer(i).items) {
      if (!rec.list) continue;
      for (const DrawCommand& c : rec.list->commands())
        if (c.texture && c.texture->gpu_only()) return true;
    }
  return false;
}

bool Renderer::overlay_keepable(const CanvasFrame& frame) const {
  for (size_t i = 0; i < _overlay_frame.layer_count(); ++i) {
    const CanvasLayerRecord& l = _overlay_frame.layer(i);
    for (const LightRecord& light : frame.lights)
      if (l.layer >= light.layer_min && l.layer <= light.layer_max) return false;
    for (const CanvasItemRecord& rec : l.items) {
      if ((rec.material && rec.material->reads_screen()) || !overlay_blend(rec.blend)) return false;
      if (!rec.list) continue;
      for (const DrawCommand& c : rec.list->commands()) {
        if (c.material && c.material->reads_screen()) return false;
        if (!overlay_blend(c.blend != BlendMode::Inherit ? c.blend : rec.blend)) return false;
      }
    }
  }
  return true;
}

bool Renderer::cover_overlay(Vector2i size, std::vector<Rect2i>& out) const {
  // A list of a few commands (the vignette's bands) is measured command by
  // command: its middle may be clear.
  constexpr size_t FEW_COMMANDS = 8;
  thread_local std::vector<Rect2i> reach;
  reach.clear();
  bool rough = false;
  const Rect2 screen(0, 0, float(size.x), float(size.y));
  auto add = [&](Rect2 r) {
    r = r.intersection(screen);
    if (!r.has_area()) return;
    const int x0 = int(std::floor(r.position.x)), y0 = int(std::floor(r.position.y));
    reach.emplace_back(x0, y0, int(std::ceil(r.end().x)) - x0, int(std::ceil(r.end().y)) - y0);
  };
  for (size_t i = 0; i < _overlay_frame.layer_count(); ++i) {
    const CanvasLayerRecord& l = _overlay_frame.layer(i);
    for (const CanvasItemRecord& rec : l.items) {
      if (!rec.list || rec.list->empty()) continue;
      // A text not shaped yet reaches as far as a guess: measured again
      // once its glyphs are known.
      for (const TextRun& run : rec.list->texts()) rough = rough || run.quads_by == 0;
      const Transform2D t = l.transform * rec.transform;
      // As the frame key measures an item: smooth sampling reaches a pixel past it.
      const Rect2 clip = rec.has_clip ? l.transform.xform_rect(rec.clip).grow(1) : screen;
      if (rec.list->commands().size() > FEW_COMMANDS) {
        add(t.xform_rect(rec.list->reach()).grow(2).intersection(clip));
        continue;
      }
      for (const DrawCommand& c : rec.list->commands()) add(t.xform_rect(rec.list->reach(c)).grow(2).intersection(clip));
    }
  }
  disjoint_rects(reach, out);
  return rough;
}

const CanvasFrame& Renderer::compose_overlay(const CanvasFrame& frame, Vector2i size) {
  _overlay_frame.clear();
  int top = _static_layer;
  for (size_t i = 0; i < frame.layer_count(); ++i) {
    const CanvasLayerRecord& l = frame.layer(i);
    if (!l.visible || l.layer <= _static_layer) continue;
    top = std::max(top, l.layer);
    if (!l.items.empty()) copy_layer(_overlay_frame, l).tinted = l.tinted;
  }
  if (_overlay_frame.layer_count() == 0) return frame;
  bool fresh = !_overlay_valid || _overlay_generation != _generation;
  if (!_overlay_target || _overlay_target->width() != size.x || _overlay_target->height() != size.y) {
    _overlay_target = Texture::create_gpu_only(size.x, size.y, "texture:overlay_layers");
    _overlay_quad.clear();
    fresh = true;
  }
  // What the items draw with, read again only when some texture or
  // material changed: a texture written in place is no change of its items.
  // A target drawn into between frames (a sub-viewport's) changes what
  // shows it without changing its version.
  if (_targets_drawn != _overlay_targets_seen) {
    _overlay_targets_seen = _targets_drawn;
    fresh = fresh || draws_target(_overlay_frame);
  }
  if (fresh || _overlay_textures_seen != Texture::content_generation() ||
      _overlay_materials_seen != Material::generation()) {
    _overlay_textures_seen = Texture::content_generation();
    _overlay_materials_seen = Material::generation();
    const uint64_t digest = inputs_digest(_overlay_frame);
    fresh = fresh || digest != _overlay_digest;
    _overlay_digest = digest;
  }
  _overlay_key.watch_all_textures_and_materials(false);
  const bool changed = _overlay_key.changed(_overlay_frame, size);
  FrameDamage redraw = _overlay_key.damage();
  _overlay_key.clear_damage();
  if (changed || fresh) _overlay_ok = overlay_keepable(frame);
  if (!_overlay_ok || !ensure_fbo(*_overlay_target)) {
    _overlay_valid = false;
    return frame;
  }
  if (changed || fresh || _overlay_cover_rough) {
    _overlay_cover_rough = cover_overlay(size, _overlay_cover_now);
    if (_overlay_cover_now != _overlay_cover) {
      _overlay_cover.swap(_overlay_cover_now);
      _overlay_quad.clear();
    }
  }
  if (_overlay_quad.empty()) {
    for (const Rect2i& r : _overlay_cover) _overlay_quad.draw_texture_rect_region(_overlay_target, r.to_float(), r.to_float());
    ++_overlay_revision;
  }
  _overlaid.clear();
  _overlaid.lights = frame.lights;
  for (size_t i = 0; i < frame.layer_count(); ++i) {
    const CanvasLayerRecord& l = frame.layer(i);
    if (l.visible && l.layer > _static_layer) continue;
    CanvasLayerRecord& to = copy_layer(_overlaid, l);
    to.visible = l.visible;
    to.tinted = l.tinted;
  }
  // Above every layer it stands for, in target pixels.
  CanvasLayerRecord& q = _overlaid.add_layer(top);
  q.owner = &_overlay_quad;
  q.revision = _overlay_revision;
  CanvasItemRecord rec;
  rec.list = &_overlay_quad;
  rec.filter = TextureFilter::Nearest;
  q.items.push_back(rec);
  // The frame's own layers are built before the layers above are drawn
  // into their picture, so that texts are shaped, and their glyphs packed
  // into the atlas, in the order the frame drawn item by item takes. A
  // glyph's place in its page decides which texel a pixel centre lying
  // exactly on a texel's edge takes (text at the world's zoom, sampled by
  // nearest texel): packed in another order, a still frame showed names
  // with an outline's edge a row over.
  _main.builder.set_cull_size(size);
  _main.builder.build(_overlaid);
  _ahead = &_overlaid;
  _ahead_build = _main.builder.build_count();
  _ahead_size = size;

  StreamScope overlay(*this, _overlay);
  if (fresh) redraw = FrameDamage{.full = true};
  if (!redraw.full && _overlay_used_time && _time != _overlay_time) {
    const bool used = _used_time;
    _used_time = true;
    add_animated(_overlay_frame, size, redraw);
    _used_time = used;
  }
  _overlay_time = _time;
  redraw_picture(*_overlay_target, _overlay_frame, redraw, _overlay_used_time,
                 {_static_counts.overlay_kept, _static_counts.overlay_parts, _static_counts.overlay_whole});
  _overlay_valid = true;
  _overlay_generation = _generation;
  _static_shown_animated = _static_shown_animated || _overlay_used_time;
  _overlay_shown = true;
  ++_static_counts.overlay_shown;
  return _overlaid;
}

}  // namespace engine
