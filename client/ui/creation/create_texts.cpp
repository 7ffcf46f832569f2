/*
 * Turns race and class names and appearance option ids into Portuguese text by linear search
 * through constant tables. Race and class lookups lower the name's case and hand back the caller's
 * fallback when no row matches. Option ids are matched as given and fall through a chain: the
 * table of the context, then colours, then general words, then a caption put together from the
 * parts of the id. The chain stops at the first hit, so its order decides which wording wins. Rows
 * and returned spans point at static data and stay valid for the whole run.
 */
#include "client/ui/creation/create_texts.h"

#include <vector>

#include "engine/core/text.h"
#include "engine/core/utf8.h"

namespace client {

namespace {

using Row = CreateTexts::Row;

// Ids here must be lower case, because desc() lowers the name before comparing; a row with a
// capital would never match. The blank in "dark elf" is part of the key.
constexpr Row RACE_DESC_ROWS[] = {
    {"human", "Versáteis e determinados. Equilibrados em todos os atributos."},
    {"elf", "Ágeis e sábios. Têm muita destreza e inteligência, mas pouca força."},
    {"dark elf", "Astutos e sombrios. Inteligência alta, porém pouca vida."},
    {"orc", "Brutos e resistentes. Muita força e vida, pouca inteligência."},
    {"skeleton", "Mortos que se erguem. Resistem a golpes, mas são lentos."},
};

// Same key rule as the race rows; a class without a row shows the caller's fallback.
constexpr Row CLASS_DESC_ROWS[] = {
    {"warrior", "Combatente da linha de frente. Armadura pesada e espada."},
    {"archer", "Ataca de longe. Usa armadura leve e arco longo."},
    {"mage", "Conjura feitiços poderosos. Veste túnicas e usa cajado."},
    {"rogue", "Golpeia nas sombras. Armadura de couro e duas adagas."},
    {"paladin", "Guardião sagrado. Armadura pesada, espada e escudo."},
    {"barbarian", "Fúria no corpo a corpo. Pouca armadura e um machado enorme."},
    {"lancer", "Avança sobre o inimigo. Armadura média e uma lança longa."},
    {"cleric", "Devoto da luz sagrada. Armadura média e maça. Cura seus aliados em combate e fica mais forte com a inteligência."},
};

// Whole-id captions for styles, needed where the word-by-word route would read differently:
// "high_ponytail" would come out as "Alto rabo de cavalo" instead of "Rabo alto". Captions can
// repeat ("relm_xlong" and "xlong" are both "Extra longo"), so a caption can't be mapped back to
// its id.
constexpr Row HAIR_ROWS[] = {
    {"afro", "Afro"},
    {"balding", "Calvície"},
    {"bangsshort", "Franja curta"},
    {"bedhead", "Desgrenhado"},
    {"buzzcut", "Raspado"},
    {"cornrows", "Tranças rente"},
    {"cowlick", "Redemoinho"},
    {"cowlick_tall", "Redemoinho alto"},
    {"curly_short", "Cacheado curto"},
    {"curly_short2", "Cacheado curto 2"},
    {"dreadlocks_short", "Dreads curtos"},
    {"flat_top_fade", "Topo reto degradê"},
    {"flat_top_straight", "Topo reto"},
    {"high_and_tight", "Militar"},
    {"jewfro", "Black power"},
    {"natural", "Natural"},
    {"plain", "Simples"},
    {"relm_short", "Curto repicado"},
    {"shorthawk", "Moicano curto"},
    {"spiked", "Espetado"},
    {"spiked2", "Espetado 2"},
    {"spiked_beehive", "Colmeia"},
    {"spiked_liberty", "Liberdade"},
    {"spiked_liberty2", "Liberdade 2"},
    {"spiked_porcupine", "Porco-espinho"},
    {"unkempt", "Bagunçado"},
    {"bangs", "Franja"},
    {"curtains", "Cortina"},
    {"messy1", "Despenteado 1"},
    {"messy2", "Despenteado 2"},
    {"messy3", "Despenteado 3"},
    {"mop", "Esfregão"},
    {"page", "Pajem"},
    {"page2", "Pajem 2"},
    {"parted", "Repartido"},
    {"parted2", "Repartido 2"},
    {"parted3", "Repartido 3"},
    {"parted_side_bangs", "Repartido com franja"},
    {"parted_side_bangs2", "Repartido com franja 2"},
    {"swoop", "Topete"},
    {"swoop_side", "Topete lateral"},
    {"twists_fade", "Twists degradê"},
    {"curls_large", "Cachos grandes"},
    {"curly_long", "Cacheado longo"},
    {"curtains_long", "Cortina longa"},
    {"dreadlocks_long", "Dreads longos"},
    {"long", "Longo"},
    {"longhawk", "Moicano longo"},
    {"single", "Trança única"},
    {"twists_straight", "Twists lisos"},
    {"bangslong", "Franja longa"},
    {"bangslong2", "Franja longa 2"},
    {"braid", "Trança"},
    {"braid2", "Trança 2"},
    {"bunches", "Maria-chiquinha"},
    {"curls_large_xlong", "Cachos grandes longos"},
    {"half_up", "Meio preso"},
    {"high_ponytail", "Rabo alto"},
    {"long_band", "Longo com faixa"},
    {"long_center_part", "Longo repartido ao meio"},
    {"long_messy", "Longo despenteado"},
    {"long_messy2", "Longo despenteado 2"},
    {"long_straight", "Longo liso"},
    {"long_tied", "Longo preso"},
    {"loose", "Solto"},
    {"pigtails", "Marias-chiquinhas"},
    {"pigtails_bangs", "Marias com franja"},
    {"ponytail", "Rabo de cavalo"},
    {"ponytail2", "Rabo de cavalo 2"},
    {"princess", "Princesa"},
    {"relm_xlong", "Extra longo"},
    {"sara", "Sara"},
    {"shoulderl", "Ombro esquerdo"},
    {"shoulderr", "Ombro direito"},
    {"wavy", "Ondulado"},
    {"xlong", "Extra longo"},
    {"xlong_wavy", "Extra longo ondulado"},
    {"bob", "Chanel"},
    {"bob_side_part", "Chanel lateral"},
    {"halfmessy", "Meio despenteado"},
    {"idol", "Idol"},
    {"lob", "Chanel longo"},
    {"pixie", "Pixie"},
    {"bangs_bun", "Coque com franja"},
};

// There is no "none" row, so a beard of "none" falls through to the general table and reads
// "Nenhum".
constexpr Row BEARD_ROWS[] = {
    {"beard_basic", "Barba comum"},
    {"beard_medium", "Barba média"},
    {"beard_trimmed", "Barba aparada"},
    {"beard_winter_male", "Barba cheia"},
    {"mustache_basic", "Bigode"},
    {"mustache_handlebar", "Bigode alongado"},
    {"mustache_french", "Bigode francês"},
};

// These win over the general rows with the same ids: "button" is "Arrebitado" under "nose" but
// "Botão" without a context.
constexpr Row NOSES_ROWS[] = {
    {"big", "Grande"},
    {"button", "Arrebitado"},
    {"straight", "Reto"},
    {"elderly", "Envelhecido"},
    {"large", "Largo"},
};

// Eye wording differs from that of the shared colours: "gray" is "Cinza" here and "Grisalho"
// there, and "none" means the race's default rather than "Nenhum".
constexpr Row EYE_COLORS_ROWS[] = {
    {"blue", "Azul"},
    {"brown", "Castanho"},
    {"gray", "Cinza"},
    {"green", "Verde"},
    {"orange", "Laranja"},
    {"purple", "Roxo"},
    {"red", "Vermelho"},
    {"none", "Padrão da raça"},
};

// Feminine forms, so "red" gives "Vermelha" here where the shared colours give "Ruivo".
constexpr Row MOUTH_COLORS_ROWS[] = {
    {"natural", "Natural"},
    {"rose", "Rosada"},
    {"red", "Vermelha"},
    {"dark", "Escura"},
    {"purple", "Roxa"},
};

// Searched under any context once its own table has missed, and before the general words, so an id
// added here hides the same id in MISC_ROWS.
constexpr Row COLORS_ROWS[] = {
    {"blonde", "Loiro"},
    {"black", "Preto"},
    {"chestnut", "Castanho"},
    {"red", "Ruivo"},
    {"ginger", "Cobre"},
    {"gray", "Grisalho"},
    {"white", "Branco"},
    {"platinum", "Platinado"},
    {"dark_brown", "Castanho escuro"},
    {"light_brown", "Castanho claro"},
    {"sandy", "Areia"},
    {"carrot", "Cenoura"},
    {"strawberry", "Morango"},
    {"blue", "Azul"},
    {"green", "Verde"},
    {"pink", "Rosa"},
    {"purple", "Roxo"},
    {"orange", "Laranja"},
    {"navy", "Marinho"},
    {"violet", "Violeta"},
    {"rose", "Rosado"},
    {"ash", "Cinza"},
    {"raven", "Corvo"},
    {"gold", "Dourado"},
    {"brown", "Castanho"},
    {"red_eyes", "Vermelho"},
    {"natural", "Natural"},
    {"dark", "Escuro"},
};

// Last whole-id table, reached only when the earlier ones miss. Its "straight" answers "Reto"
// before the word table's "liso" can be tried.
constexpr Row MISC_ROWS[] = {
    {"none", "Nenhum"},
    {"neutral", "Neutra"},
    {"happy", "Feliz"},
    {"sad", "Triste"},
    {"anger", "Raiva"},
    {"small", "Pequena"},
    {"wide", "Larga"},
    {"smile", "Sorriso"},
    {"frown", "Carrancuda"},
    {"open", "Aberta"},
    {"big", "Grande"},
    {"button", "Botão"},
    {"straight", "Reto"},
    {"elderly", "Idoso"},
    {"large", "Largo"},
};

// Single parts of an id, in lower case because option() joins them and raises only the first
// letter of the result.
constexpr Row WORDS_ROWS[] = {
    {"long", "longo"},
    {"short", "curto"},
    {"messy", "bagunçado"},
    {"bangs", "franja"},
    {"bun", "coque"},
    {"ponytail", "rabo de cavalo"},
    {"braid", "trança"},
    {"curly", "cacheado"},
    {"spiked", "espetado"},
    {"bald", "careca"},
    {"mohawk", "moicano"},
    {"afro", "afro"},
    {"pixie", "pixie"},
    {"bob", "chanel"},
    {"wavy", "ondulado"},
    {"straight", "liso"},
    {"buzz", "raspado"},
    {"beard", "barba"},
    {"mustache", "bigode"},
    {"goatee", "cavanhaque"},
    {"stubble", "barba rala"},
    {"sideburns", "costeletas"},
    {"fuzz", "penugem"},
    {"tied", "preso"},
    {"loose", "solto"},
    {"twin", "duas"},
    {"tails", "maria-chiquinha"},
    {"plain", "simples"},
    {"page", "pajem"},
    {"parted", "repartido"},
    {"side", "lado"},
    {"swoop", "topete"},
    {"shoulder", "ombro"},
    {"high", "alto"},
    {"low", "baixo"},
    {"mid", "médio"},
    {"thin", "fina"},
    {"thick", "grossa"},
    {"full", "cheia"},
    {"light", "claro"},
    {"dark", "escuro"},
    {"red", "vermelho"},
    {"blue", "azul"},
    {"green", "verde"},
};

// Exact, case-sensitive match; the first row wins on duplicate ids. The pointer refers into the
// table, so it is valid as long as the table is, and null means no row.
const Row* find(std::span<const Row> table, std::string_view id) {
  for (const Row& r : table)
    if (r.id == id) return &r;
  return nullptr;
}

std::span<const Row> context_table(std::string_view context) {
  if (context == "hair") return HAIR_ROWS;
  if (context == "beard") return BEARD_ROWS;
  if (context == "nose") return NOSES_ROWS;
  if (context == "eye") return EYE_COLORS_ROWS;
  if (context == "mouthc") return MOUTH_COLORS_ROWS;
  // An empty table makes find() return null, so an unknown or empty context goes straight on to
  // the colours.
  return {};
}

// "Dark Elf" is lowered to "dark elf" and finds its row. The result is a copy, so `fallback` need
// not outlive the call.
std::string desc(std::span<const Row> table, std::string_view name, std::string_view fallback) {
  const Row* r = find(table, engine::utf8_lower(name));
  return std::string(r ? r->text : fallback);
}

}  // namespace

std::string CreateTexts::race_desc(std::string_view race_name, std::string_view fallback) {
  return desc(RACE_DESC_ROWS, race_name, fallback);
}

std::string CreateTexts::class_desc(std::string_view class_name, std::string_view fallback) {
  return desc(CLASS_DESC_ROWS, class_name, fallback);
}

std::string CreateTexts::option(std::string_view id, std::string_view context) {
  // Must come first: the hair table has no "none", and the general one would answer "Nenhum".
  if (context == "hair" && id == "none") return "Careca";
  if (const Row* r = find(context_table(context), id)) return std::string(r->text);
  if (const Row* r = find(COLORS_ROWS, id)) return std::string(r->text);
  if (const Row* r = find(MISC_ROWS, id)) return std::string(r->text);
  std::vector<std::string> words;
  // No whole-id row: "high_bun" splits into "high" and "bun" and becomes "alto coque", in the
  // order of the id.
  for (const std::string& piece : engine::split(id, "_")) {
    const Row* w = find(WORDS_ROWS, piece);
    // A part without a row is kept as it is, so an option unknown to the tables still gets a
    // caption.
    words.push_back(w ? std::string(w->text) : piece);
  }
  const std::string joined = engine::join(words, " ");
  // The first character may take several bytes, so its byte length, not 1, marks where the rest
  // begins; "alto coque" ends as "Alto coque".
  const std::string first = engine::first_char(joined);
  return engine::utf8_upper(first) + joined.substr(first.size());
}

std::span<const Row> CreateTexts::RACE_DESC() { return RACE_DESC_ROWS; }
std::span<const Row> CreateTexts::CLASS_DESC() { return CLASS_DESC_ROWS; }
std::span<const Row> CreateTexts::HAIR() { return HAIR_ROWS; }
std::span<const Row> CreateTexts::BEARD() { return BEARD_ROWS; }
std::span<const Row> CreateTexts::NOSES() { return NOSES_ROWS; }
std::span<const Row> CreateTexts::EYE_COLORS() { return EYE_COLORS_ROWS; }
std::span<const Row> CreateTexts::MOUTH_COLORS() { return MOUTH_COLORS_ROWS; }
std::span<const Row> CreateTexts::COLORS() { return COLORS_ROWS; }
std::span<const Row> CreateTexts::MISC() { return MISC_ROWS; }
std::span<const Row> CreateTexts::WORDS() { return WORDS_ROWS; }

}  // namespace client
