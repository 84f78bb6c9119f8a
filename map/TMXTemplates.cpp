// Objects made from Tiled object templates (.tx files): an object with a "template" attribute
// is the template's object with the placed object's own attributes, properties and shape laid
// over it, as Tiled shows it. A template is read relative to the map; for a map of the game it
// must lie inside the content folder.
#include "map/TMXMap.h"

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/resources/ContentRoot.h"
#include "engine/util/RegularFile.h"
#include "map/TMXPaths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxTemplateBytes = 1 << 20;

bool named(const pugi::xml_node& n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

bool isShape(const pugi::xml_node& n) {
    for (const char* shape : {"point", "ellipse", "polygon", "polyline", "text"})
        if (named(n, shape)) return true;
    return false;
}

/// A path made absolute and free of dots and links (empty when that fails).
fs::path cleanPath(const fs::path& path) {
    // As weakly_canonical, with the folders' resolutions kept between reads (tmx::resolvedFile).
    return fs::path(tmx::resolvedFile(path.native()));
}

/// Whether a canonical path lies in a canonical folder.
bool inside(const fs::path& p, const fs::path& f) {
    if (p.empty() || f.empty()) return false;
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

/// The instance laid over the template's object: its attributes (but "template") replace or join
/// the template's, its properties replace those of the same name or join them, and a shape of
/// its own replaces the template's.
void overlay(pugi::xml_node merged, const pugi::xml_node& instance) {
    for (pugi::xml_attribute a = instance.first_attribute(); a; a = a.next_attribute()) {
        if (std::strcmp(a.name(), "template") == 0) continue;
        pugi::xml_attribute own = merged.attribute(a.name());
        if (!own) own = merged.append_attribute(a.name());
        own.set_value(a.value());
    }
    if (const pugi::xml_node props = instance.child("properties")) {
        pugi::xml_node list = merged.child("properties");
        if (!list) list = merged.prepend_child("properties");
        for (pugi::xml_node p = props.child("property"); p; p = p.next_sibling("property")) {
            pugi::xml_node old = list.find_child_by_attribute("property", "name", p.attribute("name").value());
            if (old)
                list.insert_copy_after(p, old), list.remove_child(old);
            else
                list.append_copy(p);
        }
    }
    bool ownShape = false;
    for (pugi::xml_node n = instance.first_child(); n; n = n.next_sibling()) ownShape = ownShape || isShape(n);
    if (ownShape) {
        for (pugi::xml_node n = merged.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (isShape(n)) merged.remove_child(n);
            n = next;
        }
        for (pugi::xml_node n = instance.first_child(); n; n = n.next_sibling())
            if (isShape(n)) merged.append_copy(n);
    }
}

}  // namespace

const pugi::xml_node TMXMap::TemplateObject(const std::string& source, const std::string& who) {
    const fs::path file =
        tmx::normalJoin(levelFile.empty() ? engine::contentRoot().native() : tmx::parentOf(levelFile.native()), source);
    const std::string key = file.string();
    auto found = _templates.find(key);
    if (found == _templates.end()) {
        // The content folder and whether the map lies in it, once a read.
        thread_local fs::path root, rootFor, mapFor;
        thread_local bool gameMap = true;
        if (rootFor != engine::contentRoot())
            rootFor = engine::contentRoot(), root = cleanPath(rootFor), mapFor.clear();
        if (mapFor != levelFile || mapFor.empty())
            mapFor = levelFile, gameMap = levelFile.empty() || inside(cleanPath(levelFile), root);
        if (gameMap && !inside(cleanPath(file), root))
            throw MapError(FileName(), who + ": template '" + source + "' lies outside the content folder " +
                                           engine::contentRoot().string());
        // Read without blocking, only a plain file of a template's size (never a device or a pipe).
        std::string why;
        const std::optional<std::string> text = engine::readRegularFile(file, &why, kMaxTemplateBytes);
        if (!text) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(file, ec)))
                throw MapError(FileName(), who + ": template '" + source + "' not found (looked for " + key + ")");
            if (why.rfind("is larger than", 0) == 0)
                throw MapError(key,
                               "a template of more than " + std::to_string(kMaxTemplateBytes) + " bytes is not read");
            throw MapError(FileName(), who + ": template '" + source + "' " + why + " (" + key + ")");
        }
        auto document = std::make_shared<pugi::xml_document>();
        const std::string& buffer = *text;
        const pugi::xml_parse_result parsed = document->load_buffer(buffer.data(), buffer.size());
        if (!parsed)
            throw MapError(key, std::string("not a readable XML document: ") + parsed.description() + " at byte " +
                                    std::to_string(parsed.offset));
        if (!document->child("template").child("object"))
            throw MapError(key, "not an object template (no template/object element)");
        found = _templates.emplace(key, std::move(document)).first;
        _usedFiles.push_back(file.native());
    }
    return found->second->child("template").child("object");
}

void TMXMap::ExpandTemplates(const pugi::xml_node& groupElement, TMXObjGroup& group) {
    std::size_t index = 0;
    for (pugi::xml_node o = groupElement.first_child(); o; o = o.next_sibling()) {
        if (!named(o, "object")) continue;
        const std::size_t at = index++;
        const pugi::xml_attribute source = o.attribute("template");
        if (!source || at >= group.ListObjs.size()) continue;
        const std::string who = "object " + std::string(o.attribute("id").value());
        pugi::xml_document merged;
        pugi::xml_node object = merged.append_copy(TemplateObject(source.value(), who));
        overlay(object, o);
        try {
            group.ListObjs[at] = TMXObj(object);
        } catch (const std::exception& e) {
            throw MapError(FileName(), who + " (template '" + std::string(source.value()) + "'): " + e.what());
        }
    }
}
