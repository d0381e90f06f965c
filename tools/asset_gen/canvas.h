#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// Where a shape may lie, in unit coordinates; pixels outside are not looked at.
struct FillBounds {
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
};

// An RGBA picture painted with antialiased shapes. Shapes are given in unit coordinates: x and
// y from -1 to 1 across the square inscribed in the picture, y pointing up, so one shape
// function serves every picture size.
class Canvas {
 public:
  // Whether a point in unit coordinates lies inside the shape.
  using Shape = std::function<bool(float x, float y)>;
  // The colour of a point inside a shape, for gradients and facets.
  using Paint = std::function<Rgba(float x, float y)>;

  Canvas(int width, int height);

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }

  using Bounds = FillBounds;
  static Bounds Around(float cx, float cy, float r) { return Bounds{cx - r, cy - r, cx + r, cy + r}; }

  // Blends `paint` over the picture wherever `shape` holds, 4 x 4 samples a pixel at edges.
  void Fill(const Shape& shape, const Paint& paint, Bounds bounds = {});
  void Fill(const Shape& shape, Rgba colour, Bounds bounds = {});
  // The shape in `colour`, and `border` units around it in `edge` below.
  void FillOutlined(const std::function<bool(float x, float y, float grow)>& shape, Rgba colour, Rgba edge,
                    float border);

  // 8-bit RGBA rows, top row first.
  [[nodiscard]] std::vector<std::uint8_t> Pixels() const;

 private:
  int _width;
  int _height;
  std::vector<Rgba> _pixels;  // top row first
};

// Shape helpers in unit coordinates.
bool InCircle(float x, float y, float cx, float cy, float r);
bool InRoundedRect(float x, float y, float halfW, float halfH, float radius);
// Within `halfWidth` of the segment from (x0, y0) to (x1, y1).
bool NearSegment(float x, float y, float x0, float y0, float x1, float y1, float halfWidth);
// Inside the convex polygon of `n` points (xs, ys), given in either winding order.
bool InConvex(float x, float y, const float* xs, const float* ys, int n);

Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor > 1 lightens towards white, < 1 darkens

}  // namespace assetgen
