#pragma once
// The timing strike without widgets: a marker sweeping a bar, one strike
// per session sent to the server, the server's grade shown after.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <array>
#include <utility>

#include "engine/core/dict_value.h"

namespace client {

struct StrikeSessionRecord {
  std::string session_id;
  int period_ms = 1900;  // at least 100
  double center = 0.5, width = 0.2;
  int idle_timeout_ms = 8000;
  static StrikeSessionRecord read(const engine::Dict& d);
};

class CaptureStrikeModel {
 public:
  static constexpr int MIN_PERIOD_MS = 100;
  static constexpr float BAR_W = 240, BAR_H = 22;
  static constexpr int64_t RESULT_MS = 1800, ABORT_MS = 1500;
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> GRADE_TEXT{
      {{"perfect", "Perfeito!"}, {"hit", "Boa!"}, {"miss", "Errou"}}};
  static constexpr const char* CAPTION = "[F] Capturar";
  static constexpr const char* CAPTION_PENDING = "...";

  void start(const engine::Dict& session, int64_t now_ms);
  // The session id to send, when a strike may go now.
  std::optional<std::string> strike(int64_t now_ms);
  // Escape: true when it closed an open strike (nothing is sent).
  bool escape();
  // The sound to play: "click" on success, "error" otherwise.
  std::string finish(const engine::Dict& result, int64_t now_ms);
  void abort(const std::string& reason, int64_t now_ms);
  // One frame: false once the strike should be hidden.
  bool tick(int64_t now_ms);

  bool open() const { return _open; }
  bool pending() const { return _pending; }
  bool shown() const { return _shown; }
  bool success() const { return _success; }
  const std::string& result_text() const { return _result; }
  const StrikeSessionRecord& session() const { return _session; }
  // Where the marker stands, 0..1 of the bar's width (frozen while pending).
  double marker(int64_t now_ms) const;
  static double marker_at(int64_t elapsed_ms, int period_ms);
  static std::string result_line(const engine::Dict& result);

 private:
  StrikeSessionRecord _session;
  bool _open = false, _pending = false, _shown = false, _success = false;
  int64_t _started = 0, _hide_at = 0;
  double _frozen = 0;
  std::string _result;
};

}  // namespace client
