#pragma once
// Registers every layer family of this folder with the effect engine.
namespace client::vfx_layers {
void register_all();
}
