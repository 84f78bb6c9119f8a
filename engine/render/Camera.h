#pragma once
// The orthographic camera: its node's position is the view centre, orthographicSize is half the
// view height in world units, and the view width follows the output's aspect ratio. The output
// shows height / (2 x orthographicSize) pixels per world unit: 100 at 720 pixels and size 3.6.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Scene;

/// World to output pixels for one frame (SDL pixel grid: origin top-left, y downwards).
struct ViewTransform {
    Vec2 center;  ///< camera position, world units
    float pixelsPerUnit = 100;
    float width = 1280, height = 720;
    Vec2 toPixel(Vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
                height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 toWorld(Vec2 pixel) const {
        return {(pixel.x - width * 0.5f) / pixelsPerUnit + center.x,
                (height * 0.5f - pixel.y) / pixelsPerUnit + center.y};
    }
};

class Camera : public Component {
public:
    ENGINE_COMPONENT(Camera)
    Camera();
    ~Camera() override;

    /// Half the visible height in world units.
    float orthographicSize = 3.6f;
    /// What the view is cleared to before the world is drawn.
    Color background{0, 0, 0, 1};

    /// The active scene's camera that is tagged "MainCamera", else its first enabled camera (in
    /// creation order); nullptr when there is none.
    static Camera* main();
    static Camera* mainIn(const Scene* scene);

    /// The output size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
    /// Output pixels per world unit.
    float pixelsPerUnit() const { return float(pixelHeight()) / (2 * size()); }
    /// Half the view's width and height in world units.
    Vec2 halfSize() const { return {size() * aspect(), size()}; }
    /// The visible world rectangle.
    Rect viewRect() const;
    ViewTransform view() const;

    /// Screen points are pixels with the origin at the output's bottom-left corner, y upwards;
    /// z carries the distance along the view axis (world z minus camera z) both ways.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// The SDL pixel grid (origin top-left, y downwards), as window events and the renderer use it.
    Vec2 worldToPixel(Vec2 world) const { return view().toPixel(world); }
    Vec2 pixelToWorld(Vec2 pixel) const { return view().toWorld(pixel); }

private:
    /// orthographicSize, kept above 0 so a bad scene value cannot divide by zero.
    float size() const { return orthographicSize > 1e-3f ? orthographicSize : 1e-3f; }
};

}  // namespace engine
