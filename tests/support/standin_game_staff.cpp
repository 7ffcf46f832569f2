// The staff command interpreter: "admin_cmd" lines, and the slash lines a
// staff member sends as chat, each answered by one "admin_result". An account
// listed in `staff` gets the command list from "/help" (in the line forms the
// game uses: bullets, dashes, colons, bracketed notes) and the online list
// from "/who"; any other account is told the command is unknown.
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

constexpr const char* HELP_TEXT =
    "Comandos disponíveis:\n"
    "- /help — Lista os comandos\n"
    "- /who — Jogadores online\n"
    "/kick <nome> [motivo]: Expulsa um jogador [GM]\n"
    "* /tp <x> <y> — Teleporta para um ponto [ADM]\n"
    "/gm  Abre o painel da equipe";

Dict result(bool ok, const std::string& text) {
  Dict m = StandinGame::msg("admin_result");
  m["ok"] = ok;
  m["text"] = text;
  return m;
}

}  // namespace

std::string StandinGame::who_text() const {
  std::string text = "Jogadores online (" + std::to_string(2 + (user.empty() ? 0 : 1)) + "): ";
  if (!user.empty()) text += user + " (você), ";
  return text + "bia, marta";
}

void install_staff(StandinGame& g) {
  const auto answer = [&g](const std::string& line) -> Dict {
    const bool staff = g.staff.contains(g.user);
    const std::string command = line.substr(0, line.find(' '));
    if (!staff) return result(false, "Comando desconhecido: " + command);
    if (command == "/help") return result(true, HELP_TEXT);
    if (command == "/who") return result(true, g.who_text());
    if (command == "/kick" && line.size() <= command.size() + 1) return result(false, "Uso: /kick <nome> [motivo]");
    return result(true, "Feito: " + line);
  };
  g.on("admin_cmd", [answer](const Dict& req) -> std::vector<Dict> { return {answer(get_str(req, "line"))}; });
  g.on("chat", [&g, answer](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    if (!g.staff.contains(g.user) || !text.starts_with("/")) return {};
    return {answer(text)};
  });
}

}  // namespace engine::test
