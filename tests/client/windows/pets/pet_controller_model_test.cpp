/*
 * Checks the rules of the pet controller with plain values, without building any nodes or network.
 * Each server message or player action given to the model returns a PetEffects value, which holds
 * the requests to send, the lines to post, the banner, the wheel's step and the displays to
 * refresh; the tests compare it with tables. The model keeps its pets, bag and capture target
 * between calls, so a list must arrive before messages that name a pet, and the bag and target
 * must be set before a capture is requested. The banner's fade is tested apart, as a function of
 * time alone.
 */
#include "client/windows/pets/pet_controller_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Takes objects and lists alike, since a Dict can hold either; the bags below are lists. The text
// must be valid JSON.
Dict parse(const char* text) { return *engine::parse_json(text); }

// Three pets, the first active; the second fainted.
class PetControllerModelTest : public ::testing::Test {
 protected:
  // Declared before the model, so it is already in place when the model is built and outlives it.
  engine::LogCapture logs;
  PetControllerModel m;
  // The third pet has a number for an id and no name, which the banner test uses for its fallback.
  // That test also calls this again to restore the list between rows.
  void SetUp() override {
    m.on_message("pet_list", parse(R"({"pets":[
        {"id":"p1","name":"Rex","speciesId":"forest_wolf","hp":40,"maxHp":80},
        {"id":"p2","name":"Bolt","fainted":true,"faintedSecs":272},
        {"id":3,"name":""}],"activePetId":"p1","maxPets":7})"));
  }
  // Reduces the effects to the request names, in sending order, for tests that do not care about
  // the fields.
  static std::vector<std::string> types(const PetEffects& e) {
    std::vector<std::string> out;
    for (const PetRequest& r : e.requests) out.push_back(r.type);
    return out;
  }
};

TEST_F(PetControllerModelTest, ListGivesActivePetCapacityAndChoice) {
  EXPECT_TRUE(m.has_active_pet());
  EXPECT_EQ(m.active_pet().name, "Rex");
  EXPECT_EQ(m.max_pets(), 7);
  EXPECT_EQ(m.toggle_choice(), PetControllerModel::Opens::PetWindow);
  struct Row {
    const char* name;
    const char* list;
    bool active;
    int max;
    // The toggle opens the stable only when there are pets but none is active. With an active pet,
    // or with no pets, it opens the pet window.
    PetControllerModel::Opens opens;
  };
  // Ids are compared as text, so the number 5 finds the pet "5". A missing maxPets gives 6, and
  // pets that are not a list count as none.
  const Row rows[] = {
      {"active id naming no pet", R"({"pets":[{"id":"p1"}],"activePetId":"zz"})", false, 6,
       PetControllerModel::Opens::Stable},
      {"numeric active id matches a text id", R"({"pets":[{"id":"5"}],"activePetId":5,"maxPets":3})", true, 3,
       PetControllerModel::Opens::PetWindow},
      {"no pets at all", R"({"pets":[],"activePetId":""})", false, 6, PetControllerModel::Opens::PetWindow},
      {"pets not a list", R"({"pets":{"id":"p1"},"activePetId":"p1"})", false, 6,
       PetControllerModel::Opens::PetWindow},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new model per row keeps the fixture's three pets out of the result.
    PetControllerModel fresh;
    const PetEffects e = fresh.on_message("pet_list", parse(r.list));
    EXPECT_TRUE(e.show_active);
    EXPECT_TRUE(e.refresh_stable);
    EXPECT_EQ(fresh.has_active_pet(), r.active);
    // Without an active pet the model hands back an empty record, so callers can ask for it at any
    // time.
    EXPECT_EQ(fresh.active_pet().empty(), !r.active);
    EXPECT_EQ(fresh.max_pets(), r.max);
    EXPECT_EQ(fresh.toggle_choice(), r.opens);
  }
}

TEST_F(PetControllerModelTest, UpdatesReplaceOnlyKnownIdsAndNeverTheActiveId) {
  const auto before = m.pets();
  PetEffects e = m.on_message("pet_update", parse(R"({"pet":{"id":"nobody","name":"X"}})"));
  // An unknown id is not added to the list, yet the displays are still told to refresh.
  EXPECT_EQ(m.pets(), before);
  EXPECT_TRUE(e.show_active);
  EXPECT_TRUE(e.refresh_stable);
  e = m.on_message("pet_update", parse(R"({"pet":{"id":"p2","name":"Bolt II","hunger":55}})"));
  EXPECT_EQ(m.pets()[1].name, "Bolt II");
  // The update says nothing about fainting. The record is replaced and not merged, so the faint
  // from the list is gone.
  EXPECT_FALSE(m.pets()[1].fainted);
  EXPECT_EQ(m.active_id(), "p1");
  // Recalls change no state.
  m.on_message("pet_recalled", parse(R"({"reason":"owner_dead"})"));
  EXPECT_TRUE(m.has_active_pet());
}

TEST_F(PetControllerModelTest, BannersOfRecallsAndFaints) {
  struct Row {
    const char* type;
    const char* msg;
    const char* banner;
  };
  // Minutes are cut, not rounded: 59999 ms gives 0 and 150000 ms, which is 2.5 minutes, gives 2.
  // Without a time the banner says 5. A recall without a reason reads as a map change, a nameless
  // pet is called "Pet", and an id that is not in the list gives no banner.
  const Row rows[] = {
      {"pet_recalled", R"({"reason":"owner_dead"})", "Pet recolhido (você morreu). Chame de novo no estábulo (U)."},
      {"pet_recalled", R"({"reason":"map_change"})",
       "Pet recolhido (mudança de mapa). Chame de novo no estábulo (U)."},
      {"pet_recalled", R"({})", "Pet recolhido (mudança de mapa). Chame de novo no estábulo (U)."},
      {"pet_fainted", R"({"petId":"p1","remainingMs":59999})", "Rex desmaiou. Volta em 0 min."},
      {"pet_fainted", R"({"petId":"p1"})", "Rex desmaiou. Volta em 5 min."},
      {"pet_fainted", R"({"petId":"p1","remainingMs":150000})", "Rex desmaiou. Volta em 2 min."},
      {"pet_fainted", R"({"petId":3,"remainingMs":60000})", "Pet desmaiou. Volta em 1 min."},
      {"pet_fainted", R"({"petId":"ghost","remainingMs":60000})", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " " + r.msg);
    // Loads the list again, so that a faint from an earlier row does not carry over.
    SetUp();
    const PetEffects e = m.on_message(r.type, parse(r.msg));
    EXPECT_EQ(e.banner, r.banner);
    EXPECT_FALSE(e.refresh_stable);
    // A faint touches the pet's record, so the frame is shown anew, even when the id is unknown. A
    // recall leaves the state alone and needs no refresh.
    EXPECT_EQ(e.show_active, std::string(r.type) == "pet_fainted");
    // A banner's text is also posted once as a yellow line, and without a banner nothing is
    // posted.
    if (*r.banner) {
      ASSERT_EQ(e.posts.size(), 1u);
      EXPECT_EQ(e.posts[0], (PetPost{r.banner, Palette::HP_YELLOW}));
    } else {
      EXPECT_TRUE(e.posts.empty());
    }
  }
}

TEST_F(PetControllerModelTest, FaintMarksTheRecordUntilReplaced) {
  m.on_message("pet_fainted", parse(R"({"petId":"p1","remainingMs":-20})"));
  EXPECT_TRUE(m.active_pet().fainted);
  // A negative time becomes 0, but the pet still counts as fainted until a new record replaces it.
  EXPECT_EQ(m.active_pet().fainted_remaining_ms, 0);
  m.on_message("pet_update", parse(R"({"pet":{"id":"p1","name":"Rex"}})"));
  EXPECT_FALSE(m.active_pet().fainted);
}

TEST_F(PetControllerModelTest, CaptureMessagesDriveTheWheelAndAskForTheListAgain) {
  struct Row {
    const char* type;
    const char* msg;
    WheelStep wheel;
    std::vector<PetPost> posts;
    std::vector<std::string> requests;
  };
  // Success and failure both finish the wheel and ask for the list, while an error stops the wheel
  // and asks for nothing. Without a reason each has its own default line, and an unknown message
  // has no effect.
  const Row rows[] = {
      {"pet_capture_zone", "{}", WheelStep::Start, {}, {}},
      {"pet_capture_result", R"({"success":true})", WheelStep::Finish, {{"Captura: sucesso!", Palette::GOLD_BRIGHT}},
       {"pet_list_request"}},
      {"pet_capture_result", R"({"success":false,"reason":"Escapou"})", WheelStep::Finish,
       {{"Captura: Escapou", Palette::TEXT_DIM}}, {"pet_list_request"}},
      {"pet_capture_result", R"({})", WheelStep::Finish, {{"Captura: falhou", Palette::TEXT_DIM}},
       {"pet_list_request"}},
      {"pet_error", R"({"reason":"Longe demais"})", WheelStep::Stop, {{"Longe demais", Palette::HP_YELLOW}}, {}},
      {"pet_error", R"({})", WheelStep::Stop, {{"Erro de pet", Palette::HP_YELLOW}}, {}},
      {"pet_unheard_of", R"({})", WheelStep::None, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " " + r.msg);
    // The rows share one model. The pets must stay the same after each message, since a captured
    // pet joins only through the list that is requested.
    const auto pets = m.pets();
    const PetEffects e = m.on_message(r.type, parse(r.msg));
    EXPECT_EQ(e.wheel, r.wheel);
    EXPECT_EQ(e.posts, r.posts);
    EXPECT_EQ(types(e), r.requests);
    EXPECT_EQ(m.pets(), pets);
    // The whole result travels with the step, because the wheel reads the outcome and the pet's
    // name from it.
    if (r.wheel == WheelStep::Finish) EXPECT_EQ(e.wheel_message, parse(r.msg));
  }
}

TEST(PetControllerModel, RequestsFromTheBag) {
  // The fourth item has an id but no templateId, and the last entry is not an object at all, so
  // the search has to cope with both.
  const Dict bag = parse(R"([
      {"id":"i1","templateId":"potion_small"},
      {"id":"i2","templateId":"tame_forest_wolf"},
      {"id":"i3","templateId":"tame_forest_wolf"},
      {"id":"pet_food_meat"},
      {"id":"i5","templateId":"pet_stable_slot_1"},
      {"id":"i6","templateId":"tame_cave_bat"}, 7])");
  struct Row {
    const char* name;
    const char* target;  // null: none
    bool with_bag;
    const char* action;  // capture, capture:<template>, feed, slot, rename
    std::vector<PetPost> posts;
    const char* type;  // null: nothing sent
    const char* fields;
    WheelStep wheel;
  };
  // The item looked for is "tame_" plus the species: forest_wolf matches i2 and i3, and the first
  // one is taken. A template given by the caller skips the species but must match in full, so
  // tame_cave does not find tame_cave_bat. The monster id 9 goes out as text. The wheel starts
  // with the attempt itself, before any answer.
  const Row rows[] = {
      {"capture without a mark", nullptr, true, "capture", {{PetControllerModel::NO_TARGET, Palette::TEXT_DIM}}, nullptr,
       "", WheelStep::None},
      {"capture picks the first item of the species", R"({"monsterId":9,"speciesId":"forest_wolf"})", true, "capture",
       {}, "pet_capture_attempt", R"({"monsterId":"9","itemId":"i2","name":""})", WheelStep::Start},
      {"capture without a species finds nothing", R"({"monsterId":9})", true, "capture",
       {{PetControllerModel::NO_TAME_ITEM, Palette::HP_YELLOW}}, nullptr, "", WheelStep::None},
      {"capture of a species without its item", R"({"monsterId":9,"speciesId":"bear"})", true, "capture",
       {{PetControllerModel::NO_TAME_ITEM, Palette::HP_YELLOW}}, nullptr, "", WheelStep::None},
      {"a given item is not matched to the species", R"({"monsterId":9,"speciesId":"forest_wolf"})", true,
       "capture:tame_cave_bat", {}, "pet_capture_attempt", R"({"monsterId":"9","itemId":"i6","name":""})",
       WheelStep::Start},
      {"a given item must match whole", R"({"monsterId":9,"speciesId":"forest_wolf"})", true, "capture:tame_cave",
       {{PetControllerModel::NO_TAME_ITEM, Palette::HP_YELLOW}}, nullptr, "", WheelStep::None},
      {"food found by its id without templateId", nullptr, true, "feed", {}, "pet_feed",
       R"({"petId":"","itemId":"pet_food_meat"})", WheelStep::None},
      {"no food", nullptr, false, "feed", {{PetControllerModel::NO_FOOD, Palette::TEXT_DIM}}, nullptr, "",
       WheelStep::None},
      {"extra place", nullptr, true, "slot", {}, "pet_use_stable_slot", R"({"itemId":"i5"})", WheelStep::None},
      {"no extra place item", nullptr, false, "slot", {{PetControllerModel::NO_SLOT_ITEM, Palette::HP_YELLOW}},
       nullptr, "", WheelStep::None},
      {"rename sends an empty item", nullptr, false, "rename", {}, "pet_rename",
       R"({"petId":"","name":"Lupo","itemId":""})", WheelStep::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets its own model, so a bag or target from one row can't satisfy the next.
    PetControllerModel m;
    if (r.with_bag) m.set_bag(bag);
    if (r.target) m.set_capture_target(parse(r.target));
    const std::string action = r.action;
    PetEffects e;
    // The prefix "capture:" is 8 characters long, and what follows it is the template passed on.
    if (action == "capture") e = m.request_capture();
    else if (action.starts_with("capture:")) e = m.request_capture(action.substr(8));
    else if (action == "feed") e = m.request_feed();
    else if (action == "slot") e = m.use_stable_slot();
    else e = m.rename("Lupo");
    EXPECT_EQ(e.posts, r.posts);
    EXPECT_EQ(e.wheel, r.wheel);
    // A refused action sends nothing, so the posted line is the player's only answer.
    if (!r.type) {
      EXPECT_TRUE(e.requests.empty());
      continue;
    }
    ASSERT_EQ(e.requests.size(), 1u);
    EXPECT_EQ(e.requests[0].type, r.type);
    EXPECT_EQ(e.requests[0].fields, parse(r.fields));
  }
}

TEST_F(PetControllerModelTest, FeedingAndRenamingNameTheActivePetAndABagThatIsNotAListEmptiesIt) {
  m.set_bag(parse(R"([{"id":"f1","templateId":"pet_food_fish"}])"));
  EXPECT_EQ(m.request_feed().requests[0].fields, parse(R"({"petId":"p1","itemId":"f1"})"));
  EXPECT_EQ(m.rename("Lupo").requests[0].fields, parse(R"({"petId":"p1","name":"Lupo","itemId":""})"));
  // An object in place of a list empties the bag; the fish set before it must not remain usable.
  m.set_bag(parse(R"({"id":"f1"})"));
  EXPECT_TRUE(m.request_feed().requests.empty());
  EXPECT_EQ(m.start().requests[0].type, "pet_list_request");
}

TEST(PetBannerFade, InHoldOut) {
  struct Row {
    double t, opacity;
  };
  // The fade takes 0.2 s in, holds until 4.2 s and takes 0.6 s out. So 0.1 s gives 0.5, and 4.5 s
  // gives (4.8 - 4.5) / 0.6 = 0.5. Times before the start or after the end give 0.
  const Row rows[] = {{-1, 0}, {0, 0}, {0.1, 0.5}, {0.2, 1}, {2.0, 1}, {4.2, 1}, {4.5, 0.5}, {4.8, 0}, {9, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(PetBannerFade::opacity(r.t), r.opacity, 1e-9);
  }
}

}  // namespace
}  // namespace client
