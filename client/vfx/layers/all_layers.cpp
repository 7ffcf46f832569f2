/*
 * Passes one call on to the shape, ground, particle, sprite and actor families, in that order; a
 * new family joins by adding its call here.
 */
#include "client/vfx/layers/all_layers.h"

#include "client/vfx/layers/actor_layers.h"
#include "client/vfx/layers/ground_layers.h"
#include "client/vfx/layers/particle_layers.h"
#include "client/vfx/layers/shape_layers.h"
#include "client/vfx/vfx_sprites.h"

namespace client::vfx_layers {

void register_all() {
  shape_layers::register_all();
  ground_layers::register_all();
  particle_layers::register_all();
  vfx_sprites::register_all();
  actor_layers::register_all();
}

}  // namespace client::vfx_layers
