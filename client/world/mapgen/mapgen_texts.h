/*
 * Gives the map generator's console messages named format strings, worded mostly in Portuguese,
 * with one placeholder for each value the caller supplies. The generator passes its values to
 * engine::format as a list in the order of the placeholders, so a placeholder added, dropped or
 * moved here needs the same change where the text is used. The bracketed prefix tells which
 * component is speaking.
 */
#pragma once
// Every line the generator, its registry and its catalogue print: progress
// on standard output, data faults on the error channel (format texts of
// engine::format).
namespace client::mapgen::texts {

inline constexpr const char* REGISTRY_MANIFEST_BAD = "[TileSemanticRegistry] Manifest inválido: %s";
inline constexpr const char* REGISTRY_ELEVATION_BAD = "[TileSemanticRegistry] Receitas de elevação inválidas: %s";
inline constexpr const char* REGISTRY_CATALOG_BAD = "[TileSemanticRegistry] Catálogo ausente/inválido: %s";

inline constexpr const char* CATALOG_LOAD_FAILED = "[TilesetCatalog] Não foi possível carregar: %s (erro %d)";
inline constexpr const char* CATALOG_ANALYSED = "[TilesetCatalog] Analisado: %dx%d tiles (%d total)";
// Takes seven numbers, in the same order as CLASSIFICATION_COUNTS, which differs by lacking the
// prefix.
inline constexpr const char* CATALOG_COUNTS =
    "[TilesetCatalog] Grass: %d, DarkGrass: %d, Water: %d, Cliff: %d, Dirt: %d, Sand: %d, Empty: %d";
inline constexpr const char* CATALOG_PURE = "[TilesetCatalog] Pure tiles: %d, Transition tiles: %d";
inline constexpr const char* CATALOG_SHEET_MISSING = "[TilesetCatalog] Planilha não encontrada: %s";
inline constexpr const char* CATALOG_SLICED = "[TilesetCatalog] Fatiado: %s — %d células 16x16";
inline constexpr const char* CLASSIFICATION_HEAD = "=== TilesetCatalog Classification ===";
inline constexpr const char* CLASSIFICATION_GRID = "Grid: %dx%d (tile_size=%d)";
inline constexpr const char* CLASSIFICATION_COUNTS =
    "Grass: %d, DarkGrass: %d, Water: %d, Cliff: %d, Dirt: %d, Sand: %d, Empty: %d";
inline constexpr const char* CLASSIFICATION_PURE = "Pure tiles: %d, Transition tiles: %d";
// The two leading spaces are part of the text and indent this line against the other
// classification lines.
inline constexpr const char* CLASSIFICATION_TRANSITION = "  Transition %s: primary=%s peering=%s";

// Also printed when the ground or water layer is null, although the text speaks of the catalogue
// alone.
inline constexpr const char* GENERATOR_NO_CATALOG =
    "[MapGenerator] Catalog não analisado. Chame catalog.analyze() primeiro.";
inline constexpr const char* GENERATOR_DECOR = "[MapGenerator] Decor: %d itens";
// The number is what the paths hook returns; the default hook counts a cell where its two paths
// cross once.
inline constexpr const char* GENERATOR_PATHS = "[MapGenerator] Paths: %d tiles";
// Width, height, then seed. The seed is an int64_t, so this text fits engine::format but not a
// plain printf, where %d expects an int.
inline constexpr const char* GENERATOR_DONE = "[MapGenerator] Mapa gerado: %dx%d (seed=%d)";
// Takes six numbers; the generator puts grass first and water third.
inline constexpr const char* GENERATOR_COUNTS =
    "[MapGenerator] Grass: %d, DarkGrass: %d, Water: %d, Cliff: %d, Dirt: %d, Sand: %d";
inline constexpr const char* APPROVED_ROLES = "[MapGenerator] Approved tile roles carregados: %s";
inline constexpr const char* ANIMATION_FAILED = "[MapGenerator] animação falhou em %s";
inline constexpr const char* ELEVATION_PLACED = "[MapGenerator] Elevação: platô + rampa colocados";
inline constexpr const char* ELEVATION_RECIPE_MISSING = "[MapGenerator] Receita de elevação indisponível: %s";
inline constexpr const char* ELEVATION_SOURCE_MISSING = "[MapGenerator] Fonte de elevação ausente: %s";
inline constexpr const char* ELEVATION_DUPLICATE_OFFSET = "[MapGenerator] Offset duplicado: %s";
inline constexpr const char* BIOME_PLAYER_PLACED = "[BiomeSetup] Player posicionado em %s (tile %s)";
inline constexpr const char* BIOME_NO_PLAYER = "[BiomeSetup] Player não encontrado — spawn em %s";
// Our own: the data file's faults the other lines do not name.
inline constexpr const char* APPROVED_BAD_KEY = "[MapGenerator] approved_tiles: célula inválida ignorada: %s";
inline constexpr const char* APPROVED_BAD_BBOX = "[MapGenerator] approved_tiles: bbox inválido ignorado em %s";

}  // namespace client::mapgen::texts
