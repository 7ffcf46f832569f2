#pragma once
// The guild window's rules and texts. `draw` is a pure reading of the guild
// client and the window's own state (the tab, the working rank table and
// emblem, the armed confirmation): each page as rows of labels, fields and
// buttons with their enabled state and action. `act` carries an action out
// through the guild client and says whether to redraw and what to notify.
#include <string>
#include <string_view>
#include <vector>

#include "client/faces/guild_face.h"
#include "engine/core/dict_value.h"

namespace client {

struct GuildAction {
  enum Kind {
    None,
    Tab,
    Create,
    AcceptInvite,
    DeclineInvite,
    SaveNotice,
    Disband,
    Leave,
    SetRank,
    Kick,
    Transfer,
    Invite,
    RankName,
    RankTax,
    RemoveRank,
    TogglePerm,
    NewRank,
    SaveRanks,
    SkillReset,
    SkillUp,
    SkillUse,
    SaveEmblem,
  };
  GuildAction() = default;
  GuildAction(Kind k, std::string t = {}, int i = -1) : kind(k), text(std::move(t)), index(i) {}

  Kind kind = None;
  std::string text;  // tab id, user name, permission, skill id
  int index = -1;    // working rank table entry
  engine::Dict id;   // an invitation's guild id, as the server sent it
};

struct GuildItem {
  enum Kind {
    Heading,
    Label,
    Wrapped,
    Field,
    TextArea,
    Number,
    Button,
    Dropdown,
    Check,
    Emblem,
    Editor,
    Bar,
    Dot,
    ClassIcon,
    Separator,
  };
  Kind kind = Label;
  std::string text;  // label, button or check text; a field's contents
  std::string style;  // "gold", "primary", "danger", "dim", "gold_small", "bright", "warning"
  bool enabled = true;
  bool checked = false;
  GuildAction action;
  std::string placeholder;
  int max_length = 0;
  std::vector<std::string> options;  // drop-down names
  std::vector<int> option_ids;       // their rank ids
  int selected = 0;
  int size = 0;          // emblem, icon or dot size in px
  std::string code;      // emblem code; a class id for an icon
  double value = 0, max = 1;
  bool online = false;
  bool expand = false;   // takes the free width
};

using GuildRow = std::vector<GuildItem>;

struct GuildDraw {
  enum Kind { Loading, NoGuild, Guild };
  Kind kind = Loading;
  std::vector<GuildRow> header;
  std::string tab;
  std::vector<GuildRow> page;
};

struct GuildEffects {
  bool redraw = false;
  std::string warning;  // an important notice in the warning yellow
};

class GuildWindowModel {
 public:
  static constexpr const char* TITLE = "Guilda";
  static constexpr int MAX_RANKS = 20;
  static constexpr int NOTICE_MAX = 400;
  static constexpr const char* LOADING = "Carregando guilda...";
  struct Tab {
    const char* id;
    const char* label;
  };
  static constexpr Tab TABS[] = {
      {"info", "Geral"}, {"members", "Membros"}, {"ranks", "Cargos"}, {"skills", "Skills"}, {"emblem", "Brasão"}};
  static constexpr const char* ARM_DISBAND = "Clique de novo em Dissolver para confirmar. Isso apaga a guilda.";
  static constexpr const char* ARM_LEAVE = "Clique de novo em Sair para confirmar.";
  static constexpr const char* ARM_TRANSFER = "Clique de novo em Liderar para passar a liderança.";

  // At most NOTICE_MAX characters (code points, accents counted once).
  static std::string cut_notice(const std::string& text);
  // "Usar", or the minutes left rounded up.
  static std::string use_label(int64_t cooldown_ms);

  struct Inputs {
    const GuildFace* guild = nullptr;
    std::string my_username;
  };
  // Disarms, synchronises the working copies, then reads.
  GuildDraw draw(const Inputs& in);
  // `text` is a field's contents; `number` a number box's value; `on` a check.
  GuildEffects act(GuildFace& guild, const GuildAction& a, const std::string& text = "", int number = 0,
                   bool on = false);
  // The editor's every change, kept without a redraw.
  void set_working_emblem(const std::string& code) { _emblem = code; }

  const std::string& tab() const { return _tab; }
  const engine::Dict& working_ranks() const { return _ranks; }
  const std::string& working_emblem() const { return _emblem; }
  const std::string& armed() const { return _armed; }

 private:
  void _sync(const engine::Dict& guild);
  std::vector<GuildRow> _header(const GuildFace& g, const engine::Dict& rec) const;
  std::vector<GuildRow> _no_guild(const GuildFace& g) const;
  std::vector<GuildRow> _info(const GuildFace& g, const engine::Dict& rec) const;
  std::vector<GuildRow> _members(const GuildFace& g, const engine::Dict& rec, const std::string& me) const;
  std::vector<GuildRow> _ranks_page(const GuildFace& g) const;
  std::vector<GuildRow> _skills(const GuildFace& g, const engine::Dict& rec) const;
  std::vector<GuildRow> _emblem_page(const GuildFace& g, const engine::Dict& rec) const;
  GuildEffects _confirm(const std::string& key, const char* warning);

  std::string _tab = "info";
  engine::Dict _ranks = engine::Dict::array();
  std::string _emblem;
  std::string _synced_id;
  bool _synced = false;
  std::string _armed;
};

}  // namespace client
