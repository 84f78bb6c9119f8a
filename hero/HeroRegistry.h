#pragma once
// Registration of the hero's component types (hero, halves, bullets, hit box, power-ups), the
// camera manager, the playground's level script and the hero's state-dump keys.

namespace game {

/// Idempotent.
void registerHeroComponents();

}  // namespace game
