/*
 * Draws sprites from code alone: each picture is a stack of filled shapes painted back to front on
 * a Canvas, so the order of the Fill calls decides what covers what. Piece, Enemy and Named each
 * make their own canvas, pick shapes and colours by name, and hand the result to ToImage.
 * Coordinates have 0 in the middle with y upwards, and 1 is half the height, so the same shape
 * code serves canvases of different pixel sizes. The helpers are inside tests such as Heart or
 * PlayTriangle, paints such as Glossy, and larger parts such as Gem and Plate that do several
 * fills. An unknown name is no error: it falls back to a plain form, or to one derived from its
 * hash, which stays the same from run to run.
 */
#include "tools/asset_gen/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/asset_gen/canvas.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
// Near-black rather than pure black; outlines, feet, eye sockets and pupils share it, so a change
// here shows on pieces, enemies and icons alike.
constexpr Rgba kInk{0.1f, 0.1f, 0.13f, 1.0f};
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The last step of Piece, Enemy and Named. The braces fill Image in the order width, height,
// pixels, so a reordering of its fields has to be followed here.
Image ToImage(const Canvas& canvas) {
  return Image{canvas.Width(), canvas.Height(), canvas.Pixels()};
}

// 32-bit FNV-1a: xor in a byte, then multiply, with unsigned overflow wrapping as the method
// intends. The cast to uint8_t keeps a char above 127 from being sign-extended where char is
// signed, which would change the result between platforms. Fallback colours and outlines hang on
// this value, so altering it repaints each sprite that relies on them.
std::uint32_t Hash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Turns a hash into a fully saturated hue, then squeezes each channel into 0.2..0.85 so that no
// result is black or glaring. Example: hash % 360 = 90 gives h = 1.5, sector 1 and x = 0.5, so the
// row {x, 1, 0} becomes (0.525, 0.85, 0.2).
Rgba HueColour(std::uint32_t hash) {
  const float h = static_cast<float>(hash % 360u) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  const int sector = static_cast<int>(h);
  const float table[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  // h stays below 6 (359 / 60 is about 5.98), so sector is already 0..5 and the remainder is just
  // a guard on the index.
  const float* c = table[sector % 6];
  return Rgba{0.2f + 0.65f * c[0], 0.2f + 0.65f * c[1], 0.2f + 0.65f * c[2], 1.0f};
}

// The match is exact and case-sensitive. Named also passes shape names such as "Spade" here; they
// get the grey, which it then replaces.
Rgba PieceColour(std::string_view name) {
  if (name == "Red") return {0.86f, 0.2f, 0.2f, 1};
  if (name == "Yellow") return {0.96f, 0.8f, 0.16f, 1};
  if (name == "Blue") return {0.2f, 0.42f, 0.9f, 1};
  if (name == "Purple") return {0.6f, 0.26f, 0.82f, 1};
  if (name == "Green") return {0.2f, 0.68f, 0.3f, 1};
  return {0.56f, 0.57f, 0.6f, 1};  // Grey, and anything unknown
}

// Lighter at the top, darker at the bottom, with a soft gleam at the upper left.
Canvas::Paint Glossy(Rgba base) {
  // base is captured by value because the paint outlives this call. The shade runs from 1.2 at y =
  // 1 down to 0.75 at y = -1, and both branches give 1 at y = 0, so there is no visible step.
  return [base](float x, float y) {
    Rgba c = Shade(base, y >= 0.0f ? 1.0f + 0.2f * y : 1.0f + 0.25f * y);
    const float gx = x + 0.3f, gy = y - 0.35f;
    // The gleam is centred on (-0.3, 0.35) and fades to nothing 0.3 away, as 0.09 is 0.3 squared;
    // max cuts off the negative values beyond. These are canvas coordinates, so a shape drawn off
    // centre is lit according to its place on the canvas, not around its own middle.
    const float gleam = std::max(0.0f, 1.0f - (gx * gx + gy * gy) / 0.09f);
    return Mix(c, kWhite, 0.45f * gleam);
  };
}

// Piece shapes, in unit coordinates; `g` grows the shape by about g units for its outline.
bool Heart(float x, float y, float g) {
  // The heart curve (X² + Y² - 1)³ - X²Y³ <= 0, evaluated after dividing by the size s, so a
  // larger g enlarges the whole heart. On the axis x = 0 the lower tip is at Y = -1, which for g =
  // 0 is y = -0.1 - 0.6 / 1.1, about -0.65.
  const float s = 0.6f + g;
  const float X = x / s, Y = (y + 0.1f) / s * 1.1f;
  const float a = X * X + Y * Y - 1.0f;
  return a * a * a - X * X * Y * Y * Y <= 0.0f;
}

// The heart curve with the sign of its Y³ term flipped, which turns it upside down, joined to a
// triangular stem. The stem's top stays at (0, -0.15), inside the body, while g pushes its two
// lower corners outwards.
bool Spade(float x, float y, float g) {
  const float s = 0.56f + g;
  const float X = x / s, Y = (y - 0.08f) / s * 1.1f;
  const float a = X * X + Y * Y - 1.0f;
  if (a * a * a + X * X * Y * Y * Y <= 0.0f) return true;
  const float xs[3] = {0.0f, -0.32f - g, 0.32f + g}, ys[3] = {-0.15f, -0.92f - g, -0.92f - g};
  return InConvex(x, y, xs, ys, 3);
}

// A rhombus with half axes 0.64 and 0.92. g lengthens the axes, so the slanted sides move out by
// less than g: with g = 0.1 they shift by about 0.07.
bool DiamondShape(float x, float y, float g) {
  return std::fabs(x) / (0.64f + g) + std::fabs(y) / (0.92f + g) <= 1.0f;
}

bool Clover(float x, float y, float g) {
  const float r = 0.31f + g;
  // Three leaves and a filler. The side leaves are 0.72 apart with a radius of 0.31 each, so they
  // do not meet; the small circle at (0, 0.1) closes the hole between the three.
  if (InCircle(x, y, 0.0f, 0.4f, r) || InCircle(x, y, -0.36f, -0.04f, r) ||
      InCircle(x, y, 0.36f, -0.04f, r) || InCircle(x, y, 0.0f, 0.1f, 0.2f + g))
    return true;
  const float xs[3] = {0.0f, -0.26f - g, 0.26f + g}, ys[3] = {0.0f, -0.9f - g, -0.9f - g};
  return InConvex(x, y, xs, ys, 3);
}

bool Disc(float x, float y, float g) {
  return InCircle(x, y, 0.0f, 0.0f, 0.7f + g);
}

// A gem: the convex outline (xs, ys) with its facets, the sectors from the centre to each edge,
// shaded in turn, and a lighter table in the middle.
void Gem(Canvas& canvas, const float* xs, const float* ys, int n, Rgba colour, float cx, float cy,
         float scale) {
  // Three scaled copies of the outline: p is the gem itself, t the table at half size and slightly
  // raised, o the rim at 1.12 times. The arrays hold 12 corners, so n must be from 1 to 12; the
  // callers here use 5 to 10. Corners have to go round the outline in order, in either direction:
  // RegularGem runs anticlockwise, CoalLump clockwise.
  float px[12] = {}, py[12] = {}, tx[12] = {}, ty[12] = {}, ox[12] = {}, oy[12] = {};
  for (int i = 0; i < n; ++i) {
    px[i] = cx + xs[i] * scale;
    py[i] = cy + ys[i] * scale;
    tx[i] = cx + xs[i] * scale * 0.5f;
    ty[i] = cy + ys[i] * scale * 0.5f + 0.05f * scale;
    ox[i] = cx + xs[i] * scale * 1.12f;
    oy[i] = cy + ys[i] * scale * 1.12f;
  }
  // The box is taken from the rim, the largest of the three outlines, so one set of bounds serves
  // the three fills below.
  Canvas::Bounds bounds{ox[0], oy[0], ox[0], oy[0]};
  for (int i = 1; i < n; ++i) {
    bounds.x0 = std::min(bounds.x0, ox[i]);
    bounds.x1 = std::max(bounds.x1, ox[i]);
    bounds.y0 = std::min(bounds.y0, oy[i]);
    bounds.y1 = std::max(bounds.y1, oy[i]);
  }
  // Rim, facets, table, in that order: each fill covers the middle of the one before, and what
  // stays uncovered is the dark edge and the ring of facets.
  canvas.Fill([&](float x, float y) { return InConvex(x, y, ox, oy, n); }, Shade(colour, 0.35f), bounds);
  canvas.Fill([&](float x, float y) { return InConvex(x, y, px, py, n); },
              [&](float x, float y) {
                // atan2 plus pi gives 0..2 pi, starting at the left and cut into n equal sectors,
                // wherever the corners lie. At exactly 2 pi the sector comes out as n, but the
                // remainder below maps it to the same light as sector 0, so there is no odd pixel
                // at the seam.
                const float angle = std::atan2(y - cy, x - cx) + kPi;
                const int sector = static_cast<int>(angle / (2.0f * kPi) * static_cast<float>(n));
                // Multiplying by 5 before the remainder shuffles the brightness instead of letting
                // it climb round the gem. With n = 8 the steps are 0, 5, 2, 7, 4, 1, 6, 3, giving
                // light from 0.75 to about 1.06.
                const float light =
                    0.75f + 0.35f * static_cast<float>((sector * 5) % n) / static_cast<float>(n);
                // Light comes from above.
                return Shade(colour, light + 0.15f * (y - cy) / scale);
              },
              bounds);
  canvas.Fill([&](float x, float y) { return InConvex(x, y, tx, ty, n); }, Glossy(Shade(colour, 1.2f)),
              bounds);
}

// Puts n corners on a unit circle, the first at the angle turn, and leaves the drawing to Gem,
// whose limit of 12 corners applies here too. stretchY acts after the turn, so the gem is always
// stretched upright: n = 8 with turn pi / 8 has a flat top, n = 6 with turn pi / 6 a corner at the
// top.
void RegularGem(Canvas& canvas, int n, float stretchY, float turn, Rgba colour, float cx, float cy,
                float scale) {
  float xs[12], ys[12];
  for (int i = 0; i < n; ++i) {
    const float a = turn + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    xs[i] = std::cos(a);
    ys[i] = std::sin(a) * stretchY;
  }
  Gem(canvas, xs, ys, n, colour, cx, cy, scale);
}

// An irregular seven-sided outline listed clockwise from the left. It is uneven but still convex,
// as Gem requires, so a corner that is moved must not create a dent.
void CoalLump(Canvas& canvas, float cx, float cy, float scale) {
  const float xs[7] = {-0.8f, -0.45f, 0.25f, 0.85f, 0.75f, 0.1f, -0.6f};
  const float ys[7] = {0.1f, 0.7f, 0.8f, 0.3f, -0.45f, -0.8f, -0.6f};
  Gem(canvas, xs, ys, 7, Rgba{0.24f, 0.24f, 0.27f, 1}, cx, cy, scale);
}

// A flat top between two clipped shoulders and a single point at the bottom, (0, -0.9): the side
// view of a cut stone. The colour is left to the caller.
void CutDiamond(Canvas& canvas, Rgba colour, float cx, float cy, float scale) {
  const float xs[5] = {-0.9f, -0.5f, 0.5f, 0.9f, 0.0f};
  const float ys[5] = {0.3f, 0.7f, 0.7f, 0.3f, -0.9f};
  Gem(canvas, xs, ys, 5, colour, cx, cy, scale);
}

constexpr Rgba kTopaz{0.96f, 0.66f, 0.16f, 1};
constexpr Rgba kEmerald{0.12f, 0.72f, 0.38f, 1};
constexpr Rgba kObsidian{0.16f, 0.1f, 0.22f, 1};
constexpr Rgba kAmethyst{0.62f, 0.3f, 0.86f, 1};
constexpr Rgba kSapphire{0.12f, 0.3f, 0.9f, 1};
// Piece writes the same three numbers out for its level 3 ring, so the two have to be changed
// together if they are to match.
constexpr Rgba kGold{0.98f, 0.78f, 0.2f, 1};
constexpr Rgba kRuby{0.86f, 0.1f, 0.22f, 1};
constexpr Rgba kIce{0.72f, 0.92f, 1.0f, 1};

// A long emerald cut: an octagon stretched upright, with its corners clipped.
void EmeraldCut(Canvas& canvas, float cx, float cy, float scale) {
  const float xs[8] = {-0.35f, 0.35f, 0.6f, 0.6f, 0.35f, -0.35f, -0.6f, -0.6f};
  const float ys[8] = {0.95f, 0.95f, 0.65f, -0.65f, -0.95f, -0.95f, -0.65f, 0.65f};
  Gem(canvas, xs, ys, 8, kEmerald, cx, cy, scale);
}

// A jagged shard of volcanic glass: a wide, uneven outline, darker than the coal.
void ObsidianShard(Canvas& canvas, float cx, float cy, float scale) {
  // The corner (0.45, 0.55) lies just 0.02 above the straight line between its neighbours;
  // lowering it further than that would dent the outline, which Gem needs convex.
  const float xs[9] = {-0.95f, -0.6f, -0.1f, 0.45f, 0.95f, 0.8f, 0.3f, -0.35f, -0.85f};
  const float ys[9] = {0.05f, 0.6f, 0.95f, 0.55f, 0.15f, -0.5f, -0.9f, -0.75f, -0.45f};
  Gem(canvas, xs, ys, 9, kObsidian, cx, cy, scale);
  // Glassy streaks across it.
  canvas.Fill(
      [=](float x, float y) {
        // The ends follow scale but the 0.03 does not, so the streak keeps its thickness whatever
        // the size. Its colour has an alpha of 0.7, which lets the facets show through.
        return NearSegment(x, y, cx - 0.5f * scale, cy + 0.3f * scale, cx + 0.4f * scale, cy - 0.2f * scale,
                           0.03f);
      },
      Rgba{0.7f, 0.55f, 0.9f, 0.7f});
}

// A round, rough rock broken open on a ring of purple crystal.
void GeodeRock(Canvas& canvas, float cx, float cy, float scale) {
  // Discs from the outside in: dark edge, stone, pale lining, then the crystal. The gem's rim
  // reaches 0.42 * 1.12 = 0.47 of scale, inside the lining's 0.55, so a pale ring stays visible
  // around it.
  canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, cy, 0.92f * scale); },
              Rgba{0.3f, 0.26f, 0.22f, 1});
  canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, cy, 0.82f * scale); },
              Glossy(Rgba{0.56f, 0.48f, 0.4f, 1}));
  canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, cy, 0.55f * scale); },
              Rgba{0.85f, 0.82f, 0.9f, 1});
  RegularGem(canvas, 10, 1.0f, 0.0f, kAmethyst, cx, cy, 0.42f * scale);
}

// A cluster of three upright crystal points.
void CrystalCluster(Canvas& canvas, Rgba colour, float cx, float cy, float scale) {
  // The crystals stand 0.5 of scale apart and are 0.44 wide, so they leave a narrow gap and their
  // order does not matter. The middle one is the tallest: its tip is 0.95 * 1.85 = 1.76 of scale
  // above the base, the outer ones' 1.2.
  for (int i = 0; i < 3; ++i) {
    const float off = (static_cast<float>(i) - 1.0f) * 0.5f * scale;
    const float h = (i == 1 ? 0.95f : 0.65f) * scale;
    const float base = cy - 0.85f * scale;
    const float xs[5] = {cx + off - 0.22f * scale, cx + off - 0.22f * scale, cx + off,
                         cx + off + 0.22f * scale, cx + off + 0.22f * scale};
    const float ys[5] = {base, base + h * 1.4f, base + h * 1.85f, base + h * 1.4f, base};
    canvas.Fill([&](float x, float y) { return InConvex(x, y, xs, ys, 5); }, Shade(colour, 0.35f));
    float ix[5], iy[5];
    for (int k = 0; k < 5; ++k) {
      // The inner copy shrinks about the crystal's own axis, not the cluster's, and is lifted by
      // 0.03 of scale, so a dark edge shows on the sides, at the foot and at the tip.
      ix[k] = cx + off + (xs[k] - cx - off) * 0.78f;
      iy[k] = base + (ys[k] - base) * 0.94f + 0.03f * scale;
    }
    canvas.Fill([&](float x, float y) { return InConvex(x, y, ix, iy, 5); }, Glossy(colour));
  }
}

// The boss: a great cut stone under a golden crown with five points.
void CrownStone(Canvas& canvas, float cx, float cy, float scale) {
  // The stone is lowered by 0.2 of scale to make room. Its top corner still reaches 0.4 above cy
  // while the crown starts at 0.35, so the crown, drawn afterwards, sits over the stone without a
  // gap.
  RegularGem(canvas, 6, 0.8f, kPi / 6.0f, kRuby, cx, cy - 0.2f * scale, 0.75f * scale);
  const float top = cy + 0.95f * scale, bottom = cy + 0.35f * scale;
  canvas.Fill(
      [=](float x, float y) {
        if (y < bottom || y > top || std::fabs(x - cx) > 0.8f * scale) return false;
        // Five points: the band's top edge dips between them.
        const float u = (x - cx) / (0.8f * scale) * 2.0f + 2.0f;  // 0..4 across the band
        // Distance to the nearest whole u: 0 at the points u = 0, 1, 2, 3, 4 and 0.5 halfway
        // between. At x = cx, u is 2 and the gold reaches top; at x = cx + 0.2 * scale, u is 2.5
        // and it stops 0.45 of scale lower, which still leaves a band 0.15 high above bottom.
        const float dip = std::fabs(u - std::round(u));
        return y < top - 0.45f * scale * dip * 2.0f;
      },
      Glossy(kGold), Canvas::Bounds{cx - 0.8f * scale, bottom, cx + 0.8f * scale, top});
  for (int i = 0; i < 5; ++i) {
    // The steps of 0.4 of scale match the whole values of u above, so each white bead sits on a
    // point of the crown. A different number of points needs both changed.
    const float px = cx + (static_cast<float>(i) - 2.0f) * 0.4f * scale;
    canvas.Fill([=](float x, float y) { return InCircle(x, y, px, top, 0.07f * scale); }, kWhite);
  }
}

// A rounded button plate with a gradient and a darker rim.
void Plate(Canvas& canvas, Rgba colour, float halfW = 0.92f, float halfH = 0.92f, float radius = 0.3f) {
  // The same rectangle twice, the second inset by 0.08 with a tighter corner, which leaves the
  // rim. halfW and halfH must therefore exceed 0.08 and radius 0.06. The defaults suit a square
  // canvas; a wide one passes its own halfW, as the sell area does with 1.9.
  canvas.Fill([=](float x, float y) { return InRoundedRect(x, y, halfW, halfH, radius); },
              Shade(colour, 0.55f));
  canvas.Fill(
      [=](float x, float y) { return InRoundedRect(x, y, halfW - 0.08f, halfH - 0.08f, radius - 0.06f); },
      [colour](float, float y) { return Shade(colour, 1.0f + 0.15f * y); });
}

// Points right. cx is the middle of its width, not its centre of mass, so the button icons pass a
// cx of 0.06 to look centred.
bool PlayTriangle(float x, float y, float cx, float halfW, float halfH) {
  const float xs[3] = {cx - halfW, cx + halfW, cx - halfW}, ys[3] = {halfH, 0.0f, -halfH};
  return InConvex(x, y, xs, ys, 3);
}

void SpeedArrows(Canvas& canvas, int count) {
  const float w = 0.34f;
  // Centres the row on 0: for three arrows the centres are -0.34, 0 and 0.34, for one it is 0.
  // Each arrow is 0.36 wide but they are 0.34 apart, so neighbours just touch and read as one
  // sign.
  const float start = -0.5f * w * static_cast<float>(count) + 0.5f * w;
  canvas.Fill(
      [=](float x, float y) {
        for (int i = 0; i < count; ++i)
          if (PlayTriangle(x, y, start + w * static_cast<float>(i), 0.18f, 0.36f)) return true;
        // The arrows are tested in a single fill, so the overlap between two of them is painted
        // once.
        return false;
      },
      kWhite);
}

void Tile(Canvas& canvas, Rgba colour, bool planks) {
  canvas.Fill([](float x, float y) { return InRoundedRect(x, y, 0.98f, 0.98f, 0.16f); }, Shade(colour, 0.6f));
  canvas.Fill([](float x, float y) { return InRoundedRect(x, y, 0.86f, 0.86f, 0.1f); },
              [=](float x, float y) {
                // Brightest at the upper left and darkest at the lower right, by up to about 14
                // percent within the inner rectangle.
                Rgba c = Shade(colour, 1.0f + 0.08f * (y - x));
                // A dark seam 0.05 high each 0.58 from the bottom: at y = -0.42, 0.16 and 0.74, as
                // the one at -1 falls outside the inner rectangle. Adding 1 keeps the argument of
                // fmod positive; a negative one would give negative remainders, which pass the
                // test throughout.
                if (planks && std::fmod(y + 1.0f, 0.58f) < 0.05f) c = Shade(colour, 0.75f);
                return c;
              });
}

// Combat effects: a many-pointed star of light with a bright core, in the effect's colour.
Rgba EffectColour(std::string_view name) {
  if (name == "Effect/CoalDestroy") return {0.45f, 0.42f, 0.4f, 1};
  if (name == "Effect/TopazDestroy") return {1.0f, 0.72f, 0.2f, 1};
  if (name == "Effect/RubyDestroy") return {0.95f, 0.2f, 0.3f, 1};
  if (name == "Effect/DiamondDestroy") return {0.7f, 0.95f, 1.0f, 1};
  if (name == "Effect/SpadeHit") return {0.75f, 0.85f, 1.0f, 1};
  if (name == "Effect/DiamondHit") return {0.45f, 0.9f, 1.0f, 1};
  if (name == "Effect/HeartBurst") return {1.0f, 0.45f, 0.65f, 1};
  if (name == "Effect/CloverHit") return {0.45f, 0.95f, 0.45f, 1};
  if (name == "Effect/Arrive") return {0.9f, 0.15f, 0.15f, 1};
  if (name == "Effect/Merge") return {1.0f, 0.84f, 0.3f, 1};
  // Effects without a row, such as "Effect/Split", get a colour from their hash. "Effect/Range"
  // never comes here, since Named draws it as a ring.
  return HueColour(Hash(name));
}

void Burst(Canvas& canvas, Rgba colour, int points) {
  // A star as a radius that varies with the angle: spike is 1 along each point and 0 halfway to
  // the next, and the sixth power makes the points slim. With 8 points, angle 0 reaches outer,
  // while 22.5 degrees makes the cosine 0 and leaves just inner.
  const auto star = [points](float x, float y, float inner, float outer) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x) * static_cast<float>(points) / 2.0f;
    const float spike = std::pow(std::fabs(std::cos(a)), 6.0f);
    return r <= inner + (outer - inner) * spike;
  };
  Rgba glow = colour;
  glow.a = 0.45f;
  // From back to front: a translucent glow, the star, a paler and smaller star, the white core.
  // Drawn later, the glow would tint the star.
  canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.7f); }, glow);
  canvas.Fill([&](float x, float y) { return star(x, y, 0.3f, 0.98f); }, colour);
  canvas.Fill([&](float x, float y) { return star(x, y, 0.18f, 0.6f); }, Mix(colour, kWhite, 0.6f));
  canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.16f); }, kWhite);
}

void Ring(Canvas& canvas, Rgba colour) {
  // A faint disc marks the area and a solid band its edge, from 0.84 to 0.98. The band compares
  // squared distances, which spares a square root for each pixel.
  canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.98f); },
              Rgba{colour.r, colour.g, colour.b, 0.18f});
  canvas.Fill(
      [](float x, float y) {
        const float r2 = x * x + y * y;
        return r2 <= 0.98f * 0.98f && r2 >= 0.84f * 0.84f;
      },
      colour);
}

}  // namespace

// Draws from the back: shadow, level ring, dark outline, coloured shape, pips. An unknown shape
// becomes a disc and an unknown colour grey. The level may be any int: below 2 there is no ring,
// above 3 it looks like 3.
Image SpritePainter::Piece(std::string_view shape, std::string_view colour, int level) {
  Canvas canvas(kSize, kSize);
  // A soft shadow below and to the right, so a piece stands off its tile.
  for (int i = 0; i < 4; ++i) {
    // Four shrinking layers at an alpha of 0.05 add up towards the middle, which makes the edge
    // soft. Multiplying y by 1.6 flattens the circle to an ellipse and moves its centre to -0.95 /
    // 1.6, about -0.59.
    const float r = 0.62f - 0.05f * static_cast<float>(i);
    canvas.Fill([r](float x, float y) { return InCircle(x, y * 1.6f, 0.05f, -0.95f, r); },
                Rgba{0.0f, 0.0f, 0.0f, 0.05f}, Canvas::Around(0.06f, -0.2f, 1.0f));
  }
  // Level rings sit behind the shape: silver at level 2, gold at level 3.
  if (level >= 2) {
    const Rgba ring = level >= 3 ? Rgba{0.98f, 0.78f, 0.2f, 1} : Rgba{0.8f, 0.83f, 0.88f, 1};
    // Three discs make the ring: a dark edge to 0.99, the metal to 0.93, then a dark inside to
    // 0.83, whose alpha of 0.85 lets a little of the metal through behind the shape.
    canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.99f); }, Shade(ring, 0.5f));
    canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.93f); }, Glossy(ring));
    canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.83f); },
                Rgba{0.12f, 0.13f, 0.18f, 0.85f}, Canvas::Around(0, 0, 0.83f));
  }
  // The four shape tests share one signature, so a pointer picks the outline and the drawing below
  // need not know which it is.
  bool (*outline)(float, float, float) = Disc;
  if (shape == "Spade") outline = Spade;
  if (shape == "Diamond") outline = DiamondShape;
  if (shape == "Heart") outline = Heart;
  if (shape == "Clover") outline = Clover;
  // The shape leaves room for the pips below it.
  const float k = 0.72f, dy = 0.1f;
  // Maps canvas points back into the shape's own units. g is divided by k as well, so the outline
  // stays 0.07 wide on the canvas: 0.07 / 0.72 = 0.097 in shape units, shrunk again by 0.72.
  const auto at = [=](float x, float y, float g) { return outline(x / k, (y - dy) / k, g / k); };
  const Rgba base = PieceColour(colour);
  const Canvas::Bounds shapeBounds{-0.85f, -0.62f, 0.85f, 1.0f};
  canvas.Fill([&](float x, float y) { return at(x, y, 0.07f); }, kInk, shapeBounds);
  canvas.Fill([&](float x, float y) { return at(x, y, 0.0f); }, Glossy(base), shapeBounds);

  const int pips = std::clamp(level, 1, 3);
  const float gap = 0.26f, py = -0.74f;
  // Centres the pips for each count: one at 0, two at -0.13 and 0.13, three at -0.26, 0 and 0.26.
  // Their dark discs have a radius of 0.115, under half the gap, so they stay apart.
  const float start = -0.5f * gap * static_cast<float>(pips - 1);
  for (int i = 0; i < pips; ++i) {
    const float cx = start + gap * static_cast<float>(i);
    canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, py, 0.115f); }, kInk,
                Canvas::Around(cx, py, 0.115f));
    canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, py, 0.08f); }, kWhite,
                Canvas::Around(cx, py, 0.08f));
  }
  return ToImage(canvas);
}

// The name selects a body, and creature adds feet and eyes around it at the same centre and size.
// Names are compared whole, without a folder; one that matches nothing gets a gem derived from its
// hash.
Image SpritePainter::Enemy(std::string_view spritePath) {
  Canvas canvas(kSize, kSize);
  // A creature: feet below, the body (a gem or a lump) with a dark outline, and eyes that look
  // along the way. Kinds differ by outline and size as well as by colour.
  const auto feet = [&canvas](float cx, float cy, float s) {
    for (const float side : {-1.0f, 1.0f}) {
      const float fx = cx + side * 0.32f * s, fy = cy - 0.78f * s;
      canvas.Fill([=](float x, float y) { return InCircle(x, y, fx, fy, 0.17f * s); }, kInk,
                  Canvas::Around(fx, fy, 0.17f * s));
    }
  };
  const auto eyes = [&canvas](float cx, float cy, float s, bool angry) {
    for (const float side : {-1.0f, 1.0f}) {
      const float ex = cx + side * 0.24f * s, ey = cy + 0.08f * s;
      canvas.Fill([=](float x, float y) { return InCircle(x, y, ex, ey, 0.17f * s); }, kInk,
                  Canvas::Around(ex, ey, 0.17f * s));
      canvas.Fill([=](float x, float y) { return InCircle(x, y, ex, ey, 0.13f * s); }, kWhite,
                  Canvas::Around(ex, ey, 0.13f * s));
      // Both pupils shift the same way, right and a little down, so the eyes look in one direction
      // rather than squint. The shift plus the pupil's radius is about 0.11 of s, within the
      // white's 0.13.
      const float px = ex + 0.04f * s, py = ey - 0.02f * s;
      canvas.Fill([=](float x, float y) { return InCircle(x, y, px, py, 0.065f * s); }, kInk,
                  Canvas::Around(px, py, 0.065f * s));
      if (angry) {
        canvas.Fill(
            [=](float x, float y) {
              return NearSegment(x, y, ex - side * 0.16f * s, ey + 0.26f * s, ex + side * 0.12f * s,
                                 ey + 0.16f * s, 0.04f * s);
            },
            kInk, Canvas::Around(ex, ey + 0.2f * s, 0.25f * s));
      }
    }
  };
  // Feet first, so the body covers their upper parts, and eyes last, so they lie on top of it.
  // body is auto because each lambda has its own type; it must take (cx, cy, s) and apply its own
  // size factor.
  const auto creature = [&](auto body, float cx, float cy, float s, bool angry) {
    feet(cx, cy, s);
    body(cx, cy, s);
    eyes(cx, cy, s, angry);
  };
  const auto coal = [&canvas](float cx, float cy, float s) { CoalLump(canvas, cx, cy, 0.8f * s); };
  const auto topaz = [&canvas](float cx, float cy, float s) {
    // Turned by half a step, the octagon has a flat top; the ruby's hexagon below has one without
    // a turn and points to the sides.
    RegularGem(canvas, 8, 1.25f, kPi / 8.0f, kTopaz, cx, cy, 0.62f * s);
  };
  const auto ruby = [&canvas](float cx, float cy, float s) {
    RegularGem(canvas, 6, 1.0f, 0.0f, kRuby, cx, cy, 0.78f * s);
  };
  const auto diamond = [&canvas](float cx, float cy, float s) {
    CutDiamond(canvas, kIce, cx, cy, 0.85f * s);
  };
  if (spritePath == "Coal") {
    creature(coal, 0.0f, 0.08f, 0.95f, false);
  } else if (spritePath == "Topaz") {
    creature(topaz, 0.0f, 0.08f, 0.95f, false);
  } else if (spritePath == "Ruby") {
    creature(ruby, 0.0f, 0.08f, 0.95f, true);
  } else if (spritePath == "Diamond") {
    creature(diamond, 0.0f, 0.08f, 0.95f, true);
  } else if (spritePath == "CoalCluster") {
    // The two lower creatures come first and the upper one last, so it stands in front where they
    // overlap. Each is drawn whole, with its own feet and eyes, at about half the size of a single
    // one.
    creature(coal, -0.42f, -0.28f, 0.48f, false);
    creature(coal, 0.45f, -0.26f, 0.46f, false);
    creature(coal, 0.0f, 0.4f, 0.52f, true);
  } else if (spritePath == "GemCluster") {
    creature(topaz, -0.45f, -0.26f, 0.46f, false);
    creature(ruby, 0.45f, -0.26f, 0.46f, true);
    creature(diamond, 0.0f, 0.4f, 0.5f, true);
  } else if (spritePath == "Emerald") {
    creature([&canvas](float cx, float cy, float sc) { EmeraldCut(canvas, cx, cy, 0.8f * sc); }, 0.0f, 0.08f,
             0.95f, false);
  } else if (spritePath == "Obsidian") {
    creature([&canvas](float cx, float cy, float sc) { ObsidianShard(canvas, cx, cy, 0.92f * sc); }, 0.0f,
             0.08f, 0.95f, true);
  } else if (spritePath == "Geode") {
    creature([&canvas](float cx, float cy, float sc) { GeodeRock(canvas, cx, cy, 0.95f * sc); }, 0.0f, 0.08f,
             0.95f, false);
  } else if (spritePath == "Amethyst") {
    creature([&canvas](float cx, float cy,
                       float sc) { CrystalCluster(canvas, kAmethyst, cx, cy + 0.1f * sc, 0.62f * sc); },
             0.0f, 0.08f, 0.95f, true);
  } else if (spritePath == "Sapphire") {
    creature(
        [&canvas](float cx, float cy, float sc) {
          // The first corner is at the top. This pentagon reaches 1.1 up but just 0.89 down, so
          // lowering it by 0.05 brings it nearer the middle of the creature.
          RegularGem(canvas, 5, 1.1f, kPi / 2.0f, kSapphire, cx, cy - 0.05f * sc, 0.85f * sc);
        },
        0.0f, 0.08f, 0.95f, false);
  } else if (spritePath == "Crown") {
    creature([&canvas](float cx, float cy, float sc) { CrownStone(canvas, cx, cy, 0.98f * sc); }, 0.0f, 0.08f,
             0.95f, true);
  } else {
    // One hash gives both traits: h % 4 adds to 5 corners for 5 to 8, and h % 360 is the hue. As 4
    // divides 360, the hue fixes the corners too: h = 450 means hue 90 and, with 450 % 4 = 2,
    // seven corners.
    const std::uint32_t h = Hash(spritePath);
    const auto other = [&canvas, h](float cx, float cy, float s) {
      RegularGem(canvas, 5 + static_cast<int>(h % 4u), 1.0f, 0.3f, HueColour(h), cx, cy, 0.75f * s);
    };
    creature(other, 0.0f, 0.08f, 0.95f, false);
  }
  return ToImage(canvas);
}

const std::vector<std::string_view>& SpritePainter::KnownNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; the views point to string literals. A name added here without a branch in Named is
  // still drawn, with the fallback look.
  static const std::vector<std::string_view> names = {
      "Board/PlayTile", "Board/WaitTile", "UI/Speed1",    "UI/Speed2",       "UI/Speed3",     "UI/Pause",
      "UI/Skip",        "UI/Accept",      "UI/Decline",   "UI/Close",        "UI/SellArea",   "UI/Play",
      "UI/Shop",        "UI/Refresh",     "UI/Panel",     "UI/Plate",        "UI/Title",      "UI/Life",
      "UI/Gold",        "UI/Resume",      "UI/Bar",       "Board/PathStart", "Board/PathEnd", "Effect/Split",
      "UI/Set/Red",     "UI/Set/Yellow",  "UI/Set/Blue",  "UI/Set/Purple",   "UI/Set/Green",  "UI/Set/Grey",
      "UI/Set/Spade",   "UI/Set/Diamond", "UI/Set/Heart", "UI/Set/Clover",   "UI/GuideMark"};
  // Effect and projectile sprites come from the scene's names ("Effect/...", "Projectile/...").
  return names;
}

// Goes from the special to the general: names with a canvas or layout of their own return early,
// then come the prefixes "Projectile/" and "Effect/", and the rest share one canvas below. A short
// or empty name is fine, as substr(0, n) just returns fewer characters.
Image SpritePainter::Named(std::string_view name) {
  const Rgba blue{0.24f, 0.36f, 0.72f, 1}, green{0.22f, 0.62f, 0.32f, 1}, red{0.75f, 0.22f, 0.22f, 1};
  if (name == "UI/Plate") {
    // White, to be tinted: a rim, a faint light at the top. Drawn nine-sliced at 30 px corners.
    Canvas canvas(kPlateSize, kPlateSize);
    canvas.Fill([](float x, float y) { return InRoundedRect(x, y, 1.0f, 1.0f, 0.5f); },
                Rgba{0.62f, 0.62f, 0.66f, 1});
    // The light changes just between y = -0.5 and 0.5, from 0.8 to 1.0; the clamp keeps it even
    // above and below, where the rounded corners are.
    canvas.Fill(
        [](float x, float y) { return InRoundedRect(x, y, 0.9f, 0.9f, 0.42f); },
        [](float, float y) { return Shade(kWhite, 0.9f + 0.1f * std::clamp(y * 2.0f, -1.0f, 1.0f)); });
    return ToImage(canvas);
  }
  if (name == "UI/GuideMark") {
    // The guide's highlight: a white rounded frame, clear inside, laid over what a step names.
    Canvas canvas(kPlateSize, kPlateSize);
    canvas.Fill(
        [](float x, float y) {
          return InRoundedRect(x, y, 1.0f, 1.0f, 0.5f) && !InRoundedRect(x, y, 0.8f, 0.8f, 0.4f);
        },
        kWhite);
    return ToImage(canvas);
  }
  if (name == "UI/Bar") {
    // One world unit square at the drawer's 100 pixels a unit; the scene scales it to a bar.
    Canvas canvas(100, 100);
    canvas.Fill([](float, float) { return true; }, kWhite);
    return ToImage(canvas);
  }
  if (name == "UI/Title") {
    // The four suits side by side, each in a colour of the pieces.
    Canvas canvas(4 * kSize, kSize);
    bool (*shapes[4])(float, float, float) = {Spade, Heart, DiamondShape, Clover};
    const char* colours[4] = {"Blue", "Red", "Yellow", "Green"};
    for (int i = 0; i < 4; ++i) {
      // Four times as wide as high, the canvas spans x from -4 to 4, so each suit gets a cell 2
      // wide, centred on -3, -1, 1 and 3. The bounds b keep a fill within its cell.
      const float cx = -3.0f + 2.0f * static_cast<float>(i);
      const auto at = [=](float x, float y, float g) {
        return shapes[i]((x - cx) / 0.9f, y / 0.9f, g / 0.9f);
      };
      const Canvas::Bounds b{cx - 1.0f, -1.0f, cx + 1.0f, 1.0f};
      canvas.Fill([&](float x, float y) { return at(x, y, 0.08f); }, kInk, b);
      canvas.Fill([&](float x, float y) { return at(x, y, 0.0f); }, Glossy(PieceColour(colours[i])), b);
    }
    return ToImage(canvas);
  }
  if (name.substr(0, 7) == "UI/Set/") {
    // A synergy's icon: a shape set shows its shape in white, a colour set a disc of its colour.
    const std::string_view set = name.substr(7);
    bool (*outline)(float, float, float) = Disc;
    // For a shape set this finds no colour and yields grey, which the test against Disc below
    // replaces with white. A colour set keeps Disc, and so does an unknown one, in grey.
    Rgba fillColour = PieceColour(set);
    if (set == "Spade") outline = Spade;
    if (set == "Diamond") outline = DiamondShape;
    if (set == "Heart") outline = Heart;
    if (set == "Clover") outline = Clover;
    if (outline != Disc) fillColour = Rgba{0.92f, 0.93f, 0.97f, 1};
    Canvas canvas(kSize, kSize);
    const auto at = [=](float x, float y, float g) { return outline(x / 0.9f, y / 0.9f, g / 0.9f); };
    canvas.Fill([&](float x, float y) { return at(x, y, 0.1f); }, kInk);
    canvas.Fill([&](float x, float y) { return at(x, y, 0.0f); }, Glossy(fillColour));
    return ToImage(canvas);
  }
  if (name == "UI/Life" || name == "UI/Gold") {
    Canvas canvas(kSize, kSize);
    if (name == "UI/Life") {
      // Here g sets the size instead of an outline: 0.3 and 0.22 give hearts of 0.9 and 0.82, and
      // the difference is the dark rim. Adding 0.05 to y moves both down.
      canvas.Fill([](float x, float y) { return Heart(x, y + 0.05f, 0.3f); }, kInk);
      canvas.Fill([](float x, float y) { return Heart(x, y + 0.05f, 0.22f); },
                  Glossy({0.9f, 0.2f, 0.25f, 1}));
    } else {
      canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.9f); }, Rgba{0.55f, 0.4f, 0.08f, 1});
      canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.78f); },
                  Glossy({0.98f, 0.8f, 0.22f, 1}));
      canvas.Fill(
          [](float x, float y) { return InCircle(x, y, 0, 0, 0.45f) && !InCircle(x, y, 0, 0, 0.32f); },
          Rgba{0.7f, 0.52f, 0.1f, 1});
    }
    return ToImage(canvas);
  }
  if (name == "Board/PathStart" || name == "Board/PathEnd") {
    // A gate at each end of the road: grey where enemies come from, red where lives are lost.
    Canvas canvas(kSize, kSize);
    const Rgba c = name == "Board/PathEnd" ? Rgba{0.85f, 0.2f, 0.2f, 1} : Rgba{0.5f, 0.52f, 0.58f, 1};
    // A dark rim to 0.95, a near-black opening, then the coloured ring between 0.62 and 0.8 laid
    // over the opening's edge.
    canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.95f); }, Shade(c, 0.45f));
    canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.8f); }, Rgba{0.1f, 0.1f, 0.13f, 1});
    canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.8f) && !InCircle(x, y, 0, 0, 0.62f); },
                c);
    return ToImage(canvas);
  }
  if (name == "UI/Resume") {
    Canvas canvas(kSize, kSize);
    Plate(canvas, green);
    canvas.Fill([](float x, float y) { return PlayTriangle(x, y, 0.06f, 0.32f, 0.42f); }, kWhite);
    return ToImage(canvas);
  }
  if (name == "UI/SellArea") {
    Canvas canvas(2 * kSize, kSize);
    // This canvas is twice as wide as high, so x runs from -2 to 2 and the plate's half width is
    // 1.9.
    Plate(canvas, Rgba{0.62f, 0.24f, 0.2f, 1}, 1.9f, 0.9f, 0.3f);
    // A stack of coins: what selling gives.
    for (int i = 0; i < 3; ++i) {
      // The centres are 0.35 apart and the radius is 0.42, so the coins overlap; each is finished
      // before the next starts, which puts the right one in front.
      const float cx = -0.35f + 0.35f * static_cast<float>(i), cy = 0.0f;
      canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, cy, 0.42f); },
                  Rgba{0.55f, 0.4f, 0.08f, 1}, Canvas::Around(cx, cy, 0.42f));
      canvas.Fill([=](float x, float y) { return InCircle(x, y, cx, cy, 0.36f); },
                  Glossy({0.98f, 0.8f, 0.22f, 1}), Canvas::Around(cx, cy, 0.36f));
      canvas.Fill(
          [=](float x, float y) { return InCircle(x, y, cx, cy, 0.2f) && !InCircle(x, y, cx, cy, 0.14f); },
          Rgba{0.7f, 0.52f, 0.1f, 1}, Canvas::Around(cx, cy, 0.2f));
    }
    return ToImage(canvas);
  }

  if (name.substr(0, 11) == "Projectile/") {
    // A small glowing bolt; the digit at the end (the level) makes it larger and brighter.
    const int level = std::clamp(name.back() - '0', 1, 3);
    Canvas canvas(kProjectileSize, kProjectileSize);
    const Rgba core =
        Mix(Rgba{0.55f, 0.75f, 1.0f, 1}, Rgba{1.0f, 0.95f, 0.6f, 1}, 0.5f * static_cast<float>(level - 1));
    // The radius is 0.73, 0.86 or 0.99 for levels 1 to 3, so the largest glow just fits the
    // canvas; a fourth level would need a smaller step.
    const float r = 0.6f + 0.13f * static_cast<float>(level);
    canvas.Fill([r](float x, float y) { return InCircle(x, y, 0, 0, r); },
                Rgba{core.r, core.g, core.b, 0.4f});
    canvas.Fill([r](float x, float y) { return InCircle(x, y, 0, 0, 0.6f * r); }, core);
    canvas.Fill([r](float x, float y) { return InCircle(x, y, 0, 0, 0.3f * r); }, kWhite);
    return ToImage(canvas);
  }
  if (name.substr(0, 7) == "Effect/") {
    Canvas canvas(kSize, kSize);
    if (name == "Effect/Range") {
      Ring(canvas, Rgba{0.9f, 0.95f, 1.0f, 1.0f});
    } else {
      Burst(canvas, EffectColour(name), name == "Effect/HeartBurst" ? 12 : 8);
    }
    return ToImage(canvas);
  }

  const int size = name.substr(0, 6) == "Board/" ? kTileSize : kSize;
  Canvas canvas(size, size);
  if (name == "Board/PlayTile") {
    Tile(canvas, Rgba{0.76f, 0.72f, 0.6f, 1}, false);
  } else if (name == "Board/WaitTile") {
    Tile(canvas, Rgba{0.55f, 0.38f, 0.22f, 1}, true);
  } else if (name == "UI/Speed1" || name == "UI/Speed2" || name == "UI/Speed3") {
    Plate(canvas, name == "UI/Speed1" ? blue : name == "UI/Speed2" ? Rgba{0.85f, 0.55f, 0.15f, 1} : red);
    // The exact names matched above end in 1, 2 or 3, so the last digit serves directly as the
    // number of arrows.
    SpeedArrows(canvas, name.back() - '0');
  } else if (name == "UI/Pause") {
    Plate(canvas, blue);
    canvas.Fill(
        [](float x, float y) { return std::fabs(y) < 0.42f && std::fabs(std::fabs(x) - 0.2f) < 0.1f; },
        kWhite);
  } else if (name == "UI/Skip") {
    Plate(canvas, blue);
    canvas.Fill(
        [](float x, float y) {
          return PlayTriangle(x, y, -0.1f, 0.26f, 0.4f) ||
                 (std::fabs(x - 0.28f) < 0.07f && std::fabs(y) < 0.4f);
        },
        kWhite);
  } else if (name == "UI/Accept") {
    Plate(canvas, green);
    canvas.Fill(
        [](float x, float y) {
          // The two strokes of the tick share the point (-0.12, -0.32), which closes the corner
          // between them.
          return NearSegment(x, y, -0.42f, 0.0f, -0.12f, -0.32f, 0.1f) ||
                 NearSegment(x, y, -0.12f, -0.32f, 0.45f, 0.38f, 0.1f);
        },
        kWhite);
  } else if (name == "UI/Decline" || name == "UI/Close") {
    Plate(canvas, name == "UI/Decline" ? red : Rgba{0.3f, 0.3f, 0.34f, 1});
    canvas.Fill(
        [](float x, float y) {
          return NearSegment(x, y, -0.38f, -0.38f, 0.38f, 0.38f, 0.1f) ||
                 NearSegment(x, y, -0.38f, 0.38f, 0.38f, -0.38f, 0.1f);
        },
        kWhite);
  } else if (name == "UI/Play") {
    Plate(canvas, green);
    canvas.Fill([](float x, float y) { return PlayTriangle(x, y, 0.06f, 0.36f, 0.48f); }, kWhite);
  } else if (name == "UI/Shop") {
    Plate(canvas, blue);
    for (int i = 0; i < 3; ++i) {
      const float cx = -0.42f + 0.42f * static_cast<float>(i);
      canvas.Fill([=](float x, float y) { return std::fabs(x - cx) / 0.17f + std::fabs(y) / 0.3f <= 1.0f; },
                  kWhite);
    }
  } else if (name == "UI/Refresh") {
    Plate(canvas, blue);
    canvas.Fill(
        [](float x, float y) {
          const float r2 = x * x + y * y;
          // A band from 0.28 to 0.46 without its upper right quarter. The arrowhead in that
          // opening is centred on y = 0.37, the middle of the band, and points right, so the sign
          // turns clockwise.
          const bool ring = r2 < 0.46f * 0.46f && r2 > 0.28f * 0.28f && !(x > 0.0f && y > 0.0f);
          const float xs[3] = {0.12f, 0.56f, 0.12f}, ys[3] = {0.58f, 0.37f, 0.16f};
          return ring || InConvex(x, y, xs, ys, 3);
        },
        kWhite);
  } else if (name == "UI/Panel") {
    Plate(canvas, kWhite);
  } else {
    // Anything else the scene names: a plate of a colour of its own, a tile below Board/.
    const Rgba colour = HueColour(Hash(name));
    if (name.substr(0, 6) == "Board/") {
      Tile(canvas, colour, false);
    } else {
      Plate(canvas, colour);
      canvas.Fill([](float x, float y) { return InCircle(x, y, 0, 0, 0.2f); }, kWhite);
    }
  }
  return ToImage(canvas);
}

}  // namespace assetgen
