/*
 * Turns quest records into rows and decides every text, order and limit that the quests screen
 * paints, without touching a widget. The read functions make plain structs out of loosely typed
 * data, and the other QuestsModel functions compute their result from their arguments, apart from
 * the clock read for the UTC offset. TrackWait alone keeps state between calls: it needs start
 * before expired can report anything.
 */
#include "client/ui/mobile/screens/missoes/quests_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {

// Missing fields fall back to harmless values: progress 0 of 1 and status 1, which ready does not
// accept.
QuestRow QuestRow::read(const engine::Dict& r) {
  QuestRow q;
  q.id = engine::get_id_str(r, "id");
  q.title = engine::get_str(r, "title");
  q.objective = engine::get_str(r, "objective");
  q.progress = engine::get_int64(r, "progress", 0);
  q.count = engine::get_int64(r, "count", 1);
  q.status = engine::get_int(r, "status", 1);
  q.daily = engine::get_bool(r, "daily", false);
  const engine::Dict* t = engine::find(r, "turnin");
  if (t && t->is_array())
    for (const engine::Dict& id : *t)
      if (auto text = engine::id_text(id)) q.turnin.push_back(*text);
  return q;
}

CompletedQuest CompletedQuest::read(const engine::Dict& r) {
  CompletedQuest c;
  c.title = engine::get_str(r, "title");
  c.daily = engine::get_bool(r, "daily", false);
  const engine::Dict* at = engine::find(r, "completedAt");
  c.completed_at = at && at->is_number() ? engine::as_int64(*at, 0) : 0;
  return c;
}

int QuestsModel::utc_offset_minutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills the caller's struct and not a shared static one.
  localtime_r(&now, &local);
  // The local clock read as if it were UTC, less the real UTC time.
  std::tm as_utc = local;
  const std::time_t local_as_utc = timegm(&as_utc);
  // At UTC-3 the difference is -10800 seconds, which gives -180.
  return int(std::lround(double(local_as_utc - now) / 60.0));
}

QuestsModel::Empty QuestsModel::empty_state(Tab tab) {
  switch (tab) {
    case DAILY: return {"Nenhuma missão diária", "Fale com os NPCs marcados com ! para receber diárias."};
    case COMPLETED: return {"Nenhuma missão concluída", "Missões entregues aparecem aqui."};
    // ACTIVE leaves the switch for the shared return, so every path gives a text.
    case ACTIVE: break;
  }
  return {"Nenhuma missão em andamento", "Fale com os NPCs marcados com ! para aceitar missões."};
}

std::string QuestsModel::hud_line(int tracked) {
  return "No HUD: " + std::to_string(tracked) + " de " + std::to_string(MAX_TRACKED);
}

std::string QuestsModel::max_text() { return "Máximo de " + std::to_string(MAX_TRACKED) + " no HUD"; }

// An empty result means that no NPC could be named; callers test for that to leave the line out.
std::string QuestsModel::turnin_text(const std::vector<std::string>& npcs,
                                     const std::function<std::string(const std::string&)>& name_of) {
  std::string names;
  for (const std::string& id : npcs) {
    const std::string name = name_of ? name_of(id) : "";
    if (name.empty() || name == id) continue;
    if (!names.empty()) names += " ou ";
    names += name;
  }
  return names.empty() ? "" : "Fale com " + names;
}

std::vector<QuestRow> QuestsModel::visible(const std::vector<QuestRow>& quests, Tab tab) {
  std::vector<QuestRow> out;
  if (tab == COMPLETED) return out;
  // One comparison serves both tabs: dailies pass on DAILY and the rest on ACTIVE, so no quest
  // appears on both.
  for (const QuestRow& q : quests)
    if (q.daily == (tab == DAILY)) out.push_back(q);
  return out;
}

std::string QuestsModel::subtitle(const QuestRow& q, std::string_view turnin) {
  if (ready(q) && !turnin.empty()) return std::string(turnin);
  return q.objective;
}

// Readiness comes from the status and not the numbers: a quest at 5 of 5 with status 1 still reads
// "5/5".
std::string QuestsModel::right_text(const QuestRow& q) {
  if (ready(q)) return "Entregar";
  return std::to_string(q.progress) + "/" + std::to_string(q.count);
}

std::string QuestsModel::detail_progress(const QuestRow& q) {
  if (ready(q)) return "Objetivo cumprido";
  return std::to_string(q.progress) + "/" + std::to_string(q.count);
}

std::string QuestsModel::selection(const std::vector<QuestRow>& visible, std::string_view selected, bool wide) {
  for (const QuestRow& q : visible)
    if (q.id == selected) return q.id;
  if (wide && !visible.empty()) return visible.front().id;
  return "";
}

// The order sets the priority: a failure hides the limit notice, and the completed tab, which has
// no switches, shows neither.
QuestsModel::Message QuestsModel::message(Tab tab, std::string_view failure, int tracked_count) {
  if (tab == COMPLETED) return {};
  if (!failure.empty()) return {true, true, std::string(failure)};
  if (tracked_count >= MAX_TRACKED) return {true, false, max_text()};
  return {};
}

// Newest first, so unknown dates of 0 come after every known one. The stable sort keeps equal
// times in the order received, and the list is a copy, so the caller's order is untouched.
std::vector<CompletedQuest> QuestsModel::completed_sorted(std::vector<CompletedQuest> list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const CompletedQuest& a, const CompletedQuest& b) { return a.completed_at > b.completed_at; });
  return list;
}

std::string QuestsModel::completed_date(int64_t unix_s, int utc_offset_minutes) {
  if (unix_s <= 0) return "—";
  // Days to a civil date (proleptic Gregorian), so no C time zone state is involved.
  const int64_t local = unix_s + int64_t(utc_offset_minutes) * 60;
  // Integer division rounds toward zero, so negative values are shifted to round down. One hour
  // after the epoch at offset -180 gives local -7200, which is day -1 and 31/12/1969, not day 0.
  int64_t z = (local >= 0 ? local : local - 86399) / 86400 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // Months count from March, which puts the leap day at the end of the year. For 86400 at offset
  // 0, doy is 307 and mp is 10, so d is 2, m is 1 and the year goes up by one to 1970:
  // "02/01/1970".
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", int(d), int(m), int(y));
  return buf;
}

// Starting again while waiting moves the start time, so the limit runs from the latest request.
void TrackWait::start() {
  _waiting = true;
  _start_usec = engine::clock().ticks_usec();
}

bool TrackWait::expired() {
  if (!_waiting) return false;
  if (engine::clock().ticks_usec() - _start_usec < uint64_t(QuestsModel::TRACK_TIMEOUT_S * 1e6)) return false;
  // Cleared before reporting, so a second check of the same wait returns false.
  _waiting = false;
  return true;
}

}  // namespace client
