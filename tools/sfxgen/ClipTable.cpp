/*
 * Holds the fixed list of clips and derives each clip's output path from its kind.
 */
#include "ClipTable.h"

namespace sfx {

// The table is built on the first call and lives until exit, so callers may keep the reference.
const std::vector<ClipInfo>& Clips() {
    static const std::vector<ClipInfo> kClips = {
        {"Title", ClipKind::Music},      {"Level", ClipKind::Music},   {"Button", ClipKind::Effect},
        {"Clear", ClipKind::Jingle},     {"Over", ClipKind::Jingle},   {"Run", ClipKind::Effect},
        {"Damage", ClipKind::Effect},    {"Die", ClipKind::Effect},    {"Enemy_Bullet", ClipKind::Effect},
        {"Explosive", ClipKind::Effect}, {"Finish", ClipKind::Effect}, {"GunF", ClipKind::Effect},
        {"GunL", ClipKind::Effect},      {"GunM", ClipKind::Effect},   {"GunN", ClipKind::Effect},
        {"GunS", ClipKind::Effect},      {"Jump", ClipKind::Effect},   {"PowerUp", ClipKind::Effect},
    };
    return kClips;
}

// Jingles share the effects folder and format: Clear gives Sounds/FX/Clear.wav, while Title gives
// Sounds/BG/Title.ogg.
std::string ClipPath(const ClipInfo& clip) {
    if (clip.kind == ClipKind::Music) return std::string("Sounds/BG/") + clip.name + ".ogg";
    return std::string("Sounds/FX/") + clip.name + ".wav";
}

}  // namespace sfx
