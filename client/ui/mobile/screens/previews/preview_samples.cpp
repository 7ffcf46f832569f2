/*
 * Builds the data the screen previews show, from bags and people to rankings, auctions and trades.
 * Each function returns a fresh Dict, parsed from a JSON literal or put together in code, so a
 * caller may edit its result without changing what the next call gets. Requests, mails and notices
 * take the current time from the caller and place their times at fixed distances from it. Many
 * samples refer to each other by id, username or position, so a change to one has to be carried
 * over to those that name it.
 */
#include "client/ui/mobile/screens/previews/preview_samples.h"

#include "engine/io/dict.h"

namespace client::preview_samples {

using engine::Dict;

namespace {
// The parse result is dereferenced without a check, so text has to be valid JSON. The callers pass
// literals from this file.
Dict json(const char* text) { return *engine::parse_json(text); }
}  // namespace

// The ids i1 to i7 are the keys bag_rows picks by, and the bank, shop and trade samples all draw
// on them. Stackable rows carry maxStack and "equipSlot":"none"; equipment has equipSlotStr
// instead and a quantity of 1.
Dict bag() {
  return json(R"([
    {"id":"i1","templateId":"potion_hp","name":"Poção de Vida","icon":"blank","rarity":"common",
     "itemTypeStr":"consumable","equipSlot":"none","healHp":50,"maxStack":99,"value":25,
     "description":"Recupera um pouco de vida na hora.","quantity":12},
    {"id":"i2","templateId":"potion_mp","name":"Poção de Mana","icon":"blank","rarity":"common",
     "itemTypeStr":"consumable","equipSlot":"none","healMp":30,"maxStack":99,"value":30,"quantity":5},
    {"id":"i3","templateId":"bow_elven","name":"Arco Élfico","icon":"bow","rarity":"rare","itemTypeStr":"weapon",
     "equipSlotStr":"weapon","damageTypeStr":"projectile","projDamageMin":9,"projDamageMax":15,"levelReq":3,
     "bonusDex":3,"value":1200,"quantity":1},
    {"id":"i4","templateId":"helmet_steel","name":"Elmo de Aço","icon":"helmet","rarity":"uncommon",
     "itemTypeStr":"armor","equipSlotStr":"helmet","physDefense":5,"levelReq":2,"value":400,"quantity":1},
    {"id":"i5","templateId":"ore_iron","name":"Minério de Ferro","icon":"blank","rarity":"common",
     "itemTypeStr":"material","equipSlot":"none","maxStack":99,"value":8,"quantity":8},
    {"id":"i6","templateId":"leather_tanned","name":"Couro Curtido","icon":"blank","rarity":"common",
     "itemTypeStr":"material","equipSlot":"none","maxStack":99,"value":10,"quantity":7},
    {"id":"i7","templateId":"ring_power","name":"Anel de Poder","icon":"ring","rarity":"epic",
     "itemTypeStr":"accessory","equipSlotStr":"ring","bonusStr":3,"bonusVit":2,"levelReq":6,"value":5000,
     "quantity":1}])");
}

// An object keyed by slot, not an array like bag(). Each key repeats the equipSlotStr of the item
// under it, so the two have to change together.
Dict equipped() {
  return json(R"({
    "weapon":{"id":"e1","templateId":"sword_iron","name":"Espada de Ferro","icon":"sword","rarity":"uncommon",
              "itemTypeStr":"weapon","equipSlotStr":"weapon","physDamageMin":8,"physDamageMax":14,"bonusStr":2,
              "levelReq":1,"quantity":1},
    "chest":{"id":"e2","templateId":"chest_plate","name":"Couraça de Placas","icon":"chest","rarity":"rare",
             "itemTypeStr":"armor","equipSlotStr":"chest","physDefense":8,"magicDefense":2,"bonusVit":3,
             "levelReq":5,"quantity":1},
    "boots":{"id":"e3","templateId":"boots_elven","name":"Botas Élficas","icon":"boots","rarity":"common",
             "itemTypeStr":"armor","equipSlotStr":"boots","physDefense":2,"quantity":1}})");
}

// Picks rows of bag() in the order of ids, not of the bag: {"i4", "i2", "i7"} gives the helmet,
// the mana potion and the ring. An unknown id is skipped without notice, and an id given twice
// gives two rows, so a caller that indexes the result relies on its ids being in bag().
Dict bag_rows(const std::vector<std::string>& ids) {
  const Dict all = bag();
  Dict out = Dict::array();
  for (const std::string& id : ids)
    for (const Dict& item : all)
      if (engine::get_str(item, "id") == id) out.push_back(item);
  return out;
}

// Three friends are online and two offline. The usernames, names, classes and levels are repeated
// in party() and guild(), so the same people appear across the screens.
Dict friends() {
  return json(R"([
    {"username":"ravi","charName":"Ravi Pedrafria","class":"Rogue","level":18,"online":true},
    {"username":"nina","charName":"Nina Brasa","class":"Mage","level":22,"online":true},
    {"username":"tor","charName":"Tor","class":"Warrior","level":9,"online":false},
    {"username":"bento","charName":"Bento Luzeiro","class":"Cleric","level":31,"online":true},
    {"username":"maximiliana","charName":"Maximiliana dos Campos Dourados","class":"Paladin","level":45,
     "online":false}])");
}

// Returns the first n requests: none for n of 0 or less, and no more than the three that exist.
// now_ms is in milliseconds, unlike the seconds that mails() and notices() take.
Dict requests(int n, int64_t now_ms) {
  Dict all = json(R"([
    {"id":"r1","from":"duda","charName":"Duda Ventania","class":"Archer","level":7},
    {"id":"r2","from":"caio","charName":"Caio Ferro","class":"Warrior","level":12},
    {"id":"r3","from":"iara","charName":"Iara","class":"Mage","level":3}])");
  const int64_t minute = 60 * 1000, hour = 60 * minute, day = 24 * hour;
  // One minute short of three days, five hours ahead, and one minute in the past. The third
  // request has therefore already expired at now_ms, and it appears only when n is 3 or more.
  const int64_t at[3] = {now_ms + 3 * day - minute, now_ms + 5 * hour, now_ms - minute};
  Dict out = Dict::array();
  for (int i = 0; i < n && i < 3; ++i) {
    Dict r = all[size_t(i)];
    r["expiresAt"] = at[i];
    out.push_back(r);
  }
  return out;
}

// The leader is given by username, so "ravi" points at the second member row. Health runs from
// full (252 of 252) down to 95 of 500, which is 19 percent.
Dict party(bool own_lead) {
  Dict p = json(R"({"partyId":"party_7","expShare":true,"itemShare":false,"members":[
    {"username":"lia","charName":"Lia Ventoverde","class":"Archer","level":4,"online":true,"currentHp":252,"maxHp":252},
    {"username":"ravi","charName":"Ravi Pedrafria","class":"Rogue","level":18,"online":true,"currentHp":310,"maxHp":420},
    {"username":"bento","charName":"Bento Luzeiro","class":"Cleric","level":31,"online":true,"currentHp":95,"maxHp":500}]})");
  p["leader"] = own_lead ? ME : "ravi";
  return p;
}

Dict bestiary_entries() {
  return json(R"([
    {"id":"slime_green","visual":"slime","name":"Geleia Verde","level":1,"levelMax":3,"rank":"normal",
     "biome":"forest","kills":12,"meta":50,"stage":1,"claimed":false},
    {"id":"wolf_forest","visual":"wolf","name":"Lobo da Floresta","level":4,"levelMax":6,"rank":"normal",
     "biome":"forest","kills":38,"meta":50,"stage":2,"claimed":false},
    {"id":"boar_plains","visual":"boar","name":"Javali das Planícies","level":3,"levelMax":5,"rank":"normal",
     "biome":"plains","kills":50,"meta":50,"stage":3,"claimed":true},
    {"id":"toad_king","visual":"toad","name":"Sapo Rei","level":9,"levelMax":9,"rank":"elite",
     "biome":"swamp","kills":50,"meta":50,"stage":3,"claimed":false},
    {"id":"swamp_hydra","visual":"hydra","name":"???","level":15,"levelMax":15,"rank":"boss",
     "biome":"swamp","kills":0,"meta":50,"stage":0,"claimed":false}])");
}

// done is 1, although two entries have all 50 kills: only one of those is claimed. total is
// independent of the five sample rows.
Dict bestiary_totals() {
  return json(R"({"done":1,"total":253,"buffSummary":"1 bônus ativo","biomes":[
    {"id":"forest","name":"Floresta"},{"id":"plains","name":"Planícies"},{"id":"swamp","name":"Pântano"}]})");
}

// Details of the entry wolf_forest, whose stage 2 is repeated here and has to agree with it. The
// biome comes as a display name, where the entry has an id.
Dict bestiary_detail() {
  return json(R"({"id":"wolf_forest","visual":"wolf","name":"Lobo da Floresta","stage":2,"biomeName":"Floresta",
    "damageType":"physical","hp":{"min":312,"max":901},"atk":37,"pdef":5,"mdef":4,"weak":[],"resist":["earth"],
    "buff":{"dmg":0.02,"def":0.02}})");
}

// One line for each of seven channels, in order of time. The system and battle lines have an empty
// who and user, since no player wrote them; two other lines hold a :name: code inside the text.
Dict chat_history() {
  return json(R"([
    {"ch":"all","who":"Ravi Pedrafria","user":"ravi","text":"Alguém para a caverna? :sword:","time":"14:58"},
    {"ch":"system","who":"","user":"","text":"O servidor reinicia às 16:00.","time":"14:59"},
    {"ch":"party","who":"Bento Luzeiro","user":"bento","text":"Cura pronta, podem puxar.","time":"15:00"},
    {"ch":"guild","who":"Nina Brasa","user":"nina","text":"Reunião da guilda hoje à noite :smile:","time":"15:01"},
    {"ch":"pm","who":"Tor","user":"tor","text":"Me passa o arco depois?","time":"15:02"},
    {"ch":"battle","who":"","user":"","text":"Você causou 42 de dano em Lobo da Floresta.","time":"15:03"},
    {"ch":"local","who":"Duda Ventania","user":"duda","text":"Vendo couro curtido barato!","time":"15:04"}])");
}

// Covers a mail with items and gold, one with items only, and a read news mail with neither. now_s
// is in seconds.
Dict mails(int64_t now_s) {
  Dict m = json(R"([
    {"id":1,"kind":"item","title":"Recompensa do evento","from":"Sistema","read":false,
     "body":"Obrigado por participar do festival da colheita!","gold":5000,"claimed":false,"expiresAt":0,
     "items":[
       {"id":"a1","templateId":"potion_hp","name":"Poção de Vida","icon":"blank","rarity":"common",
        "itemTypeStr":"consumable","equipSlot":"none","healHp":50,"maxStack":99,"quantity":10},
       {"id":"a2","templateId":"bow_elven","name":"Arco Élfico","icon":"bow","rarity":"rare",
        "itemTypeStr":"weapon","equipSlotStr":"weapon","projDamageMin":9,"projDamageMax":15,"levelReq":3,
        "quantity":1}]},
    {"id":2,"kind":"item","title":"Um presente","from":"Ravi Pedrafria","read":false,
     "body":"Sobrou couro da caçada, fica com você.","gold":0,"claimed":false,
     "items":[
       {"id":"a3","templateId":"leather_tanned","name":"Couro Curtido","icon":"blank","rarity":"common",
        "itemTypeStr":"material","equipSlot":"none","quantity":7}]},
    {"id":3,"kind":"news","title":"Aviso da guilda","from":"Nina Brasa","read":true,
     "body":"Treino de guilda no sábado, na praça da capital.","items":[],"gold":0,"claimed":false,
     "expiresAt":0}])");
  // Ages of 10 minutes, 25 hours (90000 s) and, for the third mail, a little over 3 days (260000 s
  // against 259200 s).
  m[0]["sentAt"] = now_s - 600;
  m[1]["sentAt"] = now_s - 90000;
  // 60 hours ahead. This is the one mail with a real expiry time; the other two carry 0 from the
  // literal.
  m[1]["expiresAt"] = now_s + 216000;
  m[2]["sentAt"] = now_s - 260000;
  return m;
}

// Two invitations that can be acted on and one plain system notice. now_s is in seconds.
Dict notices(int64_t now_s) {
  Dict n = json(R"([
    {"id":11,"kind":"party_invite","text":"Ravi Pedrafria convidou você para o grupo.","actionable":true},
    {"id":12,"kind":"guild_invite","text":"Nina Brasa convidou você para a guilda Lâminas do Norte.","actionable":true},
    {"id":13,"kind":"system","text":"Manutenção programada amanhã às 06:00.","actionable":false}])");
  n[0]["createdAt"] = now_s - 30;
  // 4000 s is 1 hour, 6 minutes and 40 seconds; the notices before and after it are 30 seconds and
  // 25 hours old.
  n[1]["createdAt"] = now_s - 4000;
  n[2]["createdAt"] = now_s - 90000;
  return n;
}

// Two short lines and one answer of each kind: advance, bind and close. The bind answer also
// carries the town it binds to.
Dict priest_dialogue() {
  return json(R"({"name":"Irmã Celina","role":"Sacerdote","npc":"priest",
    "lines":["Que a luz guie seus passos, viajante.","Posso guardar sua alma neste templo, se quiser."],
    "answers":[{"text":"Aceitar","kind":"advance","marker":"!"},
               {"text":"Sintonizar aqui","kind":"bind","town":"capital"},
               {"text":"Até mais","kind":"close"}]})");
}

// With both false, only the second and longer paragraph is spoken. The lines are put together in
// code because their number depends on this flag; the name, role and answers stay the same.
Dict captain_dialogue(bool both) {
  const char* first =
      "Desde que a ponte do norte caiu, as caravanas passam pela estrada velha, e a estrada velha passa pela "
      "floresta. Os lobos aprenderam isso antes de nós. Todas as noites ouvimos os uivos mais perto das "
      "muralhas, e os guardas já não dormem direito.";
  const char* second =
      "Preciso de alguém que limpe a trilha até o moinho, derrote a matilha que se esconde perto do riacho e "
      "traga de volta a bandeira da caravana perdida. Não é serviço para um novato, mas a guarnição inteira "
      "está presa aqui. Se aceitar, o capitão da ponte saberá recompensar você quando voltar com vida.";
  Dict d = json(R"({"name":"Capitão Orlan","role":"Capitão da guarda",
    "answers":[{"text":"Aceitar","kind":"advance","marker":"!"},{"text":"Até mais","kind":"close"}]})");
  Dict lines = Dict::array();
  if (both) lines.push_back(first);
  lines.push_back(second);
  d["lines"] = lines;
  return d;
}

// Rank ids are not positions: "Recruta" is fourth in the list but has id 19, so members find their
// rank by id. g_fortune is locked twice over, needing guild level 5 where the guild has 3, and
// g_vigor at level 2 where it has 1. memberCount matches the four member rows.
Dict guild(bool member_view) {
  Dict g = json(R"({"name":"Lâminas do Norte","level":3,"exp":640,"expNext":1500,"leader":"lia","memberCount":4,
    "maxMembers":16,"myRankId":0,"myPerms":["invite","kick","guild_chat","use_storage","edit_ranks","edit_notice"],
    "ranks":[{"id":0,"name":"Líder","perms":[],"expTax":0},
             {"id":1,"name":"Oficial","perms":["invite","kick","guild_chat"],"expTax":5},
             {"id":2,"name":"Membro","perms":["use_storage","guild_chat"],"expTax":10},
             {"id":19,"name":"Recruta","perms":["guild_chat"],"expTax":0}],
    "skillPoints":1,
    "skills":[{"id":"g_vigor","name":"Vigor da Guilda","type":"passive","level":1,"maxLevel":5,
               "description":"Mais vida para todos os membros."},
              {"id":"g_rally","name":"Chamado às Armas","type":"active","level":1,"maxLevel":1,"active":true,
               "canUse":true,"description":"Reúne a guilda por alguns minutos."},
              {"id":"g_fortune","name":"Fortuna","type":"passive","level":0,"maxLevel":3,"reqGuildLevel":5,
               "reqSkills":[{"id":"g_vigor","level":2}],"description":"Mais ouro das caçadas."}],
    "notice":{"title":"Treino no sábado","text":"Todos na praça da capital às 20h."},
    "members":[{"username":"lia","charName":"Lia Ventoverde","class":"Archer","level":4,"rankId":0,"online":true},
               {"username":"nina","charName":"Nina Brasa","class":"Mage","level":22,"rankId":1,"online":true},
               {"username":"bento","charName":"Bento Luzeiro","class":"Cleric","level":31,"rankId":2,"online":false},
               {"username":"maximiliana","charName":"Maximiliana dos Campos Dourados","class":"Paladin",
                "level":45,"rankId":19,"online":false}]})");
  if (member_view) {
    // The plain member's view changes only the viewer's own rank and permissions. They repeat
    // those of rank 2, "Membro", which is also the rank of bento, the user GuildPreview passes
    // along with this view.
    g["myRankId"] = 2;
    g["myPerms"] = json(R"(["use_storage","guild_chat"])");
  }
  return g;
}

// The keys differ from chat_history(): from and charName here, user and who there. Each rankName
// agrees with the sender's rankId in guild().
Dict guild_chat() {
  return json(R"([
    {"from":"nina","charName":"Nina Brasa","rankName":"Oficial","text":"Boa caçada hoje, pessoal!"},
    {"from":"bento","charName":"Bento Luzeiro","rankName":"Membro","text":"Alguém tem couro sobrando?"}])");
}

Dict guild_invites() {
  return json(R"([{"guildId":"g42","guildName":"Lâminas do Norte","from":"nina"}])");
}

// Thirteen skills in four schools, with three hotbars of eight slots where "" is a free slot. The
// three learned skills belong to the first school, and its two active ones fill the first two
// slots. The first trap can be learned, while the others show different blocks: level, a required
// skill or a subclass. The rank needed of a required skill stands only in the blockedReason text;
// for example, the fire trap asks for rank 2 of arq_armadilha_espinhos, which is at 0.
Dict skill_tree() {
  return json(R"({"points":{"available":1},"activeBar":0,"mastery":{"damage":0.0,"support":0.0},
    "hotbars":[["arq_tiro_certeiro","arq_chuva_flechas","","","","","",""],
               ["","","","","","","",""],["","","","","","","",""]],
    "skills":[
      {"id":"arq_tiro_certeiro","name":"Tiro Certeiro","type":"active","school":"arqueiro","learned":true,
       "rank":3,"maxRank":5,"requiredLevel":1,"canLearn":true,"manaCost":8,"cooldownMs":3000,
       "description":"Um disparo preciso que causa dano extra."},
      {"id":"arq_chuva_flechas","name":"Chuva de Flechas","type":"active","school":"arqueiro","learned":true,
       "rank":1,"maxRank":5,"requiredLevel":5,"canLearn":true,"manaCost":20,"cooldownMs":9000,
       "description":"Flechas caem sobre uma área."},
      {"id":"arq_olho_aguia","name":"Olho de Águia","type":"passive","school":"arqueiro","learned":true,
       "rank":1,"maxRank":3,"requiredLevel":3,"canLearn":false,"blockedReason":"Requer nível 20",
       "description":"Aumenta o alcance dos disparos."},
      {"id":"arq_armadilha_espinhos","name":"Armadilha de Espinhos","type":"active","school":"armadilhas",
       "learned":false,"rank":0,"maxRank":3,"requiredLevel":4,"canLearn":true,"manaCost":15,"cooldownMs":12000,
       "description":"Prende o inimigo no lugar por um instante."},
      {"id":"arq_armadilha_gelo","name":"Armadilha de Gelo","type":"active","school":"armadilhas",
       "learned":false,"rank":0,"maxRank":3,"requiredLevel":12,"canLearn":false,"blockedReason":"Requer nível 12",
       "manaCost":22,"cooldownMs":15000,"description":"Congela quem pisar nela."},
      {"id":"arq_armadilha_fogo","name":"Armadilha de Fogo","type":"active","school":"armadilhas",
       "learned":false,"rank":0,"maxRank":3,"requiredLevel":18,"requiredSkillId":"arq_armadilha_espinhos",
       "canLearn":false,"blockedReason":"Requer Armadilha de Espinhos rank 2","manaCost":30,"cooldownMs":15000,
       "description":"Explode em chamas ao ser ativada."},
      {"id":"arq_passo_sombrio","name":"Passo Sombrio","type":"active","school":"sombra","learned":false,
       "rank":0,"maxRank":3,"requiredLevel":15,"canLearn":false,"blockedReason":"Requer nível 15","manaCost":18,
       "cooldownMs":10000,"description":"Um salto rápido para trás."},
      {"id":"arq_flecha_sombria","name":"Flecha Sombria","type":"active","school":"sombra","learned":false,
       "rank":0,"maxRank":5,"requiredLevel":20,"requiredSkillId":"arq_passo_sombrio","canLearn":false,
       "blockedReason":"Requer Passo Sombrio rank 1","manaCost":25,"cooldownMs":8000,
       "description":"Causa dano de sombra ao longo do tempo."},
      {"id":"arq_manto_noite","name":"Manto da Noite","type":"passive","school":"sombra","learned":false,
       "rank":0,"maxRank":3,"requiredLevel":25,"canLearn":false,"blockedReason":"Requer nível 25",
       "description":"Mais esquiva à noite."},
      {"id":"arq_tiro_perfurante","name":"Tiro Perfurante","type":"active","school":"elite","learned":false,
       "rank":0,"maxRank":5,"requiredLevel":30,"canLearn":false,"blockedReason":"Exclusiva de subclasse",
       "manaCost":35,"cooldownMs":14000,"description":"Atravessa vários inimigos em linha."},
      {"id":"arq_rajada","name":"Rajada","type":"active","school":"elite","learned":false,"rank":0,"maxRank":5,
       "requiredLevel":30,"canLearn":false,"blockedReason":"Exclusiva de subclasse","manaCost":40,
       "cooldownMs":16000,"description":"Três flechas em sequência."},
      {"id":"arq_bencao_vento","name":"Bênção do Vento","type":"passive","school":"elite","learned":false,
       "rank":0,"maxRank":3,"requiredLevel":70,"canLearn":false,"blockedReason":"Exclusiva de subclasse",
       "description":"O grupo corre mais rápido."},
      {"id":"arq_tempestade","name":"Tempestade de Flechas","type":"active","school":"elite","learned":false,
       "rank":0,"maxRank":3,"requiredLevel":70,"canLearn":false,"blockedReason":"Exclusiva de subclasse",
       "manaCost":60,"cooldownMs":30000,"description":"Uma tempestade de flechas sobre uma grande área."}]})");
}

// Each exclusiveSkills entry is the id of an "elite" skill in skill_tree(), and the levels agree:
// 30 for tier 1 and 70 for tier 2. Only the last subclass is unavailable, so it alone has a reason
// text.
Dict subclasses() {
  return json(R"([
    {"id":"atirador","name":"Atirador","tier":1,"requiredLevel":30,"role":"dps","primaryElement":"wind",
     "description":"Disparos longos e certeiros.","available":true,"unavailableReason":"",
     "exclusiveSkills":["arq_tiro_perfurante"]},
    {"id":"guardiao","name":"Guardião da Mata","tier":1,"requiredLevel":30,"role":"support","primaryElement":"earth",
     "description":"Armadilhas que protegem o grupo.","available":true,"unavailableReason":"",
     "exclusiveSkills":["arq_rajada"]},
    {"id":"falcoeiro","name":"Falcoeiro","tier":2,"requiredLevel":70,"role":"dps","primaryElement":"wind",
     "description":"Caça ao lado de um falcão.","available":true,"unavailableReason":"",
     "exclusiveSkills":["arq_tempestade"]},
    {"id":"vidente","name":"Vidente do Vento","tier":2,"requiredLevel":70,"role":"support","primaryElement":"water",
     "description":"Lê o vento e guia os aliados.","available":false,"unavailableReason":"Requer Guardião da Mata",
     "exclusiveSkills":["arq_bencao_vento"]}])");
}

// Another player's sheet. Its equipment is an array of short rows without ids, not an object by
// slot as in equipped(), and the class is written in lower case, unlike in friends().
Dict inspected() {
  return json(R"({"username":"kael","charName":"Kael Arcoverde","level":23,"race":"elf","class":"archer",
    "guildName":"Lâminas do Norte","guildRank":"Oficial","maxHp":540,"maxMp":210,
    "str":12,"agi":31,"dex":28,"int":10,"luk":18,"vit":14,
    "equippedItems":[{"name":"Arco Longo de Teixo","rarity":"rare","upgradeLevel":3,"type":"weapon"},
                     {"name":"Gibão de Couro","rarity":"uncommon","upgradeLevel":0,"type":"armor"},
                     {"name":"Botas do Vendaval","rarity":"epic","upgradeLevel":0,"type":"boots"},
                     {"name":"Anel de Cobre","rarity":"common","upgradeLevel":0,"type":"ring"}]})");
}

Dict shop_bag() {
  Dict rows = bag_rows({"i1", "i3", "i5", "i6"});
  // One value for each id above, matched by position, so the two lists must grow together or the
  // loop reads past the array. After the renaming, b2 is the bow at 900 and b3 the iron ore at 0.
  const int64_t values[4] = {40, 900, 0, 100};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]["id"] = "b" + std::to_string(i + 1);
    rows[i]["value"] = values[i];
  }
  return rows;
}

// Each ware repeats its templateId as the id of the nested item, while the price stands outside
// the item. sellFraction is 0.25, by which a value of 900 comes to 225.
Dict shop_state(bool empty) {
  Dict s = json(R"({"npcId":"armeiro","name":"Armeiro","sellFraction":0.25,"items":[
    {"templateId":"bow_short","price":9000,"item":{"id":"bow_short","templateId":"bow_short","name":"Arco Curto",
     "icon":"bow","rarity":"common","itemTypeStr":"weapon","equipSlotStr":"weapon","damageTypeStr":"projectile",
     "projDamageMin":5,"projDamageMax":9,"levelReq":1}},
    {"templateId":"bow_hunter","price":18000,"item":{"id":"bow_hunter","templateId":"bow_hunter",
     "name":"Arco de Caçador","icon":"bow","rarity":"uncommon","itemTypeStr":"weapon","equipSlotStr":"weapon",
     "damageTypeStr":"projectile","projDamageMin":8,"projDamageMax":13,"levelReq":4}},
    {"templateId":"bow_long","price":30000,"item":{"id":"bow_long","templateId":"bow_long","name":"Arco Longo",
     "icon":"bow","rarity":"rare","itemTypeStr":"weapon","equipSlotStr":"weapon","damageTypeStr":"projectile",
     "projDamageMin":12,"projDamageMax":19,"levelReq":8}},
    {"templateId":"arrow_iron","price":200,"item":{"id":"arrow_iron","templateId":"arrow_iron",
     "name":"Flechas de Ferro","icon":"arrow","rarity":"common","itemTypeStr":"material","equipSlot":"none",
     "maxStack":99}},
    {"templateId":"potion_hp","price":500,"item":{"id":"potion_hp","templateId":"potion_hp","name":"Poção de Vida",
     "icon":"blank","rarity":"common","itemTypeStr":"consumable","equipSlot":"none","healHp":50,"maxStack":20}}]})");
  s["gold"] = MERCHANT_PURSE;
  // The wares are replaced by an empty array, so the key is still there to read.
  if (empty) s["items"] = Dict::array();
  return s;
}

// Status goes with progress: q2, at 4 of 4, has status 2, and the unfinished quests have 1. d1 is
// the only daily quest.
Dict quests() {
  return json(R"([
    {"id":"q1","title":"Lobos na trilha","objective":"Derrote lobos da floresta","progress":5,"count":8,"status":1,
     "daily":false,"turnin":["guard"]},
    {"id":"q2","title":"Oferenda ao templo","objective":"Entregue as ervas à sacerdotisa","progress":4,"count":4,
     "status":2,"daily":false,"turnin":["priest"]},
    {"id":"q3","title":"A bandeira perdida","objective":"Encontre a bandeira da caravana","progress":0,"count":1,
     "status":1,"daily":false,"turnin":["guard"]},
    {"id":"d1","title":"Colheita do dia","objective":"Colete trigo nos campos","progress":3,"count":20,
     "status":1,"daily":true,"turnin":["farmer"]}])");
}

// Ids out of quests(); q3 is the one left untracked.
Dict tracked() { return json(R"(["q1","q2","d1"])"); }

// None of these ids occur in quests(), though d0 has the same title as the daily d1. The first two
// times are exactly one day (86400 s) apart, and q9 has 0 in place of a time.
Dict completed_quests() {
  return json(R"([
    {"id":"q0","title":"Primeiros passos","daily":false,"completedAt":1767268800},
    {"id":"d0","title":"Colheita do dia","daily":true,"completedAt":1767355200},
    {"id":"q9","title":"O ferreiro da vila","daily":false,"completedAt":0}])");
}

namespace {

// Name and class of each ranked player, best first. ranking() and ranking_craft() both read all
// ten rows by index.
constexpr const char* RANK_NAMES[10][2] = {
    {"Aurora Lâminaveloz", "Warrior"}, {"Ravi Pedrafria", "Rogue"},      {"Nina Brasa", "Mage"},
    {"Bento Luzeiro", "Cleric"},       {"Maximiliana dos Campos Dourados", "Paladin"},
    {"Tor", "Warrior"},                {"Duda Ventania", "Archer"},      {"Caio Ferro", "Lancer"},
    {"Iara", "Mage"},                  {"Kael Arcoverde", "Archer"}};

// The viewer's own row, used by both rankings. Rank 64 lies outside the ten listed rows, and the
// value 2497 stays below the last one in either list.
Dict own_row() {
  return json(R"({"rank":64,"value":2497,"charName":"Lia Ventoverde","class":"Archer","level":4})");
}

}  // namespace

// The arrays and RANK_NAMES are read at the same index: i = 2 gives rank 3, Nina Brasa, level 50
// and 21006726. Values have to fall from row to row to fit the ranks.
Dict ranking() {
  const int64_t values[10] = {115649512, 78943681, 21006726, 196312, 34170, 21502, 9800, 7311, 4100, 2600};
  const int levels[10] = {80, 72, 50, 14, 8, 7, 6, 6, 5, 4};
  Dict rows = Dict::array();
  for (int i = 0; i < 10; ++i)
    rows.push_back(Dict{{"rank", i + 1}, {"charName", RANK_NAMES[i][0]}, {"class", RANK_NAMES[i][1]},
                        {"level", levels[i]}, {"value", values[i]}});
  return Dict{{"category", "level"}, {"sub", ""}, {"period", "all"}, {"page", 1}, {"pages", 3},
              {"rows", rows}, {"me", own_row()}};
}

// Answers as page 2 of 3, which RankingPreview needs after it turns to page 2. Values fall by 7000
// a row from 90000 to 27000, and extra is text running from "40" down to "31".
Dict ranking_craft() {
  Dict rows = Dict::array();
  for (int i = 0; i < 10; ++i)
    rows.push_back(Dict{{"rank", i + 1}, {"charName", RANK_NAMES[i][0]}, {"class", RANK_NAMES[i][1]},
                        {"level", 10 + i}, {"value", int64_t(90000 - 7000 * i)}, {"extra", std::to_string(40 - i)}});
  return Dict{{"category", "lifeskill"}, {"sub", "encantamento"}, {"period", "all"}, {"classFilter", "Lancer"},
              {"page", 2}, {"pages", 3}, {"rows", rows}, {"me", own_row()}};
}

// Has no "me" row, and still counts one page. The category is the one RankingPreview chooses
// before handing this in.
Dict ranking_empty() {
  return Dict{{"category", "pvp"}, {"sub", ""}, {"period", "all"}, {"page", 1}, {"pages", 1},
              {"rows", Dict::array()}};
}

// AuctionPreview picks b2 from here by id for its selling variant.
Dict auction_bag() {
  return json(R"([
    {"id":"b1","templateId":"leather_tanned","name":"Couro Curtido","icon":"blank","rarity":"common",
     "itemTypeStr":"material","equipSlot":"none","maxStack":99,"value":10,"quantity":7},
    {"id":"b2","templateId":"sword_rune","name":"Espada Rúnica","icon":"sword","rarity":"epic",
     "itemTypeStr":"weapon","equipSlotStr":"weapon","physDamageMin":18,"physDamageMax":27,"levelReq":12,
     "value":24000,"quantity":1},
    {"id":"b3","templateId":"potion_hp","name":"Poção de Vida","icon":"blank","rarity":"common",
     "itemTypeStr":"consumable","equipSlot":"none","healHp":50,"maxStack":99,"value":25,"quantity":4}])");
}

namespace {

// Where nobody has bid, minNextBid equals startPrice, as with 160 in listing 102; listing 101 has
// a bid of 4500 and asks for 4750. A buyout of 0 appears once, in 102. The remaining times are
// 1.5, 24, 12 and 1 hours in milliseconds.
Dict auction_listings() {
  return json(R"([
    {"id":101,"name":"Arco Élfico","qty":1,"rarity":"rare","item":{"name":"Arco Élfico","icon":"bow","rarity":"rare"},
     "startPrice":3000,"currentBid":4500,"buyout":9000,"minNextBid":4750,"levelReq":3,"endsInMs":5400000,
     "mine":false},
    {"id":102,"name":"Couro Curtido","qty":12,"rarity":"common",
     "item":{"name":"Couro Curtido","icon":"blank","rarity":"common"},"startPrice":160,"currentBid":0,"buyout":0,
     "minNextBid":160,"levelReq":0,"endsInMs":86400000,"mine":true},
    {"id":103,"name":"Espada Rúnica","qty":1,"rarity":"epic",
     "item":{"name":"Espada Rúnica","icon":"sword","rarity":"epic"},"startPrice":80000,"currentBid":0,
     "buyout":150000,"minNextBid":80000,"levelReq":12,"endsInMs":43200000,"mine":false},
    {"id":104,"name":"Poção de Vida","qty":5,"rarity":"common",
     "item":{"name":"Poção de Vida","icon":"blank","rarity":"common"},"startPrice":100,"currentBid":0,
     "buyout":250,"minNextBid":100,"levelReq":0,"endsInMs":3600000,"mine":true}])");
}

}  // namespace

// Pages count from 0 here, while the rankings count from 1. The total of 24 covers all three
// pages, not just the four rows given.
Dict auction_results() {
  return Dict{{"listings", auction_listings()}, {"page", 0}, {"pages", 3}, {"total", 24}};
}

// Takes listings 104 and 102 by position, the two marked as mine, with the one ending sooner
// first. Reordering auction_listings() would pick others. The bid repeats the current bid and end
// time of listing 101.
Dict auction_mine() {
  const Dict all = auction_listings();
  Dict own = Dict::array();
  own.push_back(all[size_t(3)]);
  own.push_back(all[size_t(1)]);
  Dict bids = json(R"([{"name":"Arco Élfico","myBid":4500,"endsInMs":5400000}])");
  return Dict{{"listings", own}, {"bids", bids}};
}

// i3 stays in the bag although trade_mine() offers it, under the same id in both.
Dict trade_bag() { return bag_rows({"i1", "i2", "i3", "i5", "i7"}); }

Dict trade_mine() { return bag_rows({"i3"}); }

// The partner's items are copies of i2 and i7 with ids of their own, because trade_bag() also
// holds i2 and i7 and the two sides would otherwise share ids. The potion count of 20 differs from
// the 5 in the bag.
Dict trade_theirs() {
  Dict mana = bag_rows({"i2"})[0];
  mana["id"] = "t1";
  mana["quantity"] = 20;
  Dict ring = bag_rows({"i7"})[0];
  ring["id"] = "t2";
  Dict out = Dict::array();
  out.push_back(mana);
  out.push_back(ring);
  return out;
}

}  // namespace client::preview_samples
