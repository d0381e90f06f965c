/*
 * Draws one frame of a scene through SDL. Draw prepares the view, Collect walks the object tree
 * into a list of world items and a list of widgets, and the lists are then painted as sorted
 * world, widgets in walk order, and finally the sprites marked to lie over the UI. Textured quads
 * are not drawn at once: Quad gathers them while texture and blend stay the same, and Flush sends
 * the run. Code that draws directly (lines, particles, plain fills) has to call Flush first, or
 * quads queued earlier would come out on top of it.
 */
#include "engine/sdl/scene_drawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/camera.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr int kParticleCount = 12;
constexpr float kParticleSpread = 0.9f;  // world units travelled over one duration
constexpr float kParticleSize = 0.14f;   // world units

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Opaque fills skip blending, which the software renderer does pixel by pixel.
void SetFillColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

// An animation started by a trigger pops the sprite up from half its size and fades it out.
void Animate(const Animator& animator, float& scale, float& alpha) {
  // Leaves both values alone when nothing plays; the length test also prevents a division by zero
  // below.
  if (!animator.IsAnimating() || animator._clipLength <= 0.0f) return;
  const double t = animator.GetScene().GetClock().Time() - animator.triggerTime;
  const float p = std::clamp(static_cast<float>(t / animator._clipLength), 0.0f, 1.0f);
  // Multiplied into the caller's values. At the start the factors are 0.5 and 1, halfway 0.85 and
  // 0.6, at the end 1.2 and 0.2.
  scale *= 0.5f + 0.7f * p;
  alpha *= 1.0f - 0.8f * p;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : _renderer(renderer), _textures(textures), _texts(texts) {
  _items.reserve(512);
  _widgets.reserve(256);
  _vertices.reserve(256);
  _indices.reserve(384);
  // A full board with the whole enemy pool walking fits without growing.
  _batch.reserve(1024);
  // Four vertices and six indices for each of the 1024 quads reserved above.
  _batchVertices.reserve(4096);
  _batchIndices.reserve(6144);
  SDL_RendererInfo info;
  // If the query fails this is false, and Flush takes the triangle path.
  _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SceneDrawer::Draw(Scene& scene, const Letterbox& box) {
  // Done before the first sprite lookup, which happens in DrawSprite and DrawWidgets.
  _textures.UsePalette(scene.GetPalette());
  // The world is drawn through a copy of the camera moved by its shake.
  _view = scene.GetCamera();
  const Vec3 at = _view.Position();
  const Vec3 shake = _view.ShakeOffset();
  // Only x and y are shaken; z is kept, and the scene's own camera does not move.
  _view.SetPosition({at.x + shake.x, at.y + shake.y, at.z});
  _camera = &_view;
  _ui = &scene.GetUI();
  _box = box;
  // Output pixels per world unit: 100 pixels per unit at a letterbox scale of 0.5 gives 50.
  _worldToOutput = _camera->PixelsPerUnit() * box.Scale();

  _drawCalls = 0;
  // The previous Draw left its clip set, so it is lifted before the new frame starts.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, kBars[0], kBars[1], kBars[2], 255);
  SDL_RenderClear(_renderer);
  // The clip takes whole pixels, so the picture's edges are rounded.
  const SDL_Rect view{static_cast<int>(std::lround(box.ViewX())), static_cast<int>(std::lround(box.ViewY())),
                      static_cast<int>(std::lround(box.ViewWidth())),
                      static_cast<int>(std::lround(box.ViewHeight()))};
  SDL_RenderSetClipRect(_renderer, &view);
  SetFillColor(_renderer, kBackground[0], kBackground[1], kBackground[2], 255);
  SDL_RenderFillRect(_renderer, &view);
  ++_drawCalls;

  _items.clear();
  _widgets.clear();
  for (GameObject* root : scene.Roots()) Collect(root);

  // Lower orders first; within one order the farthest from the camera (largest z) first.
  std::sort(_items.begin(), _items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    // The sequence is unique for each item, which makes the order total. std::sort is not stable,
    // so without it items with equal order and z could trade places.
    return a.sequence < b.sequence;
  });
  for (const WorldItem& item : _items) {
    switch (item.kind) {
      case Kind::Sprite:
        // Sprites over the UI stay in the sorted list and wait for the second pass below.
        if (!static_cast<const SpriteRenderer*>(item.component)->overUi)
          DrawSprite(*static_cast<const SpriteRenderer*>(item.component));
        break;
      case Kind::Line:
        DrawLine(*static_cast<const LineRenderer*>(item.component));
        break;
      case Kind::Particles:
        DrawParticles(*static_cast<const ParticleSystem*>(item.component));
        break;
    }
  }
  for (GameObject* o : _widgets) DrawWidgets(o);
  // Sprites over the widgets, in the same order among themselves.
  for (const WorldItem& item : _items) {
    if (item.kind != Kind::Sprite) continue;
    const auto* sprite = static_cast<const SpriteRenderer*>(item.component);
    if (sprite->overUi) DrawSprite(*sprite);
  }
  // Sends the last run. It has to come before EndFrame, because until then the batch may still
  // refer to textures that came from the text cache.
  Flush();
  _texts.EndFrame();
}

// Visits a parent before its children, in component order. An inactive object ends the walk for
// its whole branch.
void SceneDrawer::Collect(GameObject* o) {
  if (!o->ActiveInHierarchy()) return;
  bool widget = false;
  for (const auto& c : o->Components()) {
    const Component* component = c.get();
    // The position the next world item will take in the list. A component adds at most one item,
    // so no two items share a number.
    const auto sequence = static_cast<std::uint32_t>(_items.size());
    switch (component->DrawnAs()) {
      case Drawn::Sprite: {
        const auto* s = static_cast<const SpriteRenderer*>(component);
        if (!s->sprite.empty())
          _items.push_back({s->sortingOrder, o->Position().z + s->drawDepth, sequence, Kind::Sprite, s});
        break;
      }
      case Drawn::Line: {
        const auto* l = static_cast<const LineRenderer*>(component);
        // A single point has no segment to draw.
        if (l->PositionCount() >= 2)
          _items.push_back({l->sortingOrder, o->Position().z, sequence, Kind::Line, l});
        break;
      }
      case Drawn::Particles: {
        const auto* p = static_cast<const ParticleSystem*>(component);
        // Particles have no sorting order of their own here and are sorted among the items of
        // order 0.
        if (p->IsPlaying()) _items.push_back({0, o->Position().z, sequence, Kind::Particles, p});
        break;
      }
      case Drawn::Widget:
        widget = true;
        break;
      case Drawn::Nothing:
        break;
    }
  }
  // DrawWidgets uses the UIRect without checking it, so an object without one must not get in. The
  // object is added once, however many widget components it has.
  if (widget && o->GetComponent<UIRect>()) _widgets.push_back(o);
  for (GameObject* child : o->Children()) Collect(child);
}

// Sizes the sprite from its pixels, the object's scale and a running animation, then queues it
// centred on the object's position plus the draw offset.
void SceneDrawer::DrawSprite(const SpriteRenderer& sprite) {
  const GameObject* o = sprite.gameObject();
  const Vec3 scale = o->LossyScale();
  float grow = 1.0f;
  float alpha = sprite.alpha;
  if (const auto* animator = o->GetComponent<Animator>()) Animate(*animator, grow, alpha);

  const TextureCache::Sprite* found = _textures.Get(sprite.sprite);
  const float pixelsW = found ? static_cast<float>(found->width) : kPlaceholderPixels;
  const float pixelsH = found ? static_cast<float>(found->height) : kPlaceholderPixels;
  // A 200 pixel sprite at scale 1 is 2 units wide, so at 50 output pixels per unit it covers 100.
  // The sign of the scale is dropped here and returns as a flip below.
  const float w = pixelsW / kPixelsPerUnit * std::fabs(scale.x) * grow * _worldToOutput;
  const float h = pixelsH / kPixelsPerUnit * std::fabs(scale.y) * grow * _worldToOutput;
  const Vec3 at = o->Position();
  const Vec3 screen = _camera->WorldToScreenPoint(
      {at.x + sprite.drawOffset.x, at.y + sprite.drawOffset.y, at.z + sprite.drawOffset.z});
  const float dst[4] = {_box.OutputX(screen.x) - 0.5f * w, _box.OutputY(screen.y) - 0.5f * h, w, h};
  if (!found) {
    FillRect(dst[0], dst[1], w, h, {1.0f, 0.0f, 1.0f}, alpha);
    return;
  }
  int flip = SDL_FLIP_NONE;
  // The two mirrorings cancel out: flipX together with a negative x scale draws the sprite
  // unflipped.
  if (sprite.flipX != (scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0.0f) flip |= SDL_FLIP_VERTICAL;
  const int src[4] = {found->sourceX, found->sourceY, found->sourceW, found->sourceH};
  // Blending is skipped only at full alpha, so an opaque sprite that an animation is fading is
  // still blended.
  const int blend = sprite.opaque && alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  Quad(found->texture, found->textureW, found->textureH, src, dst, sprite.color, alpha, flip, blend);
  // The second quad has another blend, so it ends the current batch. It must follow the first,
  // since it adds to what that one drew.
  if (sprite.Flashing()) {
    // A hit: the same sprite added over itself, brightening it towards white.
    Quad(found->texture, found->textureW, found->textureH, src, dst, {1.0f, 1.0f, 1.0f}, 0.8f * alpha, flip,
         SDL_BLENDMODE_ADD);
  }
}

void SceneDrawer::Quad(SDL_Texture* texture, int textureW, int textureH, const int (&src)[4],
                       const float (&dst)[4], Vec3 color, float alpha, int flip, int blend) {
  // Flush keeps the texture and blend fields, so after a plain fill the next quads from the same
  // texture go on without setting them again.
  if (texture != _batchTexture || blend != _batchBlend) {
    Flush();
    _batchTexture = texture;
    _batchBlend = blend;
    _batchTextureW = textureW;
    _batchTextureH = textureH;
  }
  _batch.push_back({{src[0], src[1], src[2], src[3]},
                    {dst[0], dst[1], dst[2], dst[3]},
                    {Channel(color.x), Channel(color.y), Channel(color.z), Channel(alpha)},
                    flip});
}

void SceneDrawer::Flush() {
  // Makes Flush cheap to call before any direct drawing, and keeps empty batches out of the call
  // count.
  if (_batch.empty()) return;
  ++_drawCalls;
  SDL_Texture* texture = _batchTexture;
  // The blend mode belongs to the texture, so the mode found here is put back after drawing for
  // other users of it.
  SDL_BlendMode kept = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &kept);
  const auto blend = static_cast<SDL_BlendMode>(_batchBlend);
  if (blend != kept) SDL_SetTextureBlendMode(texture, blend);
  if (_software) {
    for (const BatchQuad& q : _batch) {
      // Colour and alpha are state of the texture too, and each quad may have its own.
      SDL_SetTextureColorMod(texture, q.rgba[0], q.rgba[1], q.rgba[2]);
      SDL_SetTextureAlphaMod(texture, q.rgba[3]);
      const SDL_Rect src{q.src[0], q.src[1], q.src[2], q.src[3]};
      const SDL_FRect dst{q.dst[0], q.dst[1], q.dst[2], q.dst[3]};
      // The plain copy where it will do: the flipping copy works on a temporary surface.
      if (q.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(_renderer, texture, &src, &dst);
      } else {
        SDL_RenderCopyExF(_renderer, texture, &src, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(q.flip));
      }
    }
  } else {
    // Two triangles a quad, with the corners and texture coordinates a copy would use.
    _batchVertices.clear();
    _batchIndices.clear();
    const auto tw = static_cast<float>(_batchTextureW);
    const auto th = static_cast<float>(_batchTextureH);
    for (const BatchQuad& q : _batch) {
      // Texture coordinates are fractions of the texture: source x 64 and width 32 in a texture
      // 256 wide give 0.25 to 0.375.
      float u0 = static_cast<float>(q.src[0]) / tw, u1 = static_cast<float>(q.src[0] + q.src[2]) / tw;
      float v0 = static_cast<float>(q.src[1]) / th, v1 = static_cast<float>(q.src[1] + q.src[3]) / th;
      // Swapping the coordinates mirrors the picture while the corners stay where they are.
      if (q.flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
      if (q.flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
      const float x0 = q.dst[0], y0 = q.dst[1], x1 = q.dst[0] + q.dst[2], y1 = q.dst[1] + q.dst[3];
      // Indices count from the start of the whole batch: the second quad starts at 4 and adds 4,
      // 5, 6, 4, 6, 7.
      const int first = static_cast<int>(_batchVertices.size());
      const auto [r, g, b, a] = q.rgba;
      _batchVertices.push_back({x0, y0, r, g, b, a, u0, v0});
      _batchVertices.push_back({x1, y0, r, g, b, a, u1, v0});
      _batchVertices.push_back({x1, y1, r, g, b, a, u1, v1});
      _batchVertices.push_back({x0, y1, r, g, b, a, u0, v1});
      for (int k : {0, 1, 2, 0, 2, 3}) _batchIndices.push_back(first + k);
    }
    const Vertex* v = _batchVertices.data();
    // Position, colour and texture coordinates lie interleaved in Vertex, hence the same stride
    // three times. The colour pointer relies on r, g, b and a being four adjacent bytes in
    // SDL_Color's order.
    SDL_RenderGeometryRaw(_renderer, texture, &v->x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->r), sizeof(Vertex), &v->u, sizeof(Vertex),
                          static_cast<int>(_batchVertices.size()), _batchIndices.data(),
                          static_cast<int>(_batchIndices.size()), sizeof(int));
  }
  if (blend != kept) SDL_SetTextureBlendMode(texture, kept);
  _batch.clear();
}

// Builds one rectangle per segment in output pixels and sends them all in a single call.
void SceneDrawer::DrawLine(const LineRenderer& line) {
  Flush();
  _vertices.clear();
  _indices.clear();
  const Vertex colour{
      0.0f, 0.0f, Channel(line.color.x), Channel(line.color.y), Channel(line.color.z), Channel(line.alpha),
      0.0f, 0.0f};
  const float half = 0.5f * line.width * _worldToOutput;
  for (int i = 0; i + 1 < line.PositionCount(); ++i) {
    const Vec3 a = _camera->WorldToScreenPoint(line.GetPosition(i));
    const Vec3 b = _camera->WorldToScreenPoint(line.GetPosition(i + 1));
    float ax = _box.OutputX(a.x);
    float ay = _box.OutputY(a.y);
    float bx = _box.OutputX(b.x);
    float by = _box.OutputY(b.y);
    const float dx = bx - ax;
    const float dy = by - ay;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the divisions below would be by zero.
    if (len <= 0.0f) continue;
    // The offset across the segment, half the width long. For dx 30, dy 40 and half 5 the length
    // is 50, the normal (-4, 3) and the extension along the line (3, 4).
    const float nx = -dy / len * half;
    const float ny = dx / len * half;
    // Each segment reaches half the width past its ends, so that corners close.
    const float ex = dx / len * half;
    const float ey = dy / len * half;
    ax -= ex;
    ay -= ey;
    bx += ex;
    by += ey;
    const int first = static_cast<int>(_vertices.size());
    // The corners go round the rectangle in order, so the two triangles 0, 1, 2 and 0, 2, 3 cover
    // it.
    for (const auto& [x, y] : {std::pair{ax + nx, ay + ny}, std::pair{ax - nx, ay - ny},
                               std::pair{bx - nx, by - ny}, std::pair{bx + nx, by + ny}}) {
      Vertex v = colour;
      v.x = x;
      v.y = y;
      _vertices.push_back(v);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + k);
  }
  // Reached with nothing to draw when every segment had zero length.
  if (_indices.empty()) return;
  ++_drawCalls;
  const Vertex* v = _vertices.data();
  SDL_RenderGeometryRaw(_renderer, nullptr, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->r),
                        sizeof(Vertex), &v->u, sizeof(Vertex), static_cast<int>(_vertices.size()),
                        _indices.data(), static_cast<int>(_indices.size()), sizeof(int));
}

void SceneDrawer::DrawParticles(const ParticleSystem& particles) {
  // Stands in for a zero or negative duration, which is divided by below.
  const float duration = particles.Duration() > 0.0f ? particles.Duration() : 1.0f;
  double t = particles.PlayingFor();
  // A looping burst starts again after each duration: 5 seconds into a 2 second loop is 1 second,
  // so p is 0.5. One that does not loop stays at p 1, where it is fully transparent.
  if (particles.loop) t = std::fmod(t, static_cast<double>(duration));
  const float p = std::clamp(static_cast<float>(t / duration), 0.0f, 1.0f);
  const GameObject* o = particles.gameObject();
  const Vec3 scale = o->LossyScale();
  const Vec3 centre = _camera->WorldToScreenPoint(o->Position());
  const float cx = _box.OutputX(centre.x);
  const float cy = _box.OutputY(centre.y);
  // The distance grows with p while the size of the squares stays the same.
  const float reach = kParticleSpread * std::fabs(scale.x) * p * _worldToOutput;
  const float size = kParticleSize * std::fabs(scale.x) * _worldToOutput;
  SDL_FRect rects[kParticleCount];
  for (int i = 0; i < kParticleCount; ++i) {
    // A fixed fan of directions with uneven speeds, so the burst does not look like a ring.
    const float angle =
        static_cast<float>(i) * (6.2831853f / kParticleCount) + 0.37f * static_cast<float>(i % 3);
    // (i * 7) % 5 runs through 0 to 4, so a particle travels between 0.6 and 1.0 of the reach; i =
    // 1 gives 2 and therefore 0.8.
    const float r = reach * (0.6f + 0.4f * static_cast<float>((i * 7) % 5) / 4.0f);
    // The sine is subtracted because y points down in output pixels.
    rects[i] = {cx + std::cos(angle) * r - 0.5f * size, cy - std::sin(angle) * r - 0.5f * size, size, size};
  }
  Flush();
  ++_drawCalls;
  SetFillColor(_renderer, 255, 236, 160, Channel(1.0f - p));
  SDL_RenderFillRectsF(_renderer, rects, kParticleCount);
}

// Takes the top left corner in output pixels. Each call ends the current batch, so fills between
// sprites cost extra draw calls.
void SceneDrawer::FillRect(float x, float y, float w, float h, Vec3 color, float alpha) {
  Flush();
  ++_drawCalls;
  SetFillColor(_renderer, Channel(color.x), Channel(color.y), Channel(color.z), Channel(alpha));
  const SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(_renderer, &r);
}

// Draws a widget's sprite either stretched whole or in nine parts, so that a frame keeps its
// corners at any size.
void SceneDrawer::DrawImage(const TextureCache::Sprite& sprite, float left, float top, float w, float h,
                            float slice, Vec3 color, float alpha) {
  const auto quad = [&](const int(&from)[4], const float(&to)[4]) {
    Quad(sprite.texture, sprite.textureW, sprite.textureH, from, to, color, alpha, SDL_FLIP_NONE,
         SDL_BLENDMODE_BLEND);
  };
  // Capped at half the widget so that opposite corners do not overlap: a slice of 40 at scale 0.5
  // is 20 pixels, but only 15 in a widget 30 pixels high.
  const float edge = std::min({slice * _box.Scale(), 0.5f * w, 0.5f * h});
  // The slice is given in sprite pixels; the texture may hold the sprite denser.
  const float density =
      sprite.width > 0 ? static_cast<float>(sprite.sourceW) / static_cast<float>(sprite.width) : 1.0f;
  // The same border in texture pixels: a sprite 100 wide stored 200 wide has density 2, so a slice
  // of 20 reads 40. It is capped at half the source for the same reason as above.
  const int src =
      std::min({static_cast<int>(std::lround(slice * density)), sprite.sourceW / 2, sprite.sourceH / 2});
  if (edge <= 0.0f || src <= 0) {
    quad({sprite.sourceX, sprite.sourceY, sprite.sourceW, sprite.sourceH}, {left, top, w, h});
    return;
  }
  // Nine parts: corners kept, edges stretched along, the middle stretched both ways.
  const int x0 = sprite.sourceX, y0 = sprite.sourceY;
  // Four cut positions bound three columns; sy, dx and dy work the same way.
  const int sx[4] = {x0, x0 + src, x0 + sprite.sourceW - src, x0 + sprite.sourceW};
  const int sy[4] = {y0, y0 + src, y0 + sprite.sourceH - src, y0 + sprite.sourceH};
  const float dx[4] = {left, left + edge, left + w - edge, left + w};
  const float dy[4] = {top, top + edge, top + h - edge, top + h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int from[4] = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const float to[4] = {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // When the borders take up the full width or height, the middle parts are empty and are left
      // out.
      if (from[2] <= 0 || from[3] <= 0 || to[2] <= 0.0f || to[3] <= 0.0f) continue;
      quad(from, to);
    }
  }
}

// Expects an object with a UIRect, which Collect checks. Images and texts are drawn in component
// order, so a later one covers an earlier one.
void SceneDrawer::DrawWidgets(GameObject* o) {
  const UIRect* rect = o->GetComponent<UIRect>();
  const float scale = _box.Scale();
  const float w = rect->width * scale;
  const float h = rect->height * scale;
  const float left = _box.OutputX(rect->x) - 0.5f * w;
  const float top = _box.OutputY(rect->y) - 0.5f * h;
  for (const auto& c : o->Components()) {
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      if (image->alpha <= 0.0f) continue;
      // An image without a sprite name is a plain coloured box.
      if (image->sprite.empty()) {
        FillRect(left, top, w, h, image->color, image->alpha);
        continue;
      }
      const TextureCache::Sprite* found = _textures.Get(image->sprite);
      if (!found) {
        // Drawn at full alpha whatever the image's own is, so that a sprite that was not found
        // stands out.
        FillRect(left, top, w, h, {1.0f, 0.0f, 1.0f}, 1.0f);
        continue;
      }
      DrawImage(*found, left, top, w, h, image->slice, image->color, image->alpha);
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      if (text->alpha <= 0.0f) continue;
      const int fontSize = _texts.DrawnSize(*text, *rect, *_ui, scale);
      // DrawnSize gives a size in reference pixels; scaling it before the lookup lets the label be
      // copied pixel for pixel.
      const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
      const TextCache::Label* label = _texts.Get(text->text, pixelSize, static_cast<int>(w));
      if (!label) continue;
      const auto lw = static_cast<float>(label->width);
      const auto lh = static_cast<float>(label->height);
      // Centred at the label's own size, not stretched to the widget.
      const float dst[4] = {left + 0.5f * (w - lw), top + 0.5f * (h - lh), lw, lh};
      Quad(label->texture, label->textureW, label->textureH,
           {label->x, label->y, label->width, label->height}, dst, text->color, text->alpha, SDL_FLIP_NONE,
           SDL_BLENDMODE_BLEND);
    }
  }
}

}  // namespace engine
