// Chat as the game relays it: each ordinary line comes back to its sender;
// "/conversa" brings Beatriz's and Marta's lines on every channel (a staff
// tag, item links with and without a record, a line break); whispers come
// back on both sides, Beatriz answers hers, and an unknown name is an error.
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

Dict line(const std::string& user, const std::string& name, const std::string& text, const std::string& channel) {
  Dict m = StandinGame::msg("chat");
  m["username"] = user;
  m["charName"] = name;
  m["text"] = text;
  m["channel"] = channel;
  return m;
}

Dict whisper(const std::string& from_user, const std::string& from_char, const std::string& to_user,
             const std::string& to_char, const std::string& text) {
  Dict m = StandinGame::msg("chat_whisper_message");
  m["fromUser"] = from_user;
  m["fromChar"] = from_char;
  m["toUser"] = to_user;
  m["toChar"] = to_char;
  m["text"] = text;
  return m;
}

}  // namespace

void install_chat(StandinGame& g) {
  g.on("chat", [&g](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    if (text.empty()) return {};
    if (text == "/conversa") {
      Dict linked = line("bia", "Beatriz", "Achei [[item:espada_runica]] e [[item:perdido]] :)", "party");
      Dict link = Dict::object();
      link["id"] = "espada_runica";
      link["name"] = "Espada Rúnica";
      link["rarity"] = "epic";
      link["type"] = "weapon";
      linked["links"] = Dict::array({link});
      Dict staff = line("marta", "Marta", "Evento na praça em 5 minutos!", "all");
      staff["staffTag"] = 2;
      return {line("bia", "Beatriz", "Oi! Alguém por aqui?", "local"), linked, staff,
              line("bia", "Beatriz", "Primeira linha\nsegunda linha", "all"),
              line("bia", "Beatriz", "Canal [estranho]", "troca")};
    }
    if (text.starts_with("/")) return {};
    return {line(g.user, get_str(g.hero(), "name"), text, get_str(req, "channel", "all"))};
  });
  g.on("chat_whisper", [&g](const Dict& req) -> std::vector<Dict> {
    const std::string target = get_str(req, "target");
    const std::string text = get_str(req, "text");
    const bool bia = target == "bia" || target == "Beatriz";
    if (!bia && target != "marta" && target != "Marta") {
      Dict m = StandinGame::msg("chat_whisper_error");
      m["target"] = target;
      m["reason"] = "Jogador não está online.";
      return {m};
    }
    const std::string to_user = bia ? "bia" : "marta";
    const std::string to_char = bia ? "Beatriz" : "Marta";
    std::vector<Dict> out{whisper(g.user, get_str(g.hero(), "name"), to_user, to_char, text)};
    if (bia) out.push_back(whisper("bia", "Beatriz", g.user, get_str(g.hero(), "name"), "Recebi: " + text));
    return out;
  });
}

}  // namespace engine::test
