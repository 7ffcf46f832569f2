#pragma once
// A player-to-player trade on the touch screen, without widgets: both
// offers and their slots, what the bag strip has left to offer, the gold
// rows, the primary button and the bar's text, one cancel question at
// most, and the end states with their close after a short pause.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/state_view.h"
#include "engine/core/dict_value.h"

namespace client {

class TradeScreenModel {
 public:
  static constexpr int OFFER_COLS = 6;
  static constexpr int MIN_SLOTS = 12;
  static constexpr double CLOSE_AFTER_S = 2.5;
  static constexpr const char* TITLE = "Troca";
  static constexpr const char* CONTEXT = "com %s";
  static constexpr const char* NONE_TITLE = "Nenhuma troca aberta";
  static constexpr const char* NONE_TEXT = "Peça uma troca a outro jogador pelo menu dele.";
  static constexpr const char* MINE = "Você oferece";
  static constexpr const char* THEIRS = "%s oferece";
  static constexpr const char* PARTNER = "Parceiro";
  static constexpr const char* PARTNER_IN_TEXT = "o parceiro";
  static constexpr const char* ACCEPTED = "Aceitou";
  static constexpr const char* BAG = "Sua mochila - toque para oferecer";
  static constexpr const char* TAKE_BACK = "Toque para retirar: %s";
  static constexpr const char* GOLD = "Ouro";
  static constexpr const char* GOLD_BUTTON = "Ouro...";
  static constexpr const char* ZERO = "Zerar";
  static constexpr const char* EMPTY_BAG = "Nada na mochila para oferecer.";
  static constexpr const char* CANCEL_BUTTON = "Cancelar troca…";
  static constexpr const char* CONFIRM = "Confirmar troca";
  static constexpr const char* WAITING = "Aguardando %s";
  static constexpr const char* PARTNER_CONFIRMED = "%s já confirmou.";
  static constexpr const char* REVIEW = "Revise as duas ofertas antes de confirmar.";
  static constexpr const char* ASK_TITLE = "Cancelar a troca?";
  static constexpr const char* ASK_TEXT = "Nada será trocado com %s e as ofertas voltam para cada um.";
  static constexpr const char* ASK_ACTION = "Cancelar troca";
  static constexpr const char* DONE_TITLE = "Troca concluída";
  static constexpr const char* DONE_TEXT = "Os itens e o ouro já estão na sua mochila.";
  static constexpr const char* CANCELLED_TITLE = "Troca cancelada";
  static constexpr const char* ENDED = "A troca foi encerrada.";
  static constexpr const char* NOTHING_TRADED = " Nada foi trocado.";
  static constexpr const char* GOLD_VERB = "Oferecer";
  static constexpr const char* GOLD_NAME = "Ouro (cobre)";

  struct StripSlot {
    engine::Dict item = engine::Dict::object();
    int64_t left = 0;
    int64_t shown_count = 0;  // 0: no number on the slot
    bool enabled = false;
    std::string tooltip;
  };
  struct Primary {
    std::string text;
    bool disabled = false;
  };
  struct End {
    bool ok = false;
    std::string title, message;
    // Both ends say what happened and close by themselves: an ended trade
    // is nothing to try again.
    StateView::Input state() const;
  };
  enum class Close { CLOSE, ASK, NOTHING };
  struct Sides {
    float mine = 0, theirs = 0;
  };

  // The two columns in `width` with `gap` between, given how wide each
  // side's gold line is on one line: equal halves while both lines fit in
  // theirs; else the longer line's side takes what it needs when the other
  // line still fits beside it; else halves again, and the lines wrap.
  static Sides side_widths(float width, float gap, float my_line, float their_line);

  void set_active(bool on) { _active = on; }
  void set_partner(const std::string& user, const std::string& character);
  // True when either offer changed as text (the sent flag is then cleared).
  bool on_state(const engine::Dict& mine, const engine::Dict& theirs, bool my_accepted, bool their_accepted);
  void on_gold(int64_t mine, int64_t theirs);
  void set_bag(const engine::Dict& items);

  bool active() const { return _active; }
  bool done() const { return _done; }
  bool sent() const { return _sent; }
  bool asking() const { return _asking; }
  bool my_accepted() const { return _my_accepted; }
  bool their_accepted() const { return _their_accepted; }
  int64_t my_gold() const { return _my_gold; }
  int64_t their_gold() const { return _their_gold; }
  const std::vector<engine::Dict>& mine() const { return _mine; }
  const std::vector<engine::Dict>& theirs() const { return _theirs; }

  std::string partner() const;  // "" without a name
  std::string context() const;
  std::string their_title() const;
  static int slot_count(size_t offered) { return static_cast<int>(std::max<size_t>(offered, MIN_SLOTS)); }
  std::string take_back_tooltip(const engine::Dict& item) const;
  std::vector<StripSlot> strip() const;
  bool zero_shown() const { return _my_gold > 0; }
  // The gold question: amounts from 1 up to the purse, opening at my offer
  // when there is one; none while the purse is empty or the trade is over.
  struct GoldPick {
    int64_t limit = 1, start = 1;
  };
  void set_purse(int64_t copper) { _purse = std::max<int64_t>(0, copper); }
  std::optional<GoldPick> gold_pick() const;

  Primary primary() const;
  std::string bar_text() const;
  // Where the bar's line goes, given the room beside the bar's buttons and
  // its width on one line: in the bar while it fits there whole (or no
  // room is known yet), else on a line of its own above the bar.
  struct BarLine {
    std::string in_bar, apart;
  };
  BarLine bar_line(float room, float line_w) const;
  // "Confirmar troca" pressed: true when it is to be sent.
  bool confirm();

  // Every way out while trading asks once instead of closing.
  Close request_close();
  void question_closed() { _asking = false; }
  std::string ask_text() const;
  // The question confirmed: whether to send the cancel.
  bool cancel_confirmed();

  End finish(bool ok, const std::string& reason);
  // A trade starting while the end shows: true, so the screen closes at
  // once and the host opens a fresh one.
  bool started();

 private:
  static std::string dump(const std::vector<engine::Dict>& v);
  bool _active = false, _done = false, _sent = false, _asking = false;
  bool _my_accepted = false, _their_accepted = false;
  int64_t _my_gold = 0, _their_gold = 0, _purse = 0;
  std::string _user, _character;
  std::vector<engine::Dict> _mine, _theirs, _bag;
};

}  // namespace client
