// The crafting workbenches' fixture, compiled once for the folder.
#include "tests/client/world/places/craft_stations_fixture.h"

#include <string>

#include "engine/io/image.h"

namespace client::test {

CraftStationsTest::CraftStationsTest() = default;
CraftStationsTest::~CraftStationsTest() = default;

// Writes the services file and its images over the village's ground. Some entries are odd on
// purpose, and the tests' counts rest on them: quebrada has no position or use cell, sem_imagem
// names a picture that is not written, sem_sprite names none at all, and porao has props but no
// workbench. Positions and use cells are in tiles of 32 px; a block is relative to its own piece.
void CraftStationsTest::SetUp() {
  VillagePlacesTest::SetUp();
  put("data/world/services.json", R"({
    "stations":{"capital":[
      {"id":"capital_forja","craft":"ferraria","name":"Forja","sprite":"anvil","x":10,"y":10,"w":2,"h":2,
       "block":[0,1,2,1],"use":[11,12]},
      {"id":"capital_alq","craft":"alquimia","name":"Mesa de Alquimia","sprite":"alembic","x":30,"y":10,"w":2,"h":2,
       "block":[0,1,2,1],"use":[31,12]},
      {"id":"sem_imagem","craft":"pesca","name":"Pesca","sprite":"missing","x":50,"y":10,"w":1,"h":1,"use":[50,11]},
      {"id":"quebrada","craft":"pesca"}]},
    "halls":{"capital":[
      {"id":"guilda","src":[0,0,4,4],"x":60,"y":10,"h":4,"block":[0,3,4,1],"post":[59,14],"floor":[[15,60,64]]},
      {"id":"aberta","src":[0,0,4,4],"open":true,"x":70,"y":10,"h":4,"block":[0,3,4,1],"post":[69,14],"floor":[[15,70,72]]}]},
    "open_guild":{"a":{"glows":[[71,12]]}},
    "interior_stations":{"loja_1":[
      {"id":"balcao","craft":"culinaria","name":"Fogão","sprite":"stove","x":2,"y":2,"w":2,"h":2,"use":[3,4],"frames":4,
       "sign":[5,2]},
      {"id":"sem_sprite","craft":"alfaiataria","name":"Tear","x":8,"y":2,"w":2,"use":[9,4]}],
      "loja_2":[{"id":"outro","craft":"ferraria","name":"Bigorna","x":2,"y":2,"w":2,"use":[3,4]}]},
    "interior_props":{"loja_1":[{"id":"tapete","atlas":"props","src":[0,0,16,16],"x":4,"y":4,"h":1,"layer":"floor"}],
                      "porao":[{"id":"caixa","atlas":"props","src":[0,0,16,16],"x":1,"y":1,"h":1}]}})");
  for (const char* img : {"anvil", "alembic", "props", "guild_post", "pavers_capital"})
    put_png(std::string("assets/tilesets/generated/services/") + img + ".png", engine::Image(32, 32, 0x886644ff));
  // Four frames of 32 px side by side, to match the stove's "frames":4.
  put_png("assets/tilesets/generated/services/stove.png", engine::Image(128, 32, 0x884444ff));
  put_png("assets/tilesets/generated/houses_clean.png", engine::Image(128, 128, 0x666688ff));
  put_png("assets/tilesets/generated/signs/ground/craft_culinaria.png", engine::Image(28, 38, 0xccaa44ff));
  fx.calls.clear();
}

// The host owns the node, and the pointer returned is just for looking. Call it after any change
// to the services file, and before press(), which goes through stations.
CraftStations* CraftStationsTest::enter() {
  auto* s = host->add_child<CraftStations>();
  step();
  return s;
}

// The event is a copy, so the handled flag set by the node would be lost on return; consumed keeps
// it until the next press.
void CraftStationsTest::press(engine::InputEvent e) {
  stations->_unhandled_input(e);
  consumed = e.handled;
}

// Gives the first piece of that name among those handed to the host, or null, which tests also use
// to show that a piece was not placed.
engine::Node* CraftStationsTest::held(const std::string& name) {
  for (auto* n : host->held)
    if (n->get_name() == name) return n;
  return nullptr;
}

// Records the call in place of drawing it. The colour is not kept, so tests cannot check it.
void CraftStationsTest::RecordingFx::play_sprite_at(const std::string& name, Vector2 pos, float scale, engine::Color,
                                                    int z, bool additive) {
  calls.push_back({name, pos, scale, z, additive});
}

}  // namespace client::test
