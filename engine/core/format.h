#pragma once
// The system's printf-style texts ("%s tem %d de %d", "%05.2f", "%d:%02d").
// Arguments are a small list of mixed values:
//   engine::format("%s tem %d", {name, count})
//
// Supported: flags - + space 0 #, width and precision (digits or *), length
// letters (l, ll, h, z ...) accepted and ignored, conversions d i u x X o f F
// e E g G s c and %%. Numbers print as printf prints them (fmt::sprintf).
//
// %s (and %c) measure width and precision in code points, not bytes, so
// "%-22s" pads "Missões" with 15 blanks and "%.3s" never splits a
// character; the 0 flag does not apply to them.
//
// Never throws, never crashes. What goes wrong is logged once per format
// text (log_warning_once) and gives this text instead:
// - an unknown conversion or a format ending inside a conversion: it is
//   copied as written;
// - too few arguments: every conversion left without one is copied as written;
//   extra arguments are ignored;
// - a number for %s prints as text (integers in decimal, reals shortest
//   round-trip: 2.0 → "2", 0.1 → "0.1"); true/false print as "true"/"false";
// - a real for an integer conversion is truncated toward zero and clamped
//   (NaN prints "nan"); a bool prints 1/0; a string that is a number is
//   converted, any other string leaves the conversion as written.
// Widths and precisions above 4096 count as a bad format.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class FormatArg {
 public:
  using Value = std::variant<std::string, int64_t, double, bool>;

  FormatArg(const char* s) : _value(std::string(s ? s : "")) {}
  FormatArg(std::string s) : _value(std::move(s)) {}
  FormatArg(std::string_view s) : _value(std::string(s)) {}
  FormatArg(bool b) : _value(b) {}
  FormatArg(double d) : _value(d) {}
  FormatArg(float f) : _value(static_cast<double>(f)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T v) : _value(clamp_integral(v)) {}

  const Value& value() const { return _value; }

 private:
  template <typename T>
  static int64_t clamp_integral(T v) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
      return v > static_cast<T>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v);
    } else {
      return static_cast<int64_t>(v);
    }
  }
  Value _value;
};

std::string format(std::string_view fmt_text, std::span<const FormatArg> args);
std::string format(std::string_view fmt_text, std::initializer_list<FormatArg> args);
inline std::string format(std::string_view fmt_text) { return format(fmt_text, std::span<const FormatArg>{}); }

}  // namespace engine
