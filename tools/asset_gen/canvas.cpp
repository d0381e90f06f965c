/*
 * Paints shapes that are given as inside tests, blending each over what is already there, so the
 * order of calls decides what lies on top. The paint overload of Fill does the pixel work, and the
 * other fills pass through it. Colours stay as floats until Pixels rounds them to bytes. The free
 * functions below are ready-made inside tests and colour blends for callers to use in their shapes
 * and paints.
 */
#include "tools/asset_gen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
// Samples along each side of an edge pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {
}

void Canvas::Fill(const Shape& shape, const Paint& paint, Bounds bounds) {
  // Unit coordinates span the shorter side; the longer one reaches further out.
  const float unit = 0.5f * static_cast<float>(std::min(_width, _height));
  // On a 200 x 100 canvas unit is 50, so x runs from -2 to 2 while y runs from -1 to 1.
  const float cx = 0.5f * static_cast<float>(_width);
  const float cy = 0.5f * static_cast<float>(_height);
  // Clamping happens before the cast because the default bounds of 1e9, scaled up, would not fit
  // an int.
  const auto clampTo = [](float v, int size) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size)));
  };
  const int pxBegin = clampTo(std::floor(cx + bounds.x0 * unit) - 1.0f, _width);
  const int pxEnd = clampTo(std::ceil(cx + bounds.x1 * unit) + 1.0f, _width);
  // Rows count downwards while y points up, so the upper bound y1 gives the first row.
  const int pyBegin = clampTo(std::floor(cy - bounds.y1 * unit) - 1.0f, _height);
  const int pyEnd = clampTo(std::ceil(cy - bounds.y0 * unit) + 1.0f, _height);
  for (int py = pyBegin; py < pyEnd; ++py) {
    for (int px = pxBegin; px < pxEnd; ++px) {
      const auto ux = [&](float sx) { return (static_cast<float>(px) + sx - cx) / unit; };
      const auto uy = [&](float sy) { return (cy - static_cast<float>(py) - sy) / unit; };
      // Pixels whose corners and centre agree are wholly in or out; only edges are sampled finely.
      const bool centre = shape(ux(0.5f), uy(0.5f));
      const bool uniform = shape(ux(0.0f), uy(0.0f)) == centre && shape(ux(1.0f), uy(0.0f)) == centre &&
                           shape(ux(0.0f), uy(1.0f)) == centre && shape(ux(1.0f), uy(1.0f)) == centre;
      if (uniform && !centre) continue;
      Rgba src;
      if (uniform) {
        src = paint(ux(0.5f), uy(0.5f));
      } else {
        int hits = 0;
        float r = 0, g = 0, b = 0, a = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const float x = ux((static_cast<float>(sx) + 0.5f) / kSamples);
            const float y = uy((static_cast<float>(sy) + 0.5f) / kSamples);
            if (!shape(x, y)) continue;
            const Rgba c = paint(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            a += c.a;
            ++hits;
          }
        }
        // The corners and centre can disagree while no sample hits; this also keeps n from being 0
        // below.
        if (hits == 0) continue;
        const float n = static_cast<float>(hits);
        const float coverage = n / (kSamples * kSamples);
        // Colour is averaged over the hits alone, and coverage goes into alpha only. Four hits of
        // opaque red give full red at alpha 0.25, not a darkened red.
        src = Rgba{r / n, g / n, b / n, (a / n) * coverage};
      }
      Rgba& dst = _pixels[static_cast<std::size_t>(py * _width + px)];
      // Source-over for straight alpha: 0.5 over 0.5 gives 0.75, with the new colour weighing two
      // thirds. Dividing by outA undoes the alpha weighting, so a result of 0 is skipped first.
      const float outA = src.a + dst.a * (1.0f - src.a);
      if (outA <= 0.0f) continue;
      const auto over = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / outA; };
      dst = Rgba{over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), outA};
    }
  }
}

void Canvas::Fill(const Shape& shape, Rgba colour, Bounds bounds) {
  Fill(
      shape, [colour](float, float) { return colour; }, bounds);
}

// The grown shape is painted whole and the plain one over it, so a translucent colour lets the
// edge colour show through. The shape must widen itself by `grow`.
void Canvas::FillOutlined(const std::function<bool(float x, float y, float grow)>& shape, Rgba colour,
                          Rgba edge, float border) {
  Fill([&](float x, float y) { return shape(x, y, border); }, edge);
  Fill([&](float x, float y) { return shape(x, y, 0.0f); }, colour);
}

std::vector<std::uint8_t> Canvas::Pixels() const {
  std::vector<std::uint8_t> out;
  out.reserve(_pixels.size() * 4);
  const auto byte = [](float v) {
    // Clamped first so that the byte cannot wrap, then rounded: 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (const Rgba& p : _pixels) {
    out.push_back(byte(p.r));
    out.push_back(byte(p.g));
    out.push_back(byte(p.b));
    out.push_back(byte(p.a));
  }
  return out;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The rectangle is centred on the origin. qx and qy are measured from the corner circle's centre,
// and the circle test applies only where both are positive. With half sides 0.5 and radius 0.1,
// (0.48, 0.48) gives 0.0128 > 0.01 and is outside.
bool InRoundedRect(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::fabs(x) - (halfW - radius);
  const float qy = std::fabs(y) - (halfH - radius);
  if (qx <= 0.0f || qy <= 0.0f) return std::fabs(x) <= halfW && std::fabs(y) <= halfH;
  return qx * qx + qy * qy <= radius * radius;
}

bool NearSegment(float x, float y, float x0, float y0, float x1, float y1, float halfWidth) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  // t is the nearest point's position along the segment. Clamping it gives round ends, and a
  // segment of no length acts as a circle.
  float t = len2 > 0.0f ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
  return ex * ex + ey * ey <= halfWidth * halfWidth;
}

bool InConvex(float x, float y, const float* xs, const float* ys, int n) {
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // The sign tells which side of the edge the point is on. Mixed signs mean outside; a zero, on
    // the edge's line, counts for neither side.
    const float cross = (xs[j] - xs[i]) * (y - ys[i]) - (ys[j] - ys[i]) * (x - xs[i]);
    anyPositive = anyPositive || cross > 0.0f;
    anyNegative = anyNegative || cross < 0.0f;
    if (anyPositive && anyNegative) return false;
  }
  return true;
}

// t is not clamped, so values outside 0 to 1 overshoot the two colours.
Rgba Mix(Rgba a, Rgba b, float t) {
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float factor) {
  // A factor of 1.25 goes a quarter of the way to white, taking 0.4 to 0.55, and 2 or more is
  // fully white. Alpha is kept.
  if (factor >= 1.0f) return Mix(c, Rgba{1, 1, 1, c.a}, std::min(factor - 1.0f, 1.0f));
  return Rgba{c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace assetgen
