/*
 * Compares the revision of each canvas item with the one it had a frame earlier and tallies the
 * differences by tree path. frame() gathers the current revisions through collect(), counts into
 * the rows and then swaps the two maps. take() empties the tallies but leaves the revisions, so
 * counting carries on across takes.
 */
#include "engine/app/change_trace.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/canvas_item.h"

namespace engine {

namespace {
void count(ChangeTrace::Row& row, ChangeTrace::Drawn drawn) {
  switch (drawn) {
    case ChangeTrace::Drawn::Kept: ++row.kept; break;
    case ChangeTrace::Drawn::ForChange: ++row.for_change; break;
    case ChangeTrace::Drawn::ForSteps: ++row.for_steps; break;
  }
}
}  // namespace

std::string ChangeTrace::path_of(const Node& n) {
  std::string out;
  // The root itself names nothing: paths start at the scenes under it.
  for (const Node* p = &n; p && p->get_parent(); p = p->get_parent())
    out = std::string(p->get_class()) + ":" + p->get_name() + (out.empty() ? "" : "/") + out;
  return out;
}

void ChangeTrace::collect(Node& n) {
  if (n.is_kind(NODE_KIND_CANVAS_ITEM)) _now[&n] = static_cast<const CanvasItem&>(n).revision();
  const int children = n.get_child_count();
  for (int i = 0; i < children; ++i) collect(*n.get_child(i));
}

void ChangeTrace::frame(Node& root, Drawn drawn) {
  _now.clear();
  collect(root);
  // The first frame knows no earlier revisions: everything would count.
  const bool first = _was.empty();
  for (const auto& [node, revision] : _now) {
    if (first) break;
    auto it = _was.find(node);
    // An item with no earlier entry counts as changed. Keys of _was are only compared, never
    // followed, because their nodes may be gone.
    if (it != _was.end() && it->second == revision) continue;
    std::string path = path_of(*node);
    Row& row = _rows[path];
    // The row carries its own path because take() hands out rows without their map keys.
    if (row.path.empty()) row.path = std::move(path);
    count(row, drawn);
  }
  _was.swap(_now);
  if (!first) count(_frames, drawn);
}

std::vector<ChangeTrace::Row> ChangeTrace::take(size_t n) {
  std::vector<Row> rows;
  rows.reserve(_rows.size());
  for (auto& [path, row] : _rows) rows.push_back(std::move(row));
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    // Ties go by path, as the map's own order is arbitrary.
    return a.frames() != b.frames() ? a.frames() > b.frames() : a.path < b.path;
  });
  if (rows.size() > n) rows.resize(n);
  _rows.clear();
  _frames = {};
  return rows;
}

}  // namespace engine
