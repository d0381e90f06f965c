/*
 * Paints a square icon from back to front, each fill covering part of the one before, and writes
 * it as a PNG for each listed size. Every size is painted afresh from the same unit coordinates,
 * not scaled from another.
 */
#include "tools/asset_gen/icon_painter.h"

#include <algorithm>
#include <system_error>

#include "tools/asset_gen/canvas.h"

namespace assetgen {

namespace {

// The heart curve (x² + y² - 1)³ - x²y³ <= 0, shrunk to 0.42, moved down by 0.06 and slightly
// flattened by the 1.1.
bool HeartShape(float x, float y) {
  const float X = x / 0.42f, Y = (y + 0.06f) / 0.42f * 1.1f;
  const float a = X * X + Y * Y - 1.0f;
  return a * a * a - X * X * Y * Y * Y <= 0.0f;
}

}  // namespace

Image IconPainter::Icon(int size) {
  Canvas canvas(size, size);
  // The ground fills every pixel, corners too: an icon with holes shows the launcher behind it.
  canvas.Fill([](float, float) { return true; },
              [](float, float y) {
                return Mix(Rgba{0.05f, 0.07f, 0.16f, 1}, Rgba{0.12f, 0.2f, 0.42f, 1}, 0.5f + 0.5f * y);
              });
  // The smaller disc painted next leaves a ring 0.08 wide of this one.
  canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.7f); }, Rgba{0.96f, 0.8f, 0.22f, 1});
  canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.62f); }, Rgba{0.98f, 0.96f, 0.9f, 1});
  canvas.Fill(HeartShape, [](float x, float y) {
    const Rgba red{0.86f, 0.16f, 0.2f, 1};
    const float gx = x + 0.15f, gy = y - 0.15f;
    // A highlight at (-0.15, 0.15), 40% white at its centre and gone about 0.14 away.
    return Mix(red, Rgba{1, 1, 1, 1}, 0.4f * std::max(0.0f, 1.0f - (gx * gx + gy * gy) / 0.02f));
  });
  return Image{canvas.Width(), canvas.Height(), canvas.Pixels()};
}

bool IconPainter::WriteAll(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const int size : kSizes) {
    if (!PngCodec::WriteFile(dir / ("icon-" + std::to_string(size) + ".png"), Icon(size), error))
      return false;
  }
  return true;
}

}  // namespace assetgen
