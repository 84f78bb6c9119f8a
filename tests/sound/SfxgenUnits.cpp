// The sound generator's synth and parsers, compiled into this suite so the tests can call them
// directly. The Vorbis writer stays out: clip files are checked through the built sfxgen.
#include "tools/sfxgen/ClipTable.cpp"
#include "tools/sfxgen/Effects.cpp"
#include "tools/sfxgen/Synth.cpp"
#include "tools/sfxgen/Tune.cpp"
#include "tools/sfxgen/VoiceText.cpp"
