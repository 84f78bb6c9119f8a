#pragma once
// Small components that make the engine's behaviour visible in the log: test scenes and scripted
// checks read what they write.
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Logs every trigger and collision enter and exit of its object, with the contact normal.
class ContactLogger : public Component {
public:
    ENGINE_COMPONENT(ContactLogger)
    void onTriggerEnter(const Contact& c) override { write("trigger enter", c); }
    void onTriggerExit(const Contact& c) override { write("trigger exit", c); }
    void onCollisionEnter(const Contact& c) override { write("collision enter", c); }
    void onCollisionExit(const Contact& c) override { write("collision exit", c); }

private:
    void write(const char* what, const Contact& c);
};

/// Logs its text once, a delay of scaled time after it starts (a delayed call).
class DelayedLog : public Component {
public:
    ENGINE_COMPONENT(DelayedLog)
    float delay = 1;
    std::string text = "delayed call";
    void start() override;
};

void registerDebugComponents();

}  // namespace engine
