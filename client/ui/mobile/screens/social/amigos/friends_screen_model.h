#pragma once
// The friends screen's rules without its widgets: the load state and its
// guard, the friend order, adding by name, the answers to requests with
// their per-answer guard, the segments and the texts of every state. Fed
// with the presenter's plain records; timers stay the view's, which hands
// each expiry back with the token it was given.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class FriendsScreenModel {
 public:
  static constexpr double TIMEOUT_S = 8.0;
  static constexpr double REQ_TIMEOUT_S = 8.0;
  static constexpr int PARTY_MAX = 6;
  static constexpr int PARTY_W = 300;
  static constexpr int WIDE_BP = 760;
  static constexpr const char* SEG_FRIENDS = "friends";
  static constexpr const char* SEG_REQUESTS = "requests";
  static constexpr const char* SEG_GROUP = "group";

  static constexpr const char* TITLE = "Amigos e Grupo";
  static constexpr const char* ADD_PLACEHOLDER = "Adicionar amigo (nome de usuário)";
  static constexpr const char* ADD_TEXT = "Adicionar";
  static constexpr const char* BUSY_LINE = "Atualizando a lista…";
  static constexpr const char* COUNTER_MID = "amigos ·";
  static constexpr const char* LOAD_SUBJECT = "amigos";
  static constexpr const char* ERROR_TITLE = "Não deu para carregar os amigos";
  static constexpr const char* NO_ANSWER = "O servidor não respondeu.";
  static constexpr const char* REFRESH_FAILED = "Não deu para atualizar a lista. O servidor não respondeu.";
  static constexpr const char* NO_FRIENDS_TITLE = "Nenhum amigo ainda";
  static constexpr const char* NO_FRIENDS_TEXT =
      "Adicione pelo nome de usuário no campo acima. Quem estiver online aparece primeiro.";
  static constexpr const char* NO_REQUESTS_TITLE = "Nenhum pedido";
  static constexpr const char* NO_REQUESTS_TEXT =
      "Quando alguém te adicionar pelo nome de usuário, o pedido aparece aqui.";
  static constexpr const char* NOW_FRIENDS = "Você e %s agora são amigos.";
  static constexpr const char* RESPOND_FAILED = "Não deu para responder ao pedido.";
  static constexpr const char* SELF_ADD = "Você não pode adicionar a si mesmo.";
  static constexpr const char* SENDING = "Enviando pedido para %s…";
  static constexpr const char* SENDING_PREFIX = "Enviando pedido";
  static constexpr const char* WAITING = "Aguardando o servidor…";
  static constexpr const char* REMOVE_TITLE = "Remover %s dos amigos?";
  static constexpr const char* REMOVE_BODY =
      "Você deixa de ver quando ele entra no jogo. Para voltar, adicione de novo.";
  static constexpr const char* REMOVE_ACTION = "Remover";
  static constexpr const char* INVITE_WIDE = "Chamar p/ grupo";
  static constexpr const char* INVITE_NARROW = "Chamar";
  static constexpr const char* WHISPER = "Sussurrar";
  static constexpr const char* REMOVE_ENTRY = "Remover amigo…";
  static constexpr const char* DECLINE = "Recusar";
  static constexpr const char* ACCEPT = "Aceitar";
  static constexpr const char* BUSY_ACCEPT = "Aguarde…";
  static constexpr const char* SEG_FRIENDS_LABEL = "Amigos";
  static constexpr const char* SEG_FRIENDS_COUNT = "Amigos (%d)";
  static constexpr const char* SEG_REQUESTS_LABEL = "Pedidos";
  static constexpr const char* SEG_REQUESTS_COUNT = "Pedidos (%d)";
  static constexpr const char* SEG_GROUP_LABEL = "Grupo";
  static constexpr const char* ONLINE_OF = "%d/%d online";
  // The session hub's text for a request the other side declined.
  static constexpr const char* DECLINED = "Pedido recusado.";

  enum class Tone { Danger, Success, Muted };
  struct Message {
    std::string text;  // "" hides the line
    Tone tone = Tone::Muted;
  };

  struct Confirm {
    std::string title, body, action;
  };

  // charName, else username, else "?".
  static std::string display_name(const engine::Dict& record);
  // Online first, then the natural, case-insensitive order of shown names.
  static std::vector<engine::Dict> ordered(const engine::Dict& friends);
  // The field's name: blanks around and one leading "@" gone.
  static std::string typed_name(std::string_view field);

  struct Expiry {
    std::string hint;  // "" when the request never expires
    bool expired = false;
  };
  static Expiry expiry(const engine::Dict& request, double now_s);

  void set_me(std::string me) { _me = std::move(me); }
  const std::string& me() const { return _me; }

  // The presenter's caches as the screen enters the tree; an empty cached
  // list is not an answer yet.
  void take_cached(const engine::Dict& friends, const engine::Dict& requests);

  // --- loading ---
  // Returns the guard's token; the view calls the presenter's refresh and
  // hands the token back to guard_expired after TIMEOUT_S.
  uint64_t begin_refresh();
  void guard_expired(uint64_t token);
  void on_changed(const engine::Dict& friends);
  void on_error(const std::string& reason);
  bool loaded() const { return _loaded; }
  bool failed() const { return _failed; }
  bool refreshing() const { return _refreshing; }
  bool ready() const { return _loaded && !_failed; }
  const std::string& fail_reason() const { return _reason; }
  std::string error_message() const { return _reason.empty() ? NO_ANSWER : _reason; }

  // --- adding ---
  bool add_enabled(std::string_view field) const;
  // The name to send, or nothing (empty, or oneself with the message set).
  std::optional<std::string> add(std::string_view field);
  void on_request_result(bool ok, const std::string& reason);

  // --- answering requests ---
  struct Answer {
    std::string from;  // the sender's user name, for respond
    bool accept = false;
    uint64_t token = 0;
  };
  // Nothing when the id is busy or unknown.
  std::optional<Answer> answer(const std::string& id, bool accept);
  // True when the guard released the id (the view redraws).
  bool answer_expired(const std::string& id, uint64_t token);
  void on_respond_result(const std::string& id, bool ok, const std::string& reason);
  void on_requests_changed(const engine::Dict& requests);
  bool busy(const std::string& id) const { return _busy.count(id) != 0; }

  // --- what the screen shows ---
  const engine::Dict& friends() const { return _friends; }
  const std::vector<engine::Dict>& requests() const { return _requests; }
  int online_count() const;
  int friend_count() const { return static_cast<int>(_friends.size()); }
  // "%d/%d online" when ready with friends, else "".
  std::string online_context() const;

  struct FriendRow {
    std::string username, title, subtitle;
    bool online = true;
  };
  struct RequestRow {
    std::string id, title, subtitle, accept_text;
    bool accept_enabled = true, decline_enabled = true, expired = false;
  };
  static FriendRow friend_row(const engine::Dict& record);
  RequestRow request_row(const engine::Dict& request, double now_s) const;

  enum class Area { Requests, Loading, Error, EmptyFriends, List };
  Area area() const;

  struct Segment {
    std::string id, label;
  };
  std::vector<Segment> segments(bool wide) const;
  const std::string& segment() const { return _segment; }
  // Falls back to SEG_FRIENDS when the id is not among the shown ones;
  // true when the requests view was entered or left.
  bool choose_segment(const std::string& id, bool wide);
  void fit_segment(bool wide);
  // True when the labels or the current segment changed since the last call.
  bool segments_dirty(bool wide);

  const Message& message() const { return _message; }
  void set_message(std::string text, Tone tone) { _message = {std::move(text), tone}; }
  void clear_message() { _message = {}; }

  static Confirm remove_confirm(const engine::Dict& friend_record);
  // The sheet's entries for a friend: whisper, invite, remove.
  static engine::Dict sheet_items(const engine::Dict& friend_record);

 private:
  void _fail(const std::string& reason);
  std::string _me;
  engine::Dict _friends = engine::Dict::array();
  std::vector<engine::Dict> _requests;
  bool _loaded = false, _failed = false, _refreshing = false;
  std::string _reason;
  uint64_t _guard = 0;  // the live guard's token, 0 for none
  uint64_t _tokens = 0;
  struct Busy {
    uint64_t token = 0;
    bool accept = false;
  };
  std::map<std::string, Busy> _busy;
  std::string _segment = SEG_FRIENDS;
  std::string _segment_signature;
  Message _message;
};

}  // namespace client
