#pragma once
// The kit's control classes in the engine's class chain, so a control of
// the kit that names no variant (MButton's secondary look) finds the look
// of the engine class it extends.
namespace client {

// Once per process; every kit control calls it on creation.
void ensure_kit_classes();

}  // namespace client
