/*
 * Supplies the world map views with their data: map records, pictures, icons, markers, service
 * categories and party positions. JSON records, compact image copies and icons are cached on first
 * request, failures included, in state that lives with the tree, while the large map textures are
 * held weakly and go with their last user. `hook` ties the party and network signals to the same
 * setters that fill the member and marker state. The lookups fall back to defaults when a record
 * lacks a value, so an unknown map id yields an empty record and default sizes.
 */
#include "client/hud/world_overview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/util/settings_store.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {

namespace {
// A map id names a file: letters, digits, "_" and "-" only.
bool plain_name(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// The framed full image as runs of one colour along each row: a world's
// overview is wide fields of a few colours, so this is a small part of its
// pixels, and any window of it is cut again without reading the file.
struct FramedRuns {
  // Size of the framed picture, border included. A row coloured A A B is stored as the runs (A, 2)
  // and (B, 3).
  int width = 0, height = 0;
  std::vector<uint32_t> row_start;             // index of each row's first run; one more at the end
  std::vector<std::pair<uint32_t, int>> runs;  // colour, the x just past the run
};

// An expired pointer can mean "released" or "never loaded", so the flags record failure apart: a
// released picture is loaded again, a failed one is not.
struct HeldImages {
  std::weak_ptr<engine::Texture> full, half;
  // A picture that could not be read is not read again (nor logged again).
  bool full_missing = false, half_missing = false;
};

// State of the tree: made on first use, gone with the tree.
struct OverviewFiles {
  // Keyed by file name, such as "world.json", or by "?" plus the id for ids that are not plain
  // names.
  std::map<std::string, engine::Dict> by_name;
  std::map<std::string, HeldImages> images;
  std::map<std::string, std::shared_ptr<const FramedRuns>> runs;  // null: no readable image
  // Held strongly, unlike the map pictures, so an icon stays loaded; null marks one that could not
  // be read.
  std::map<std::string, std::shared_ptr<engine::Texture>> icons;
  // The key's presence counts, not the list's length: an empty list still replaces the file's
  // markers.
  std::map<std::string, engine::Dict> server_markers;
  bool hooked = false;
};
struct PartyMembers {
  std::map<std::string, std::string> names;
  // Starts as an object because entries are looked up and assigned by user name.
  engine::Dict pos = engine::Dict::object();
};

// A missing file gives an empty object without a warning, an unparsable one gives the same with a
// warning, and both are cached. The reference stays valid while other names are added, since
// std::map does not move its elements and nothing here erases them.
const engine::Dict& cached_file(const std::string& name) {
  auto& cache = engine::services::state<OverviewFiles>().by_name;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  engine::Dict parsed = engine::Dict::object();
  if (auto text = engine::vfs::read(std::string(WorldOverview::DIR) + name)) {
    auto d = engine::parse_object(*text);
    if (d)
      parsed = std::move(*d);
    else
      engine::log_warning("[WorldOverview] " + name + " ilegível");
  }
  return cache.emplace(name, std::move(parsed)).first->second;
}
}  // namespace

std::map<std::string, std::string>& WorldOverview::member_names() {
  return engine::services::state<PartyMembers>().names;
}
engine::Dict& WorldOverview::member_pos() { return engine::services::state<PartyMembers>().pos; }

namespace {
const engine::Dict& map_record(std::string_view id) {
  if (!plain_name(id)) {
    // Cached like a missing file, so the warning comes once per id.
    auto& cache = engine::services::state<OverviewFiles>().by_name;
    // "?" cannot occur in a plain name, so this key never meets that of a real file.
    const std::string key = "?" + std::string(id);
    auto it = cache.find(key);
    if (it == cache.end()) {
      engine::log_warning("[WorldOverview] mapa inválido: " + std::string(id));
      it = cache.emplace(key, engine::Dict::object()).first;
    }
    return it->second;
  }
  return cached_file(std::string(id) + ".json");
}
}  // namespace

engine::Dict WorldOverview::get_map(std::string_view id) { return map_record(id); }

namespace {
// A file that cannot be read gives nullopt quietly; one that reads but does not decode, or decodes
// to an empty image, is logged.
std::optional<engine::Image> read_pixels(const std::string& path, std::string_view what) {
  auto bytes = engine::vfs::read(path);
  if (!bytes) return std::nullopt;
  auto img = engine::Image::decode(*bytes, path);
  if (!img || img->empty()) {
    engine::log_warning("[WorldOverview] " + std::string(what) + " ilegível: " + path);
    return std::nullopt;
  }
  img->set_identity(path);
  return img;
}

engine::Image framed(const engine::Image& src) {
  const int pad = WorldOverview::PAD;
  const uint32_t margin =
      engine::Color(WorldOverview::MARGIN_R, WorldOverview::MARGIN_G, WorldOverview::MARGIN_B).to_rgba32();
  // Room for the border on both sides: a 2048-pixel width becomes 2048 + 2 × 64 = 2176, with the
  // source starting at (64, 64).
  engine::Image out = engine::Image::made(src.width() + 2 * pad, src.height() + 2 * pad, margin);
  out.blit(src, 0, 0, src.width(), src.height(), pad, pad);
  return out;
}

// The pictures are big and only drawn: once uploaded their pixels are let
// go and read from the file again should anyone ask for them.
std::shared_ptr<engine::Texture> read_image(const std::string& path, std::string_view what, bool with_frame = false) {
  // The texture keeps this function after the call returns, so path and label are captured as
  // copies; a captured string_view could outlive its text.
  auto make = [path, what = std::string(what), with_frame]() -> std::optional<engine::Image> {
    auto img = read_pixels(path, what);
    if (img && with_frame) return framed(*img);
    return img;
  };
  // The first load runs the same function as later remakes, so a remade picture gets the same
  // frame as the first.
  auto img = make();
  if (!img) return nullptr;
  return engine::Texture::create_remakeable(std::move(*img), std::move(make), engine::TextureFilter::Nearest);
}

// A file name of the folder, taken only as a plain name: the record comes
// from shipped data, but a name with a path in it must not leave the folder.
std::string image_path(const engine::Dict& record, const char* key) {
  const std::string name = engine::get_str(record, key);
  // An empty result stands for both an absent key and a refused name; callers then skip reading.
  if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) return "";
  return std::string(WorldOverview::DIR) + name;
}
}  // namespace

WorldOverview::MapImages WorldOverview::map_images(std::string_view id) {
  HeldImages& held = engine::services::state<OverviewFiles>().images[std::string(id)];
  // If someone still holds a picture, the lock returns that same texture and the file is left
  // alone.
  MapImages images{held.full.lock(), held.half.lock()};
  const engine::Dict& record = map_record(id);
  if (!images.full_tex && !held.full_missing)
    if (const std::string full = image_path(record, "full"); !full.empty()) {
      // The cache keeps only the weak pointer; the strong one leaves in the result, so the caller
      // must hold it for as long as it draws.
      held.full = images.full_tex = read_image(full, "imagem", true);
      // Set only after an attempted read. A record without a usable "full" name leaves the flag
      // false and is simply looked at again next time.
      held.full_missing = !images.full_tex;
    }
  if (!images.half_tex && !held.half_missing)
    if (const std::string half = image_path(record, "half"); !half.empty()) {
      held.half = images.half_tex = read_image(half, "imagem");
      held.half_missing = !images.half_tex;
    }
  return images;
}

namespace {
FramedRuns runs_of(const engine::Image& img) {
  FramedRuns out;
  out.width = img.width();
  out.height = img.height();
  out.row_start.reserve(size_t(out.height) + 1);
  for (int y = 0; y < out.height; ++y) {
    out.row_start.push_back(uint32_t(out.runs.size()));
    for (int x = 0; x < out.width; ++x) {
      const uint32_t c = img.get_pixel(x, y);
      // The x > 0 test starts a new run at each row even when the colour carries on from the row
      // above, and keeps `back` from being called on an empty list at the first pixel.
      if (x > 0 && out.runs.back().first == c)
        out.runs.back().second = x + 1;
      else
        out.runs.emplace_back(c, x + 1);
    }
  }
  // The closing entry lets row y span row_start[y] to row_start[y + 1] for the last row too.
  out.row_start.push_back(uint32_t(out.runs.size()));
  out.runs.shrink_to_fit();
  return out;
}

// Starts from a canvas of margin colour and paints only where the rect meets the picture, so a
// rect reaching past the edge needs no special case. With x = -10 and width 30, picture column 0
// lands in output column 10.
engine::Image cut_of(const FramedRuns& runs, engine::Rect2i rect) {
  const uint32_t margin =
      engine::Color(WorldOverview::MARGIN_R, WorldOverview::MARGIN_G, WorldOverview::MARGIN_B).to_rgba32();
  engine::Image out = engine::Image::made(rect.size.x, rect.size.y, margin);
  const int x0 = std::max(rect.position.x, 0), x1 = std::min(rect.end().x, runs.width);
  for (int y = std::max(rect.position.y, 0); y < std::min(rect.end().y, runs.height) && x0 < x1; ++y) {
    const auto first = runs.runs.begin() + runs.row_start[size_t(y)];
    const auto last = runs.runs.begin() + runs.row_start[size_t(y) + 1];
    // Finds the run containing x0, the first whose end lies beyond it. Ends are exclusive: with
    // ends 2, 5, 9 and x0 = 5, the run ending at 9 is chosen.
    auto run = std::upper_bound(first, last, x0, [](int x, const auto& r) { return x < r.second; });
    for (int x = x0; x < x1 && run != last; ++run) {
      // The last run may go past the window, so it is cut at x1; each following run begins where
      // the previous one ended.
      const int end = std::min(run->second, x1);
      out.fill_rect(x - rect.position.x, y - rect.position.y, end - x, 1, run->first);
      x = end;
    }
  }
  return out;
}
}  // namespace

std::shared_ptr<engine::Texture> WorldOverview::cut_full(std::string_view id, engine::Rect2i rect) {
  if (rect.size.x <= 0 || rect.size.y <= 0) return nullptr;
  auto& all = engine::services::state<OverviewFiles>().runs;
  auto it = all.find(std::string(id));
  // A failed read is stored as a null pointer, so it is not tried again for that id.
  if (it == all.end()) {
    std::shared_ptr<const FramedRuns> runs;
    if (const std::string full = image_path(map_record(id), "full"); !full.empty())
      if (auto img = read_pixels(full, "imagem")) runs = std::make_shared<const FramedRuns>(runs_of(framed(*img)));
    it = all.emplace(std::string(id), std::move(runs)).first;
  }
  if (!it->second) return nullptr;
  // Shares ownership of the runs, so the texture can be rebuilt from memory, without the file.
  auto remake = [source = it->second, rect]() -> std::optional<engine::Image> { return cut_of(*source, rect); };
  return engine::Texture::create_remakeable(cut_of(*it->second, rect), std::move(remake), engine::TextureFilter::Nearest);
}

std::array<int, 2> WorldOverview::size_tiles(std::string_view id) {
  const engine::Dict& size = engine::array_ref(map_record(id), "size_tiles");
  if (size.size() >= 2 && size[0].is_number() && size[1].is_number()) {
    const int64_t w = engine::as_int64(size[0]), h = engine::as_int64(size[1]);
    // Both sides must be positive or the pair is dropped whole: [0, 512] gives [2048, 2048], not a
    // mix.
    if (w > 0 && h > 0) return {engine::clamp_to_int(w), engine::clamp_to_int(h)};
  }
  return {2048, 2048};
}

double WorldOverview::half_scale(std::string_view id) {
  const double s = engine::get_float(map_record(id), "half_scale", 4.0);
  // A zero or negative scale in the file is replaced by 4 as well, so the result is above zero.
  return s > 0 ? s : 4.0;
}

engine::Dict WorldOverview::markers(std::string_view id) {
  const auto& server = engine::services::state<OverviewFiles>().server_markers;
  // A server list replaces the file's markers outright; the two are never merged.
  if (auto it = server.find(std::string(id)); it != server.end()) return it->second;
  engine::Dict out = engine::Dict::array();
  for (const auto& m : engine::array_ref(map_record(id), "markers"))
    if (m.is_object()) out.push_back(m);
  return out;
}

// Each list replaces the one held before for that id. Markers of another scope are dropped
// silently, while entries that are not objects are logged once per list, however many there are.
void WorldOverview::set_server_markers(const std::string& id, const engine::Dict& markers) {
  engine::Dict kept = engine::Dict::array();
  bool warned = false;
  for (const auto& m : markers) {
    if (!m.is_object()) {
      if (!warned) engine::log_warning("[WorldOverview] marcador ignorado: não é um registro");
      warned = true;
      continue;
    }
    const std::string scope = engine::get_str(m, "scope", "world");
    if (scope != "world" && scope != "clan") continue;
    // Divides by the 32-pixel tile, so a marker at (640, 96) is stored at tile (20, 3).
    const auto tile = to_tile({float(engine::get_float(m, "x")), float(engine::get_float(m, "y"))});
    kept.push_back(engine::Dict{{"kind", engine::get_str(m, "kind")},
                                {"name", engine::get_str(m, "name")},
                                {"x", tile.x},
                                {"y", tile.y},
                                {"enterable", engine::get_bool(m, "enterable")},
                                {"scope", scope}});
  }
  engine::services::state<OverviewFiles>().server_markers[id] = std::move(kept);
}

std::shared_ptr<engine::Texture> WorldOverview::category_icon(std::string_view id) {
  auto& icons = engine::services::state<OverviewFiles>().icons;
  const std::string key(id);
  if (auto it = icons.find(key); it != icons.end()) return it->second;
  std::shared_ptr<engine::Texture> icon;
  // An id that is not a plain name never reaches the file system; its null icon is cached like any
  // other miss.
  if (plain_name(id)) icon = read_image(std::string(ICON_DIR) + key + ".png", "ícone");
  return icons.emplace(key, std::move(icon)).first->second;
}

engine::Dict WorldOverview::services() { return engine::get_array(cached_file("services.json"), "services"); }
engine::Dict WorldOverview::categories() { return engine::get_array(cached_file("services.json"), "categories"); }

std::string WorldOverview::category_label(std::string_view id) {
  for (const auto& c : categories())
    if (engine::get_str(c, "id") == id) return engine::get_str(c, "label", id);
  // Reached when no category has the id; a category found without a label gives the id too.
  return std::string(id);
}

engine::Color WorldOverview::category_color(std::string_view id) {
  for (const auto& c : categories())
    if (engine::get_str(c, "id") == id) return engine::Color::from_html(engine::get_str(c, "color")).value_or(engine::Color::white());
  return engine::Color::white();
}

double WorldOverview::heading(engine::Vector2 velocity, std::string_view direction) {
  const double speed = std::hypot(double(velocity.x), double(velocity.y));
  // Screen y grows downward and the arrow's zero points up, hence the quarter turn: velocity (5,
  // 0) gives π/2 and (0, 5) gives π, matching "right" and "down" below. Moving left gives 3π/2, a
  // full turn from the -π/2 used when standing, so compare angles modulo 2π.
  if (speed > 1.0) return std::atan2(double(velocity.y), double(velocity.x)) + std::numbers::pi / 2;
  if (direction == "right") return std::numbers::pi / 2;
  if (direction == "down") return std::numbers::pi;
  if (direction == "left") return -std::numbers::pi / 2;
  return 0.0;
}

bool WorldOverview::service_matches(const engine::Dict& service, std::string_view query,
                                    std::string_view category_label) {
  const std::string q = engine::utf8_lower(engine::trim(query));
  if (q.empty()) return true;
  // The spaces between the fields keep a query word from matching across the end of one and the
  // start of the next.
  const std::string hay = engine::utf8_lower(engine::get_str(service, "name") + " " +
                                             engine::get_str(service, "search") + " " +
                                             engine::get_str(service, "village") + " " + std::string(category_label));
  // Words may match in any order, in different fields and as parts of longer words; one that is
  // not found rejects the service.
  for (const auto& word : engine::split(q, " ", false))
    if (hay.find(word) == std::string::npos) return false;
  return true;
}

namespace {
std::vector<std::string> hidden_cats() {
  return engine::split(SettingsStore::get_string("ui", WorldOverview::CATS_OFF_KEY), ",", false);
}
}  // namespace

// The setting lists what is hidden, so a category it does not mention, such as a newly added one,
// is shown.
bool WorldOverview::cat_enabled(std::string_view id) {
  for (const auto& h : hidden_cats())
    if (engine::trim(h) == id) return false;
  return true;
}

// Takes the id out of the list first and appends it only when switching off, so repeated calls
// leave no duplicates. From "a,b", switching b on gives "a", and switching it off again gives
// "a,b".
void WorldOverview::set_cat_enabled(std::string_view id, bool on) {
  std::vector<std::string> kept;
  for (const auto& h : hidden_cats()) {
    const std::string t = engine::trim(h);
    if (!t.empty() && t != id) kept.push_back(t);
  }
  if (!on) kept.emplace_back(id);
  std::string joined;
  for (const auto& k : kept) joined += (joined.empty() ? "" : ",") + k;
  SettingsStore::set_value("ui", CATS_OFF_KEY, engine::ConfigValue(joined));
  SettingsStore::save();
}

void WorldOverview::on_member_moved(const std::string& user, double x, double y, const std::string& map) {
  // Replaces the whole entry, map included, and accepts users who have no name entry yet.
  member_pos()[user] = engine::Dict{{"x", x}, {"y", y}, {"map", map}};
}

void WorldOverview::on_party_update(const engine::Dict& members) {
  auto& names = member_names();
  // Names are rebuilt from each update, while positions are kept: they go when a member leaves or
  // the party disbands.
  names.clear();
  engine::Dict& pos = member_pos();
  for (const auto& m : members) {
    if (!m.is_object()) continue;
    const std::string user = engine::get_str(m, "username");
    if (user.empty()) continue;
    names[user] = engine::get_str(m, "charName");
    const double x = engine::get_float(m, "x");
    // An x of exactly 0 counts as "no position sent". A position already held also wins, so the
    // update only seeds members who have not been placed yet.
    if (x != 0.0 && !pos.contains(user)) on_member_moved(user, x, engine::get_float(m, "y"));
  }
}

void WorldOverview::on_member_left(const std::string& user) {
  member_names().erase(user);
  member_pos().erase(user);
}

void WorldOverview::on_party_disbanded() {
  member_names().clear();
  member_pos() = engine::Dict::object();
}

// Call it once both services are installed: the flag is set before they are looked up, so one
// absent at the first call is not connected by a later call.
void WorldOverview::hook() {
  auto& files = engine::services::state<OverviewFiles>();
  if (files.hooked) return;
  files.hooked = true;
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->party_member_moved.connect(
        auth, [](const std::string& user, const double& x, const double& y, const std::string&, const std::string&) {
          // No map is passed on here, so the position is filed under "world"; the network signal
          // below hands over its own map id.
          on_member_moved(user, x, y);
        });
    auth->party_update_received.connect(
        auth, [](const std::string&, const std::string&, const engine::Dict& members, const bool&, const bool&) {
          on_party_update(members);
        });
    auth->party_member_left.connect(
        auth, [](const std::string& user, const std::string&, const std::string&) { on_member_left(user); });
    auth->party_disbanded.connect(auth, [](const std::string&) { on_party_disbanded(); });
  }
  if (auto* net = engine::services::get<NetworkClient>()) {
    net->world_markers_received.connect(
        net, [](const std::string& id, const engine::Dict& markers) { set_server_markers(id, markers); });
    net->party_member_pos_received.connect(
        net, [](const std::string& user, const double& x, const double& y, const std::string& map) {
          on_member_moved(user, x, y, map);
        });
    // Sent after the listener above is connected, so the reply has somewhere to go.
    net->send_request_world_markers();
  }
}

}  // namespace client
