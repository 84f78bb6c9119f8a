// libFuzzer target for input scripts (--input): any bytes must either read as a script, whose
// events then play through the first frames, or be refused with one error line.
// Built and run by `make fuzz-input`, seeded with the scripts the tests use.
#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::quietLog();
    engine::Input& input = engine::Input::instance();
    input.reset();
    if (!input.loadScriptText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt")) return 0;
    for (long frame = 1; frame <= 120 && !input.quitRequested(); ++frame) {
        input.beginFrame(frame);
        volatile float sink = input.getAxis("Horizontal") + (input.getButton("Jump") ? 1.f : 0.f);
        (void)sink;
    }
    return 0;
}
