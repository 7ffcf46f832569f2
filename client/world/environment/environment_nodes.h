#pragma once
// Makes "DayNight" and "Weather" beside the world loader, once, with the
// camera and the loader; the part that sees the loader and a camera first
// calls it. Returns false when the loader has no parent yet.
namespace engine {
class Camera2D;
}

namespace client {

class WorldLoader;

bool add_environment_nodes(WorldLoader& loader, engine::Camera2D* camera);

}  // namespace client
