#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
// Worker tasks log too; lines and the once-keys are kept whole.
std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}
std::set<std::string, std::less<>>& warn_once_keys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}
}  // namespace

void log_emit(LogLevel level, std::string_view text) {
  std::lock_guard lock(log_mutex());
  if (g_capture) {
    g_capture->_entries.push_back({level, std::string(text)});
    if (g_capture->_quiet) return;
  }
  // Standard output belongs to what the program is asked for (a benchmark's
  // JSON report, a tool's answer): every log line goes beside it.
  FILE* out = stderr;
  const char* prefix = level == LogLevel::Warning ? "WARNING: " : level == LogLevel::Error ? "ERROR: " : "";
  std::fputs(prefix, out);
  // Counted, never as a C string: a zero byte in a path or a server text
  // would end the line there and hide the rest.
  for (size_t from = 0; from < text.size();) {
    const size_t zero = std::min(text.find('\0', from), text.size());
    std::fwrite(text.data() + from, 1, zero - from, out);
    if (zero < text.size()) std::fputs("\\0", out);
    from = zero + 1;
  }
  std::fputc('\n', out);
  if (level != LogLevel::Info) std::fflush(out);
}

void log_line(std::string_view text) { log_emit(LogLevel::Info, text); }
void log_warning(std::string_view text) { log_emit(LogLevel::Warning, text); }
void log_error(std::string_view text) { log_emit(LogLevel::Error, text); }

void log_warning_once(std::string_view key, std::string_view text) {
  {
    std::lock_guard lock(log_mutex());
    auto& keys = warn_once_keys();
    if (keys.find(key) != keys.end()) return;
    keys.emplace(key);
  }
  log_warning(text);
}

void reset_warn_once_keys() {
  std::lock_guard lock(log_mutex());
  warn_once_keys().clear();
}

LogCapture::LogCapture(bool quiet) : _quiet(quiet) {
  std::lock_guard lock(log_mutex());
  _previous = g_capture;
  g_capture = this;
}
LogCapture::~LogCapture() {
  std::lock_guard lock(log_mutex());
  g_capture = _previous;
}

bool LogCapture::contains(std::string_view needle) const { return count(needle) > 0; }

size_t LogCapture::count(std::string_view needle) const {
  size_t n = 0;
  for (const auto& e : _entries)
    if (e.text.find(needle) != std::string::npos) ++n;
  return n;
}

std::string LogCapture::joined() const {
  std::string all;
  for (const auto& e : _entries) {
    all += e.text;
    all += '\n';
  }
  return all;
}

}  // namespace engine
