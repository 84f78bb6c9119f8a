#pragma once
// The process-wide registry of virtual axes. On-screen controls register the axes they write;
// reading a name gives the platform's axis of that name when it is live, else the first virtual
// axis of that name that is not at rest. Created on first use and never destroyed, so it outlives
// every scene: a control must unregister its axes when it goes away.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/VirtualAxis.h"
#include "engine/input/Input.h"

namespace game {

class DigitalInput {
public:
    using AxisList = std::vector<std::shared_ptr<VirtualAxis>>;

    static DigitalInput& Instance();

    /// Appends the axis to the list of its name (the same axis may be registered twice).
    static void RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& virtualAxis);
    /// Removes the first occurrence of this very axis; logs one error line when the name was never
    /// registered or the axis is not in its list. An emptied list stays.
    static void UnregisterVirtualAxis(const std::shared_ptr<VirtualAxis>& virtualAxis);
    /// Whether the name has a list, even an empty one.
    static bool AxisExists(const std::string& axisName);

    static float GetAxis(const std::string& axisName) { return GetAxis(axisName, false); }
    static float GetAxisRaw(const std::string& axisName) { return GetAxis(axisName, true); }
    static float GetAxis(const std::string& axisName, bool isRaw);
    /// GetAxis for a platform value already read this frame (a caller that needs it too reads it once).
    static float GetAxisOver(const std::string& axisName, float platform);
    /// The platform value when it is not at rest, else the first virtual value that is not, else 0.
    static float GetVirtualAxisValue(const AxisList& virtualAxisList, const std::string& axisName, bool isRaw);

    /// Pointers down now (mouse and fingers) and the record of one of them; nothing in play asks.
    static int TouchCount();
    /// Throws std::out_of_range for an index past TouchCount.
    static engine::Touch GetTouch(int touchIndex);

    /// Equality with the platform's tolerance: only magnitudes below 8 x the smallest positive
    /// float count as 0, so in practice a value must be exactly 0 to be at rest.
    static bool IsApproximatelyZero(float value);

    /// Forgets every registered axis (tests start from an empty registry).
    static void ResetForTests();

private:
    static float PlatformAxis(const std::string& axisName, bool isRaw);
    static float VirtualOver(const AxisList& virtualAxisList, float platform);
    /// The list of that name, or nullptr; good until the next name is registered.
    static AxisList* Find(const std::string& axisName);

    // A handful of names, read several times a frame: a short list searched in place is quicker
    // than a tree.
    std::vector<std::pair<std::string, AxisList>> _virtualAxisDictionary;
};

}  // namespace game
