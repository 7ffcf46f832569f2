/*
 * Reads the guild record into rows of items, and turns clicks and edits on those rows back into
 * guild client calls. draw picks a loading line, the page for a player with no guild, or a header
 * with tabs and the current tab's page. The rank table and the emblem are working copies that
 * _sync takes when the guild changes, so unsaved edits survive a redraw and a change of tab. act
 * edits the rank copy by position or calls the client, and the save actions send a whole copy.
 */
#include "client/windows/guild/guild_window_model.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "client/guild/guild_emblem.h"
#include "client/guild/guild_manager.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using A = GuildAction;
using I = GuildItem;

namespace {

I item(I::Kind kind, std::string text = {}, std::string style = {}) {
  I i;
  i.kind = kind;
  i.text = std::move(text);
  i.style = std::move(style);
  return i;
}

I button(std::string text, std::string style, A action, bool enabled = true) {
  I i = item(I::Button, std::move(text), std::move(style));
  i.action = std::move(action);
  i.enabled = enabled;
  return i;
}

A act_of(A::Kind kind, std::string text = {}, int index = -1) {
  A a;
  a.kind = kind;
  a.text = std::move(text);
  a.index = index;
  return a;
}

I emblem(const std::string& code, int size) {
  I i = item(I::Emblem);
  i.code = guild_emblem::shown(code);
  i.size = size;
  return i;
}

GuildRow sep() { return {item(I::Separator)}; }

// Fills the placeholders from left to right; the letter after % is not looked at, so numbers come
// already as text. The search resumes after the inserted part, so a % inside a name is kept: "%s
// Nv. %d" with "50%" and "7" gives "50%   Nv. 7". Spare parts are dropped, and placeholders
// without a part stay in the text.
std::string pct_d(std::string pattern, std::initializer_list<std::string> parts) {
  size_t from = 0;
  for (const std::string& p : parts) {
    const auto at = pattern.find('%', from);
    if (at == std::string::npos || at + 1 >= pattern.size()) break;
    pattern.replace(at, 2, p);
    from = at + p.size();
  }
  return pattern;
}

std::string n(int64_t v) { return std::to_string(v); }

bool holds(const Dict& list, std::string_view s) {
  if (!list.is_array()) return false;
  for (const Dict& e : list)
    if (e.is_string() && e.get<std::string>() == s) return true;
  return false;
}

// An entry without an id takes its position as the rank id, so the fourth entry of such a table is
// rank 3. The members page, the ranks page and NewRank share this rule, or they would disagree on
// which ids exist.
int rank_id_at(const Dict& rank, size_t position) {
  return engine::has(rank, "id") ? engine::get_int(rank, "id") : int(position);
}

// The search resumes after the inserted text, so a replacement that contains the searched text
// does not loop. from must not be empty, as an empty string is found at any position and the loop
// would not end.
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Entries that are not records are dropped, once said.
Dict records(const Dict& list, const char* what) {
  Dict out = Dict::array();
  bool warned = false;
  if (!list.is_array()) return out;
  for (const Dict& e : list) {
    if (e.is_object()) {
      out.push_back(e);
    } else if (!warned) {
      engine::log_warning(std::string("[GuildWindow] ") + what + " ignorado: não é um registro");
      warned = true;
    }
  }
  return out;
}

}  // namespace

// Counts code points by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. The cut
// falls on the first byte of the character after the limit, so an accented letter is never split:
// 400 times "é" is 800 bytes and passes whole, and with one more the text is cut at byte 800.
std::string GuildWindowModel::cut_notice(const std::string& text) {
  size_t points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (points == NOTICE_MAX) return text.substr(0, i);
    ++points;
  }
  return text;
}

// Adding 59,999 before the division rounds up, so a running cooldown never reads as zero minutes:
// 1 ms and 60,000 ms both give 1 min, and 60,001 ms gives 2 min.
std::string GuildWindowModel::use_label(int64_t cooldown_ms) {
  if (cooldown_ms <= 0) return "Usar";
  return n((cooldown_ms + 59'999) / 60'000) + " min";
}

// Takes fresh working copies only when the guild id differs from the last one taken. A redraw for
// the same guild must leave them alone, or it would throw away unsaved rank and emblem edits.
void GuildWindowModel::_sync(const Dict& rec) {
  const std::string id = engine::get_id_str(rec, "id");
  if (_synced && id == _synced_id) return;
  _synced = true;
  _synced_id = id;
  _ranks = records(engine::array_ref(rec, "ranks"), "cargo");
  _emblem = guild_emblem::shown(engine::get_str(rec, "emblem"));
}

GuildDraw GuildWindowModel::draw(const Inputs& in) {
  // Any redraw cancels a half-given confirmation, so the second click has to come on the same
  // drawing as the warning.
  _armed.clear();
  GuildDraw d;
  static const GuildFace none;
  const GuildFace& g = in.guild ? *in.guild : none;
  if (!g.loaded()) {
    d.page.push_back({item(I::Label, LOADING)});
    return d;
  }
  if (!g.has_guild()) {
    d.kind = GuildDraw::NoGuild;
    d.page = _no_guild(g);
    return d;
  }
  d.kind = GuildDraw::Guild;
  const Dict rec = g.guild();
  // Must come before the pages are built, as the ranks and emblem pages read the working copies.
  _sync(rec);
  d.header = _header(g, rec);
  d.tab = _tab;
  GuildRow tabs;
  for (const Tab& t : TABS) {
    I b = button(t.label, _tab == t.id ? "gold" : "primary", act_of(A::Tab, t.id));
    b.expand = true;
    tabs.push_back(std::move(b));
  }
  d.header.push_back(std::move(tabs));
  d.header.push_back(sep());
  if (_tab == "members") d.page = _members(g, rec, in.my_username);
  else if (_tab == "ranks") d.page = _ranks_page(g);
  else if (_tab == "skills") d.page = _skills(g, rec);
  else if (_tab == "emblem") d.page = _emblem_page(g, rec);
  else d.page = _info(g, rec);
  return d;
}

std::vector<GuildRow> GuildWindowModel::_no_guild(const GuildFace& g) const {
  std::vector<GuildRow> rows;
  rows.push_back({emblem(guild_emblem::default_code(), 72), item(I::Heading, "Você não está em uma guilda")});
  rows.push_back({item(I::Wrapped,
                       "Crie a sua ou aceite um convite. Depois você desenha o brasão, define cargos e tributo de XP.")});
  rows.push_back(sep());
  rows.push_back({item(I::Heading, "Criar guilda")});
  I name = item(I::Field);
  name.placeholder = "Nome da guilda (3 a 14 letras)";
  name.max_length = 14;
  name.expand = true;
  name.action = act_of(A::Create);  // the field the button reads
  rows.push_back({name, button("Criar", "gold", act_of(A::Create))});
  rows.push_back({item(I::Wrapped, "Requisitos: nível 10 e 5.000 de cobre (50 de prata). Definido pelo servidor.", "dim")});
  rows.push_back(sep());
  rows.push_back({item(I::Heading, "Convites recebidos")});
  const Dict invites = records(g.pending_invites(), "convite");
  if (invites.empty()) rows.push_back({item(I::Label, "Nenhum convite no momento.", "dim")});
  for (const Dict& inv : invites) {
    std::string from = engine::get_str(inv, "from");
    if (from.empty()) from = "?";
    I text = item(I::Label, pct_d("%s  (de %s)", {engine::get_str(inv, "guildName"), from}));
    text.expand = true;
    A yes = act_of(A::AcceptInvite), no = act_of(A::DeclineInvite);
    // The guild id stays the Dict the invitation held, whatever its type, so act can hand it to
    // respond_invite unconverted.
    yes.id = no.id = engine::has(inv, "guildId") ? inv["guildId"] : Dict("");
    rows.push_back({emblem(engine::get_str(inv, "emblem"), 40), text, button("Aceitar", "gold", yes),
                    button("Recusar", "danger", no)});
  }
  return rows;
}

std::vector<GuildRow> GuildWindowModel::_header(const GuildFace& g, const Dict& rec) const {
  std::vector<GuildRow> rows;
  std::string name = engine::get_str(rec, "name");
  if (name.empty()) name = "?";
  const std::string leader = engine::get_str(rec, "leader");
  std::string leader_name;
  // The record names the leader by user name, and the member list gives the character name to
  // show. When no member matches, the user name itself is shown, or "?" when that is missing too.
  for (const Dict& m : engine::array_ref(rec, "members"))
    if (m.is_object() && !leader.empty() && engine::get_str(m, "username") == leader) {
      leader_name = engine::get_str(m, "charName");
      break;
    }
  if (leader_name.empty()) leader_name = leader.empty() ? "?" : leader;
  I bar = item(I::Bar, "XP");
  // The floor of 1 keeps the bar's range above zero when expNext is missing or 0. The bar is
  // clamped but its text is not: 1200 XP of 1000 fills the bar and reads 1200/1000.
  bar.max = std::max(engine::get_float(rec, "expNext", 1), 1.0);
  bar.value = std::clamp(engine::get_float(rec, "exp"), 0.0, bar.max);
  bar.placeholder = n(int64_t(engine::get_float(rec, "exp"))) + "/" + n(int64_t(bar.max));
  bar.expand = true;
  I title = item(I::Heading, pct_d("%s   Nv. %d", {name, n(engine::get_int(rec, "level", 1))}));
  I line = item(I::Label, pct_d("Líder: %s  ·  Membros %d/%d  ·  Seu cargo: %s",
                                {leader_name, n(engine::get_int(rec, "memberCount")),
                                 n(engine::get_int(rec, "maxMembers")), g.rank_name(g.my_rank_id())}),
                "dim");
  rows.push_back({emblem(engine::get_str(rec, "emblem"), 64), title});
  rows.push_back({bar});
  rows.push_back({line});
  return rows;
}

std::vector<GuildRow> GuildWindowModel::_info(const GuildFace& g, const Dict& rec) const {
  std::vector<GuildRow> rows;
  const Dict& notice = engine::dict_ref(rec, "notice");
  // The permission only unlocks the two fields and adds the save button; without it the notice can
  // still be read.
  const bool edit = g.can("edit_notice");
  rows.push_back({item(I::Heading, "Aviso da guilda")});
  I title = item(I::Field, engine::get_str(notice, "title"));
  title.placeholder = "Título";
  title.max_length = 40;
  title.enabled = edit;
  title.expand = true;
  rows.push_back({title});
  I text = item(I::TextArea, cut_notice(engine::get_str(notice, "text")));
  text.placeholder = "Texto do aviso (até 400 letras)";
  text.enabled = edit;
  text.expand = true;
  rows.push_back({text});
  if (edit) rows.push_back({button("Salvar aviso", "gold", act_of(A::SaveNotice))});
  rows.push_back(sep());
  if (g.is_leader())
    rows.push_back({button("Dissolver guilda", "danger", act_of(A::Disband))});
  else
    rows.push_back({button("Sair da guilda", "danger", act_of(A::Leave))});
  return rows;
}

std::vector<GuildRow> GuildWindowModel::_members(const GuildFace& g, const Dict& rec, const std::string& me) const {
  std::vector<GuildRow> rows;
  std::vector<Dict> members;
  for (const Dict& m : records(engine::array_ref(rec, "members"), "membro")) members.push_back(m);
  // Online members come first, then lower rank ids, then character names in byte order, so an
  // online rank 5 stands above an offline leader. A missing rankId counts as 9, here and in the
  // rows below. Members equal in all three keep the record's order.
  std::stable_sort(members.begin(), members.end(), [](const Dict& a, const Dict& b) {
    const bool oa = engine::get_bool(a, "online"), ob = engine::get_bool(b, "online");
    if (oa != ob) return oa;
    const int ra = engine::get_int(a, "rankId", 9), rb = engine::get_int(b, "rankId", 9);
    if (ra != rb) return ra < rb;
    return engine::get_str(a, "charName") < engine::get_str(b, "charName");
  });
  const int mine = g.my_rank_id();
  const Dict ranks = records(engine::array_ref(rec, "ranks"), "cargo");
  std::vector<std::string> names;
  std::vector<int> ids;
  for (size_t i = 0; i < ranks.size(); ++i) {
    const int id = rank_id_at(ranks[i], i);
    // A higher id means less authority, and only ranks below the player's own can be given out:
    // rank 2 in a table of 0, 1, 2 and 5 is offered just 5. names and ids are filled together, so
    // a position in the drop-down finds its rank id.
    if (id <= mine) continue;
    std::string nm = engine::get_str(ranks[i], "name");
    names.push_back(nm.empty() ? "?" : nm);
    ids.push_back(id);
  }
  for (const Dict& m : members) {
    const std::string user = engine::get_str(m, "username");
    const int rid = engine::get_int(m, "rankId", 9);
    // Only someone else of lower authority can be managed, and rank 0 is ruled out whatever mine
    // is. The drop-down and the expel button each need their own permission as well.
    const bool manageable = user != me && rid > mine && rid != 0;
    GuildRow row;
    I dot = item(I::Dot);
    dot.online = engine::get_bool(m, "online");
    dot.size = 12;
    row.push_back(dot);
    I icon = item(I::ClassIcon);
    icon.code = engine::get_str(m, "class");
    icon.size = 28;
    row.push_back(icon);
    std::string shown = engine::get_str(m, "charName");
    if (shown.empty()) shown = user;
    I label = item(I::Label, pct_d("%s  Nv %d", {shown, n(engine::get_int(m, "level", 1))}));
    label.expand = true;
    row.push_back(label);
    if (manageable && g.can("set_member_rank") && !ids.empty()) {
      I drop = item(I::Dropdown);
      drop.options = names;
      drop.option_ids = ids;
      drop.selected = 0;
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == rid) drop.selected = int(i);
      drop.action = act_of(A::SetRank, user);
      row.push_back(drop);
    } else {
      row.push_back(item(I::Label, g.rank_name(rid), "gold_small"));
    }
    if (manageable && g.can("kick")) row.push_back(button("Expulsar", "danger", act_of(A::Kick, user)));
    if (g.is_leader() && user != me) row.push_back(button("Liderar", "primary", act_of(A::Transfer, user)));
    rows.push_back(std::move(row));
  }
  if (g.can("invite")) {
    rows.push_back(sep());
    I field = item(I::Field);
    field.placeholder = "Convidar jogador (usuário)...";
    field.expand = true;
    field.action = act_of(A::Invite);
    rows.push_back({field, button("Convidar", "gold", act_of(A::Invite))});
  }
  return rows;
}

// Draws from the working table, so unsaved names, taxes and permissions show again after a redraw.
// The edit controls carry the entry's position in that table, not its rank id: in a table of ranks
// 0, 1 and 5, the controls of rank 5 carry index 2.
std::vector<GuildRow> GuildWindowModel::_ranks_page(const GuildFace& g) const {
  std::vector<GuildRow> rows;
  rows.push_back({item(I::Wrapped,
                       "Cargo 0 (Líder) é fixo. Quanto menor o número, maior a autoridade. Tributo = % do XP do "
                       "membro que vai para a guilda.",
                       "dim")});
  const int mine = g.my_rank_id();
  const bool may = g.can("edit_ranks");
  for (size_t i = 0; i < _ranks.size(); ++i) {
    const Dict& r = _ranks[i];
    const int rid = rank_id_at(r, i);
    // The edit_ranks permission does not reach the player's own rank or those above it; their
    // controls are drawn but disabled.
    const bool editable = may && rid > mine && rid != 0;
    GuildRow box;
    box.push_back(item(I::Label, "#" + n(rid), "gold"));
    I name = item(I::Field, engine::get_str(r, "name"));
    name.max_length = 10;
    name.enabled = editable;
    name.expand = true;
    name.action = act_of(A::RankName, "", int(i));
    box.push_back(name);
    box.push_back(item(I::Label, "Tributo %", "dim"));
    I tax = item(I::Number);
    tax.value = std::clamp(engine::get_int(r, "expTax"), 0, 50);
    tax.max = 50;
    tax.enabled = editable;
    tax.action = act_of(A::RankTax, "", int(i));
    box.push_back(tax);
    if (editable && rid != 1 && rid != 19) box.push_back(button("X", "danger", act_of(A::RemoveRank, "", int(i))));
    rows.push_back(std::move(box));
    GuildRow perms;
    for (size_t p = 0; p < GuildManager::PERMS.size(); ++p) {
      I check = item(I::Check, GuildManager::PERM_LABELS[p]);
      // Rank 0 shows every permission as checked, whatever its list holds, and its boxes are never
      // enabled.
      check.checked = rid == 0 || holds(engine::array_ref(r, "perms"), GuildManager::PERMS[p]);
      check.enabled = editable;
      check.action = act_of(A::TogglePerm, GuildManager::PERMS[p], int(i));
      perms.push_back(std::move(check));
    }
    rows.push_back(std::move(perms));
  }
  if (may)
    rows.push_back({button("Novo cargo", "primary", act_of(A::NewRank)),
                    button("Salvar cargos", "gold", act_of(A::SaveRanks))});
  return rows;
}

std::vector<GuildRow> GuildWindowModel::_skills(const GuildFace& g, const Dict& rec) const {
  std::vector<GuildRow> rows;
  const int points = engine::get_int(rec, "skillPoints");
  const bool leader = g.is_leader();
  GuildRow head{item(I::Heading, pct_d("Pontos de skill: %d", {n(points)}))};
  if (leader) head.push_back(button("Redefinir", "danger", act_of(A::SkillReset)));
  rows.push_back(std::move(head));
  rows.push_back({item(I::Wrapped,
                       "Cada nível da guilda dá 1 ponto. O líder distribui os pontos e ativa as skills ativas; "
                       "passivas valem para membros online.",
                       "dim")});
  const Dict skills = records(engine::array_ref(rec, "skills"), "skill");
  if (skills.empty()) rows.push_back({item(I::Label, "Esta guilda ainda não tem skills disponíveis.", "dim")});
  const int guild_level = engine::get_int(rec, "level", 1);
  for (const Dict& s : skills) {
    const std::string id = engine::get_str(s, "id");
    std::string name = engine::get_str(s, "name");
    if (name.empty()) name = id;
    const int level = engine::get_int(s, "level"), max = engine::get_int(s, "maxLevel", 1);
    const bool active = engine::get_bool(s, "active");
    GuildRow title{item(I::Label, pct_d("%s   %d/%d%s", {name, n(level), n(max), active ? "   (ativa)" : ""}),
                        level > 0 ? "bright" : "dim")};
    title[0].expand = true;
    if (leader && level < max && points > 0) title.push_back(button("+", "gold", act_of(A::SkillUp, id)));
    if (leader && active && level > 0) {
      // A negative cooldown counts as finished. While time is left the button is disabled and
      // shows the minutes; a missing canUse counts as allowed.
      const int64_t cd = std::max<int64_t>(0, engine::get_int64(s, "cooldownLeftMs"));
      title.push_back(
          button(use_label(cd), "primary", act_of(A::SkillUse, id), cd <= 0 && engine::get_bool(s, "canUse", true)));
    }
    rows.push_back(std::move(title));
    rows.push_back({item(I::Wrapped, engine::get_str(s, "description"), "dim")});
    // Requirements are listed only for a skill at level 0. The guild level appears only while it
    // is too low: with reqGuildLevel 5, a level 3 guild sees "guilda nv. 5" and a level 5 guild
    // does not. Required skills are listed whether or not they are met.
    if (level == 0) {
      std::vector<std::string> needs;
      const int req = engine::get_int(s, "reqGuildLevel");
      if (req > guild_level) needs.push_back("guilda nv. " + n(req));
      for (const Dict& r : engine::array_ref(s, "reqSkills"))
        if (r.is_object()) needs.push_back(engine::get_str(r, "id") + " nv. " + n(engine::get_int(r, "level", 1)));
      if (!needs.empty()) {
        std::string joined;
        for (const std::string& x : needs) joined += (joined.empty() ? "" : ", ") + x;
        rows.push_back({item(I::Wrapped, replace_all("Requer: " + joined, "extension", "Extensão"), "warning")});
      }
    }
  }
  return rows;
}

std::vector<GuildRow> GuildWindowModel::_emblem_page(const GuildFace& g, const Dict& rec) const {
  std::vector<GuildRow> rows;
  if (!g.can("edit_emblem")) {
    rows.push_back({item(I::Wrapped, "Só quem tem a permissão 'Editar brasão' altera o brasão.", "dim")});
    rows.push_back({emblem(engine::get_str(rec, "emblem"), 192)});
    return rows;
  }
  I editor = item(I::Editor);
  // The editor starts from the working copy, which set_working_emblem updates on each change, so a
  // drawing not yet saved is still there when the tab is opened again.
  editor.code = _emblem;
  rows.push_back({editor});
  rows.push_back({button("Salvar brasão", "gold", act_of(A::SaveEmblem))});
  return rows;
}

// Arms the action under key and returns the warning with redraw left false. draw clears _armed, so
// a redraw here would make the second click warn again. Only one key is armed at a time, and
// arming another action drops the first.
GuildEffects GuildWindowModel::_confirm(const std::string& key, const char* warning) {
  if (_armed == key) return {};
  _armed = key;
  return {false, warning};
}

GuildEffects GuildWindowModel::act(GuildFace& g, const GuildAction& a, const std::string& text, int number, bool on) {
  const bool in_range = a.index >= 0 && size_t(a.index) < _ranks.size();
  switch (a.kind) {
    case A::None:
      return {};
    case A::Tab:
      for (const Tab& t : TABS)
        if (a.text == t.id) _tab = t.id;
      return {true, ""};
    case A::Create:
      g.create(text);
      return {};
    case A::AcceptInvite:
    case A::DeclineInvite:
      g.respond_invite(a.id, a.kind == A::AcceptInvite);
      return {};
    case A::SaveNotice:
      g.set_notice(a.text, text);
      return {};
    case A::Disband:
      if (_armed == "disband") {
        _armed.clear();
        g.disband();
        return {};
      }
      return _confirm("disband", ARM_DISBAND);
    case A::Leave:
      if (_armed == "leave") {
        _armed.clear();
        g.leave();
        return {};
      }
      return _confirm("leave", ARM_LEAVE);
    case A::Transfer:
      // The key includes the user name, so a click on one member followed by a click on another
      // warns again instead of passing the leadership to the second.
      if (_armed == "transfer:" + a.text) {
        _armed.clear();
        g.transfer_leader(a.text);
        return {};
      }
      return _confirm("transfer:" + a.text, ARM_TRANSFER);
    case A::SetRank:
      g.set_rank(a.text, number);
      return {};
    case A::Kick:
      g.kick(a.text, "");
      return {};
    case A::Invite:
      g.invite(text);
      return {};
    case A::RankName:
      // Changes only the working table and asks for no redraw, so the field being typed in is not
      // rebuilt. The guild client gets the edit with SaveRanks.
      if (in_range) _ranks[size_t(a.index)]["name"] = text;
      return {};
    case A::RankTax:
      if (in_range) _ranks[size_t(a.index)]["expTax"] = number;
      return {};
    case A::RemoveRank:
      if (in_range) _ranks.erase(size_t(a.index));
      // The redraw is required after a removal: later entries move up one place, and buttons from
      // the old drawing would point at the wrong rank.
      return {in_range, ""};
    case A::TogglePerm: {
      if (!in_range) return {};
      Dict& r = _ranks[size_t(a.index)];
      const bool held = holds(engine::array_ref(r, "perms"), a.text);
      if (on == held) return {};
      // The new list is built apart while the old one is read, then takes its place. Leaving out
      // every entry equal to this permission also clears repeats, so unticking a box leaves none
      // behind.
      Dict perms = Dict::array();
      for (const Dict& p : engine::array_ref(r, "perms"))
        if (!(p.is_string() && p.get<std::string>() == a.text)) perms.push_back(p);
      if (on) perms.push_back(a.text);
      r["perms"] = std::move(perms);
      return {};
    }
    case A::NewRank: {
      if (int(_ranks.size()) >= MAX_RANKS) return {};
      std::set<int> used;
      for (size_t i = 0; i < _ranks.size(); ++i) used.insert(rank_id_at(_ranks[i], i));
      // Takes the lowest free id from 1 up: with 0, 1, 2 and 5 in use the new rank is 3. It goes
      // at the end of the table, so the table is not kept in id order.
      int id = 1;
      while (used.count(id)) ++id;
      _ranks.push_back(Dict{{"id", id}, {"name", "Novo cargo"}, {"perms", Dict::array({"guild_chat"})}, {"expTax", 0}});
      return {true, ""};
    }
    case A::SaveRanks:
      // Sends the whole working table, including the entries this player could not edit, not just
      // the changes.
      g.save_ranks(_ranks);
      return {};
    case A::SkillReset:
      g.skill_reset();
      return {};
    case A::SkillUp:
      g.skill_up(a.text);
      return {};
    case A::SkillUse:
      g.skill_use(a.text);
      return {};
    case A::SaveEmblem:
      g.set_emblem(_emblem);
      return {};
  }
  return {};
}

}  // namespace client
