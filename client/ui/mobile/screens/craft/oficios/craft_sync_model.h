#pragma once
// The crafting screen's waits without widgets: the first load, a craft in
// flight, the re-reads after an answer, and the time-out chain that tries
// three more times and then locks the screen until it is opened again.
// Time comes from engine::clock(); poll() ends what has timed out.
#include <cstdint>
#include <string>

#include "engine/core/dict_value.h"

namespace client {

// What the waits ask of the screen's presenters; owned here, served by the screen.
class CraftSyncRequests {
 public:
  virtual ~CraftSyncRequests() = default;
  virtual void request_recipes() = 0;
  virtual void reread_bag() = 0;
  virtual void craft(const std::string& recipe_id, int count) = 0;
};

class CraftSyncModel {
 public:
  static constexpr double TIMEOUT_S = 8.0;
  static constexpr int MAX_RESYNCS = 3;
  static constexpr const char* SYNCING = "Sincronizando…";
  static constexpr const char* CONFIRMING = "Confirmando…";
  static constexpr const char* LOCKED = "Sem resposta do servidor. Reabra a tela.";
  static constexpr const char* NO_ANSWER = "O servidor não respondeu.";
  static constexpr const char* CRAFT_ERROR = "Não deu para criar.";

  explicit CraftSyncModel(CraftSyncRequests& requests) : _requests(requests) {}

  void request();  // the first load, and the retry
  // False when a craft cannot start now (busy or syncing).
  bool create(const std::string& recipe_id, int count);
  // The same wait for a gear activity, whose request the caller sends.
  bool begin();
  // A craft or activity answer: unlocks and re-reads.
  void answered();
  void recipes_arrived();
  void error(const engine::Dict& data);
  void poll();

  bool waiting() const { return _waiting; }
  bool failed() const { return _failed; }
  const std::string& fail_reason() const { return _fail_reason; }
  bool busy() const { return _busy; }
  const std::string& sync() const { return _sync; }
  int resyncs() const { return _resyncs; }
  // An error after the first load, shown as the failed result.
  const std::string& error_result() const { return _error_result; }
  // Bumped on each re-read, so the path is asked again.
  int resync_serial() const { return _serial; }
  // Whether poll() has a deadline to meet, and the milliseconds to it.
  bool timing() const { return _timer && !_locked; }
  uint64_t ms_left() const;

 private:
  void _start_timer();
  void _resync();

  CraftSyncRequests& _requests;
  bool _waiting = false, _failed = false, _busy = false, _timer = false, _locked = false;
  std::string _fail_reason, _sync, _error_result;
  int _resyncs = 0, _serial = 0;
  uint64_t _deadline_ms = 0;
};

}  // namespace client
