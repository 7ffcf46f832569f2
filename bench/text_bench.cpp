#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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
  t.resize(400, U' ');
  return t;
}

std::shared_ptr<Font> bench_font(FontCache& cache) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::exists(dejavu)) return cache.get(dejavu, 18);
  return std::make_shared<TestFont>(18);
}

void BM_TextLayoutParagraphWarm(benchmark::State& state) {
  FontCache cache;
  auto font = bench_font(cache);
  const std::u32string text = paragraph();
  LayoutOptions o;
  o.width = 320;
  o.autowrap = Autowrap::WordSmart;
  o.max_lines = 8;
  o.ellipsis = true;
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
  atlas.shape(*font, text, quads);
  for (auto _ : state) {
    quads.clear();
    atlas.shape(*font, text, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextShapeParagraphWarm);

}  // namespace
