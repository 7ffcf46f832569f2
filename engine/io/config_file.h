#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/config_value.h"
#include "engine/io/io_result.h"

namespace engine {

// A settings file of sections holding typed values, in a text form people
// can read and edit:
//
//   ; comment
//   [video]
//   fullscreen=false
//   scale=1.5
//   size=[1280, 720]
//   title="Quintarra \"beta\""
//
// Ints are plain digits, floats always carry a '.' or an exponent ("1.0",
// "1e+300", "inf", "nan"), strings are quoted with \" \\ \n \r \t \uXXXX
// escapes, lists are in brackets. Keys and section names that are not
// plain words are written quoted. Sections and keys keep their order.
class ConfigFile {
 public:
  enum class LoadStatus {
    Ok,       // every line read
    Missing,     // no such file: empty store
    Unreadable,  // the file is there but cannot be read: the store is left as it was
    Damaged,  // some lines skipped, each logged with its number
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::Ok;
    int skipped_lines = 0;
    std::string error;  // why a file could not be read (the system's words)
  };

  bool has(std::string_view section, std::string_view key) const;
  bool has_section(std::string_view section) const;
  const ConfigValue* find(std::string_view section, std::string_view key) const;

  // Typed reads: the fallback when the key is missing or of another type
  // (an int key still reads as a float).
  bool get(std::string_view section, std::string_view key, bool fallback) const;
  int64_t get(std::string_view section, std::string_view key, int64_t fallback) const;
  int64_t get(std::string_view section, std::string_view key, int fallback) const {
    return get(section, key, int64_t{fallback});
  }
  double get(std::string_view section, std::string_view key, double fallback) const;
  std::string get(std::string_view section, std::string_view key, const std::string& fallback) const;
  std::string get(std::string_view section, std::string_view key, const char* fallback) const {
    return get(section, key, std::string(fallback));
  }
  ConfigValue::List get_list(std::string_view section, std::string_view key, ConfigValue::List fallback = {}) const;
  ConfigValue get_value(std::string_view section, std::string_view key, ConfigValue fallback = {}) const;

  void set(std::string_view section, std::string_view key, ConfigValue value);
  bool erase(std::string_view section, std::string_view key);  // a section left empty goes too
  bool erase_section(std::string_view section);
  void clear() { _sections.clear(); }

  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  // Replaces the content with the file's. Never fails the program: bad
  // lines are skipped and logged, the rest is kept. A file over
  // MAX_FILE_BYTES is Unreadable: no settings file is that big, and reading
  // it whole would stall the start.
  static constexpr size_t MAX_FILE_BYTES = size_t(4) << 20;
  LoadResult load(const std::string& disk_path);
  LoadResult parse(std::string_view text, std::string_view source_name = "config");
  IoResult save(const std::string& disk_path) const;  // atomic
  std::string to_text() const;

 private:
  using Entries = std::vector<std::pair<std::string, ConfigValue>>;
  std::vector<std::pair<std::string, Entries>> _sections;

  Entries* section_entries(std::string_view section);
  const Entries* section_entries(std::string_view section) const;
};

}  // namespace engine
