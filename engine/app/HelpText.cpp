/*
 * Fills lines greedily: `line` mirrors the last line of `text`, so its size tells whether the next
 * item still fits.
 */
#include "engine/app/HelpText.h"

namespace engine {

std::string wrapSynopsis(const std::string& lead, const std::vector<std::string>& items, size_t width) {
    const std::string indent(lead.size() + 1, ' ');
    std::string text = lead, line = lead;
    for (const std::string& item : items) {
        // An item too wide right after the lead stays there, since a break would leave the lead
        // alone.
        if (line.size() + 1 + item.size() > width && line != lead && line != indent) {
            text += "\n";
            line = indent;
            text += indent;
            text += item;
            line += item;
            continue;
        }
        const char* gap = line == indent ? "" : " ";
        text += gap + item;
        line += gap + item;
    }
    return text + "\n";
}

}  // namespace engine
