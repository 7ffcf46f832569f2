#include "client/app/startup.h"

#include "client/app/app_guild.h"

#include "client/social/register_social.h"
#include "client/standins/standin_parts.h"
#include "client/ui/mobile/hud/register_mobile_hud.h"
#include "client/windows/bestiary/register_bestiary.h"
#include "client/windows/bind_town/register_bind_town.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/character/register_character.h"
#include "client/windows/chat/register_chat.h"
#include "client/windows/combat/register_combat.h"
#include "client/windows/crafting/register_crafting.h"
#include "client/windows/friends/register_friends.h"
#include "client/windows/gathering/register_gathering.h"
#include "client/windows/guild/register_guild_window.h"
#include "client/windows/invites/register_invites.h"
#include "client/windows/mail/register_mail_window.h"
#include "client/windows/notices/register_notices.h"
#include "client/windows/map/register_map.h"
#include "client/windows/merchant/register_merchant.h"
#include "client/windows/party/register_party.h"
#include "client/windows/pets/register_pets.h"
#include "client/windows/player/register_player.h"
#include "client/windows/ranking/register_ranking_window.h"
#include "client/windows/rift/register_rift.h"
#include "client/windows/settings/register_settings.h"
#include "client/windows/skills/register_skills.h"
#include "client/windows/staff/register_staff.h"
#include "client/windows/trade/register_trade.h"

namespace client {

void register_windows(WindowCatalogue& catalogue) {
  register_settings(catalogue);
  register_guild(catalogue);
  register_bestiary(catalogue);
  // This call is separate from add_global_notices, which install_neighbours makes on the tree
  // right after this function returns.
  register_notices(catalogue);
  register_bind_town(catalogue);
  register_merchant(catalogue);
  register_gathering(catalogue);
  register_pets(catalogue);
  register_crafting(catalogue);
  register_skills(catalogue);
  register_combat(catalogue);
  register_character(catalogue);
  register_social(catalogue);
  register_chat(catalogue);
  register_staff(catalogue);
  register_rift(catalogue);
  register_map(catalogue);
  // Not a repeat of register_guild above: the two are different functions and both have to run.
  register_guild_window(catalogue);
  register_mail_window(catalogue);
  register_ranking_window(catalogue);
  register_party(catalogue);
  register_friends(catalogue);
  register_invites(catalogue);
  register_player(catalogue);
  register_trade(catalogue);
  register_mobile_hud(catalogue);
  // The one place that hands the unbuilt rows to the stand-ins.
  register_standin_windows(catalogue);
}

}  // namespace client
