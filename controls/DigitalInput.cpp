/*
 * Merges the platform's axes with the values that on-screen controls write, by axis name. A
 * control registers a shared VirtualAxis once and then changes its Value in place, so the next
 * read sees the change without another call. Reads take the platform value first, and VirtualOver
 * chooses between it and the list registered under that name.
 */
#include "controls/DigitalInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace game {

DigitalInput& DigitalInput::Instance() {
    static DigitalInput* instance = new DigitalInput();  // lives for the whole process
    return *instance;
}

DigitalInput::AxisList* DigitalInput::Find(const std::string& axisName) {
    for (auto& [name, list] : Instance()._virtualAxisDictionary)
        if (name == axisName) return &list;
    return nullptr;
}

void DigitalInput::RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& virtualAxis) {
    AxisList* list = Find(virtualAxis->Name);
    // A name is added only after Find fails, which keeps names unique. Adding one may move the
    // other lists, so the pointer is taken from the new entry.
    if (!list) list = &Instance()._virtualAxisDictionary.emplace_back(virtualAxis->Name, AxisList{}).second;
    list->push_back(virtualAxis);
}

void DigitalInput::UnregisterVirtualAxis(const std::shared_ptr<VirtualAxis>& virtualAxis) {
    // The list is looked up by the axis's present Name, so Name must not change while the axis is
    // registered.
    const std::string& name = virtualAxis->Name;
    AxisList* entry = Find(name);
    if (!entry) {
        engine::Log::error("Trying to unregister an axis " + name + " that was never registered");
        return;
    }
    AxisList& list = *entry;
    // Compares pointers, not names: two joysticks may each register their own "Horizontal" and
    // remove only that one.
    auto it = std::find(list.begin(), list.end(), virtualAxis);
    if (it == list.end()) {
        engine::Log::error("Requested axis " + name +
                           " exists, but there's no such virtual axis that you're trying to unregister");
        return;
    }
    list.erase(it);
}

bool DigitalInput::AxisExists(const std::string& axisName) { return Find(axisName) != nullptr; }

float DigitalInput::GetAxis(const std::string& axisName, bool isRaw) {
    return GetAxisOver(axisName, PlatformAxis(axisName, isRaw));
}

float DigitalInput::GetAxisOver(const std::string& axisName, float platform) {
    const AxisList* list = Find(axisName);
    // Without a list the platform value passes unchanged, however small.
    if (!list) return platform;
    return VirtualOver(*list, platform);
}

float DigitalInput::GetVirtualAxisValue(const AxisList& virtualAxisList, const std::string& axisName, bool isRaw) {
    return VirtualOver(virtualAxisList, PlatformAxis(axisName, isRaw));
}

float DigitalInput::VirtualOver(const AxisList& virtualAxisList, float platform) {
    // Keys and pads win while they are in use; the touch controls speak only when they are at rest.
    if (!IsApproximatelyZero(platform)) return platform;
    // Values are not summed; registration order decides. With platform 0 and axes 0, 0.75 and -1
    // the result is 0.75; with platform -1 it is -1.
    for (const auto& axis : virtualAxisList)
        if (!IsApproximatelyZero(axis->Value)) return axis->Value;
    return 0;
}

int DigitalInput::TouchCount() { return static_cast<int>(engine::Input::instance().touches().size()); }

engine::Touch DigitalInput::GetTouch(int touchIndex) {
    const auto& touches = engine::Input::instance().touches();
    if (touchIndex < 0 || touchIndex >= static_cast<int>(touches.size()))
        throw std::out_of_range("no touch at index " + std::to_string(touchIndex));
    return touches[static_cast<size_t>(touchIndex)];
}

bool DigitalInput::IsApproximatelyZero(float value) {
    // NaN fails this comparison, so it counts as live and is returned.
    return std::fabs(value) < 8 * std::numeric_limits<float>::denorm_min();
}

// Controls keep their own shared axes; unregistering one after this logs an error.
void DigitalInput::ResetForTests() { Instance()._virtualAxisDictionary.clear(); }

float DigitalInput::PlatformAxis(const std::string& axisName, bool isRaw) {
    const auto& input = engine::Input::instance();
    return isRaw ? input.getAxisRaw(axisName) : input.getAxis(axisName);
}

}  // namespace game
