/*
 * Resolves each name by scanning a table of I18nPt from the top and falling back on a miss. Class,
 * race, school and resource keys are lower-cased before the scan; subclass, skill, tab and
 * interface keys are compared exactly as given.
 */
#include "client/util/i18n_pt.h"

#include "client/tokens/palette.h"
#include "engine/core/text.h"

namespace client {

namespace {

// Null on a miss, otherwise a pointer into a constexpr table, valid for the whole run.
template <typename Rows>
const I18nPt::Row* find_row(const Rows& rows, std::string_view key) {
  for (const I18nPt::Row& row : rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// The fallback keeps the caller's spelling even when the key was lower-cased: klass("Monk") gives
// "Monk".
template <typename Rows>
std::string text_or(const Rows& rows, std::string_view key, std::string_view fallback) {
  const I18nPt::Row* row = find_row(rows, key);
  return std::string(row ? row->text : fallback);
}

}  // namespace

std::string I18nPt::klass(std::string_view class_id) { return text_or(CLASSES, engine::to_lower_ascii(class_id), class_id); }

std::string I18nPt::race(std::string_view race_id_or_name) {
  std::string key = engine::to_lower_ascii(race_id_or_name);
  for (char& c : key) {
    if (c == ' ') c = '_';
  }
  return text_or(RACES, key, race_id_or_name);
}

std::string I18nPt::subclass(std::string_view id, std::string_view server_name) {
  return text_or(SUBCLASSES, id, server_name);
}

std::string I18nPt::skill(std::string_view id, std::string_view server_name) {
  return text_or(SKILLS, id, server_name);
}

std::string I18nPt::school(std::string_view class_id, std::string_view element) {
  std::string elem = engine::to_lower_ascii(element);
  // Without an element the class's plain school is meant, so a warrior gets "Arte da Guerra".
  if (elem.empty()) elem = "none";
  const std::string klass_key = engine::to_lower_ascii(class_id);
  for (const ClassSchools& set : SCHOOLS) {
    if (set.klass != klass_key) continue;
    if (const Row* row = find_row(set.schools, elem)) return std::string(row->text);
    break;
  }
  // Reached by an unknown class, or by an element its set lacks: warrior with earth gives "Via da
  // Terra".
  if (const Row* row = find_row(SCHOOLS_ANY, elem)) return std::string(row->text);
  return Palette::element_name(elem);
}

std::string I18nPt::tab(std::string_view title) {
  if (const Row* row = find_row(TAB_SHORT, title)) return std::string(row->text);
  // Longest prefixes first, so "Via das Sombras" loses "Via das " and not "Via ".
  static constexpr std::string_view VIA_PREFIXES[] = {"Via das ", "Via dos ", "Via da ", "Via do ", "Via "};
  for (std::string_view prefix : VIA_PREFIXES) {
    if (title.starts_with(prefix)) return std::string(title.substr(prefix.size()));
  }
  return std::string(title);
}

std::string I18nPt::resource(std::string_view name) { return text_or(RESOURCES, engine::to_lower_ascii(name), name); }

std::optional<std::string_view> I18nPt::ui(std::string_view key) {
  if (const Row* row = find_row(UI, key)) return row->text;
  return std::nullopt;
}

}  // namespace client
