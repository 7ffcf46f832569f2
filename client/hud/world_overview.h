#pragma once
// The world overview's map data and settings as the map windows and the
// map presenter read them. Class-wide, for the run.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace engine {
class Texture;
}

namespace client {

class WorldOverview {
 public:
  static constexpr int PAD = 64;
  static constexpr double TILE = 32.0;
  static constexpr const char* CATS_OFF_KEY = "map_cats_off";
  static constexpr const char* DIR = "data/world/overview/";
  static constexpr const char* ICON_DIR = "assets/ui/map/";
  // The deep blue beyond the world's border in the framed image.
  static constexpr float MARGIN_R = 0.08f, MARGIN_G = 0.16f, MARGIN_B = 0.28f;

  // A map's pictures: "full_tex" is the full image (a pixel per tile)
  // framed by PAD pixels of the margin colour, so tile (x, y) is pixel
  // (x + PAD, y + PAD); "half_tex" the reduced image as it is. Null when an
  // image is missing or unreadable. Read with the record, once per id.
  struct MapImages {
    std::shared_ptr<engine::Texture> full_tex, half_tex;
  };

  // The parsed "<id>.json" of the overview folder, read once; {} when the
  // file is missing or unreadable, or the id is not a plain name.
  static engine::Dict get_map(std::string_view id = "world");
  // Read when first asked for and shared while anything holds them: the
  // map windows hold them while open, and they go when nothing does.
  static MapImages map_images(std::string_view id = "world");
  // The part `rect` (in the framed image's pixels, the margin colour beyond
  // it) of the framed full image as a texture of its own, for a view that
  // shows a small window of it (the minimap). Cut from a compact copy of the
  // image made once per id (runs of one colour along each row); null when
  // the image is missing or unreadable, or the rect is empty.
  static std::shared_ptr<engine::Texture> cut_full(std::string_view id, engine::Rect2i rect);
  // "size_tiles" as [w, h]; [2048, 2048] when missing, short or not positive.
  static std::array<int, 2> size_tiles(std::string_view id = "world");
  // Tiles per pixel of the reduced image ("half_scale", 4).
  static double half_scale(std::string_view id = "world");
  // The server's markers of that map once it sent a list (even an empty
  // one), else the file's "markers".
  static engine::Dict markers(std::string_view id = "world");
  // A "world_markers" list: markers of scope "world" (the default) or "clan"
  // kept, positions turned from world pixels into tiles.
  static void set_server_markers(const std::string& id, const engine::Dict& markers);
  // "assets/ui/map/<id>.png", read once per id, a miss too.
  static std::shared_ptr<engine::Texture> category_icon(std::string_view id);
  // "services" and "categories" of "services.json" in the same folder.
  static engine::Dict services();
  static engine::Dict categories();
  // The category's "label", else the id itself.
  static std::string category_label(std::string_view id);
  // Its "color" as an HTML colour, else white.
  static engine::Color category_color(std::string_view id);

  // A party member's user name → that member's character name. Refilled
  // from each party update; emptied when the party is disbanded. State of
  // the tree, as the position below.
  static std::map<std::string, std::string>& member_names();
  // A party member's user name → {"x", "y", "map"}, the last known position.
  static engine::Dict& member_pos();

  static engine::Vector2 to_tile(engine::Vector2 world_px) { return {float(world_px.x / TILE), float(world_px.y / TILE)}; }
  // The map arrow's angle: the velocity's plus a quarter turn while moving
  // faster than 1, else by the facing ("up" 0, "right", "down", "left").
  static double heading(engine::Vector2 velocity, std::string_view direction);
  // Every word of the lower-cased query occurs in the service's "name",
  // "search", "village" and its category's label; an empty query matches.
  static bool service_matches(const engine::Dict& service, std::string_view query, std::string_view category_label);
  // Hidden categories are the comma-separated list of the ui setting.
  static bool cat_enabled(std::string_view id);
  // Saved at once.
  static void set_cat_enabled(std::string_view id, bool on);

  // Listens to the party's moves and the server's markers, and asks for the
  // markers once; later calls do nothing.
  static void hook();
  // The party signals' effects on the member state.
  static void on_member_moved(const std::string& user, double x, double y, const std::string& map = "world");
  static void on_party_update(const engine::Dict& members);
  static void on_member_left(const std::string& user);
  static void on_party_disbanded();
};

}  // namespace client
