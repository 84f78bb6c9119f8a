/*
 * Reads content files into JSON and helps field readers check and quote values. A file's text is
 * read whole, scanned for nesting depth and only then parsed, and a failure at any of these steps
 * becomes a DataError naming the file. The number helpers report failure by returning false and
 * leave the message to the caller, while excerpt supplies a short quotation for it.
 */
#include "engine/data/JsonText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/data/DataError.h"
#include "engine/util/RegularFile.h"

namespace engine {

// Counts open brackets on the raw text, before any value is built. Brackets inside strings don't
// count, and a backslash skips the next character so that an escaped quote doesn't end the string.
// With maxDepth 1, "[[1]]" fails at the second bracket.
bool jsonDepthWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json parseContentJson(const std::string& text, const std::string& file) {
    if (!jsonDepthWithin(text, kMaxJsonDepth))
        throw DataError(file, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw DataError(file, std::string("malformed JSON: ") + e.what());
    }
}

std::string readContentText(const std::string& file) {
    std::string why;
    std::optional<std::string> text = readRegularFile(file, &why);
    if (!text) throw DataError(file, why);
    return std::move(*text);
}

nlohmann::json readContentJson(const std::string& file) { return parseContentJson(readContentText(file), file); }

namespace {
constexpr size_t kExcerptLength = 60;

// Walks at most a few levels and a few items, so a huge or deep value costs nothing to quote.
void quote(const nlohmann::json& v, int depth, std::string& out) {
    // The length is tested between pieces, so one long string can still overshoot; excerpt cuts
    // that afterwards.
    if (out.size() > kExcerptLength) return;
    if (v.is_array() || v.is_object()) {
        const bool array = v.is_array();
        if (v.empty()) {
            out += array ? "[]" : "{}";
            return;
        }
        if (depth >= 2) {
            out += array ? "[...]" : "{...}";
            return;
        }
        out += array ? '[' : '{';
        size_t shown = 0;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (shown) out += ", ";
            // Four items are shown at most: [1, 2, 3, 4, 5, 6] becomes [1, 2, 3, 4, ...].
            if (shown == 4 || out.size() > kExcerptLength) {
                out += "...";
                break;
            }
            if (!array)
                out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
            quote(*it, depth + 1, out);
            ++shown;
        }
        out += array ? ']' : '}';
        return;
    }
    // Invalid UTF-8 is replaced, since dump would otherwise throw while an error message is being
    // built.
    out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string excerpt(const nlohmann::json& value) {
    std::string out;
    quote(value, 0, out);
    // The slack of 10 lets a slight overrun stand: 65 characters stay whole, 71 are cut to 60 plus
    // the dots.
    if (out.size() > kExcerptLength + 10) out = out.substr(0, kExcerptLength) + "...";
    return out;
}

bool finiteFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double d = value.get<double>();
    // Compared as a double before the cast, because converting a value outside float's range is
    // undefined; 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool wholeInt(const nlohmann::json& value, int& out) {
    // Unsigned values come first because is_number_integer is true for them too, and a huge one
    // read as long long would wrap to a negative number and could pass the range test.
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(value.get<unsigned long long>());
        return true;
    }
    if (value.is_number_integer()) {
        const long long v = value.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // The cast below drops any fraction: 2.9 gives 2 and -2.9 gives -2.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

}  // namespace engine
