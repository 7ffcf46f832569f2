// The hero's pets, on the chat command "/pets": three pets (Rex active with
// three skills, one locked; Bolt fainted with 272 s left; Mel in the
// stable), a taming item for the grey wolf, two pet foods and a stable
// place in the bag. Every pet request is answered with a new list or a "pet_update";
// a capture attempt gets "pet_capture_zone" and then its result, a success
// and then a failure with a reason. "/petdesmaio" faints the active pet,
// "/petmorte" recalls it as on the hero's death, "/peterro" refuses the
// next request with a "pet_error". Before "/pets" the hero has no pets.
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// Keeps the hero's pets in one shared state and answers each request by changing it and sending
// back the whole list, a single pet or an error. The state starts empty; the chat command "/pets"
// fills it, and the other commands then faint, recall or refuse. Requests that change which pet is
// active, or how many fit, get the full list, while changes to one pet get an update with just
// that pet. The active pet is held by id and looked up anew for each use, so an empty id means
// that none is out.
struct Pets {
  Dict list = Dict::array();
  std::string active;
  int max = 6;
  int captures = 0;
  int next_id = 10;
  bool refuse = false;
};

// Level 5 is below the third skill's unlockLevel of 10, which fits its unlocked flag of false; the
// other two leave that flag out.
Dict rex() {
  return Dict{{"id", "pet-rex"}, {"name", "Rex"}, {"speciesId", "grey_wolf"}, {"speciesName", "Lobo Cinzento"},
              {"level", 5}, {"hp", 64}, {"maxHp", 90}, {"sp", 18}, {"maxSp", 30}, {"xp", 120}, {"xpToNext", 300},
              {"hunger", 60}, {"loyalty", 55}, {"stance", "defend"}, {"skillMode", "auto"},
              {"skills", Dict::array({Dict{{"id", "pet_bite"}, {"name", "Mordida"}, {"sp", 12}, {"cooldownMs", 8000}},
                                      Dict{{"id", "pet_howl"}, {"name", "Uivo"}, {"sp", 8}, {"cooldownMs", 15000}},
                                      Dict{{"id", "pet_frenzy"}, {"name", "Frenesi"}, {"unlocked", false},
                                           {"unlockLevel", 10}}})}};
}

Dict list_msg(const Pets& p) {
  Dict m = StandinGame::msg("pet_list");
  m["pets"] = p.list;
  m["activePetId"] = p.active;
  m["maxPets"] = p.max;
  return m;
}

// The pointer goes into the list, so use it before the list grows or is replaced, as a capture and
// "/pets" do. The handlers look it up again on each request for that reason.
Dict* find(Pets& p, const std::string& id) {
  for (Dict& pet : p.list)
    if (get_id_str(pet, "id") == id) return &pet;
  return nullptr;
}

Dict item(const char* id, const char* template_id, const char* name) {
  return Dict{{"id", id}, {"templateId", template_id}, {"name", name}, {"itemTypeStr", "consumable"},
              {"quantity", 3}, {"rarity", "common"}};
}

}  // namespace

void install_pets(StandinGame& g) {
  auto st = std::make_shared<Pets>();
  // With an unknown id the message still goes out, but without a "pet" key.
  auto update = [st](const std::string& id) {
    Dict m = StandinGame::msg("pet_update");
    if (Dict* pet = find(*st, id)) m["pet"] = *pet;
    return m;
  };
  // Returns true after adding the error to out, and the caller must then return out unchanged. The
  // flag is cleared here, so one request is refused. Summon, stance, skill mode and rename ask it;
  // other requests leave the flag armed.
  auto refused = [st](std::vector<Dict>& out) {
    if (!st->refuse) return false;
    st->refuse = false;
    Dict e = StandinGame::msg("pet_error");
    e["reason"] = "O pet não quer agora.";
    out.push_back(e);
    return true;
  };
  g.on("pet_list_request", [st](const Dict&) -> std::vector<Dict> { return {list_msg(*st)}; });
  g.on("pet_summon", [st, refused](const Dict& req) -> std::vector<Dict> {
    std::vector<Dict> out;
    if (refused(out)) return out;
    const std::string id = get_id_str(req, "petId");
    Dict* pet = find(*st, id);
    // A fainted pet, such as Bolt, or an unknown id is turned down and the active pet stays as it
    // was.
    if (!pet || get_bool(*pet, "fainted")) {
      Dict e = StandinGame::msg("pet_error");
      e["reason"] = "Este pet não pode ser chamado.";
      return {e};
    }
    st->active = id;
    return {list_msg(*st)};
  });
  g.on("pet_dismiss", [st](const Dict&) -> std::vector<Dict> {
    st->active.clear();
    return {list_msg(*st)};
  });
  // Makes a handler that copies the text under key in the request to field in the active pet. Both
  // pointers are kept for the handler's life, so pass string literals.
  auto set_field = [st, update, refused](const char* field, const char* key) {
    return [st, update, refused, field, key](const Dict& req) -> std::vector<Dict> {
      std::vector<Dict> out;
      if (refused(out)) return out;
      Dict* pet = find(*st, st->active);
      // With no active pet the request gets no answer, not an error.
      if (!pet) return {};
      (*pet)[field] = get_str(req, key);
      return {update(st->active)};
    };
  };
  g.on("pet_stance", set_field("stance", "stance"));
  // The names differ here: the request says "mode", the pet record says "skillMode".
  g.on("pet_skill_mode", set_field("skillMode", "mode"));
  g.on("pet_rename", [st, update, refused](const Dict& req) -> std::vector<Dict> {
    std::vector<Dict> out;
    if (refused(out)) return out;
    // Goes by the id in the request, not the active pet, so a pet in the stable can be renamed
    // too.
    const std::string id = get_id_str(req, "petId");
    Dict* pet = find(*st, id);
    if (!pet) return {};
    (*pet)["name"] = get_str(req, "name");
    return {update(id)};
  });
  g.on("pet_feed", [st, update](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_id_str(req, "petId");
    Dict* pet = find(*st, id);
    if (!pet) {
      Dict e = StandinGame::msg("pet_error");
      e["reason"] = "Nenhum pet ativo para alimentar.";
      return {e};
    }
    (*pet)["hunger"] = std::min(100, get_int(*pet, "hunger") + 20);
    // Hunger rises by 20 and stops at 100: Rex goes from 60 to 80, then 100, and stays there. The
    // food in the bag is not touched.
    return {update(id)};
  });
  g.on("pet_use_skill", [](const Dict&) -> std::vector<Dict> { return {}; });
  g.on("pet_use_stable_slot", [st](const Dict&) -> std::vector<Dict> {
    // Each use adds one place up to 10, so from 6 the fifth and later uses change nothing, though
    // the list is still sent.
    st->max = std::min(10, st->max + 1);
    return {list_msg(*st)};
  });
  g.on("pet_capture_attempt", [st](const Dict& req) -> std::vector<Dict> {
    Dict zone = StandinGame::msg("pet_capture_zone");
    zone["monsterId"] = get_id_str(req, "monsterId");
    zone["idleTimeoutMs"] = 8000;
    Dict result = StandinGame::msg("pet_capture_result");
    // The count is tested before it is raised, so attempts 0, 2, 4 succeed and 1, 3, 5 fail.
    // "/pets" does not reset it, so a test that runs the command twice may begin with a failure.
    if (st->captures++ % 2 == 0) {
      // The id number advances on a success only: the first two captured pets are "pet-10" and
      // "pet-11".
      Dict pet{{"id", "pet-" + std::to_string(st->next_id++)}, {"name", "Lobinho"}, {"speciesId", "grey_wolf"},
               {"speciesName", "Lobo Cinzento"}, {"level", 1}, {"hp", 40}, {"maxHp", 40}};
      st->list.push_back(pet);
      result["success"] = true;
      result["pet"] = pet;
    } else {
      result["success"] = false;
      result["reason"] = "O lobo escapou";
    }
    // Both messages leave in one answer, the zone first, so there is no wait between them.
    return {zone, result};
  });
  g.on("chat", [&g, st](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    if (text == "/pets") {
      Dict bolt{{"id", "pet-bolt"}, {"name", "Bolt"}, {"speciesId", "bog_slime"}, {"level", 3}, {"hp", 0},
                {"maxHp", 60}, {"fainted", true}, {"faintedSecs", 272}};
      Dict mel{{"id", "pet-mel"}, {"name", "Mel"}, {"speciesId", "grey_wolf"}, {"level", 2}, {"hp", 50}, {"maxHp", 50}};
      // Replaces the whole list, so pets captured earlier are gone; next_id runs on, so their ids
      // are not given out again.
      st->list = Dict::array({rex(), bolt, mel});
      st->active = "pet-rex";
      std::vector<Dict> out{list_msg(*st)};
      // Without a bag the pets are still set up and only the list is sent.
      if (g.bag) {
        g.bag->push_back(item("it-tame", "tame_grey_wolf", "Coleira de Lobo"));
        g.bag->push_back(item("it-food", "pet_food_meat", "Carne para Pet"));
        g.bag->push_back(item("it-fish", "pet_food_fish", "Peixe para Pet"));
        g.bag->push_back(item("it-slot", "pet_stable_slot_1", "Vaga de Estábulo"));
        Dict inv = StandinGame::msg("inventory_update");
        inv["items"] = *g.bag;
        out.push_back(inv);
      }
      return out;
    }
    // With no active pet this falls through to the empty answer at the end.
    if (text == "/petdesmaio" && !st->active.empty()) {
      if (Dict* pet = find(*st, st->active)) {
        (*pet)["fainted"] = true;
        (*pet)["faintedSecs"] = 272;
      }
      // The pet stays active, but summoning it again is now refused. The 272000 ms here and the
      // 272 s in the record are the same time and must change together.
      Dict m = StandinGame::msg("pet_fainted");
      m["petId"] = st->active;
      m["remainingMs"] = 272000;
      return {m};
    }
    if (text == "/petmorte") {
      // Cleared before the list is built, so that list shows no active pet. The pet has not
      // fainted and can be summoned again.
      st->active.clear();
      Dict m = StandinGame::msg("pet_recalled");
      m["reason"] = "owner_dead";
      return {m, list_msg(*st)};
    }
    // Only arms the refusal; the error comes with a later pet request.
    if (text == "/peterro") st->refuse = true;
    return {};
  });
}

}  // namespace engine::test
