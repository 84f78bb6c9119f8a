#include "engine/input/InputReplay.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {
namespace {
bool isPlayerInput(Queued::Kind kind) {
    using K = Queued::Kind;
    return kind == K::Key || kind == K::HoldAxis || kind == K::HoldButton || kind == K::Pointer;
}
}  // namespace

bool InputRecorder::start(const std::string& path) {
    out_.close();
    out_.clear();
    out_.open(path, std::ios::trunc);
    path_ = path;
    if (!out_) {
        Log::error(path + ": cannot write the input recording");
        out_.close();
        return false;
    }
    out_ << "# Gritmarch input recording: FRAME VERB ARGS\n";
    return true;
}

bool InputRecorder::finish() {
    if (!out_.is_open()) return true;
    out_.flush();
    const bool written = static_cast<bool>(out_);
    if (!written) Log::error(path_ + ": writing the input recording failed");
    out_.close();
    return written;
}

bool Input::startRecording(const std::string& path) { return s_->recorder.start(path); }

bool Input::finishRecording() { return s_->recorder.finish(); }

bool Input::startReplay(const std::string& text, const std::string& name) {
    std::vector<Queued> events;
    if (!inputscript::parse(text, name, events)) return false;
    // A demo plays what a player could do (axes, buttons, keys, pointer), never the script's own
    // verbs: a `quit` or `scene` in a recording must not end the game or leave the demo.
    std::erase_if(events, [](const Queued& e) { return !isPlayerInput(e.kind); });
    s_->clearPlayerState();
    s_->replay.events = std::move(events);
    s_->replay.next = 0;
    s_->replay.active = true;
    s_->replay.interrupted = false;
    return true;
}

void Input::stopReplay() {
    if (!s_->replay.active) return;
    s_->replay.active = false;
    s_->replay.events.clear();
    s_->replay.next = 0;
    s_->clearPlayerState();  // nothing the recording held stays held
}

bool Input::replaying() const { return s_->replay.active; }
bool Input::replayInterrupted() const { return s_->replay.interrupted; }
bool Input::replayFinished() const { return s_->replay.finished(); }

// While a replay plays, the player's own input does not act. A scene asked for ends the replay
// and goes ahead; quitting and a pad pulled out go ahead too. A press, a push, a pointer down, a
// click or a change of focus ends it, and the recording keeps it (a pad's, a touch's or a held
// button's as a tap of Submit, which ends a replay of the recording the same way). Releases still
// arrive, so that nothing stays held, and focus still reaches its handler (the sound stays muted
// while the window is away).
bool Input::State::applyDuringReplay(const Queued& e) {
    using K = Queued::Kind;
    if (e.kind == K::Scene) {
        replay.interrupted = true;
        return false;
    }
    if (e.kind == K::Quit || e.kind == K::PadRemoved) return false;
    if (isActivity(e) || e.kind == K::Focus) {
        replay.interrupted = true;
        if (e.kind == K::Key || e.kind == K::Click || e.kind == K::Focus) {
            record(e);
        } else {
            Queued tap;
            tap.kind = K::HoldButton;
            tap.name = "Submit";
            tap.down = true;
            record(tap);
            tap.down = false;
            record(tap);
        }
    }
    if (e.kind == K::Key && !e.down) keys.erase(e.code);
    if (e.kind == K::Focus && inputFocusHandler()) inputFocusHandler()(e.down);
    return true;
}

}  // namespace engine
