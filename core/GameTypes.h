#pragma once
// The vocabularies every part of the game shares: game states, the hero's weapons, and the
// physics layer and tag names (code addresses layers and tags only through these).
#include <cstdint>

namespace game {

enum class GameState : int32_t { Loading = 0, Playing = 1, Wait = 2, End = 3 };

enum class BulletType : int32_t { N = 0, B = 1, F = 2, L = 3, M = 4, R = 5, S = 6, Bomb = 7 };

const char* ToString(GameState state);
const char* ToString(BulletType type);

namespace LayerName {
inline constexpr const char* Hero = "Hero";
inline constexpr const char* HeroBullet = "HeroBullet";
inline constexpr const char* HeroTrigger = "HeroTrigger";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Border = "Border";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* EnemyBullet = "EnemyBullet";
inline constexpr const char* EnemyTrigger = "EnemyTrigger";
inline constexpr const char* EnemyGround = "EnemyGround";
/// Solid enemy bodies other enemies meet (a tank's hull, which runners turn at).
inline constexpr const char* EnemyBody = "EnemyBody";
}  // namespace LayerName

namespace TagName {
inline constexpr const char* Hero = "Hero";
inline constexpr const char* HeroBullet = "HeroBullet";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* Sea = "Sea";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* EnemyBullet = "EnemyBullet";
inline constexpr const char* PowerUp = "PowerUp";
inline constexpr const char* PowerUpBase = "PowerUpBase";
}  // namespace TagName

}  // namespace game
