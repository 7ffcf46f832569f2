#pragma once
// The gate plate's rules: the gates of the data file, the half-second check
// of the hero's distance to them, the per-gate repeat limit, the gap between
// two plates and the plate's texts. Times are the tree clock's milliseconds,
// handed in by the layer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

struct GateRecord {
  std::string id;
  std::string name = "Setor";
  int recommended_level = 0;
  std::optional<engine::Vector2> pos;  // none: never checked
};

struct GatePlate {
  std::string title;
  std::string line;
  engine::Color line_color;
};

class GateNoticeModel {
 public:
  static constexpr double SHOW_S = 4.0;
  static constexpr double FADE_IN_S = 0.3;
  static constexpr double FADE_OUT_S = 0.6;
  static constexpr float NEAR_PX = 120.0f;
  static constexpr float REACH_PX = NEAR_PX + 96.0f;
  static constexpr double CHECK_PERIOD_S = 0.5;
  static constexpr int64_t REPEAT_MS = 10000;
  static constexpr int64_t PLATE_GAP_MS = 6000;
  static constexpr float TOP_DESKTOP = 96.0f;
  static constexpr float TOP_MOBILE = 56.0f;
  static constexpr const char* FILE = "data/world/gates.json";

  // Reads the file's document (none: missing or unreadable); called at most
  // once for the model's life.
  using FileReader = std::function<std::optional<engine::Dict>()>;
  explicit GateNoticeModel(FileReader reader) : _reader(std::move(reader)) {}

  // The gates of a file document; a document that is no object or has no
  // gates gives one empty record so the file is not read again.
  static std::vector<GateRecord> parse_gates(const engine::Dict& doc);
  // The plate for a warning record (name or biome, recommendedLevel, level);
  // `hud_level` stands in for a missing or wrong-typed level.
  static GatePlate plate_for(const engine::Dict& warning, int hud_level);

  // Adds a frame's time; true once every CHECK_PERIOD_S.
  bool tick(double delta_s);
  // One check: the first time it reads the file and stops; without a hero
  // position it waits. Returns the plate shown, if any.
  std::optional<GatePlate> check(std::optional<engine::Vector2> hero, int hero_level, int64_t now_ms);
  // A warning to show (server or proximity): none while the last plate is
  // younger than PLATE_GAP_MS.
  std::optional<GatePlate> warn(const engine::Dict& warning, int hud_level, int64_t now_ms);

  // The server's latest gate list; only stored.
  engine::Dict gates = engine::Dict::array();
  bool file_read() const { return _file_read; }
  const std::vector<GateRecord>& file_gates() const { return _file; }

 private:
  FileReader _reader;
  bool _file_read = false;
  std::vector<GateRecord> _file;
  std::unordered_map<std::string, int64_t> _last_warn;
  std::optional<int64_t> _last_plate;
  double _acc = 0;
};

}  // namespace client
