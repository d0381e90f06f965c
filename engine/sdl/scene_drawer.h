#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/camera.h"
#include "engine/scene/vec3.h"
#include "engine/sdl/letterbox.h"
#include "engine/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class GameObject;
class Scene;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class TextCache;
class TextureCache;
class UISystem;

// Draws one scene: the world through the scene's camera (sprites by sorting order, then
// farthest first within one order, then scene order; lines; particles), then the UI widgets in
// screen space above it, in the order of the scene walk (the order hit tests use). Only objects
// active in the hierarchy are drawn. A sprite that cannot be found is a magenta box.
class SceneDrawer {
 public:
  // World units per sprite pixel: a 100-pixel sprite is one unit wide at scale 1.
  static constexpr float kPixelsPerUnit = 100.0f;
  // The size in pixels of the box drawn for a missing sprite.
  static constexpr float kPlaceholderPixels = 100.0f;
  // The colour behind the world (the table's felt at its darkest, for where the felt does not
  // reach), and the bars around the picture on a screen longer or wider than 9:16: the felt
  // carries on into them, as the page's background does in the browser.
  static constexpr std::uint8_t kBackground[3] = {14, 48, 31};
  static constexpr std::uint8_t kBars[3] = {14, 48, 31};

  // All three are borrowed and must outlive the drawer.
  SceneDrawer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

  // Clears the window and draws `scene` into the letterbox `box`. Leaves the clip set to the
  // picture so that overlays drawn next stay inside it.
  void Draw(Scene& scene, const Letterbox& box);

  // The calls the last Draw handed the renderer: fills, lines, particle bursts and the batches
  // of textured quads (one per run of quads from one texture with one blend).
  [[nodiscard]] int DrawCalls() const { return _drawCalls; }

 private:
  enum class Kind : std::uint8_t { Sprite, Line, Particles };
  struct WorldItem {
    int order;
    float z;
    std::uint32_t sequence;
    Kind kind;
    const Component* component;
  };

  void Collect(GameObject* o);
  void DrawSprite(const SpriteRenderer& sprite);
  void DrawLine(const LineRenderer& line);
  void DrawParticles(const ParticleSystem& particles);
  void DrawWidgets(GameObject* o);
  void DrawImage(const TextureCache::Sprite& sprite, float left, float top, float w, float h, float slice,
                 Vec3 color, float alpha);
  void FillRect(float x, float y, float w, float h, Vec3 color, float alpha);
  // Adds a textured quad to the batch, drawing the batch first when it holds another texture or
  // blend. `src` is in texture pixels; `flip` as SDL_RendererFlip, `blend` as SDL_BlendMode.
  void Quad(SDL_Texture* texture, int textureW, int textureH, const int (&src)[4], const float (&dst)[4],
            Vec3 color, float alpha, int flip, int blend);
  // Hands the batch to the renderer: one call of triangles, or on the software renderer the
  // quads copied one by one (its copies draw the pixels its triangles would not).
  void Flush();

  SDL_Renderer* _renderer;
  TextureCache& _textures;
  TextCache& _texts;

  // Per frame; kept to reuse their storage.
  Camera _view;  // the scene's camera as drawn this frame
  const Camera* _camera = nullptr;
  const UISystem* _ui = nullptr;  // the scene's, for its text size
  Letterbox _box;
  float _worldToOutput = 1.0f;
  std::vector<WorldItem> _items;
  std::vector<GameObject*> _widgets;
  struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
  };
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;

  bool _software = false;
  int _drawCalls = 0;
  // The quads waiting to be drawn, all from `_batchTexture` with `_batchBlend`.
  struct BatchQuad {
    int src[4];
    float dst[4];
    std::uint8_t rgba[4];
    int flip;
  };
  SDL_Texture* _batchTexture = nullptr;
  int _batchBlend = 0;
  int _batchTextureW = 0, _batchTextureH = 0;
  std::vector<BatchQuad> _batch;
  std::vector<Vertex> _batchVertices;
  std::vector<int> _batchIndices;
};

}  // namespace engine
