#pragma once
// The rewarded continue's command-line flag (--ads) and its dump key (ads).

namespace game {

/// Adds --ads fill|none|slow to the command line (before it is parsed).
void registerAdFlags();
/// Adds the "ads" key to --dump.
void registerAdsDump();

}  // namespace game
