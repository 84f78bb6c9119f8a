/*
 * Finds a scene's top-level canvases, places their rectangles, and draws their graphics in tree
 * order. Each canvas is finished, highlight included, before the next one starts, so a higher
 * sortOrder covers a lower one. Drawing into a renderer other than the engine's needs its own SDL
 * textures, which are kept in a shared map until releaseTarget().
 */
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/ButtonNavigation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// In force only while both are above 0; otherwise the renderer's size counts.
int overrideWidth = 0, overrideHeight = 0;

struct ForeignTexture {
    // A freed texture's address may be reused by another one: the pixels and size must match too.
    const void* pixels = nullptr;
    int width = 0, height = 0;
    SDL_Texture* sdl = nullptr;
    bool matches(const Texture& t) const {
        return pixels == t.surface()->pixels && width == t.width() && height == t.height();
    }
};
std::map<std::pair<SDL_Renderer*, const Texture*>, ForeignTexture>& foreign() {
    static std::map<std::pair<SDL_Renderer*, const Texture*>, ForeignTexture> f;
    return f;
}

// Visits a parent before its children and skips the whole subtree of an inactive node.
template <class F>
void walk(Node& node, F&& visit) {
    if (!node.activeInHierarchy()) return;
    visit(node);
    for (auto& child : node.children()) walk(*child, visit);
}

}  // namespace

Vec2 UISystem::screenSize() {
    if (overrideWidth > 0 && overrideHeight > 0) return {float(overrideWidth), float(overrideHeight)};
    return {float(Renderer::instance().width()), float(Renderer::instance().height())};
}

void UISystem::setScreenSize(int width, int height) {
    overrideWidth = width;
    overrideHeight = height;
}

// A screen 720 pixels high gives 720 / 1080, about 0.67 pixels per unit; the width plays no part.
float UISystem::canvasScale() {
    float h = screenSize().y;
    return h > 0 ? h / kReferenceHeight : 1.0f;
}

std::vector<Canvas*> UISystem::canvases(Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.findComponents<Canvas>()) {
        if (!c->enabled()) continue;
        Node* parent = c->node().parent();
        if (parent && parent->getComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
        out.push_back(c);
    }
    // The stable sort leaves canvases of equal sortOrder in the order the scene found them.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UISystem::layout(Canvas& canvas) {
    walk(canvas.node(), [](Node& n) {
        if (auto* rt = n.getComponent<RectTransform>()) rt->layout();
    });
}

// Children come after their parent and so lie on top of it. Graphics of nested canvases are
// included, since the walk does not stop at them.
std::vector<Graphic*> UISystem::graphicsInDrawOrder(Canvas& canvas) {
    std::vector<Graphic*> out;
    walk(canvas.node(), [&](Node& n) {
        for (Graphic* g : n.getComponents<Graphic>())
            if (g->enabled() && g->rectTransform()) out.push_back(g);
    });
    return out;
}

void UISystem::draw(Scene& scene) {
    if (SDL_Renderer* r = Renderer::instance().sdl()) draw(scene, r);
}

void UISystem::draw(Scene& scene, SDL_Renderer* target) {
    if (!target) return;
    for (Canvas* canvas : canvases(scene)) {
        // Layout goes first so that the graphics are drawn with node positions that fit the
        // current parent rectangles.
        layout(*canvas);
        UIDrawContext ctx{target, canvas, canvas->scale()};
        for (Graphic* g : graphicsInDrawOrder(*canvas)) Scene::guarded(g, "draw", [&] { g->draw(ctx); });
        ButtonNavigation::drawHighlight(*canvas, ctx);
    }
}

SDL_Texture* UISystem::sdlTexture(Texture& texture, SDL_Renderer* target) {
    if (target == Renderer::instance().sdl()) return texture.sdlTexture();
    auto key = std::make_pair(target, static_cast<const Texture*>(&texture));
    auto it = foreign().find(key);
    if (it != foreign().end()) {
        if (it->second.matches(texture)) return it->second.sdl;
        // The key matched but the pixels or size did not, so this copy belongs to other contents
        // and is freed before a new one is made.
        if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
        foreign().erase(it);
    }
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(target, texture.surface());
    if (sdl) {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
    }
    // A failed creation is stored as well: later calls return nullptr until the pixels or size
    // change.
    foreign()[key] = {texture.surface()->pixels, texture.width(), texture.height(), sdl};
    return sdl;
}

// Call this before destroying the renderer, because SDL_DestroyRenderer frees the renderer's
// textures itself and the map would be left with dangling pointers.
void UISystem::releaseTarget(SDL_Renderer* target) {
    for (auto it = foreign().begin(); it != foreign().end();) {
        if (it->first.first == target) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = foreign().erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
