// The chat window's screen fixture, compiled once.
#include "chat_screens_fixture.h"

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/rich_text_label.h"

namespace client {

using engine::Dict;
using engine::Vector2i;

ChatScreens::ChatScreens() : WindowScreenTest("tests/client/windows/chat/references/", "quintarra-chat-screens") {}
ChatScreens::~ChatScreens() = default;
void ChatScreens::SetUp() { WindowScreenTest::SetUp(); }
void ChatScreens::TearDown() { WindowScreenTest::TearDown(); }

// The tree's services take ownership of the staff client; `admin` is the borrowed pointer tests
// use to fill it, and the guard is built on that same pointer.
void ChatScreens::add_services(engine::SceneTree& tree) {
  admin = engine::services::add(tree, std::make_unique<AdminClient>(nullptr));
  admin_guard = std::make_unique<engine::services::Scoped<AdminClient>>(admin);
}

// False means no screen could be opened: chat and feed are still null then, so a test has to skip
// before touching them.
bool ChatScreens::open(Vector2i size, bool with_feed) {
  if (!open_screen(size)) return false;
  auto c = std::make_unique<ChatWindow>();
  // The returned warning is read at the moment of each send, so a test can set `warning` between
  // two sends.
  c->sender = [this](const std::string& text, const std::string& tab) {
    sent.emplace_back(text, tab);
    return warning;
  };
  // A fixed time keeps any text made from it the same on every run, which the picture comparisons
  // need.
  c->time_of_day = [] { return std::string("09:05"); };
  c->touch_compact = [this] { return touch; };
  // Leaves 16 px under the window: at a height of 720 it spans 364 to 704.
  c->set_position({16, float(size.y) - 356});
  c->set_size({520, 340});
  chat = ui->add_child(std::move(c));
  chat_guard = std::make_unique<engine::services::Scoped<ChatFace>>(chat);  // as the world scene serves it
  if (with_feed) {
    feed = ui->add_child(std::make_unique<ChatFeed>(false));
  }
  chat->name_clicked.connect(chat, [this](const std::string& u, const std::string& n) {
    clicked.emplace_back(u, n);
  });
  screen->frames(3);
  return true;
}

engine::Control* ChatScreens::focus() { return engine::Gui::of(screen->tree()).focus_owner(); }

// Probes the log every 3 px, row by row from the top, and returns the first hit in global
// coordinates. With the log at (20, 400), a hit at (5, 8) gives {25, 408}. A span thinner than the
// step can be missed, and nullopt means no probe matched.
std::optional<Vector2i> ChatScreens::span_at(const std::string& prefix) {
  engine::RichTextLabel* h = chat->history();
  const engine::Vector2 size = h->get_size();
  for (float y = 2; y < size.y; y += 3)
    for (float x = 2; x < size.x; x += 3)
      if (h->get_meta_at({x, y}).starts_with(prefix)) {
        const engine::Vector2 g = h->get_global_position();
        return Vector2i{int(g.x + x), int(g.y + y)};
      }
  return std::nullopt;
}

void ChatScreens::demo_lines() {
  // Tags and links are in place before the lines that use them. Only espada_7 gets a link, so the
  // party line carries one known item and one unknown.
  net.staff_tags["ana"] = 2;
  net.item_links["espada_7"] = Dict{{"id", "espada_7"}, {"name", "Espada Rúnica"}, {"rarity", "epic"},
                                    {"type", "weapon"}};
  chat->add_message("bia", "Alguém para a masmorra? :)", "all", "Bia");
  chat->add_message("ana", "Servidor reinicia em 10 minutos.", "all", "Ana");
  chat->add_message("caio", "Olha o que caiu: [[item:espada_7]] e [[item:sumiu]]", "party", "Caio");
  chat->add_whisper(Dict{{"fromUser", "dora"}, {"fromChar", "Dora"}, {"toUser", "eu"}, {"toChar", "Eu"},
                         {"text", "Vamos trocar?"}});
  chat->add_guild_message(Dict{{"from", "edu"}, {"charName", "Edu"}, {"rankName", "Líder"}, {"text", "Reunião hoje"}});
  hub->log_line.emit("system", "Você recebeu 5 moedas [b]de ouro[/b].", Palette::GOLD_BRIGHT);
}

}  // namespace client
