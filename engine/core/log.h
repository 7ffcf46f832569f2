#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Lines begin with the component in brackets ("[NetworkClient] Conectado!").
// Every level goes to standard error, so standard output carries only what
// a program prints as its answer.
void log_line(std::string_view text);
void log_warning(std::string_view text);
void log_error(std::string_view text);
// Logs a warning the first time `key` is seen in this run, then stays quiet.
void log_warning_once(std::string_view key, std::string_view text);
void reset_warn_once_keys();

// Records every line while alive (tests); nested captures stack, the newest
// receives. Lines still reach the terminal unless `quiet`.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return _entries; }
  bool contains(std::string_view needle) const;
  size_t count(std::string_view needle) const;
  std::string joined() const;
  void clear() { _entries.clear(); }

 private:
  friend void log_emit(LogLevel, std::string_view);
  std::vector<Entry> _entries;
  LogCapture* _previous;
  bool _quiet;
};

void log_emit(LogLevel level, std::string_view text);

}  // namespace engine
