/*
 * Draws shapes into a grid of one-byte colour indices and turns the result into PNG bytes. The
 * shape methods all end in set(), which drops anything outside the grid, so callers may draw past
 * the edges. Index T means empty throughout: blit() skips it, outline() and shade() find edges by
 * it, and encodePng() gives it zero alpha. Methods that return a Canvas leave their source
 * untouched. Colours become RGB only at the end, when encodePng() calls rgbOf().
 */
#include "tools/artgen/Raster.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {

namespace {
// Entries follow the order of Col, so both must change together. Indices 0 and 1 hold the same
// value; only the index tells an empty pixel from a black one.
constexpr uint32_t kPalette[COLOUR_COUNT] = {
    0x000000, 0x000000, 0x222034, 0x45283c, 0x663931, 0x8f563b, 0xdf7126, 0xd9a066, 0xeec39a, 0xfbf236, 0x99e550,
    0x6abe30, 0x37946e, 0x4b692f, 0x524b24, 0x323c39, 0x3f3f74, 0x306082, 0x5b6ee1, 0x639bff, 0x5fcde4, 0xcbdbfc,
    0xffffff, 0x9badb7, 0x847e87, 0x696a6a, 0x595652, 0x76428a, 0xac3232, 0xd95763, 0xd77bba, 0x8f974a, 0x8a6f30};
}  // namespace

uint32_t rgbOf(uint8_t index) { return index < COLOUR_COUNT ? kPalette[index] : 0; }

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(std::max(0, w) * std::max(0, h)), 0) {}

uint8_t Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return T;
    return px_[size_t(y * w_ + x)];
}

void Canvas::set(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y * w_ + x)] = c;
}

void Canvas::setIfOpaque(int x, int y, uint8_t c) {
    if (at(x, y) != T) set(x, y, c);
}

void Canvas::fill(uint8_t c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::rect(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::hline(int x0, int x1, int y, uint8_t c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, uint8_t c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) set(x, y, c);
}

// Bresenham's line: err tracks the drift from the ideal line, and one pass may step in x, in y or
// in both. From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::lineF(Pt a, Pt b, uint8_t c) {
    line(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)), int(std::lround(b.y)), c);
}

void Canvas::disc(float cx, float cy, float r, uint8_t c) { ellipse(cx, cy, r, r, c); }

void Canvas::ellipse(float cx, float cy, float rx, float ry, uint8_t c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured from the pixel's centre, hence the 0.5. A radius of 1 around
            // (8, 8) takes pixels 7 and 8 on both axes, a 2 by 2 block, because their centres lie
            // 0.5 away.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) set(x, y, c);
        }
}

void Canvas::ring(float cx, float cy, float rx, float ry, float t, uint8_t c) {
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = dx * dx + dy * dy;
            // A pixel must be inside the outer ellipse and outside one shrunk by t. The 0.1 floor
            // keeps the inner radius positive when t reaches the outer one, which leaves the ring
            // practically filled.
            float ix = (x + 0.5f - cx) / std::max(0.1f, rx - t), iy = (y + 0.5f - cy) / std::max(0.1f, ry - t);
            if (d <= 1.0f && ix * ix + iy * iy > 1.0f) set(x, y, c);
        }
}

void Canvas::poly(const std::vector<Pt>& pts, uint8_t c) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            // Each edge owns its upper end but not its lower one, so an outline crossing a
            // scanline exactly at a vertex counts once. A horizontal edge never qualifies, which
            // keeps b.y - a.y from being zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings are taken in pairs, giving even-odd filling, so doubly covered areas stay
        // empty. Crossings at 2.0 and 5.0 paint pixels 2 to 4, those whose centres lie between.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5f)); x <= int(std::floor(xs[i + 1] - 0.5f)); ++x) set(x, y, c);
    }
}

void Canvas::capsule(Pt a, Pt b, float r, uint8_t c) {
    float dx = b.x - a.x, dy = b.y - a.y;
    // Two stamps per unit of length leave no gaps. The minimum of one step keeps t defined when a
    // and b coincide.
    int steps = std::max(1, int(std::ceil(std::sqrt(dx * dx + dy * dy) * 2)));
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        // Very thin discs can slip between pixel centres and draw nothing, so single pixels are
        // set instead.
        if (r < 0.75f)
            set(int(std::floor(a.x + dx * t)), int(std::floor(a.y + dy * t)), c);
        else
            disc(a.x + dx * t, a.y + dy * t, r, c);
    }
}

void Canvas::blit(const Canvas& src, int dx, int dy, bool flipX) {
    for (int y = 0; y < src.h(); ++y)
        for (int x = 0; x < src.w(); ++x) {
            uint8_t c = src.at(flipX ? src.w() - 1 - x : x, y);
            if (c != T) set(dx + x, dy + y, c);
        }
}

void Canvas::replace(uint8_t from, uint8_t to) { std::replace(px_.begin(), px_.end(), from, to); }

Canvas Canvas::flippedX() const {
    Canvas o(w_, h_);
    o.blit(*this, 0, 0, true);
    return o;
}

Canvas Canvas::scaled(int k) const {
    Canvas o(w_ * k, h_ * k);
    for (int y = 0; y < o.h(); ++y)
        for (int x = 0; x < o.w(); ++x) o.px_[size_t(y * o.w_ + x)] = at(x / k, y / k);
    return o;
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas o(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) o.set(i, j, at(x + i, y + j));
    return o;
}

Canvas Canvas::rotated90(int q) const {
    q = ((q % 4) + 4) % 4;
    Canvas cur = *this;
    for (int n = 0; n < q; ++n) {
        Canvas o(cur.h(), cur.w());
        for (int y = 0; y < cur.h(); ++y)
            for (int x = 0; x < cur.w(); ++x) o.set(cur.h() - 1 - y, x, cur.at(x, y));
        cur = o;
    }
    return cur;
}

void Canvas::outline(uint8_t c) {
    // Tests read this copy, so ring pixels just painted can't start a ring of their own.
    std::vector<uint8_t> src = px_;
    auto opaque = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
        uint8_t v = src[size_t(y * w_ + x)];
        // Pixels already of colour c don't count as shape, so a second call with the same c adds
        // nothing.
        return v != T && v != c;
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (src[size_t(y * w_ + x)] != T) continue;
            if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))
                px_[size_t(y * w_ + x)] = c;
        }
}

void Canvas::shade(const Ramp& r, int shadowDepth) {
    std::vector<uint8_t> src = px_;
    auto in = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
        return src[size_t(y * w_ + x)] != T;
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!in(x, y)) continue;
            uint8_t c = r.base;
            bool shadow = false;
            for (int d = 1; d <= shadowDepth; ++d)
                if (!in(x + d, y) || !in(x, y + d)) shadow = true;
            if (shadow) c = r.shadow;
            // Light is decided last and wins where both apply. A 4 by 4 block at depth 1 gets 7
            // light, 5 shadow and 4 base pixels, with the top-right and bottom-left corners light.
            if (!in(x - 1, y) || !in(x, y - 1)) c = r.light;
            px_[size_t(y * w_ + x)] = c;
        }
}

bool Canvas::bounds(int& x0, int& y0, int& x1, int& y1) const {
    // Starting inverted lets the first opaque pixel set all four sides, and x1 staying -1 signals
    // an empty canvas. The returned x1 and y1 are inclusive.
    x0 = w_;
    y0 = h_;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (px_[size_t(y * w_ + x)] != T) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 >= 0;
}

namespace {
void putU32(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putU32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, which is why start is taken
    // after the length is written.
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    putU32(out, uint32_t(crc));
}
}  // namespace

std::vector<uint8_t> encodePng(const Canvas& c) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<uint8_t> ihdr;
    putU32(ihdr, uint32_t(c.w()));
    putU32(ihdr, uint32_t(c.h()));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    chunk(out, "IHDR", ihdr);

    std::vector<uint8_t> raw;
    raw.reserve(size_t(c.h()) * (size_t(c.w()) * 4 + 1));
    for (int y = 0; y < c.h(); ++y) {
        // Every PNG row begins with a filter byte; 0 means the pixels follow unfiltered.
        raw.push_back(0);
        for (int x = 0; x < c.w(); ++x) {
            uint8_t i = c.at(x, y);
            uint32_t rgb = rgbOf(i);
            raw.push_back(uint8_t(rgb >> 16));
            raw.push_back(uint8_t(rgb >> 8));
            raw.push_back(uint8_t(rgb));
            raw.push_back(i == T ? 0 : 255);
        }
    }
    uLongf len = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(len);
    compress2(z.data(), &len, raw.data(), uLong(raw.size()), 9);
    z.resize(len);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose() comes first so the file is closed even after a short write; it also flushes, so a
    // late write error shows up here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace art

namespace art {
Canvas rotated(const Canvas& src, float deg, float cx, float cy) {
    Canvas o(src.w(), src.h());
    float a = deg * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
    // Walks the target and asks where each pixel came from, so no holes appear. At 90 degrees, a
    // pixel 3 right of the centre reads the source 3 below it. Parts turned outside the canvas are
    // lost.
    for (int y = 0; y < o.h(); ++y)
        for (int x = 0; x < o.w(); ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Inverse of a counter-clockwise turn with y pointing down.
            float sx = ca * dx - sa * dy + cx, sy = sa * dx + ca * dy + cy;
            o.set(x, y, src.at(int(std::floor(sx)), int(std::floor(sy))));
        }
    return o;
}

Canvas silhouette(const Canvas& src, uint8_t c) {
    Canvas o(src.w(), src.h());
    for (int y = 0; y < o.h(); ++y)
        for (int x = 0; x < o.w(); ++x)
            if (src.at(x, y) != T) o.set(x, y, c);
    return o;
}
}  // namespace art
