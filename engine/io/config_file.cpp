/*
 * Keeps typed values by section and key, in the order they were added, and converts them to and
 * from a line-based text. Loading reads the file and hands it to parse, which runs a Reader over
 * each line and stores the result through set. Saving goes the other way: to_text builds the text
 * with the write_* helpers and the file is replaced in one write. A change to the syntax the
 * helpers emit needs a matching change in Reader.
 */
#include "engine/io/config_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/user_dir.h"

namespace engine {

namespace {

// Lists nest no deeper than this: a hostile file cannot blow the stack.
constexpr int MAX_DEPTH = 16;

// Decides whether a name can go unquoted. Blanks, '=', ']' and quotes can end or alter a name on
// reading, and an empty name would be an error, so these force quotes. So do accented letters,
// whose UTF-8 bytes fall outside the ranges.
bool is_plain_word(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return true;
}

// Line breaks must be escaped because parse splits the text at newlines before it looks at quotes.
void write_quoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void write_name(std::string& out, std::string_view s) {
  if (is_plain_word(s)) out += s;
  else write_quoted(out, s);
}

void write_value(std::string& out, const ConfigValue& v) {
  switch (v.type()) {
    case ConfigValue::Type::Bool: out += v.as_bool() ? "true" : "false"; break;
    case ConfigValue::Type::Int: out += std::to_string(v.as_int()); break;
    case ConfigValue::Type::Float: {
      const double d = v.as_float();
      // nan and inf are settled before the digits, since the ".0" added below would turn them into
      // words the reader rejects.
      if (std::isnan(d)) {
        out += "nan";
        break;
      }
      if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
        break;
      }
      char buf[64];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);  // shortest exact form
      std::string s(buf, ec == std::errc() ? end : buf);
      // Without a point or exponent the value would read back as an Int: 5.0 prints as "5" and is
      // written as "5.0", while "1e+30" already shows its type.
      if (s.find_first_of(".eE") == std::string::npos) s += ".0";
      out += s;
      break;
    }
    case ConfigValue::Type::String: write_quoted(out, v.as_string()); break;
    case ConfigValue::Type::List: {
      out += '[';
      bool first = true;
      for (const ConfigValue& item : v.as_list()) {
        if (!first) out += ", ";
        first = false;
        write_value(out, item);
      }
      out += ']';
      break;
    }
  }
}

// Three bytes are enough because the caller passes four hex digits, at most 0xFFFF. For example,
// 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A cursor over one line; every parse_* leaves it after what it read.
struct Reader {
  std::string_view s;
  size_t i = 0;
  std::string why;

  void skip_blanks() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool at_end() const { return i >= s.size(); }
  bool fail(const char* reason) {
    if (why.empty()) why = reason;
    return false;
  }

  // Appends to `out`, so callers pass an empty string. On success the cursor sits just past the
  // closing quote; on failure `out` may hold part of the text.
  bool parse_quoted(std::string& out) {
    if (at_end() || s[i] != '"') return fail("aspas esperadas");
    ++i;
    while (i < s.size()) {
      char c = s[i++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_end()) break;
      char e = s[i++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          if (i + 4 > s.size()) return fail("escape \\u incompleto");
          uint32_t cp = 0;
          auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 4, cp, 16);
          if (ec != std::errc() || p != s.data() + i + 4) return fail("invalid \\u escape");
          // Surrogate halves are not characters on their own, and pairs are not joined here.
          // Characters above U+FFFF stand in the text as plain UTF-8.
          if (cp >= 0xD800 && cp <= 0xDFFF) return fail("invalid \\u escape");
          append_utf8(out, cp);
          i += 4;
          break;
        }
        default: return fail("unknown escape");
      }
    }
    return fail("text without a closing quote");
  }

  // Reads one value and recurses for list items. `depth` counts the enclosing lists, starting at 0
  // for a line's value, so 16 nested lists are accepted and a 17th is refused before recursing
  // into it. `out` is assigned only on success.
  bool parse_value(ConfigValue& out, int depth) {
    skip_blanks();
    if (at_end()) return fail("missing value");
    if (s[i] == '"') {
      std::string str;
      if (!parse_quoted(str)) return false;
      out = ConfigValue(std::move(str));
      return true;
    }
    if (s[i] == '[') {
      if (depth >= MAX_DEPTH) return fail("lists nested too deep");
      ++i;
      ConfigValue::List list;
      skip_blanks();
      // The empty list is settled here because the loop expects an item after each '[' and ','.
      // That is also why "[1,]" fails with a missing value.
      if (!at_end() && s[i] == ']') {
        ++i;
        out = ConfigValue(std::move(list));
        return true;
      }
      for (;;) {
        ConfigValue item;
        if (!parse_value(item, depth + 1)) return false;
        list.push_back(std::move(item));
        skip_blanks();
        if (at_end()) return fail("list without a closing bracket");
        if (s[i] == ',') {
          ++i;
          continue;
        }
        if (s[i] == ']') {
          ++i;
          out = ConfigValue(std::move(list));
          return true;
        }
        return fail("',' ou ']' esperado");
      }
    }
    // A bare token runs to the next blank, ',' or ']'.
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != ',' && s[i] != ']') ++i;
    std::string_view tok = s.substr(start, i - start);
    if (tok == "true") return out = ConfigValue(true), true;
    if (tok == "false") return out = ConfigValue(false), true;
    if (tok.empty()) return fail("missing value");
    std::string_view num = tok;
    // from_chars accepts a leading minus but not a plus.
    if (num[0] == '+') num.remove_prefix(1);
    // The characters decide the type: a '.', 'e' or 'n' means a float, where 'n' catches nan and
    // inf. So 12 is an Int and 12.0 a Float.
    if (num.find_first_of(".eEnN") == std::string_view::npos) {
      int64_t v = 0;
      auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
      // An integer beyond 64 bits is refused, not rounded to a float: 9223372036854775808 fails,
      // one less passes.
      if (ec == std::errc::result_out_of_range) return fail("integer out of range");
      if (ec != std::errc() || p != num.data() + num.size()) return fail("unrecognised value");
      out = ConfigValue(v);
      return true;
    }
    double d = 0;
    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), d);
    if (ec != std::errc() || p != num.data() + num.size()) return fail("unrecognised value");
    out = ConfigValue(d);
    return true;
  }

  // A key or section name: a plain word, or a quoted string.
  bool parse_name(std::string& out, std::string_view stop) {
    // An unquoted name runs up to a character of `stop`, which is left for the caller to check. It
    // may contain blanks: "my key = 1" gives "my key".
    skip_blanks();
    if (!at_end() && s[i] == '"') return parse_quoted(out);
    size_t start = i;
    while (i < s.size() && stop.find(s[i]) == std::string_view::npos) ++i;
    std::string_view name = s.substr(start, i - start);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name.empty()) return fail("empty name");
    out = std::string(name);
    return true;
  }
};

}  // namespace

ConfigFile::Entries* ConfigFile::section_entries(std::string_view section) {
  for (auto& [name, entries] : _sections)
    if (name == section) return &entries;
  return nullptr;
}

const ConfigFile::Entries* ConfigFile::section_entries(std::string_view section) const {
  for (const auto& [name, entries] : _sections)
    if (name == section) return &entries;
  return nullptr;
}

bool ConfigFile::has(std::string_view section, std::string_view key) const { return find(section, key) != nullptr; }

bool ConfigFile::has_section(std::string_view section) const { return section_entries(section) != nullptr; }

// Null means that the section or the key is absent; the getters turn it into their fallback.
const ConfigValue* ConfigFile::find(std::string_view section, std::string_view key) const {
  const Entries* e = section_entries(section);
  if (!e) return nullptr;
  for (const auto& [k, v] : *e)
    if (k == key) return &v;
  return nullptr;
}

bool ConfigFile::get(std::string_view section, std::string_view key, bool fallback) const {
  const ConfigValue* v = find(section, key);
  return v ? v->as_bool(fallback) : fallback;
}

int64_t ConfigFile::get(std::string_view section, std::string_view key, int64_t fallback) const {
  const ConfigValue* v = find(section, key);
  return v ? v->as_int(fallback) : fallback;
}

double ConfigFile::get(std::string_view section, std::string_view key, double fallback) const {
  const ConfigValue* v = find(section, key);
  return v ? v->as_float(fallback) : fallback;
}

// A value of another type gives the fallback; nothing is converted to text.
std::string ConfigFile::get(std::string_view section, std::string_view key, const std::string& fallback) const {
  const ConfigValue* v = find(section, key);
  return v && v->is_string() ? v->as_string() : fallback;
}

ConfigValue::List ConfigFile::get_list(std::string_view section, std::string_view key, ConfigValue::List fallback) const {
  const ConfigValue* v = find(section, key);
  return v && v->is_list() ? v->as_list() : fallback;
}

ConfigValue ConfigFile::get_value(std::string_view section, std::string_view key, ConfigValue fallback) const {
  const ConfigValue* v = find(section, key);
  return v ? *v : fallback;
}

// Replaces in place, so an existing key keeps its position in the saved file; a new key or section
// goes to the end.
void ConfigFile::set(std::string_view section, std::string_view key, ConfigValue value) {
  Entries* e = section_entries(section);
  if (!e) {
    _sections.emplace_back(std::string(section), Entries{});
    e = &_sections.back().second;
  }
  for (auto& [k, v] : *e) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  e->emplace_back(std::string(key), std::move(value));
}

bool ConfigFile::erase(std::string_view section, std::string_view key) {
  for (auto s = _sections.begin(); s != _sections.end(); ++s) {
    if (s->first != section) continue;
    for (auto it = s->second.begin(); it != s->second.end(); ++it) {
      if (it->first == key) {
        s->second.erase(it);
        // A section does not outlive its last key. `s` is invalid after this, hence the immediate
        // return.
        if (s->second.empty()) _sections.erase(s);
        return true;
      }
    }
    // set and parse look a name up before adding it, so no second section of this name can follow.
    return false;
  }
  return false;
}

bool ConfigFile::erase_section(std::string_view section) {
  for (auto s = _sections.begin(); s != _sections.end(); ++s) {
    if (s->first == section) {
      _sections.erase(s);
      return true;
    }
  }
  return false;
}

std::vector<std::string> ConfigFile::sections() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : _sections) out.push_back(name);
  return out;
}

std::vector<std::string> ConfigFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  if (const Entries* e = section_entries(section))
    for (const auto& [k, _] : *e) out.push_back(k);
  return out;
}

std::string ConfigFile::to_text() const {
  std::string out;
  // Keys outside any section come first, with no header.
  if (const Entries* top = section_entries("")) {
    for (const auto& [k, v] : *top) {
      write_name(out, k);
      out += '=';
      write_value(out, v);
      out += '\n';
    }
    if (!top->empty()) out += '\n';
  }
  // Named sections must come after the keys without one, because the reader files a key under the
  // latest header.
  for (const auto& [name, entries] : _sections) {
    if (name.empty()) continue;
    out += '[';
    write_name(out, name);
    out += "]\n";
    for (const auto& [k, v] : entries) {
      write_name(out, k);
      out += '=';
      write_value(out, v);
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

// Replaces the held entries with those in `text`. A bad line is counted, logged by number and
// skipped while the rest still load. A key given twice keeps its last value.
ConfigFile::LoadResult ConfigFile::parse(std::string_view text, std::string_view source_name) {
  clear();
  LoadResult result;
  // Lines under a broken header belong to no known section: skip them
  // rather than file them under the previous one.
  bool section_ok = true;
  std::string section;
  auto skip = [&](int line_no, const std::string& why) {
    ++result.skipped_lines;
    // The line itself is not logged: it may hold a secret.
    log_warning("[ConfigFile] " + std::string(source_name) + ":" + std::to_string(line_no) + ": line skipped (" +
                why + ")");
  };
  // A UTF-8 byte order mark would otherwise become part of the first name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t pos = 0;
  int line_no = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    // CRLF line ends leave a '\r' here, which skip_blanks does not pass over.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Reader r{line, 0, {}};
    r.skip_blanks();
    // Comments are recognised only at the start of a line: "k=1 ; note" is rejected for the text
    // after its value.
    if (r.at_end() || line[r.i] == ';' || line[r.i] == '#') continue;
    if (line[r.i] == '[') {
      ++r.i;
      std::string name;
      bool ok = r.parse_name(name, "]");
      r.skip_blanks();
      if (ok && (r.at_end() || line[r.i] != ']')) ok = r.fail("']' esperado");
      if (ok) {
        ++r.i;
        r.skip_blanks();
        if (!r.at_end()) ok = r.fail("text after the section");
      }
      if (!ok) {
        section_ok = false;
        skip(line_no, r.why);
        continue;
      }
      section = std::move(name);
      section_ok = true;
      // A repeated header reopens the earlier section, so their keys merge.
      if (!has_section(section)) _sections.emplace_back(section, Entries{});
      continue;
    }
    if (!section_ok) {
      skip(line_no, "invalid section");
      continue;
    }
    std::string key;
    if (!r.parse_name(key, "=")) {
      skip(line_no, r.why);
      continue;
    }
    r.skip_blanks();
    if (r.at_end() || line[r.i] != '=') {
      skip(line_no, "'=' esperado");
      continue;
    }
    ++r.i;
    ConfigValue value;
    if (!r.parse_value(value, 0)) {
      skip(line_no, r.why);
      continue;
    }
    r.skip_blanks();
    if (!r.at_end()) {
      skip(line_no, "text after the value");
      continue;
    }
    set(section, key, std::move(value));
  }
  // Headers of sections that ended up empty are not kept.
  std::erase_if(_sections, [](const auto& s) { return s.second.empty(); });
  // Damaged still leaves the lines that parsed available to the getters.
  if (result.skipped_lines > 0) result.status = LoadStatus::Damaged;
  return result;
}

// A missing file clears the entries, so getters return their fallbacks, while an unreadable one
// leaves them alone. The existence check runs only after a failed read, to tell the two apart.
ConfigFile::LoadResult ConfigFile::load(const std::string& disk_path) {
  std::string why;
  auto text = files::read_all(disk_path, &why, MAX_FILE_BYTES);
  if (!text) {
    LoadResult r;
    if (!files::exists(disk_path)) {
      clear();
      r.status = LoadStatus::Missing;
      r.error = "missing file: " + disk_path;
      return r;
    }
    // What is in the file is unknown, not empty: keep what is held.
    r.status = LoadStatus::Unreadable;
    r.error = why;
    log_warning("[ConfigFile] could not read " + disk_path + ": " + why);
    return r;
  }
  return parse(*text, disk_path);
}

// Writes only the held entries, so comments in a loaded file do not survive a save. A failure is
// both logged and returned.
IoResult ConfigFile::save(const std::string& disk_path) const {
  IoResult r = files::write_atomic(disk_path, to_text());
  if (!r) log_warning("[ConfigFile] could not save: " + r.error);
  return r;
}

}  // namespace engine
