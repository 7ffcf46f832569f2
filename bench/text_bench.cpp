/*
 * Times text layout and glyph shaping, apart on one paragraph and together in the way a label
 * draws. Warm runs do the work once before the loop, so the timed passes find glyphs and metrics
 * already seen; cold runs make a new font cache and atlas for each iteration with the timer
 * stopped. In the combined path, layout_text cuts a text into lines and the atlas then turns each
 * line's range into quads. The fonts depend on which files exist on the machine, so figures
 * compare only between runs that found the same ones.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/core/utf8.h"
#include "engine/text/font_cache.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/test_font.h"
#include "engine/text/text_layout.h"

namespace {

using namespace engine::text;

// About 400 code points of Portuguese with accents and symbols.
std::u32string paragraph() {
  const std::string base =
      "Conexão perdida — ação necessária: o servidor não respondeu após três tentativas. Verifique a sua "
      "conexão, feche o inventário e tente de novo. Itens ★ raros não são perdidos; o ouro × 2 continua "
      "válido até o fim do evento… Caso o problema persista, procure a guilda na praça central, fale com o "
      "ferreiro ou envie uma mensagem ao suporte — responderemos em breve. Obrigado pela paciência!!";
  std::u32string t = engine::utf8_decode(base);
  // Cuts or pads with spaces to exactly 400 code points, so the item count stays the same if the
  // wording is edited.
  t.resize(400, U' ');
  return t;
}

std::shared_ptr<Font> bench_font(FontCache& cache) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::exists(dejavu)) return cache.get(dejavu, 18);
  // Without the system font the benchmark still runs, but on a different face, so its times are
  // not comparable.
  return std::make_shared<TestFont>(18);
}

// The interface's body face (fetched by tools/fetch-fonts); DejaVu without it.
std::shared_ptr<Font> body_font(FontCache& cache, int size) {
  // Two parents up from this source file is the project root. __FILE__ is the path given to the
  // compiler: the source tree must still be there at run time, and a relative path is resolved
  // against the working directory.
  const auto inter = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets/fonts/Inter-Variable.ttf";
  if (std::filesystem::exists(inter)) return cache.get(inter.string(), size);
  return cache.fallback(size);
}

void BM_TextLayoutParagraphWarm(benchmark::State& state) {
  FontCache cache;
  auto font = bench_font(cache);
  const std::u32string text = paragraph();
  // Narrow width, word wrap, a line limit and an ellipsis together make the layout go through
  // wrapping and cutting, not just adding up advances.
  LayoutOptions o;
  o.width = 320;
  o.autowrap = Autowrap::WordSmart;
  o.max_lines = 8;
  o.ellipsis = true;
  // One result object serves all passes, so the loop does not construct a new one each time.
  TextLayout layout;
  layout_text(*font, text, o, layout);  // warms advances and kerning
  for (auto _ : state) {
    layout_text(*font, text, o, layout);
    benchmark::DoNotOptimize(layout.lines.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextLayoutParagraphWarm);

void BM_TextShapeParagraphWarm(benchmark::State& state) {
  FontCache cache;
  auto font = bench_font(cache);
  const std::u32string text = paragraph();
  GlyphAtlas atlas;
  std::vector<ShapedGlyph> quads;
  // The untimed first pass lets the atlas meet the paragraph's glyphs, leaving the loop with ones
  // already seen.
  atlas.shape(*font, text, quads);
  for (auto _ : state) {
    // clear() keeps the capacity, so the vector's storage is reused from one iteration to the
    // next.
    quads.clear();
    atlas.shape(*font, text, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextShapeParagraphWarm);

// What a label does to draw: lay its text out in its box, then turn each
// line into atlas quads.
size_t layout_and_shape(const Font& font, GlyphAtlas& atlas, const std::vector<std::u32string>& texts, float width,
                        TextLayout& layout, std::vector<ShapedGlyph>& quads) {
  LayoutOptions o;
  o.width = width;
  o.autowrap = Autowrap::WordSmart;
  size_t glyphs = 0;
  for (const std::u32string& text : texts) {
    layout_text(font, text, o, layout);
    for (const TextLine& line : layout.lines) {
      // Emptied per line so that size() below counts that line alone. On return quads holds just
      // the last line shaped, while the sum covers them all.
      quads.clear();
      // end is exclusive and substr wants a length: a line from 10 to 25 passes 15 code points.
      // The view points into text, so no characters are copied. The ascent is added to line.y, and
      // line.start goes along because the view's own indices begin at 0 again.
      atlas.shape(font, std::u32string_view(text).substr(line.start, line.end - line.start), quads, line.x,
                  line.y + layout.ascent, line.start);
      glyphs += quads.size();
    }
  }
  return glyphs;
}

std::vector<std::u32string> label_texts() { return {engine::utf8_decode("Conexão perdida — tente de novo")}; }

// A chat window's history: 200 different lines, some wrapping.
std::vector<std::u32string> chat_texts() {
  std::vector<std::u32string> lines;
  const char* says[] = {"Alguém vende poção de mana?", "Vou à praça central, quem vem?",
                        "Obrigado pela ajuda com a missão do ferreiro, até amanhã! ★",
                        "AVISO: o evento começa às 20h — tragam ouro × 2", "Te vejo na guilda… Vovó mandou lembranças"};
  // The stamp and number make all lines differ although the five sayings repeat: i = 75 gives
  // [11:15] Jogador75 with the first saying, and i = 199 gives [13:19] with the fifth.
  for (int i = 0; i < 200; ++i)
    lines.push_back(engine::utf8_decode(fmt::format("[{:02}:{:02}] Jogador{}: {}", 10 + i / 60, i % 60, i, says[i % 5])));
  return lines;
}

// Warm: a label redrawn frame after frame (every glyph and line seen).
void text_warm(benchmark::State& state, const std::vector<std::u32string>& texts) {
  // The cache is declared before the font taken from it, and so is destroyed after it.
  FontCache cache;
  auto font = body_font(cache, 20);
  GlyphAtlas atlas;
  TextLayout layout;
  std::vector<ShapedGlyph> quads;
  // This untimed pass uses the same texts and width as the loop; other values would leave some of
  // the work cold.
  layout_and_shape(*font, atlas, texts, 420, layout, quads);
  size_t glyphs = 0;
  for (auto _ : state) glyphs = layout_and_shape(*font, atlas, texts, 420, layout, quads);
  // The count is the same for each pass, so the last one is reported, not a sum.
  state.counters["glyphs"] = static_cast<double>(glyphs);
}

// Cold: a font and an atlas that have seen nothing (the face file is read
// outside the timing).
void text_cold(benchmark::State& state, const std::vector<std::u32string>& texts) {
  // These two outlive the iterations on purpose of the measure: their storage is reused, and just
  // the font and atlas start out new.
  TextLayout layout;
  std::vector<ShapedGlyph> quads;
  for (auto _ : state) {
    // Making the cache, font and atlas happens with the timer stopped. Stopping and starting has a
    // cost of its own, which weighs more on the single label than on the 200 chat lines.
    state.PauseTiming();
    auto cache = std::make_unique<FontCache>();
    auto font = body_font(*cache, 20);
    auto atlas = std::make_unique<GlyphAtlas>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(layout_and_shape(*font, *atlas, texts, 420, layout, quads));
    state.PauseTiming();
    // Torn down outside the timing, the font before the cache it came from.
    atlas.reset();
    font.reset();
    cache.reset();
    state.ResumeTiming();
  }
}

// The texts are built before the shared routine starts its loop, so decoding and formatting are
// not timed. The temporary vector lives until the call returns.
void BM_TextLabelWarm(benchmark::State& state) { text_warm(state, label_texts()); }
void BM_TextLabelCold(benchmark::State& state) { text_cold(state, label_texts()); }
void BM_TextChat200Warm(benchmark::State& state) { text_warm(state, chat_texts()); }
void BM_TextChat200Cold(benchmark::State& state) { text_cold(state, chat_texts()); }
BENCHMARK(BM_TextLabelWarm);
BENCHMARK(BM_TextLabelCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextChat200Warm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextChat200Cold)->Unit(benchmark::kMicrosecond);

}  // namespace
