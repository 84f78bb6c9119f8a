/*
 * Writes log lines of at most 255 characters, for contacts and for a text due after a delay;
 * snprintf cuts off longer ones. The registration at the end makes both component types known to
 * the registry by name.
 */
#include "engine/debug/DebugComponents.h"

#include "engine/data/ComponentRegistry.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

// Adding 0.0f turns a rounded -0 into 0, so a normal of -0.2 prints as 0.
void ContactLogger::write(const char* what, const Contact& c) {
    char line[256];
    // Rounded so that the line reads the same on every machine.
    std::snprintf(line, sizeof line, "%s: %s %s '%s' normal (%.0f, %.0f) frame %ld", node().name().c_str(), what,
                  "with", c.otherNode ? c.otherNode->name().c_str() : "?", std::round(c.normal.x) + 0.0f,
                  std::round(c.normal.y) + 0.0f, Time::frameCount());
    Log::info(line);
}

void DelayedLog::start() {
    callLater(delay, [this] {
        char line[256];
        std::snprintf(line, sizeof line, "%s: %s at %.2f s", node().name().c_str(), text.c_str(), Time::time());
        Log::info(line);
    });
}

void registerDebugComponents() {
    defineComponent<ContactLogger>("ContactLogger");
    defineComponent<DelayedLog>("DelayedLog").field("delay", &DelayedLog::delay).field("text", &DelayedLog::text);
}

}  // namespace engine
