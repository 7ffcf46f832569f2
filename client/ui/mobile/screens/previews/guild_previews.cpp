/*
 * Fills the guild and ranking screens with canned data from preview_samples, picking the data and
 * the final state by the mode string. Both screens are built with a null argument, and _fill then
 * pushes in content through their preview and result methods. The modes "none", "error" and
 * "empty" return early, so the default content never overwrites theirs.
 */
#include "client/ui/mobile/screens/previews/guild_previews.h"

#include "client/ui/mobile/screens/previews/preview_samples.h"

namespace client {

using engine::Dict;
namespace ps = preview_samples;

namespace {
constexpr const char* MEMBER_SUFFIX = "_member";
constexpr const char* PLAIN_MEMBER = "bento";

bool member_view(const std::string& mode) { return mode.ends_with(MEMBER_SUFFIX); }
}  // namespace

int GuildPreview::section_of(const std::string& mode) {
  // 7 is the length of MEMBER_SUFFIX and must change with it: "ranks_member" has 12 characters,
  // leaves "ranks" and gives 2.
  const std::string base = member_view(mode) ? mode.substr(0, mode.size() - 7) : mode;
  if (base == "info") return 0;
  if (base == "ranks" || base == "ranks_edit") return 2;
  if (base == "skills") return 3;
  if (base == "emblem") return 4;
  if (base == "chat") return 5;
  return 1;
}

std::unique_ptr<MScreen> GuildPreview::_make() { return std::make_unique<GuildScreen>(nullptr); }

void GuildPreview::_fill(GuildScreen& s) {
  if (mode == "none") {
    s.preview_invites(ps::guild_invites());
    s.preview_apply(Dict::object(), true, ps::ME);
    return;
  }
  const bool member = member_view(mode);
  s.preview_apply(ps::guild(member), true, member ? PLAIN_MEMBER : ps::ME);
  for (const Dict& line : ps::guild_chat()) s.preview_chat(line);
  if (mode == "ranks_edit") {
    // In the sample guild, 2 is both the id and the position of "Membro".
    s.model().set_open_rank(2);
    s.model().mark_ranks_dirty();
  }
  s.choose_section(section_of(mode));
}

std::unique_ptr<MScreen> RankingPreview::_make() { return std::make_unique<RankingScreen>(nullptr); }

void RankingPreview::_fill(RankingScreen& s) {
  if (mode == "error") {
    s.on_error("rate_limit");
    return;
  }
  if (mode == "empty") {
    s.model().choose_category(PVP);
    s.on_result(ps::ranking_empty());
    return;
  }
  if (mode == "craft") {
    s.model().choose_category(CRAFTS);
    s.model().choose_craft(ENCHANTING);
    s.model().choose_class(LANCER);
    // The pager moves only within a page count it has seen.
    Dict first = ps::ranking_craft();
    // The sample is page 2 of 3, so a copy relabelled as page 1 brings the count first.
    first["page"] = 1;
    s.on_result(first);
    s.model().go_page(2);
    s.on_result(ps::ranking_craft());
    return;
  }
  s.on_result(ps::ranking());
}

}  // namespace client
