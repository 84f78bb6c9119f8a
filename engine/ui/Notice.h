#pragma once
// A short notice over the game (what a phone calls a toast): one line of text on a dark rounded
// strip at the bottom centre, for about two seconds of real time, above every canvas. It lives on
// an object of its own that survives scene changes, so a notice raised just before a scene change
// stays readable. A new notice replaces the one showing.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Text;

class Notice : public Component {
public:
    ENGINE_COMPONENT(Notice)
    static constexpr int kShowFrames = 120;  ///< 2 s at 60 frames a second, unscaled

    /// Shows the message in the active scene (creating the notice object on first use).
    static void show(const std::string& message);
    /// The message showing now, or an empty text.
    static std::string current();
    /// Hides the notice at once.
    static void clear();

    void update() override;
    void onDestroy() override;

private:
    void display(const std::string& message);
    void fitStrip(float textWidth);
    std::string message_;
    int framesLeft_ = 0;
    Text* text_ = nullptr;
};

}  // namespace engine
