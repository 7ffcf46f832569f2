#pragma once
// The quests screen's rules without widgets: which quests a tab lists, the
// row and detail texts, the turn-in line, the tracking switches and their
// limit, the message line, the completed list's order and dates, and the
// bounded wait for a tracking answer.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/core/types.h"
#include "client/ui/shared/theme/mobile_theme.h"

namespace client {

struct QuestRow {
  std::string id, title, objective;
  int64_t progress = 0;
  int64_t count = 1;
  int status = 1;
  bool daily = false;
  std::vector<std::string> turnin;  // NPC ids

  // A "turnin" that is not a list reads none; ids may be numbers.
  static QuestRow read(const engine::Dict& record);
};

struct CompletedQuest {
  std::string title;
  bool daily = false;
  int64_t completed_at = 0;  // Unix seconds; 0 or less unknown

  // A "completedAt" that is not a number reads 0.
  static CompletedQuest read(const engine::Dict& record);
};

class QuestsModel {
 public:
  static constexpr int STATUS_READY = 2;
  static constexpr int MAX_TRACKED = QuestsPresenter::MAX_TRACKED;
  static constexpr float WIDE_W = MobileTheme::WIDE_BP;
  static constexpr double TRACK_TIMEOUT_S = 6.0;
  static constexpr const char* TITLE = "Missões";
  static constexpr const char* NO_ANSWER = "Sem resposta do servidor.";
  static constexpr const char* HINT = "Toque em uma missão para ler";

  enum Tab { ACTIVE = 0, DAILY = 1, COMPLETED = 2 };
  static constexpr std::array<const char*, 3> TABS{"Em andamento", "Diárias", "Concluídas"};

  struct Empty {
    const char* title;
    const char* message;
  };
  static Empty empty_state(Tab tab);

  static bool wide(float width) { return width >= WIDE_W; }
  static std::string hud_line(int tracked);
  static std::string max_text();
  // "Fale com A ou B"; names unknown or equal to their id are left out.
  static std::string turnin_text(const std::vector<std::string>& npcs,
                                 const std::function<std::string(const std::string&)>& name_of);

  static std::vector<QuestRow> visible(const std::vector<QuestRow>& quests, Tab tab);
  static bool ready(const QuestRow& q) { return q.status == STATUS_READY; }
  static std::string subtitle(const QuestRow& q, std::string_view turnin);
  static std::string right_text(const QuestRow& q);
  static std::string detail_progress(const QuestRow& q);
  // The selected id among the visible; wide without one picks the first.
  static std::string selection(const std::vector<QuestRow>& visible, std::string_view selected, bool wide);

  static bool switch_enabled(bool tracked, int tracked_count) { return tracked || tracked_count < MAX_TRACKED; }
  struct Message {
    bool shown = false;
    bool danger = false;
    std::string text;
  };
  static Message message(Tab tab, std::string_view failure, int tracked_count);

  static std::vector<CompletedQuest> completed_sorted(std::vector<CompletedQuest> list);
  static std::string completed_subtitle(const CompletedQuest& c) { return c.daily ? "Diária" : "Missão"; }
  // "%02d/%02d/%04d" in local time, "—" when unknown.
  static std::string completed_date(int64_t unix_s, int utc_offset_minutes);
  // The device's offset from UTC now, in whole minutes.
  static int utc_offset_minutes();
};

// The wait for the server's answer to a tracking switch.
class TrackWait {
 public:
  void start();
  void stop() { _waiting = false; }
  // True once, when the wait has run out unanswered.
  bool expired();
  bool waiting() const { return _waiting; }

 private:
  bool _waiting = false;
  uint64_t _start_usec = 0;
};

}  // namespace client
