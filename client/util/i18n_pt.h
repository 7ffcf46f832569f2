/*
 * Keeps the game's Portuguese names in compile-time tables and declares the static lookups that
 * scan them. A class reaches its schools through SCHOOLS, whose spans point at the per-class
 * arrays, with SCHOOLS_ANY behind them for elements a class lacks. The title found there can be
 * passed on to tab(), which is keyed by that title, so a renamed school or subclass needs its
 * TAB_SHORT key renamed too. The skill id lists stand apart: skill() reads only the named rows of
 * SKILLS. Nothing here changes at run time, so the lookups depend on no order of calls.
 */
#pragma once
// Portuguese names the player sees for the server's identifiers of classes,
// races, subclasses, skills, skill schools and gathering resources. Every
// lookup falls back to a name it is given or to the identifier itself, so an
// identifier the tables don't know still shows something sensible.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace client {

// Everything is static and public, so the tables can be walked or checked at compile time as well
// as searched through the lookups. Keys are compared byte by byte: spelling, case and underscores
// decide whether a row is ever found.
class I18nPt {
 public:
  // Both views point at string literals, which live for the whole run; that is why ui() can hand
  // out a text without copying it. A row made from a temporary string would leave those views
  // dangling.
  struct Row {
    // Unique within its table: the scan stops at the first match, so a second row with the same
    // key would never be shown.
    std::string_view key;
    // Copied into a new string by the lookups, except ui(), which returns this view itself.
    std::string_view text;
  };
  // One class's schools: element id to school title.
  struct ClassSchools {
    // In lower case, because school() lower-cases the class id before comparing. One entry per
    // class: the search stops at the first that matches, even if that set lacks the element.
    std::string_view klass;
    // A span because the sets differ in length: two rows for the cleric, eight for the mage. It
    // does not own the rows, so it must point at an array with static storage.
    std::span<const Row> schools;
  };
  // One class's block of skill ids (the skill table's key space).
  struct ClassSkillIds {
    // The same class ids that CLASSES and SCHOOLS use, so a new class needs an entry in each of
    // the three tables to have a name, schools of its own and a skill block.
    std::string_view klass;
    // Takes its length from the array it is built from, so a new id changes only that array and
    // the count in its type.
    std::span<const std::string_view> ids;
  };

  // There is no state to construct; the lookups are called on the class name. Since C++20 a
  // deleted constructor also stops the class from being an aggregate, so I18nPt{} does not compile
  // either.
  I18nPt() = delete;

  // "level" is a printf format taking the level as a whole number.
  static constexpr std::array<Row, 2> UI{{
      {"level", "Nv. %d"},
      {"skills", "Habilidades"},
  }};

  // Keys are in lower case because klass() lower-cases its argument: "Mage" finds "mage" and gives
  // "Mago". The number in the array type must match the rows, here and in the other tables: more
  // rows than the number fail to compile, while fewer leave blank rows at the end, and a blank key
  // would match an empty lookup.
  static constexpr std::array<Row, 8> CLASSES{{
      {"warrior", "Guerreiro"},
      {"archer", "Arqueiro"},
      {"mage", "Mago"},
      {"rogue", "Assassino"},
      {"cleric", "Clérigo"},
      {"paladin", "Paladino"},
      {"barbarian", "Bárbaro"},
      {"lancer", "Lanceiro"},
  }};

  // Keys have underscores for spaces and no capitals, the form race() gives its argument before
  // the scan. A key written with a space or a capital could never match, and the player would see
  // the server's spelling instead.
  static constexpr std::array<Row, 6> RACES{{
      {"human", "Humano"},
      {"elf", "Elfo"},
      {"dark_elf", "Elfo Sombrio"},
      {"orc", "Orc"},
      {"skeleton", "Esqueleto"},
      {"undead", "Morto-vivo"},
  }};

  // Matched exactly, without lower-casing: "Guardian" misses and yields the server's name.
  // "cleric" is a class id as well, with another text ("Clérigo" there, "Sacerdote" here), so an
  // id must be looked up in the table of its own kind. Each text here is also a key of TAB_SHORT;
  // change the two together.
  static constexpr std::array<Row, 25> SUBCLASSES{{
      {"arcanist", "Arcanista"},
      {"shaman", "Xamã"},
      {"elementalist", "Elementalista"},
      {"warlock", "Bruxo"},
      {"swordmaster", "Mestre da Lâmina"},
      {"guardian", "Guardião"},
      {"berserker", "Furioso"},
      {"assassin", "Executor"},
      {"poison_master", "Mestre dos Venenos"},
      {"duelist", "Duelista"},
      {"trickster", "Trapaceiro"},
      {"templar", "Templário"},
      {"crusader", "Cruzado"},
      {"cleric", "Sacerdote"},
      {"inquisitor", "Inquisidor"},
      {"sniper", "Atirador de Elite"},
      {"elemental_archer", "Arqueiro Elemental"},
      {"beastmaster", "Domador"},
      {"bloodthirster", "Sedento de Sangue"},
      {"warlord", "Senhor da Guerra"},
      {"stormborn", "Filho da Tempestade"},
      {"holy_lancer", "Lanceiro Sagrado"},
      {"dragon_lancer", "Cavaleiro Dragão"},
      {"windrider", "Cavaleiro dos Ventos"},
      {"dread_knight", "Cavaleiro Sombrio"},
  }};

  // Keyed by element id in lower case. "none" is the key school() uses when it is given no
  // element. Elements left out fall through to SCHOOLS_ANY, so a warrior's poison skills come
  // under "Via do Veneno".
  static constexpr std::array<Row, 6> SCHOOLS_WARRIOR{{
      {"none", "Arte da Guerra"},
      {"bleed", "Fio Rubro"},
      {"arcane", "Aço Rúnico"},
      {"fire", "Aço em Brasa"},
      {"ice", "Aço Invernal"},
      {"shadow", "Táticas Sujas"},
  }};

  // The same element reads differently for each class: fire is "Sangue de Lava" here and "Aço em
  // Brasa" for the warrior. That is why school() picks the class's set before it looks at the
  // element.
  static constexpr std::array<Row, 6> SCHOOLS_BARBARIAN{{
      {"none", "Força Bruta"},
      {"earth", "Punho da Terra"},
      {"fire", "Sangue de Lava"},
      {"bleed", "Fúria Rubra"},
      {"ice", "Fúria Glacial"},
      {"lightning", "Ira do Trovão"},
  }};

  // Elements without a row here take two steps to a tab name: bleed gives a rogue "Via do Sangue"
  // from the generic set, and tab() then cuts the prefix to leave "Sangue".
  static constexpr std::array<Row, 4> SCHOOLS_ROGUE{{
      {"none", "Lâmina Oculta"},
      {"poison", "Arte do Veneno"},
      {"shadow", "Véu da Noite"},
      {"earth", "Truques Sujos"},
  }};

  // The short forms of these titles in TAB_SHORT all differ ("Mira", "Invernal", "Caçador",
  // "Pontas", "Rúnica", "Funesta", "Rubra"), so the class's tabs can be told apart. A new title
  // needs a short form that keeps this true.
  static constexpr std::array<Row, 7> SCHOOLS_ARCHER{{
      {"none", "Mira Certeira"},
      {"ice", "Arco Invernal"},
      {"wind", "Vento Caçador"},
      {"poison", "Pontas Tóxicas"},
      {"arcane", "Flecha Rúnica"},
      {"shadow", "Flecha Funesta"},
      {"bleed", "Chuva Rubra"},
  }};

  // A short form does not identify a class: "Gelo Eterno" becomes "Inverno" in a tab, just as the
  // warrior's "Aço Invernal" does. Within this set the short forms differ. Water, wind, poison and
  // bleed have no row and take the generic titles.
  static constexpr std::array<Row, 8> SCHOOLS_MAGE{{
      {"none", "Grimório"},
      {"arcane", "Arte Arcana"},
      {"fire", "Pira Ardente"},
      {"ice", "Gelo Eterno"},
      {"lightning", "Céu Trovejante"},
      {"holy", "Luz Branda"},
      {"shadow", "Ritos Sombrios"},
      {"earth", "Raiz Profunda"},
  }};

  // Any element but these two goes to the generic set: shadow gives a cleric "Via das Sombras",
  // shown as "Sombras" in a tab.
  static constexpr std::array<Row, 2> SCHOOLS_CLERIC{{
      {"none", "Graça Serena"},
      {"holy", "Luz da Prece"},
  }};

  // The "none" row matters even in so small a set: without it a paladin's plain skills would fall
  // through to the generic "Fundamentos" instead of "Escudo e Fé".
  static constexpr std::array<Row, 2> SCHOOLS_PALADIN{{
      {"none", "Escudo e Fé"},
      {"holy", "Voto da Luz"},
  }};

  // Row order has no effect on the result, since keys are unique and the scan looks for an equal
  // one. Lightning is absent, so a lancer gets "Via do Trovão" for it, and "Trovão" in a tab.
  static constexpr std::array<Row, 7> SCHOOLS_LANCER{{
      {"none", "Arte da Lança"},
      {"holy", "Luz da Lança"},
      {"fire", "Fogo do Dragão"},
      {"bleed", "Ponta Rubra"},
      {"wind", "Lança do Vento"},
      {"shadow", "Penumbra"},
      {"ice", "Haste Gélida"},
  }};

  // Class id to its schools; the "none" element is the class's plain school.
  static constexpr std::array<ClassSchools, 8> SCHOOLS{{
      {"warrior", SCHOOLS_WARRIOR},
      {"barbarian", SCHOOLS_BARBARIAN},
      {"rogue", SCHOOLS_ROGUE},
      {"archer", SCHOOLS_ARCHER},
      {"mage", SCHOOLS_MAGE},
      {"cleric", SCHOOLS_CLERIC},
      {"paladin", SCHOOLS_PALADIN},
      {"lancer", SCHOOLS_LANCER},
  }};

  // Used when the class has no school of that element.
  static constexpr std::array<Row, 12> SCHOOLS_ANY{{
      {"none", "Fundamentos"},
      {"fire", "Via da Chama"},
      {"water", "Via das Águas"},
      {"ice", "Via do Gelo"},
      {"wind", "Via do Vento"},
      {"earth", "Via da Terra"},
      {"lightning", "Via do Trovão"},
      {"holy", "Via da Luz"},
      {"shadow", "Via das Sombras"},
      {"poison", "Via do Veneno"},
      {"bleed", "Via do Sangue"},
      {"arcane", "Via Arcana"},
  }};

  // Short tab names, keyed by the full Portuguese title (not by id). Titles
  // without a short form ("Grimório", "Penumbra") stay whole in tabs.
  static constexpr std::array<Row, 65> TAB_SHORT{{
      {"Arte da Guerra", "Guerra"},
      {"Fio Rubro", "Rubro"},
      {"Aço Rúnico", "Runas"},
      {"Aço em Brasa", "Brasa"},
      {"Aço Invernal", "Inverno"},
      {"Táticas Sujas", "Táticas"},
      {"Força Bruta", "Força"},
      {"Punho da Terra", "Punho"},
      {"Sangue de Lava", "Lava"},
      {"Fúria Rubra", "Rubra"},
      {"Fúria Glacial", "Glacial"},
      {"Ira do Trovão", "Ira"},
      {"Lâmina Oculta", "Lâmina"},
      {"Arte do Veneno", "Peçonha"},
      {"Véu da Noite", "Noite"},
      {"Truques Sujos", "Truques"},
      {"Mira Certeira", "Mira"},
      {"Arco Invernal", "Invernal"},
      {"Vento Caçador", "Caçador"},
      {"Pontas Tóxicas", "Pontas"},
      {"Flecha Rúnica", "Rúnica"},
      {"Flecha Funesta", "Funesta"},
      {"Chuva Rubra", "Rubra"},
      {"Arte Arcana", "Arcana"},
      {"Pira Ardente", "Pira"},
      {"Gelo Eterno", "Inverno"},
      {"Céu Trovejante", "Trovão"},
      {"Luz Branda", "Luz"},
      {"Ritos Sombrios", "Ritos"},
      {"Raiz Profunda", "Raiz"},
      {"Graça Serena", "Graça"},
      {"Luz da Prece", "Prece"},
      {"Escudo e Fé", "Escudo"},
      {"Voto da Luz", "Voto"},
      {"Arte da Lança", "Lança"},
      {"Luz da Lança", "Luz"},
      {"Fogo do Dragão", "Dragão"},
      {"Ponta Rubra", "Rubra"},
      {"Lança do Vento", "Vento"},
      {"Haste Gélida", "Gélida"},
      {"Arcanista", "Arcanista"},
      {"Xamã", "Xamã"},
      {"Elementalista", "Elementos"},
      {"Bruxo", "Bruxo"},
      {"Mestre da Lâmina", "Lâmina"},
      {"Guardião", "Guardião"},
      {"Furioso", "Furioso"},
      {"Executor", "Executor"},
      {"Mestre dos Venenos", "Veneno"},
      {"Duelista", "Duelista"},
      {"Trapaceiro", "Trapaceiro"},
      {"Templário", "Templário"},
      {"Cruzado", "Cruzado"},
      {"Sacerdote", "Sacerdote"},
      {"Inquisidor", "Inquisidor"},
      {"Atirador de Elite", "Atirador"},
      {"Arqueiro Elemental", "Elemental"},
      {"Domador", "Domador"},
      {"Sedento de Sangue", "Sedento"},
      {"Senhor da Guerra", "Guerra"},
      {"Filho da Tempestade", "Tormenta"},
      {"Lanceiro Sagrado", "Sagrado"},
      {"Cavaleiro Dragão", "Dracônico"},
      {"Cavaleiro dos Ventos", "Ventos"},
      {"Cavaleiro Sombrio", "Sombrio"},
  }};

  // Keys are in lower case to suit resource(), which lower-cases its argument: "Ore" gives
  // "Minério". "tree", "wood" and "log" are separate ids with their own texts. An unknown id comes
  // back as it was given, so "Clay" stays "Clay".
  static constexpr std::array<Row, 6> RESOURCES{{
      {"fish", "Ponto de pesca"},
      {"ore", "Minério"},
      {"herb", "Erva"},
      {"tree", "Árvore"},
      {"wood", "Madeira"},
      {"log", "Tora"},
  }};

  // Named skills; an id with no row yet shows the server's name.
  static constexpr std::array<Row, 30> SKILLS{{
      {"battle_cry", "Grito de Guerra"},
      {"slash", "Corte Largo"},
      {"warrior_pas_iron_skin", "Couro Curtido"},
      {"sub_berserker", "Fúria Constante"},
      {"sg_parry_stance", "Postura de Aparo"},
      {"bladestorm_awakened", "Ciclone Desperto"},
      {"warrior_bladestorm_ascended", "Ciclone Supremo"},
      {"warrior_war_god", "Deus da Guerra"},
      {"barbarian_battle_cry", "Urro Bárbaro"},
      {"stormborn_shock_burst", "Estrondo"},
      {"barbarian_avatar_of_rage", "Avatar da Fúria"},
      {"poison_strike", "Presa Venenosa"},
      {"sub_assassin", "Ceifa Silente"},
      {"rogue_avatar_of_shadow", "Avatar das Sombras"},
      {"archer_ice_arrow", "Flecha Invernal"},
      {"beastmaster_call_bear", "Chamado do Lobo"},
      {"archer_deadeye", "Olho do Abate"},
      {"arcane_missile", "Orbe Arcano"},
      {"fireball", "Bola de Fogo"},
      {"heal", "Bálsamo"},
      {"inferno_awakened", "Chuva de Meteoros"},
      {"mage_inferno_ascended", "Inferno Supremo"},
      {"mage_archmage_ascension", "Ascensão Arcana"},
      {"cleric_smite", "Castigo"},
      {"cleric_divine_aegis", "Égide Divina"},
      {"holy_light", "Clarão"},
      {"paladin_avatar_of_light", "Avatar da Luz"},
      {"lancer_battle_cry", "Clamor Marcial"},
      {"lancer_dragon_god_ascended", "Dragão Descendente"},
      {"lancer_spear_of_ages", "Lança das Eras"},
  }};

  // Every skill id the server uses, by class block, named or not yet.
  static constexpr std::array<std::string_view, 62> SKILL_IDS_WARRIOR{{
      "battle_cry", "power_strike", "shield_wall", "slash", "bleed", "warrior_guard_stance", "shield_bash", "taunt",
      "warrior_weaken", "warrior_charge", "war_charge_in", "warcry_frenzy", "defense_break", "warrior_iron_will",
      "warrior_pas_iron_skin", "whirlwind", "war_shield_slam", "disarm", "iron_skin", "warrior_provoke",
      "war_tactical_retreat", "armor_break", "warrior_runic_blade", "berserker_rage", "warrior_war_shout",
      "flame_slash", "frost_blade", "warrior_pas_veteran", "fortress", "warrior_shield_charge", "bladestorm",
      "crippling_strike", "war_leaping_strike", "war_hamstring", "bloodlust", "sub_berserker", "sub_guardian",
      "sub_swordmaster", "warrior_guard_shout", "warrior_protect_ally", "warrior_pas_resolve", "sg_parry_stance",
      "war_second_wind", "sg_bulwark_bash", "sg_rage_bash", "tactician_tactical_strike", "warlords_mark",
      "guardian_bulwark", "warrior_pas_charge_training", "warrior_runic_surge", "adamantine",
      "guardian_protect_allies", "bladestorm_awakened", "unstoppable", "warrior_pas_bulwark", "warrior_bulwark",
      "warrior_shockwave", "warrior_last_stand", "warrior_pas_battle_hardened", "warrior_bladestorm_ascended",
      "warrior_adamantine_ascended", "warrior_war_god",
  }};

  // Ids that look alike across blocks are different skills to the lookup: "barbarian_battle_cry"
  // is "Urro Bárbaro", while the warrior's "battle_cry" is "Grito de Guerra". Prefixes must
  // therefore be kept when an id is passed to skill().
  static constexpr std::array<std::string_view, 65> SKILL_IDS_BARBARIAN{{
      "barbarian_battle_cry", "barbarian_power_strike", "barbarian_slash", "barbarian_bleed", "barbarian_rage",
      "crushing_blow", "barbarian_leap", "barbarian_thick_skin", "rage_slam", "barbarian_pas_thick_hide",
      "gashing_wound", "intimidate", "earthquake", "bar_savage_retreat", "barbarian_elemental_fury", "blood_frenzy",
      "titan_skin", "warcry_terror", "barbarian_rally_cry", "frost_breaker", "lava_slash", "mountain_crush",
      "bar_skull_crack", "barbarian_pas_bloodlust", "blood_bath", "barbarian_unbreakable", "execute",
      "barbarian_challenging_roar", "barbarian_sanguine_vigor", "carnage", "colossus", "frostborn_glacial_slam",
      "stormborn_shock_burst", "sub_bloodthirster", "sub_stormborn", "sub_warlord", "bar_rage_run",
      "barbarian_pas_unbroken", "rupture", "frostborn_frost_roar", "stormborn_lightning_leap", "sg_savage_headbutt",
      "bloodthirster_crimson_feast", "warlord_seismic_burst", "wrath_of_barbarian", "frostborn_ice_armor",
      "stormborn_static_charge", "barbarian_lava_quake", "barbarian_pas_rage_pace", "stormborn_tempest_strike",
      "warlord_challenge", "warlord_war_banner", "bloodlust_awakened", "colossus_awakened", "frostborn_avalanche",
      "frostborn_permafrost", "rupture_awakened", "stormborn_conductor", "barbarian_pas_savage_might",
      "barbarian_unyielding", "barbarian_cataclysm", "barbarian_undying_rage", "barbarian_rupture_ascended",
      "barbarian_colossus_ascended", "barbarian_avatar_of_rage",
  }};

  // The block, not the prefix, ties an id to its class: "backstab" and "plague" carry no class
  // name, and others start with "ass_", "rogue_" or "trickster_". Working out the class from the
  // text of an id would miss these.
  static constexpr std::array<std::string_view, 64> SKILL_IDS_ROGUE{{
      "poison_strike", "shadow_strike", "ass_shadow_lunge", "backstab", "evasion", "rogue_sharpen", "poison_cloud",
      "rogue_nimble", "smoke_bomb", "ass_evasive_stance", "critical_strike", "rogue_pas_shadow_step", "shadow_step",
      "swift_strikes", "ass_stunning_blow", "poison_shroud", "rogue_slip_away", "ass_lightning_step",
      "rogue_shadow_bolt", "lethal_precision", "toxic_burst", "ass_sand_throw", "assassins_mark",
      "rogue_fan_of_knives", "rogue_pas_deadly_precision", "ass_shadow_skin", "frenzy", "deadly_poison",
      "rogue_expose_armor", "toxic_rain", "ass_garrote", "thousand_cuts", "ass_umbral_leap", "executioner",
      "rogue_kidney_shot", "sub_assassin", "sub_duelist", "sub_poison_master", "sub_trickster", "trickster_caltrops",
      "rogue_pas_evasion", "shadow_clone", "rogue_cloak_of_shadows", "sg_hamstring_cut", "trickster_bear_trap",
      "ass_blade_mantle", "trickster_low_blow", "rogue_nightfall", "rogue_pas_hardened_nerves",
      "trickster_dirty_trick", "plague", "trickster_vanish_decoy", "phantom_dance", "rogue_pas_venom_lore",
      "trickster_opportunist", "void_assassin", "death_touch", "rogue_shadow_mastery", "rogue_blade_flurry",
      "rogue_pas_ghost", "rogue_vanish", "rogue_death_touch_ascended", "rogue_plague_ascended",
      "rogue_avatar_of_shadow",
  }};

  // Being listed here does not give a skill a Portuguese name. "archer_ice_arrow" has a row in
  // SKILLS and shows "Flecha Invernal"; "power_shot" has none, so skill() returns the server's
  // name for it.
  static constexpr std::array<std::string_view, 63> SKILL_IDS_ARCHER{{
      "archer_ice_arrow", "power_shot", "poison_arrow", "archer_focus", "aimed_shot", "eagle_eye", "archer_disengage",
      "archer_steady_aim", "frost_arrow", "hunter_mark", "archer_pas_keen_eye", "evade", "wind_arrow",
      "arc_hardened_stance", "piercing_shot", "arc_quick_step", "archer_arcane_shot", "archer_snare", "headshot",
      "arc_crippling_shot", "volley", "archer_multishot", "archer_pas_light_feet", "poison_ice_arrow",
      "survival_instinct", "blizzard_arrow", "arc_camouflage", "frost_storm_arrow", "archer_crippling_shot",
      "beastmaster_call_bear", "rain_of_arrows", "sub_beastmaster", "sub_elemental_archer", "sub_sniper",
      "arc_hawk_dive", "archer_hunting_call", "archer_pas_steady_aim", "sg_elemental_ward", "storm_arrow",
      "arc_wind_cloak", "beastmaster_pack_howl", "sg_frost_arrow", "sg_pinning_shot", "death_arrow",
      "hunter_falcon_strike", "archer_arcane_barrage", "archer_pas_survival", "beastmaster_bestial_volley",
      "sniper_deadeye_shot", "beastmaster_spirit_totem", "frozen_sky_awakened", "sniper_steady_breath",
      "archer_pas_quick_draw", "arrow_storm_awakened", "beastmaster_wild_bond", "eagle_eye_awakened",
      "archer_eagle_mastery", "archer_deluge", "archer_pas_hunter_focus", "archer_wind_walk",
      "archer_arrow_storm_ascended", "archer_frozen_sky_ascended", "archer_deadeye",
  }};

  // Each stage of a skill is an id of its own and is named separately: "inferno_awakened" and
  // "mage_inferno_ascended" have rows in SKILLS, while plain "inferno" has none. Naming one stage
  // does nothing for the others.
  static constexpr std::array<std::string_view, 75> SKILL_IDS_MAGE{{
      "arcane_missile", "fireball", "firebolt", "frost_bolt", "heal", "ice_arrow", "slow", "spark",
      "mage_arcane_intellect", "burn", "lightning_bolt", "weaken", "mage_blink", "mana_shield", "mage_mana_flow",
      "mage_pas_arcane_focus", "mag_frost_shackle", "ice_prison", "frost_nova", "mag_phase_step", "mage_arcane_blade",
      "fire_nova", "steam_burst", "mag_mana_ward", "chain_lightning", "mag_arcane_bind", "arcane_power",
      "mage_pas_mana_shield", "mage_spell_ward", "shock_nova", "blizzard", "fire_storm", "mag_quicksand",
      "arcane_explosion", "mag_rift_jump", "inferno", "mag_stone_skin", "mage_healing_totem", "sub_arcanist",
      "sub_elementalist", "sub_shaman", "sub_warlock", "warlock_drain_life", "mage_pas_spell_haste",
      "mag_lightning_snare", "sg_elemental_barrier", "mage_chain_frost", "shaman_earthen_ward", "thunderstorm",
      "warlock_soul_rot", "sg_spirit_chains", "arcanist_arcane_surge", "arcanist_temporal_bind",
      "mage_arcane_brilliance", "sg_stormbind", "shaman_spirit_mend", "warlock_curse_of_frailty", "mage_blade_dance",
      "mage_pas_mind_ward", "warlock_dread_gaze", "time_stop", "warlock_pact_of_blood", "absolute_zero",
      "inferno_awakened", "mage_pas_reservoir", "warlock_soul_siphon", "judgment", "astral_comet",
      "mage_archmage_mastery", "mage_arcane_cataclysm", "mage_pas_archmage", "mage_temporal_shift",
      "mage_inferno_ascended", "mage_judgment_ascended", "mage_archmage_ascension",
  }};

  // The "sub_" ids join the two key spaces: what follows the prefix is a key of SUBCLASSES, as in
  // "sub_inquisitor" and "inquisitor". Across the blocks each subclass has one such id. The
  // prefixed form belongs to skill() and the bare form to subclass(); swapped, both miss.
  static constexpr std::array<std::string_view, 29> SKILL_IDS_CLERIC{{
      "cleric_smite", "cleric_faith", "cleric_mend", "cleric_serene_mind", "cleric_consecrate", "clr_step_of_grace",
      "cleric_pas_devotion", "clr_blinding_light", "cleric_prayer_of_healing", "cleric_pas_serene_aura",
      "clr_chains_of_faith", "cleric_turn_undead", "cleric_resurrection", "clr_veil_of_light", "cleric_remove_curse",
      "cleric_radiant_renewal", "sub_cleric", "sub_inquisitor", "cleric_pas_light_step", "clr_holy_command",
      "sg_warding_verse", "clr_radiant_retreat", "cleric_pas_blessed_vitality", "clr_divine_haste",
      "cleric_pas_overflowing_faith", "cleric_guardian_spirit", "cleric_pas_sanctified_mind",
      "cleric_mass_resurrection", "cleric_divine_aegis",
  }};

  // "holy_light" is named in SKILLS, but "paladin_heal" is not, and it does not borrow the text of
  // the mage's "heal": the match covers the whole id, never a part of it.
  static constexpr std::array<std::string_view, 67> SKILL_IDS_PALADIN{{
      "holy_light", "holy_strike", "paladin_heal", "paladin_shield_wall", "paladin_shield_bash", "pal_aura_devotion",
      "pal_righteous_charge", "paladin_holy_leap", "retribution", "divine_smite", "pal_hammer_of_justice",
      "paladin_pas_holy_armor", "greater_heal", "holy_shield", "pal_divine_step", "paladin_divine_resolve",
      "pal_aura_vigor", "paladin_blessing_of_might", "blessing", "seal_of_light", "paladin_blessing_of_protection",
      "pal_consecrated_taunt", "paladin_holy_provoke", "paladin_radiant_bolt", "sanctuary", "holy_fire",
      "judgment_blade", "paladin_pas_aura_mastery", "paladin_purify", "guardian_aura", "paladin_crusader_strike",
      "pal_holy_leap", "divine_shield", "frozen_judgment", "holy_inferno", "pal_aura_resolve", "paladin_aegis_charge",
      "aura_of_wrath", "pal_binding_light", "sub_crusader", "sub_templar", "paladin_pas_zeal", "pal_guardian_escape",
      "sg_aegis_of_faith", "paladin_lay_on_hands", "pal_aura_haste", "sg_hammer_of_order", "divine_seal",
      "heavens_judgment", "paladin_holy_nova", "crusader_righteous_call", "fortress_of_faith", "paladin_divine_favor",
      "paladin_pas_steadfast", "pal_sacred_chains", "holy_sanctuary", "final_judgment", "paladin_pas_guardian_vow",
      "divine_wrath", "eternal_guardian", "paladin_aegis", "paladin_consecration", "paladin_divine_intervention",
      "paladin_pas_blessed_pace", "paladin_holy_nova_ascended", "paladin_divine_shield_ascended",
      "paladin_avatar_of_light",
  }};

  // To name one of these, add a row to SKILLS with the id copied exactly and raise that table's
  // count; this list stays as it is. "lancer_dragon_god_ascended" has such a row,
  // "dragon_god_awakened" does not.
  static constexpr std::array<std::string_view, 74> SKILL_IDS_LANCER{{
      "lancer_battle_cry", "lancer_power_strike", "thrust", "lancer_bleed", "lancer_lunge", "piercing_thrust",
      "sprint", "lan_haft_strike", "lancer_pas_reach", "lancer_steady_grip", "spear_bleed", "holy_charge",
      "spear_throw", "dragon_charge", "lancer_charge_buff", "saints_blessing", "lancer_holy_ward", "lan_hook_leg",
      "lance_charge", "lancer_spirit_lance", "lan_vault_back", "divine_lance", "impale", "lancer_pas_phalanx",
      "dragon_breath_lance", "lancer_skewer", "phalanx", "dragon_frost_lance", "holy_aura", "holy_pierce",
      "lancer_guarded_stance", "lan_pin_down", "dread_soul_lance", "sub_dragon_lancer", "sub_dread_knight",
      "sub_holy_lancer", "sub_windrider", "windrider_gale_dash", "wyrm_slash", "lancer_pas_skirmisher",
      "lancer_taunting_jab", "sg_dragon_scales", "lancer_sweeping_pole", "windrider_cyclone_thrust",
      "dread_dark_aura", "sg_binding_light", "sg_gale_trip", "holy_lancer_mending", "saints_judgment", "sg_wyrm_pin",
      "lan_sweeping_chill", "windrider_tailwind", "dread_gloom_mark", "divine_judgment_lance", "dread_soul_taunt",
      "lancer_gale_thrust", "lancer_pas_steady_grip", "dread_soul_burst", "windrider_tempest_burst",
      "impale_awakened", "lancer_javelin_leap", "dragon_god_awakened", "dread_undying", "lancer_pas_piercing_focus",
      "windrider_light_step", "celestial_pierce", "holy_lance_awakened", "lancer_reach_mastery",
      "lancer_thousand_thrusts", "lancer_pas_war_stamina", "lancer_second_wind", "lancer_holy_lance_ascended",
      "lancer_dragon_god_ascended", "lancer_spear_of_ages",
  }};

  // Pairs each class with its block, in the same class order as SCHOOLS. CLASSES is ordered
  // differently, so entries of the tables must be matched by class id and not by index: index 1 is
  // the barbarian here and the archer there.
  static constexpr std::array<ClassSkillIds, 8> SKILL_IDS{{
      {"warrior", SKILL_IDS_WARRIOR},
      {"barbarian", SKILL_IDS_BARBARIAN},
      {"rogue", SKILL_IDS_ROGUE},
      {"archer", SKILL_IDS_ARCHER},
      {"mage", SKILL_IDS_MAGE},
      {"cleric", SKILL_IDS_CLERIC},
      {"paladin", SKILL_IDS_PALADIN},
      {"lancer", SKILL_IDS_LANCER},
  }};

  // Each miss returns the fallback named beside it.
  static std::string klass(std::string_view class_id);        // lower-cased; else the id
  // Only the key is normalised, not the fallback: "High Elf" is searched as "high_elf", misses,
  // and is returned as "High Elf" with its space and capitals.
  static std::string race(std::string_view race_id_or_name);  // "Dark Elf" finds dark_elf; else the argument
  // The id is not a fallback here, unlike in klass(): with server_name left at its default, a miss
  // gives an empty string. Pass the server's name wherever the result is shown.
  static std::string subclass(std::string_view id, std::string_view server_name = {});  // exact; else server_name
  // Has the same empty result on a miss without server_name. Since SKILLS names only some of the
  // listed ids, misses are ordinary here and the second argument matters more than in subclass().
  static std::string skill(std::string_view id, std::string_view server_name = {});     // exact; else server_name
  // Tries the class's own set, then SCHOOLS_ANY, then the palette's name for the element. Both
  // arguments are lower-cased, so "Mage" and "Fire" give "Pira Ardente"; an unknown class with
  // "fire" gives "Via da Chama".
  static std::string school(std::string_view class_id, std::string_view element);
  // Takes a full title, such as the result of school() or subclass(), not an id. A TAB_SHORT row
  // wins; otherwise one leading "Via" form is cut, so "Via Arcana" gives "Arcana"; any other title
  // returns whole. Short forms repeat across classes ("Rubra" stands for three titles), so one
  // cannot be turned back into its title.
  static std::string tab(std::string_view title);
  // Only case is normalised, unlike in race(): spaces stay, so an id written with one would need a
  // key with a space.
  static std::string resource(std::string_view name);  // lower-cased; else the argument
  // An interface text of UI, none when the table lacks it.
  static std::optional<std::string_view> ui(std::string_view key);
};

}  // namespace client
