// What one screen of pixels costs the software rasteriser, drawn straight
// through GL (a proxy of the world's layers, not the renderer's own path):
// a grid of tiles from a nearest-sampled atlas at the world's zoom, or one
// quad over the screen, blended or opaque, with the fragment program that
// multiplies by the vertex colour or one that only samples.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "bench/offscreen_gl.h"
#include "engine/render/shader_registry.h"

namespace {

constexpr int SCREEN_W = 1152, SCREEN_H = 648;
// The atlas holds 256 / 16 = 16 cells a side, 256 in all. CELL must divide ATLAS evenly for the
// cell arithmetic below to hold.
constexpr int ATLAS = 256, CELL = 16;
constexpr float ZOOM = 2.17f;  // the world's, not a whole number: seams fall between pixels

// Compiles and links one program, returning 0 if linking fails. Compile results are not queried
// one by one, because a shader that did not compile makes the link fail too. A GL context must be
// current.
GLuint build(const std::string& vs, const std::string& fs) {
  const std::string head = engine::ShaderRegistry::version_header(!epoxy_is_desktop_gl());
  auto stage = [&](GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const std::string full = head + src;
    const char* text = full.c_str();
    // GL copies the source during this call, so the local string may go away afterwards.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
  };
  GLuint p = glCreateProgram(), v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here; it is freed along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  return ok ? p : 0;
}

// Eight tightly packed floats, 32 bytes: position at byte 0, texture coordinates at 8, colour at
// 16. The attribute pointers below spell these offsets out, so a change of order or size must be
// made in both places.
struct Vert {
  float x, y, u, v, r, g, b, a;
};

// arg 0: 0 tile grid, 1 one quad; arg 1: blended; arg 2: 0 colour-multiplying program, 1 sampling only;
// arg 3: into 0 the window, 1 a colour-only target, 2 a target with depth and stencil.
void BM_RenderFillProxy(benchmark::State& state) {
  // Declared first so that it outlives the GL calls below, including the deletions at the end.
  bench::OffscreenGl gl;
  if (!gl.open(state, {SCREEN_W, SCREEN_H})) return;
  const bool grid = state.range(0) == 0, blended = state.range(1) != 0, plain = state.range(2) != 0;
  GLuint prog = plain ? build(engine::ShaderRegistry::sampling_vertex_source(),
                              engine::ShaderRegistry::sampling_fragment_source())
                      : build(engine::ShaderRegistry::default_vertex_source(),
                              engine::ShaderRegistry::default_fragment_source());
  if (!prog) {
    state.SkipWithError("program did not build");
    return;
  }
  std::vector<uint8_t> texels(size_t(ATLAS) * ATLAS * 4);
  // i is a byte offset, and the casts wrap modulo 256: the second texel, i = 4, gets red 28, green
  // 52, blue 0. Alpha is 255 throughout, so with the white vertices blending gives the same
  // colours as opaque drawing and just the work differs.
  for (size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = uint8_t(i * 7), texels[i + 1] = uint8_t(i * 13), texels[i + 2] = uint8_t(i >> 5);
    texels[i + 3] = 255;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ATLAS, ATLAS, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The default minifying filter wants mipmaps; with level 0 alone the texture would be incomplete
  // without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  std::vector<Vert> verts;
  std::vector<uint32_t> idx;
  auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    // Indices count from the quad's first vertex: the second quad starts at b = 4 and adds 4, 5, 6
    // and 4, 6, 7, two triangles sharing a diagonal.
    const uint32_t b = uint32_t(verts.size());
    verts.push_back({x0, y0, u0, v0, 1, 1, 1, 1});
    verts.push_back({x1, y0, u1, v0, 1, 1, 1, 1});
    verts.push_back({x1, y1, u1, v1, 1, 1, 1, 1});
    verts.push_back({x0, y1, u0, v1, 1, 1, 1, 1});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(b + k);
  };
  if (grid) {
    // A tile is 16 * 2.17 = 34.72 pixels wide. Starting 0.37 outside the corner, it takes 34
    // columns and 19 rows, 646 quads, to cover the screen; those on the edges overhang and are
    // clipped.
    const float step = CELL * ZOOM, off = 0.37f;
    int n = 0;
    for (float y = -off; y < SCREEN_H; y += step)
      for (float x = -off; x < SCREEN_W; x += step, ++n) {
        // Tiles walk through the atlas cells in order and start over after 256.
        const int c = n % ((ATLAS / CELL) * (ATLAS / CELL));
        // The integer arithmetic runs before the float division: c = 17 is column 1, row 1, so u =
        // v = 16 / 256 = 0.0625.
        const float u = float(c % (ATLAS / CELL) * CELL) / ATLAS, v = float(c / (ATLAS / CELL) * CELL) / ATLAS;
        quad(x, y, x + step, y + step, u, v, u + float(CELL) / ATLAS, v + float(CELL) / ATLAS);
      }
  } else {
    // The whole atlas is stretched over the screen, so the same pixels are covered by two
    // triangles.
    quad(0, 0, SCREEN_W, SCREEN_H, 0, 0, 1, 1);
  }
  GLuint vao = 0, vbo = 0, ebo = 0;
  glGenVertexArrays(1, &vao);
  // Bound before the buffers, because the vertex array records the index buffer binding and the
  // attribute set-up that follow.
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vert)), verts.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<void*>(16));

  GLuint fbo = 0, colour = 0, rb = 0;
  // For the window all three names stay 0, which the clean-up relies on to skip what was not made.
  if (state.range(3) > 0) {
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SCREEN_W, SCREEN_H, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (state.range(3) == 2) {
      glGenRenderbuffers(1, &rb);
      glBindRenderbuffer(GL_RENDERBUFFER, rb);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, SCREEN_W, SCREEN_H);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    // Making the colour target took over the texture binding. Without binding the atlas again, the
    // draw would sample the very texture it renders into, which GL leaves undefined.
    glBindTexture(GL_TEXTURE_2D, tex);
  }
  glUseProgram(prog);
  // Uniforms go to the program in use, so glUseProgram comes first. A name the program lacks gives
  // location -1, which GL ignores silently.
  glUniform2f(glGetUniformLocation(prog, "u_screen_size"), float(SCREEN_W), float(SCREEN_H));
  glUniform1i(glGetUniformLocation(prog, "u_texture"), 0);
  glViewport(0, 0, SCREEN_W, SCREEN_H);
  // With the test off, depth is neither compared nor written, so target 2 shows what merely having
  // the attachment costs.
  glDisable(GL_DEPTH_TEST);
  if (blended) {
    glEnable(GL_BLEND);
    // Alpha has its own factors, so the target's alpha accumulates as coverage: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  const GLsizei count = GLsizei(idx.size());
  // First-use work is done in these untimed draws, and the glFinish after them keeps it from
  // running on into the first measured iteration.
  for (int warm = 0; warm < 3; ++warm) glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  glFinish();
  for (auto _ : state) {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    // Waits until the pixels are done; otherwise the loop would time little more than handing over
    // the commands.
    glFinish();
  }
  // The window is bound again before the target and its attachments are deleted.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (rb) glDeleteRenderbuffers(1, &rb);
  if (colour) glDeleteTextures(1, &colour);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
  glDeleteVertexArrays(1, &vao);
  glDeleteTextures(1, &tex);
  glDeleteProgram(prog);
}
// The product gives 2 * 2 * 2 * 3 = 24 runs. Wall time is used because a software rasteriser may
// work on threads that this thread's CPU time does not count.
BENCHMARK(BM_RenderFillProxy)
    ->ArgNames({"one_quad", "blended", "plain", "target"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
