#include "client/lpc/lpc_images.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "client/lpc/lpc_sheets.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"

namespace client {

Sheet::Sheet(SheetImage image) {
  if (!image) return;
  _node = std::make_shared<Node>();
  _node->identity = image->identity();
  _node->width = image->width(), _node->height = image->height();
  _node->state = State::Made;
  _node->image = std::move(image);
}

Sheet Sheet::later(Make make, std::string identity) {
  Sheet out;
  if (!make) return out;
  out._node = std::make_shared<Node>();
  out._node->make = std::move(make);
  out._node->identity = std::move(identity);
  return out;
}

Sheet Sheet::made_by(SheetImage image, Make make) {
  Sheet out(std::move(image));
  if (out._node) out._node->make = std::move(make);
  return out;
}

std::string Sheet::identity() const { return _node ? _node->identity : std::string(); }

SheetImage Sheet::get() const {
  if (!_node) return nullptr;
  Node& n = *_node;
  if (n.state == State::None) return nullptr;
  if (n.image) return n.image;
  if (n.state == State::Made)
    if (SheetImage held = n.seen.lock()) return held;
  // A making that asks for itself finds none.
  if (!n.make || n.making) return nullptr;
  n.making = true;
  SheetImage image = n.make();
  n.making = false;
  if (n.state == State::Unmade) {
    n.state = image ? State::Made : State::None;
    if (image) {
      if (!image->identity().empty()) n.identity = image->identity();
      n.width = image->width(), n.height = image->height();
      n.image = image;
    } else {
      n.make = nullptr;  // nothing to make again
    }
  } else {
    // Made again after being let go: held by whoever asked, as before.
    n.seen = image;
  }
  return image;
}

void Sheet::let_go() const {
  if (!_node || !_node->make || !_node->image) return;
  _node->seen = _node->image;
  _node->image = nullptr;
  // Nor does the cache of made sheets keep it for others: a figure of the
  // same look finds its texture, or what turns it finds it while held.
  if (!_node->identity.empty()) made_sheets().hand_over(_node->identity);
}

bool Sheet::made() const { return _node && _node->state == State::Made; }

bool Sheet::operator==(const Sheet& other) const {
  if (_node == other._node) return true;
  // Let go and made again, the same sheet keeps its identity.
  if (made() && other.made() && !identity().empty()) return identity() == other.identity();
  return get() == other.get();
}

SheetImage ImageSet::get(std::string_view anim) const {
  for (const auto& [name, image] : images)
    if (name == anim) return image.get();
  return nullptr;
}

const Sheet* ImageSet::sheet(std::string_view anim) const {
  for (const auto& [name, image] : images)
    if (name == anim) return &image;
  return nullptr;
}

bool ImageSet::made(std::string_view anim) const {
  for (const auto& [name, image] : images)
    if (name == anim) return image.made();
  return false;
}

void ImageSet::set(const std::string& anim, Sheet image) {
  for (auto& [name, held] : images)
    if (name == anim) {
      held = std::move(image);
      return;
    }
  images.emplace_back(anim, std::move(image));
}

int anim_rows(std::string_view anim, std::span<const AnimDef> table) {
  for (const AnimDef& d : table)
    if (d.name == anim) return d.rows > 0 ? d.rows : 4;
  return 4;
}

// State of the tree: made on first use, gone with the tree.
struct LoadedSheets {
  // Shared while held: a sheet read only to be recoloured (or mirrored, or
  // drawn a mouth from) goes with the making, as its result is cached by
  // the file's name.
  std::unordered_map<std::string, std::weak_ptr<const engine::Image>> by_path;
  std::unordered_set<std::string> damaged;
};

struct SheetCounts {
  size_t decoded = 0, made = 0, said = 0;
};

void count_sheet_bytes(SheetBytes kind, size_t bytes) {
  auto& c = engine::services::state<SheetCounts>();
  (kind == SheetBytes::Decoded ? c.decoded : c.made) += bytes;
  constexpr size_t STEP = size_t(32) << 20;
  if (c.decoded + c.made < c.said + STEP) return;
  c.said = c.decoded + c.made;
  engine::log_line("[LPC] folhas: " + std::to_string(c.decoded >> 20) + " MiB lidas, " + std::to_string(c.made >> 20) +
                   " MiB recoloridas");
}

size_t sheet_bytes(SheetBytes kind) {
  const auto& c = engine::services::state<SheetCounts>();
  return kind == SheetBytes::Decoded ? c.decoded : c.made;
}

SheetImage load_sheet(const std::string& path) {
  auto& loaded = engine::services::state<LoadedSheets>();
  if (auto it = loaded.by_path.find(path); it != loaded.by_path.end())
    if (SheetImage held = it->second.lock()) return held;
  if (loaded.damaged.contains(path)) return nullptr;
  if (!engine::vfs::exists(path)) return nullptr;  // not remembered: a pack mounted later may bring it
  SheetImage out;
  if (const auto bytes = engine::vfs::read(path)) {
    if (auto image = engine::Image::decode(*bytes, path)) {
      image->set_identity(path);
      count_sheet_bytes(SheetBytes::Decoded, size_t(image->width()) * size_t(image->height()) * 4);
      out = std::make_shared<const engine::Image>(std::move(*image));
    }
  }
  // A damaged sheet is remembered as none, so the decoder's line shows once.
  if (out)
    loaded.by_path[path] = out;
  else
    loaded.damaged.insert(path);
  return out;
}

ImageSet load_sheets(const SheetSet& set, std::span<const std::string> only) {
  ImageSet out;
  for (const auto& [anim, path] : set.sheets) {
    if (!only.empty() && std::find(only.begin(), only.end(), anim) == only.end()) continue;
    // Known to exist (probed): a sheet that fails to decode later shows as
    // none, as a missing one does.
    const std::string file = path;  // a structured binding cannot be captured everywhere
    out.images.emplace_back(anim, Sheet::later([file] { return load_sheet(file); }, file));
  }
  return out;
}

ImageSet turned(const ImageSet& set, Turn turn, Imageless imageless, Name name) {
  ImageSet out;
  auto shared_turn = std::make_shared<Turn>(std::move(turn));
  for (const auto& [anim, source] : set.images) {
    const std::string label = anim;
    const Sheet from = source;
    Sheet::Make make = [shared_turn, label, from]() -> SheetImage {
      SheetImage result = (*shared_turn)(label, from);
      from.let_go();
      return result;
    };
    if (source.settled()) {
      if (!source.made()) {
        if (imageless == Imageless::Kept) out.images.emplace_back(anim, source);
        continue;
      }
      if (SheetImage result = make()) out.images.emplace_back(anim, Sheet::made_by(std::move(result), std::move(make)));
      continue;
    }
    const std::string known = source.identity();
    out.images.emplace_back(anim, Sheet::later(std::move(make), name && !known.empty() ? name(known) : std::string()));
  }
  return out;
}

SheetImage MadeSheets::find(const std::string& identity) const {
  const auto it = _by_identity.find(identity);
  if (it == _by_identity.end()) return nullptr;
  return it->second.kept ? it->second.kept : it->second.shared.lock();
}

void MadeSheets::keep(const SheetImage& image) {
  if (image && !image->identity().empty()) _by_identity[image->identity()] = Entry{image, image};
}

void MadeSheets::hand_over(const std::string& identity) {
  const auto it = _by_identity.find(identity);
  if (it == _by_identity.end()) return;
  if (it->second.shared.expired())
    _by_identity.erase(it);
  else
    it->second.kept = nullptr;
}

size_t MadeSheets::release_unheld() {
  size_t bytes = 0;
  for (auto it = _by_identity.begin(); it != _by_identity.end();) {
    const Entry& e = it->second;
    if (e.kept && e.kept.use_count() == 1) {
      bytes += e.kept->byte_size();
      it = _by_identity.erase(it);
    } else if (!e.kept && e.shared.expired()) {
      it = _by_identity.erase(it);
    } else {
      ++it;
    }
  }
  return bytes;
}

size_t MadeSheets::kept() const {
  size_t n = 0;
  for (const auto& [identity, e] : _by_identity) n += e.kept != nullptr;
  return n;
}

MadeSheets& made_sheets() { return engine::services::state<MadeSheets>(); }

engine::Image made_copy(const engine::Image& src) {
  engine::Image out = engine::Image::made(src.width(), src.height());
  out.blit(src, 0, 0, src.width(), src.height(), 0, 0);
  return out;
}

}  // namespace client
