#pragma once
// The developer tools' components: the bot, the sandbox and gallery level scripts and the bench's
// crowd. They sit above the game (they may use any of it; nothing in the game uses them).
namespace game {

/// Registers AutoPilot, SandboxLevel, GalleryLevel and BenchCrowd with the component registry.
void registerDevComponents();

}  // namespace game
