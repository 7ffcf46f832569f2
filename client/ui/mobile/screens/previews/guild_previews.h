#pragma once
// Previews of the guild and ranking screens.
#include <string>

#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"
#include "client/ui/mobile/screens/guild/ranking/ranking_screen.h"

namespace client {

class GuildPreview : public ScreenPreview<GuildScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Guilda/guilda_preview";
  GuildPreview() : ScreenPreview("GuildPreview") {}
  // "" (members), a section "info", "ranks", "skills", "emblem", "chat",
  // any of them ending in "_member" (seen by a plain member), "ranks_edit"
  // or "none" (no guild, one invitation).
  std::string mode;
  // The section index a mode opens.
  static int section_of(const std::string& mode);

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(GuildScreen& s) override;
};

class RankingPreview : public ScreenPreview<RankingScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Ranking/ranking_preview";
  static constexpr int PVP = 3, CRAFTS = 1, ENCHANTING = 10, LANCER = 7;
  RankingPreview() : ScreenPreview("RankingPreview") {}
  // "", "empty", "error" or "craft".
  std::string mode;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(RankingScreen& s) override;
};

}  // namespace client
