#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "client/util/audio_buses.h"

namespace client {

// Stand-in mixer: the buses it was built with, and the last volume of each.
class RecordedAudioBuses final : public AudioBuses {
 public:
  explicit RecordedAudioBuses(std::initializer_list<const char*> buses = {"Master", "Music", "SFX", "Ambient"}) {
    for (const char* b : buses) volume_db[b] = 0.0;
  }
  bool has_bus(std::string_view name) const override { return volume_db.find(std::string(name)) != volume_db.end(); }
  void set_bus_volume_db(std::string_view name, double db) override { volume_db[std::string(name)] = db; }

  std::map<std::string, double> volume_db;
};

}  // namespace client
