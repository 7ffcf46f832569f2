#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One value of a config file: bool, int, float, string or a list of them.
// It keeps the type it was made with, so a file gives back what was saved.
class ConfigValue {
 public:
  using List = std::vector<ConfigValue>;
  enum class Type { Bool, Int, Float, String, List };

  ConfigValue() : _v(int64_t{0}) {}
  ConfigValue(bool b) : _v(b) {}
  ConfigValue(int i) : _v(int64_t{i}) {}
  ConfigValue(long i) : _v(int64_t{i}) {}
  ConfigValue(long long i) : _v(int64_t{i}) {}
  ConfigValue(double d) : _v(d) {}
  ConfigValue(float f) : _v(double{f}) {}
  ConfigValue(const char* s) : _v(std::string(s)) {}
  ConfigValue(std::string s) : _v(std::move(s)) {}
  ConfigValue(List l) : _v(std::move(l)) {}

  Type type() const { return static_cast<Type>(_v.index()); }
  bool is_bool() const { return type() == Type::Bool; }
  bool is_int() const { return type() == Type::Int; }
  bool is_float() const { return type() == Type::Float; }
  bool is_number() const { return is_int() || is_float(); }
  bool is_string() const { return type() == Type::String; }
  bool is_list() const { return type() == Type::List; }

  // Wrong type gives the fallback; an int reads as a float, not the reverse.
  bool as_bool(bool fallback = false) const { return is_bool() ? std::get<bool>(_v) : fallback; }
  int64_t as_int(int64_t fallback = 0) const { return is_int() ? std::get<int64_t>(_v) : fallback; }
  double as_float(double fallback = 0.0) const {
    return is_float() ? std::get<double>(_v) : is_int() ? static_cast<double>(std::get<int64_t>(_v)) : fallback;
  }
  const std::string& as_string() const;  // "" for other types
  const List& as_list() const;           // empty for other types

  bool operator==(const ConfigValue& o) const { return _v == o._v; }

 private:
  std::variant<bool, int64_t, double, std::string, List> _v;
};

}  // namespace engine
