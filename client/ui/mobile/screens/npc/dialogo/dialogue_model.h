#pragma once
// What a character says, without widgets: the request read (name, role,
// paragraphs, answers and which of them can work), pages of three wrapped
// lines cut exactly as the text label wraps them, typing at a steady rate,
// the blinking hint, what a tap does, answers that wait for the server with
// a time-out, and the server's speech and bind answers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/mobile/screens/npc/request_guard.h"
#include "engine/core/types.h"
#include "engine/text/text_layout.h"

namespace client {

struct DialogueAnswer {
  std::string text;
  std::string kind = "close";
  std::string town;
  std::string marker;
  bool valid = true;
};

class DialogueModel {
 public:
  static constexpr double CHARS_PER_SEC = 30.0;
  static constexpr int BOX_H = 112;
  static constexpr int PORTRAIT = 64;
  static constexpr int PORTRAIT_OVERLAP = 16;
  static constexpr int PORTRAIT_RISE = 24;
  static constexpr int MAX_ANSWERS = 4;
  static constexpr int ANSWER_W = 112;
  static constexpr int ANSWER_GAP = 4;
  static constexpr double HINT_BLINK = 0.5;
  static constexpr float HINT_DIM = 0.3f;
  static constexpr int MAX_LINES = 3;
  static constexpr double WAIT_TIMEOUT = 3.0;
  static constexpr int MIN_BOTTOM = 12;
  static constexpr const char* HINT_MORE = "toque para continuar";
  static constexpr const char* HINT_WAIT = "aguardando…";
  static constexpr const char* BYE = "Até mais";
  static constexpr const char* BOUND = "Você está sintonizado a este local.";
  static constexpr const char* BIND_FAILED = "Não foi possível sintonizar.";
  static constexpr const char* INVALID_ANSWER = "DialogoScreen: resposta '%s' (%s) sem npc/town; fica desligada";

  // The statue's request: the town's altar with its bind answer.
  static constexpr const char* STATUE_NAME = "Estátua Sagrada";
  static constexpr const char* STATUE_ROLE = "Altar";
  static constexpr const char* STATUE_LINE =
      "Sintonize sua alma aqui para renascer nesta cidade quando cair em batalha.";

  // Lays a paragraph out at a width as the text label does.
  using Breaker = std::function<void(std::u32string_view text, float width, engine::text::TextLayout& out)>;

  struct Page {
    std::u32string text;
    int paragraph = 0;
    int offset = 0;  // code point in the paragraph where the page starts
    // Each wrapped line's [start, end) in `text`; empty when no width was known.
    std::vector<std::pair<int, int>> lines;
  };

  enum class Tap { COMPLETE, TURN, NONE };
  struct Choice {
    enum class Kind { IGNORED, BIND, ADVANCE, CLOSE } kind = Kind::IGNORED;
    std::string target;  // the town or the character id
    int seq = 0;         // what the wait's timer carries
  };

  DialogueModel();

  // A new request (see the screen): any wait ends, warnings for answers
  // that cannot work go to the log once, page 0 starts.
  void open(const engine::Dict& request);
  // The text width and its breaker; 0 is unknown. Re-paginates keeping the
  // reader's place; true when the shown page's text changed.
  bool set_layout(float width, Breaker breaker);
  // The server's speech while open.
  void hear_speech(const std::string& name, const engine::Dict& lines);
  // A bind answer: taken only while a bind is awaited.
  bool hear_bind(bool ok, const std::string& town, const std::string& message);

  // One frame: typing and blinking. True when the count shown changed.
  bool step(double delta, bool reduce_motion);
  Tap tap();
  Choice choose(int index);
  // The wait's timer ran out: true when the screen must close.
  bool wait_expired(int seq);

  const std::string& name() const { return _name; }
  const std::string& role_text() const { return _role; }
  const std::string& npc() const { return _npc; }
  const std::vector<Page>& pages() const { return _pages; }
  int page_index() const { return _page; }
  const Page& page() const { return _pages[_page]; }
  std::string page_text() const;
  bool last_page() const { return _page + 1 >= static_cast<int>(_pages.size()); }
  int shown() const { return static_cast<int>(_shown); }
  bool complete() const { return shown() >= static_cast<int>(page().text.size()); }
  // The shown characters with a break at each wrapped line's end, so a
  // half-typed page keeps the lines of the whole one.
  std::string shown_text() const;

  bool waiting() const { return !_wait_kind.empty(); }
  const std::string& wait_kind() const { return _wait_kind; }
  bool hint_visible() const;
  const char* hint_text() const { return waiting() ? HINT_WAIT : HINT_MORE; }
  bool chevron_visible() const { return !waiting(); }
  float hint_opacity(bool reduce_motion) const;

  const std::vector<DialogueAnswer>& answers() const { return _answers; }
  // The first MAX_ANSWERS, only once the last page is whole.
  int answers_shown() const;
  bool answer_enabled(int index) const;
  static std::string answer_label(const DialogueAnswer& a);
  static int answer_columns(int count);
  // Kept for the answers from the first page on, so the text does not
  // re-wrap when they appear.
  int reserved_width() const;
  static int reserved_width(int answer_count);

  static bool valid(const DialogueAnswer& a, const std::string& npc);
  // Control characters as blanks, so a server text cannot forge log lines.
  static std::string log_safe(std::string_view text);
  static std::vector<std::u32string> paragraphs_of(const engine::Dict& lines);
  static std::vector<Page> paginate(const std::vector<std::u32string>& paragraphs, float width,
                                    const Breaker& breaker);

 private:
  void _set_pages(std::vector<std::u32string> paragraphs);
  void _start_page(int index);
  void _end_wait();
  int _begin_wait(const std::string& kind);
  void _default_answers();

  std::string _name, _role, _npc;
  std::vector<DialogueAnswer> _answers;
  std::vector<std::u32string> _paragraphs;
  std::vector<Page> _pages;
  int _page = 0;
  double _shown = 0;
  double _blink = 0;
  float _width = 0;
  Breaker _breaker;
  std::string _wait_kind;
  RequestGuard _wait{WAIT_TIMEOUT};
};

}  // namespace client
