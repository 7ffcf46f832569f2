/*
 * Runs a conversation as pages of text revealed character by character, with answers offered once
 * the last page is complete. Requests, speeches and bind results all replace the paragraphs, which
 * are cut into pages for the current width and started from the first. Choosing an answer that
 * needs a reply begins a wait that disables the answers, and the next content ends it. Positions
 * count code points, not bytes, so a page is never cut inside a character's encoding.
 */
#include "client/ui/mobile/screens/npc/dialogo/dialogue_model.h"

#include <algorithm>
#include <cmath>

#include <fmt/printf.h>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

namespace {

bool blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

}  // namespace

// There is at least one page from the start, and paginate keeps it so: the clamp in _start_page
// and the reads of the current page rely on it.
DialogueModel::DialogueModel() { _pages.push_back(Page{}); }

// Only these two kinds need a target. Any other kind passes, and choose() treats it as a close.
bool DialogueModel::valid(const DialogueAnswer& a, const std::string& npc) {
  if (a.kind == "advance") return !npc.empty();
  if (a.kind == "bind") return !a.town.empty();
  return true;
}

std::string DialogueModel::log_safe(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

std::vector<std::u32string> DialogueModel::paragraphs_of(const engine::Dict& lines) {
  std::vector<std::u32string> out;
  if (!lines.is_array()) return out;
  // An entry that is not a string is shown as its JSON text rather than dropped.
  for (const engine::Dict& l : lines) out.push_back(engine::utf8_decode(l.is_string() ? l.get<std::string>() : l.dump()));
  return out;
}

// Cuts each paragraph into pages of at most MAX_LINES lines; a page never mixes two paragraphs. If
// MAX_LINES were 3, a paragraph of seven lines would give pages of 3, 3 and 1.
std::vector<DialogueModel::Page> DialogueModel::paginate(const std::vector<std::u32string>& paragraphs, float width,
                                                         const Breaker& breaker) {
  std::vector<Page> pages;
  engine::text::TextLayout layout;
  for (int p = 0; p < static_cast<int>(paragraphs.size()); ++p) {
    const std::u32string& text = paragraphs[p];
    // Before a layout is known each paragraph is one page without line ranges; set_layout cuts
    // them again when a width arrives.
    if (width <= 0 || !breaker) {
      pages.push_back(Page{text, p, 0, {}});
      continue;
    }
    breaker(text, width, layout);
    const int n = static_cast<int>(layout.lines.size());
    if (n == 0) {
      pages.push_back(Page{U"", p, 0, {}});
      continue;
    }
    for (int i = 0; i < n; i += MAX_LINES) {
      const int last = std::min(n, i + MAX_LINES) - 1;
      int from = layout.lines[i].start;
      int to = std::max(from, layout.lines[last].end);
      while (from < to && blank(text[from])) ++from;
      while (to > from && blank(text[to - 1])) --to;
      // The offset is the start before trimming, a position in the paragraph that set_layout can
      // compare between widths. The line ranges below are relative to the trimmed text instead:
      // with a line starting at 10 and `from` moved to 11, its start is clamped to 0.
      Page page{text.substr(from, to - from), p, layout.lines[i].start, {}};
      for (int k = i; k <= last; ++k) {
        const int s = std::clamp(layout.lines[k].start - from, 0, to - from);
        const int e = std::clamp(layout.lines[k].end - from, s, to - from);
        page.lines.emplace_back(s, e);
      }
      pages.push_back(std::move(page));
    }
  }
  if (pages.empty()) pages.push_back(Page{});
  return pages;
}

void DialogueModel::_default_answers() { _answers = {DialogueAnswer{BYE, "close", "", "", true}}; }

void DialogueModel::open(const engine::Dict& request) {
  _end_wait();
  // Set before the answers are read, since valid() checks an "advance" against it.
  _npc = engine::get_id_str(request, "npc");
  _name = engine::get_str(request, "name");
  const std::string role = engine::get_str(request, "role");
  _role = role.empty() ? "" : "· " + role;
  const engine::Dict* answers = engine::find(request, "answers");
  if (!answers || !answers->is_array()) {
    _default_answers();
  } else {
    _answers.clear();
    for (const engine::Dict& a : *answers) {
      if (!a.is_object()) continue;
      DialogueAnswer ans;
      ans.text = engine::get_str(a, "text");
      ans.kind = engine::get_str(a, "kind", "close");
      // The default above covers a missing kind; this covers one that is present but empty.
      if (ans.kind.empty()) ans.kind = "close";
      ans.town = engine::get_id_str(a, "town");
      ans.marker = engine::get_str(a, "marker");
      // An invalid answer is logged but kept, so it still takes its place in the list;
      // answer_enabled refuses it.
      ans.valid = valid(ans, _npc);
      if (!ans.valid)
        engine::log_warning(fmt::sprintf(INVALID_ANSWER, log_safe(ans.text), log_safe(ans.kind)));
      _answers.push_back(std::move(ans));
    }
  }
  _set_pages(paragraphs_of(engine::get_array(request, "lines")));
}

void DialogueModel::_set_pages(std::vector<std::u32string> paragraphs) {
  _paragraphs = std::move(paragraphs);
  _pages = paginate(_paragraphs, _width, _breaker);
  _start_page(0);
}

void DialogueModel::_start_page(int index) {
  // Needs _pages filled, or the upper bound would fall below 0.
  _page = std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
  _shown = 0;
  _blink = 0;
}

// Cuts the text again for a new width while keeping the reader's place, and returns true only if
// the page or the page count changed. A new breaker with the same width is stored and serves the
// next pagination.
bool DialogueModel::set_layout(float width, Breaker breaker) {
  if (breaker) _breaker = std::move(breaker);
  if (width == _width) return false;
  _width = width;
  if (_paragraphs.empty() || width <= 0) return false;
  const int para = page().paragraph;
  const int offset = page().offset;
  // A copy, as the page it comes from is replaced two lines below.
  const std::u32string before = page().text;
  const size_t count = _pages.size();
  _pages = paginate(_paragraphs, _width, _breaker);
  int at = 0;
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
    const Page& p = _pages[i];
    // Ends on the last page that starts at or before the old one. With the old page at offset 40
    // and new ones of that paragraph at 0, 30 and 60, it picks 30.
    if (p.paragraph < para || (p.paragraph == para && p.offset <= offset)) at = i;
  }
  _page = at;
  if (_pages.size() == count && page().text == before) return false;
  // The reveal goes on from the same count instead of starting over; on a shorter page it is cut
  // to the length, which makes that page complete.
  _shown = std::min(_shown, static_cast<double>(page().text.size()));
  return true;
}

void DialogueModel::hear_speech(const std::string& name, const engine::Dict& lines) {
  _end_wait();
  // A speech leaves no NPC to advance with, and the default close answer takes the place of the
  // earlier ones.
  _npc.clear();
  _default_answers();
  _name = name;
  _role.clear();
  _set_pages(paragraphs_of(lines));
}

bool DialogueModel::hear_bind(bool ok, const std::string&, const std::string& message) {
  // A bind result is heard only after a bind was chosen and before other content ended that wait,
  // so it cannot replace an unrelated page.
  if (_wait_kind != "bind") return false;
  _end_wait();
  _default_answers();
  const std::string text = !message.empty() ? message : ok ? BOUND : BIND_FAILED;
  _set_pages({engine::utf8_decode(text)});
  return true;
}

// _shown keeps fractions, so short frames add up to whole characters; the result is true only when
// the whole count moved. The blink clock runs once the page is complete, and a negative delta
// counts as 0.
bool DialogueModel::step(double delta, bool reduce_motion) {
  const double len = static_cast<double>(page().text.size());
  const int before = shown();
  if (_shown < len) {
    _shown = reduce_motion ? len : std::min(len, _shown + std::max(0.0, delta) * CHARS_PER_SEC);
  } else if (hint_visible()) {
    _blink += std::max(0.0, delta);
  }
  return shown() != before;
}

// The first tap on a page still being revealed completes it, the next turns it; on a complete last
// page a tap does nothing and the answers take over.
DialogueModel::Tap DialogueModel::tap() {
  if (!complete()) {
    _shown = static_cast<double>(page().text.size());
    return Tap::COMPLETE;
  }
  if (!last_page()) {
    _start_page(_page + 1);
    return Tap::TURN;
  }
  return Tap::NONE;
}

DialogueModel::Choice DialogueModel::choose(int index) {
  // answers_shown() is 0 until the last page is complete, so an index sent too early is refused,
  // as is any choice during a wait.
  if (index < 0 || index >= answers_shown() || !answer_enabled(index)) return {};
  const DialogueAnswer& a = _answers[index];
  if (a.kind == "bind") {
    const std::string town = a.town;
    return {Choice::Kind::BIND, town, _begin_wait("bind")};
  }
  if (a.kind == "advance") return {Choice::Kind::ADVANCE, _npc, _begin_wait("talk")};
  return {Choice::Kind::CLOSE, "", 0};
}

// _wait_kind is left as it is, so a bind result that arrives after the wait ran out is still taken
// by hear_bind.
bool DialogueModel::wait_expired(int seq) { return waiting() && _wait.expire(seq); }

int DialogueModel::_begin_wait(const std::string& kind) {
  _wait_kind = kind;
  return _wait.begin();
}

void DialogueModel::_end_wait() {
  _wait_kind.clear();
  _wait.reset();
}

std::string DialogueModel::page_text() const { return engine::utf8_encode(page().text); }

// Puts the line breaks of the layout into the revealed part, so a word does not jump to the next
// line while it is being typed. For "good night" with lines (0, 4) and (5, 10), 7 characters shown
// give "good", a break and "ni"; the blank between the lines is left out.
std::string DialogueModel::shown_text() const {
  const Page& p = page();
  const int n = std::min(shown(), static_cast<int>(p.text.size()));
  if (p.lines.empty()) return engine::utf8_encode(std::u32string_view(p.text).substr(0, n));
  std::u32string out;
  for (size_t k = 0; k < p.lines.size(); ++k) {
    const auto [s, e] = p.lines[k];
    if (k > 0) {
      // A line is opened only when one of its characters is due: at 5 shown in that example there
      // is no trailing break yet.
      if (n <= s) break;
      out.push_back(U'\n');
    }
    out.append(p.text, s, std::max(0, std::min(e, n) - s));
  }
  return engine::utf8_encode(out);
}

bool DialogueModel::hint_visible() const { return waiting() || (complete() && !last_page()); }

float DialogueModel::hint_opacity(bool reduce_motion) const {
  if (reduce_motion || !complete()) return 1.0f;
  // One HINT_BLINK at full opacity, then one at HINT_DIM, repeating. _start_page resets the clock,
  // so each page's hint begins bright.
  return std::fmod(_blink, 2 * HINT_BLINK) < HINT_BLINK ? 1.0f : HINT_DIM;
}

int DialogueModel::answers_shown() const {
  if (!complete() || !last_page()) return 0;
  return std::min(MAX_ANSWERS, static_cast<int>(_answers.size()));
}

bool DialogueModel::answer_enabled(int index) const {
  return index >= 0 && index < static_cast<int>(_answers.size()) && !waiting() && _answers[index].valid;
}

std::string DialogueModel::answer_label(const DialogueAnswer& a) {
  return a.marker.empty() ? a.text : a.marker + " " + a.text;
}

// Up to three answers stand in one column and more in two, with the count capped first because
// answers beyond MAX_ANSWERS are not shown.
int DialogueModel::answer_columns(int count) { return std::min(count, MAX_ANSWERS) <= 3 ? 1 : 2; }

int DialogueModel::reserved_width(int answer_count) {
  const int cols = answer_columns(answer_count);
  // Gaps lie between columns only, so one column has none.
  return cols * ANSWER_W + (cols - 1) * ANSWER_GAP;
}

// Counts all the answers held, not those shown now, so the width stays the same while the text is
// revealed and when the answers appear.
int DialogueModel::reserved_width() const { return reserved_width(static_cast<int>(_answers.size())); }

}  // namespace client
