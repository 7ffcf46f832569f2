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
  if (image) _node = std::make_shared<Node>(Node{nullptr, std::move(image), {}});
}

Sheet Sheet::later(Make make, std::string identity) {
  Sheet out;
  if (make) out._node = std::make_shared<Node>(Node{std::move(make), nullptr, std::move(identity)});
  return out;
}

std::string Sheet::identity() const {
  if (!_node) return {};
  if (!_node->make) return _node->image ? _node->image->identity() : std::string();
  return _node->identity;
}

SheetImage Sheet::get() const {
  if (!_node) return nullptr;
  if (_node->make) {
    // Let go of the making first: what it held (a source sheet, a ramp) is
    // not needed again, and a making that asks for itself finds none.
    Make make = std::move(_node->make);
    _node->make = nullptr;
    _node->image = make();
  }
  return _node->image;
}

bool Sheet::made() const { return _node && !_node->make && _node->image; }

bool Sheet::operator==(const Sheet& other) const { return _node == other._node || get() == other.get(); }

SheetImage ImageSet::get(std::string_view anim) const {
  for (const auto& [name, image] : images)
    if (name == anim) return image.get();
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

ImageSet turned(const ImageSet& set, Turn turn, Imageless imageless) {
  ImageSet out;
  auto shared_turn = std::make_shared<Turn>(std::move(turn));
  for (const auto& [anim, source] : set.images) {
    if (source.settled()) {
      if (!source.get()) {
        if (imageless == Imageless::Kept) out.images.emplace_back(anim, source);
        continue;
      }
      if (SheetImage result = (*shared_turn)(anim, source)) out.images.emplace_back(anim, std::move(result));
      continue;
    }
    const std::string name = anim;
    const Sheet from = source;
    out.images.emplace_back(anim, Sheet::later([shared_turn, name, from] { return (*shared_turn)(name, from); }));
  }
  return out;
}

engine::Image made_copy(const engine::Image& src) {
  engine::Image out = engine::Image::made(src.width(), src.height());
  out.blit(src, 0, 0, src.width(), src.height(), 0, 0);
  return out;
}

}  // namespace client
