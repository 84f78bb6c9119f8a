// artgen: draws every sprite sheet, tileset and font the game loads into the content folder.
//   artgen --out content                 regenerate the committed art
//   artgen --contact-sheet FILE.png [--only TEXT]  one labelled overview image
//   artgen --icons DIR                   the desktop icons (hicolor sizes 16 to 256)
//   artgen --notes                       measured points (muzzles, waist) for the docs
#include "tools/artgen/Sheet.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string out, contact, only, icons;
    int zoom = 1;
    bool notes = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--contact-sheet" && i + 1 < argc)
            contact = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--icons" && i + 1 < argc)
            icons = argv[++i];
        else if (a == "--notes")
            notes = true;
        else if (a == "--zoom" && i + 1 < argc)
            zoom = std::atoi(argv[++i]);
        else {
            std::fprintf(
                stderr, "usage: artgen [--out DIR] [--icons DIR] [--contact-sheet FILE.png [--only TEXT]] [--notes]\n");
            return 2;
        }
    }
    // The icons need none of the sprite sheets.
    if (!icons.empty() && !art::writeIcons(icons, "gritmarch")) return 1;
    if (!icons.empty() && out.empty() && contact.empty() && !notes) return 0;
    if (out.empty() && contact.empty() && !notes) {
        std::fprintf(stderr,
                     "usage: artgen [--out DIR] [--icons DIR] [--contact-sheet FILE.png [--only TEXT]] [--notes]\n");
        return 2;
    }
    const art::ArtSet set = art::buildAll();
    if (!out.empty() && !art::writeAll(set, out)) return 1;
    if (!contact.empty() && !art::writeContactSheet(set, contact, only, zoom)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", contact.c_str());
        return 1;
    }
    if (notes)
        for (const std::string& n : set.notes) std::printf("%s\n", n.c_str());
    return 0;
}
