#pragma once
#include "engine/ui/container.h"

namespace engine {

// Children in rows of `columns` cells. A column is as wide as its widest
// child and a row as tall as its tallest; columns (rows) holding a child
// with EXPAND share the space left, except those whose minimum exceeds an
// equal share. Separations: theme constants "h_separation", "v_separation".
class GridContainer : public Container {
 public:
  explicit GridContainer(std::string name = {});
  std::string_view get_class() const override { return "GridContainer"; }

  int get_columns() const { return _columns; }
  void set_columns(int columns);  // at least 1

  Vector2 _get_minimum_size() const override;

 protected:
  void _sort_children() override;

 private:
  int _columns = 1;
};

}  // namespace engine
