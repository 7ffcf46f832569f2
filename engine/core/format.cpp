/*
 * Expands printf-style text with typed arguments. run() copies literal text and hands each percent
 * sign to one_spec(), which parses the conversion, takes the next argument and passes it to
 * convert(). The _next cursor is shared by star widths, star precisions and values, so arguments
 * are used strictly from left to right. A conversion that cannot be parsed or filled is copied as
 * written and logged through warn(), and the text after it is still processed.
 */
#include "engine/core/format.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/rounding.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"

namespace engine {
namespace {

// Limits width and precision alike, so a few digits in a format cannot ask for huge padding.
constexpr int MAX_WIDTH = 4096;

// One parsed conversion. '-' is kept in `left` rather than in `flags`, because a negative star
// width sets it too.
struct Spec {
  std::string flags;
  int width = -1;  // -1: none
  int precision = -1;
  char conv = 0;
  bool left = false;
};

class Formatter {
 public:
  Formatter(std::string_view fmt_text, std::span<const FormatArg> args) : _fmt(fmt_text), _args(args) {}

  std::string run() {
    std::string out;
    out.reserve(_fmt.size() + 16);
    size_t i = 0;
    while (i < _fmt.size()) {
      const size_t pct = _fmt.find('%', i);
      if (pct == std::string_view::npos) {
        out.append(_fmt.substr(i));
        break;
      }
      out.append(_fmt.substr(i, pct - i));
      // The index returned is at least pct + 1, so the loop moves on even for a lone '%' at the
      // end.
      i = one_spec(pct, out);
    }
    // Extra arguments after a bad conversion are a consequence, not news.
    if (_next < _args.size() && !_warned) warn("argumentos a mais");
    return out;
  }

 private:
  // Handles the conversion starting at `pct`; returns the index after it.
  size_t one_spec(size_t pct, std::string& out) {
    size_t i = pct + 1;
    const auto as_written = [&](size_t end) {
      out.append(_fmt.substr(pct, end - pct));
      return end;
    };
    if (i < _fmt.size() && _fmt[i] == '%') {
      out.push_back('%');
      return i + 1;
    }
    Spec spec;
    while (i < _fmt.size() && std::string_view("-+ 0#").find(_fmt[i]) != std::string_view::npos) {
      if (_fmt[i] == '-') spec.left = true;
      else if (spec.flags.find(_fmt[i]) == std::string::npos) spec.flags.push_back(_fmt[i]);
      ++i;
    }
    // Set when a star finds no argument; parsing still goes on, so that the whole conversion can
    // be copied as written.
    bool missing = false;
    // Fails for a number beyond MAX_WIDTH. "%99999d" stops at the fourth 9, "%9999" is copied here
    // and "9d" follows as literal text, so the output still shows the format unchanged.
    if (!read_number(i, spec.width, missing, &spec.left)) {
      warn("invalid format");
      return as_written(std::min(i + 1, _fmt.size()));
    }
    if (i < _fmt.size() && _fmt[i] == '.') {
      ++i;
      // A dot without digits means precision 0, as in C.
      spec.precision = 0;
      if (!read_number(i, spec.precision, missing, nullptr)) {
        warn("invalid format");
        return as_written(std::min(i + 1, _fmt.size()));
      }
    }
    while (i < _fmt.size() && std::string_view("hlLqjzt").find(_fmt[i]) != std::string_view::npos) ++i;
    if (i >= _fmt.size()) {
      warn("invalid format");
      return as_written(_fmt.size());
    }
    // Length letters, as in "%lld", were skipped above: the argument carries its own type.
    spec.conv = _fmt[i];
    const size_t end = i + 1;
    if (std::string_view("diuxXofFeEgGsc").find(spec.conv) == std::string_view::npos) {
      warn("invalid format");
      return as_written(end);
    }
    if (missing || _next >= _args.size()) {
      warn("faltam argumentos");
      return as_written(end);
    }
    // The argument is used up even when convert() fails, so later conversions keep their own
    // arguments.
    if (!convert(spec, _args[_next++].value(), out)) return as_written(end);
    return end;
  }

  // Reads digits or "*" at i. `out_value` stays -1 when there is none.
  bool read_number(size_t& i, int& out_value, bool& missing, bool* left) {
    // A star takes its number before the value is taken: "%*d" with 5 and 42 gives 42 padded to
    // five columns.
    if (i < _fmt.size() && _fmt[i] == '*') {
      ++i;
      if (_next >= _args.size()) {
        missing = true;
        return true;
      }
      const auto& v = _args[_next++].value();
      int64_t n = 0;
      if (const auto* p = std::get_if<int64_t>(&v)) n = *p;
      else if (const auto* d = std::get_if<double>(&v); d && std::isfinite(*d)) n = to_int64_clamped(*d);
      else {
        warn("argument does not match");
        n = 0;
      }
      if (n < 0) {
        // Checked before the sign is turned, so the smallest int64_t is never negated.
        if (n < -MAX_WIDTH) return false;
        // A negative * width means left-justified; a negative precision, none.
        if (left) *left = true;
        n = left ? -n : -1;
      }
      if (n > MAX_WIDTH) return false;
      out_value = static_cast<int>(n);
      return true;
    }
    // No digits is not an error; the caller's preset stays, -1 for a width and 0 for a precision
    // after a dot.
    if (i >= _fmt.size() || _fmt[i] < '0' || _fmt[i] > '9') return true;
    int64_t n = 0;
    while (i < _fmt.size() && _fmt[i] >= '0' && _fmt[i] <= '9') {
      n = n * 10 + (_fmt[i] - '0');
      // Checked at each digit, so n never passes 40969 however long the number is.
      if (n > MAX_WIDTH) return false;
      ++i;
    }
    out_value = static_cast<int>(n);
    return true;
  }

  // Rebuilds the conversion with stars resolved and length letters gone: "%-*.2lf" with width 8
  // becomes "%-8.2f".
  std::string printf_spec(const Spec& s, char conv) const {
    std::string f = "%";
    if (s.left) f.push_back('-');
    f += s.flags;
    if (s.width >= 0) f += std::to_string(s.width);
    if (s.precision >= 0) {
      f.push_back('.');
      f += std::to_string(s.precision);
    }
    f.push_back(conv);
    return f;
  }

  // Drops precision and flags, so "%.1d" of a NaN prints "nan" and not "n".
  static Spec width_only(const Spec& s) {
    Spec t;
    t.width = s.width;
    t.left = s.left;
    return t;
  }

  void pad_text(const Spec& s, std::string_view text, std::string& out) const {
    // Declared outside the block because `text` goes on to view its buffer.
    std::string cut;
    if (s.precision >= 0) {
      cut = utf8_cut(text, static_cast<size_t>(s.precision));
      text = cut;
    }
    // Padding is counted with utf8_length() and not in bytes, as multi-byte letters would
    // otherwise get too few spaces.
    const size_t len = s.width > 0 ? utf8_length(text) : 0;
    const size_t pad = s.width > 0 && len < static_cast<size_t>(s.width) ? s.width - len : 0;
    if (!s.left) out.append(pad, ' ');
    out.append(text);
    if (s.left) out.append(pad, ' ');
  }

  static std::string number_text(const FormatArg::Value& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
      // Handled apart because fmt would also print the sign of a NaN.
      if (std::isnan(*d)) return "nan";
      if (std::isinf(*d)) return *d < 0 ? "-inf" : "inf";
      return fmt::format("{}", *d);
    }
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
  }

  // Appends the converted argument to `out`; on false the caller copies the conversion as written.
  bool convert(const Spec& s, const FormatArg::Value& v, std::string& out) {
    if (s.conv == 's') {
      pad_text(s, number_text(v), out);
      return true;
    }
    // Every other conversion wants a number.
    FormatArg::Value num = v;
    if (const auto* str = std::get_if<std::string>(&v)) {
      warn("argument does not match");
      if (s.conv == 'c') {
        Spec t = s;
        t.precision = -1;
        pad_text(t, first_char(*str), out);
        return true;
      }
      // Integers are tried first, since a double cannot hold every integer above 2^53. "%d" with
      // the text "12" thus prints 12, after a warning.
      if (auto i = parse_int64(*str)) num = *i;
      else if (auto d = parse_double(*str)) num = *d;
      else return false;
    } else if (const auto* b = std::get_if<bool>(&v)) {
      num = static_cast<int64_t>(*b ? 1 : 0);
    }
    const bool real_conv = std::string_view("fFeEgG").find(s.conv) != std::string_view::npos;
    // fmt::sprintf throws on a format it rejects; catching it here loses one conversion and not
    // the whole text.
    try {
      if (real_conv) {
        const double d = std::holds_alternative<double>(num) ? std::get<double>(num)
                                                             : static_cast<double>(std::get<int64_t>(num));
        out += fmt::sprintf(printf_spec(s, s.conv), d);
        return true;
      }
      int64_t i = 0;
      if (const auto* d = std::get_if<double>(&num)) {
        if (std::isnan(*d)) {
          pad_text(width_only(s), "nan", out);
          return true;
        }
        i = to_int64_clamped(*d);
      } else {
        i = std::get<int64_t>(num);
      }
      if (s.conv == 'c') {
        // Values outside the Unicode range are replaced before the cast to char32_t.
        const char32_t cp = i < 0 || i > 0x10FFFF ? REPLACEMENT_CHARACTER : static_cast<char32_t>(i);
        pad_text(width_only(s), utf8_encode(cp), out);
        return true;
      }
      if (s.conv == 'd' || s.conv == 'i') {
        out += fmt::sprintf(printf_spec(s, 'd'), i);
      } else {
        // Negative values print as their 64-bit two's complement: -1 with "%x" gives sixteen f's.
        out += fmt::sprintf(printf_spec(s, s.conv), static_cast<uint64_t>(i));
      }
      return true;
    } catch (const std::exception&) {
      warn("invalid format");
      return false;
    }
  }

  void warn(std::string_view reason) {
    _warned = true;
    // The key holds the reason and the full text, so each pair has its own key even when the
    // 80-character excerpts look alike.
    std::string key = "format|";
    key += reason;
    key += '|';
    key += _fmt;
    log_warning_once(key, "[Format] " + std::string(reason) + ": \"" + utf8_cut(_fmt, 80) + "\"");
  }

  std::string_view _fmt;
  std::span<const FormatArg> _args;
  size_t _next = 0;
  bool _warned = false;
};

}  // namespace

std::string format(std::string_view fmt_text, std::span<const FormatArg> args) {
  try {
    return Formatter(fmt_text, args).run();
  } catch (const std::exception&) {
    // Only allocation can fail here; keep the text rather than lose it.
    return std::string(fmt_text);
  }
}

std::string format(std::string_view fmt_text, std::initializer_list<FormatArg> args) {
  // The list's array lives until the caller's full expression ends, so the span stays valid
  // throughout this call.
  return format(fmt_text, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace engine
