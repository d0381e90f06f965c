#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <iostream>

#include "engine/sdl/texture_cache.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : _renderer(renderer), _fontPath(std::move(fontPath)) {
}

void TextCache::SetFontPath(std::string_view fontPath) {
  if (fontPath == _fontPath) return;
  DropShared();
  for (auto& [key, entry] : _labels) SDL_DestroyTexture(entry.label.texture);
  _labels.clear();
  for (auto& [size, font] : _fonts)
    if (font) TTF_CloseFont(font);
  _fonts.clear();
  _fontPath.assign(fontPath);
  _fontBytes.clear();
  _fontMissing = false;
}

TextCache::~TextCache() {
  for (auto& [key, entry] : _labels)
    if (!entry.shared) SDL_DestroyTexture(entry.label.texture);
  for (auto& [size, font] : _fonts)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
  // The file is read once; each size opens a face over the bytes kept in memory.
  if (_fontBytes.empty() && !_fontMissing) {
    if (SDL_RWops* file = SDL_RWFromFile(_fontPath.c_str(), "rb")) {
      const Sint64 size = SDL_RWsize(file);
      if (size > 0 && size <= kMaxFontBytes) {
        _fontBytes.resize(static_cast<std::size_t>(size));
        if (SDL_RWread(file, _fontBytes.data(), 1, _fontBytes.size()) != _fontBytes.size())
          _fontBytes.clear();
      }
      SDL_RWclose(file);
    }
  }
  SDL_RWops* bytes = _fontMissing || _fontBytes.empty()
                         ? nullptr
                         : SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size()));
  // The face closes the memory reader with itself.
  TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
  if (!font && !_fontMissing) {
    _fontMissing = true;
    std::cerr << "merge-suits: cannot open the font " << _fontPath << " (" << TTF_GetError()
              << "); texts are not drawn\n";
  }
  _fonts[pixelSize] = font;
  return font;
}

const TextCache::Label* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth) {
  return _hidden ? nullptr : Find(text, pixelSize, wrapWidth);
}

bool TextCache::Measure(std::string_view text, int pixelSize, int wrapWidth, int& width, int& height) {
  const Label* label = Find(text, pixelSize, wrapWidth);
  if (!label) return false;
  width = label->width;
  height = label->height;
  return true;
}

const TextCache::Label* TextCache::Find(std::string_view text, int pixelSize, int wrapWidth) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  if (wrapWidth < 0) wrapWidth = 0;
  FollowSharedPage();
  if (auto it = _labels.find(KeyView{pixelSize, wrapWidth, text}); it != _labels.end()) {
    it->second.lastUsed = _frame;
    return &it->second.label;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  const std::string copy(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
  if (!surface) return nullptr;
  Entry entry;
  entry.shared = PlaceShared(surface, entry.label);
  if (!entry.shared) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    if (!texture) {
      SDL_FreeSurface(surface);
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.label.texture = texture;
    SDL_QueryTexture(texture, nullptr, nullptr, &entry.label.width, &entry.label.height);
    entry.label.textureW = entry.label.width;
    entry.label.textureH = entry.label.height;
  }
  SDL_FreeSurface(surface);
  entry.lastUsed = _frame;
  auto [it, inserted] = _labels.emplace(Key{pixelSize, wrapWidth, copy}, entry);
  return &it->second.label;
}

bool TextCache::PlaceShared(SDL_Surface* surface, Label& label) {
  if (!_shared || _sharedFull) return false;
  const TextureCache::Spare room = _shared->SpareRoom();
  if (!room.texture) return false;
  // Asked for, the page may have been made anew.
  FollowSharedPage();
  // A clear pixel all round, so that a label drawn between pixels blends with nothing beside it.
  const int w = surface->w + 2;
  const int h = surface->h + 2;
  if (w > room.w || h > room.h) return false;
  Shelf* shelf = nullptr;
  for (Shelf& s : _shelves) {
    if (s.height >= h && s.height <= h + h / 4 + 2 && s.used + w <= room.w) {
      shelf = &s;
      break;
    }
  }
  if (!shelf) {
    if (_shelfTop + h > room.h) {
      _sharedFull = true;
      return false;
    }
    shelf = &_shelves.emplace_back(Shelf{_shelfTop, h, 0});
    _shelfTop += h;
  }
  SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!framed) return false;
  SDL_FillRect(framed, nullptr, 0);
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  SDL_Rect inside{1, 1, surface->w, surface->h};
  const SDL_Rect at{shelf->used, room.y + shelf->y, w, h};
  const bool ok = SDL_BlitSurface(surface, nullptr, framed, &inside) == 0 &&
                  SDL_UpdateTexture(room.texture, &at, framed->pixels, framed->pitch) == 0;
  SDL_FreeSurface(framed);
  if (!ok) return false;
  shelf->used += w;
  label.texture = room.texture;
  label.width = surface->w;
  label.height = surface->h;
  label.x = at.x + 1;
  label.y = at.y + 1;
  label.textureW = room.textureW;
  label.textureH = room.textureH;
  return true;
}

void TextCache::FollowSharedPage() {
  if (!_shared || _shared->SpareGeneration() == _sharedGeneration) return;
  // The page the shared labels were drawn into is gone (a palette change).
  DropShared();
  _sharedGeneration = _shared->SpareGeneration();
}

void TextCache::DropShared() {
  std::erase_if(_labels, [](const auto& item) { return item.second.shared; });
  _shelves.clear();
  _shelfTop = 0;
  _sharedFull = false;
}

std::size_t TextCache::SharedLabelCount() const {
  std::size_t n = 0;
  for (const auto& [key, entry] : _labels) n += entry.shared ? 1 : 0;
  return n;
}

namespace {
// The share of its box's width a fitting text may grow to.
constexpr float kGrownWidth = 0.9f;
}  // namespace

int TextCache::DrawnSize(const Text& text, const UIRect& box, const UISystem& ui, float scale) {
  const int scaled = ui.DrawnFontSize(text.fontSize);
  if (!text.fit || scaled <= text.fontSize) return scaled;
  const int wrap = static_cast<int>(box.width * scale);
  const auto lines = [&](const Label& label, int pixels) {
    TTF_Font* font = Font(pixels);
    const int skip = font ? TTF_FontLineSkip(font) : 0;
    return skip > 0 ? (label.height + skip / 2) / skip : 1;
  };
  const int ownPixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  const Label* own = Find(text.text, ownPixels, wrap);
  const int ownLines = own ? lines(*own, ownPixels) : 1;
  // In the box with a margin at its sides (a caption grown to its plate's very edges reads
  // cramped), and on no more lines than at its own size: a grown label never breaks anew.
  const auto fits = [&](int size) {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(size) * scale));
    const Label* label = Find(text.text, pixels, wrap);
    return !label || (static_cast<float>(label->width) <= kGrownWidth * box.width * scale + 1.0f &&
                      static_cast<float>(label->height) <= box.height * scale + 1.0f &&
                      lines(*label, pixels) <= ownLines);
  };
  // The largest that fits, by halves: a text that fits at one size fits at every smaller one.
  int lo = text.fontSize;
  int hi = scaled;
  if (fits(hi)) return hi;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

void TextCache::EndFrame() {
  ++_frame;
  if (_frame % 60 != 0) return;
  bool droppedShared = false;
  for (auto it = _labels.begin(); it != _labels.end();) {
    if (it->second.lastUsed + kKeepFrames < _frame) {
      if (it->second.shared)
        droppedShared = true;
      else
        SDL_DestroyTexture(it->second.label.texture);
      it = _labels.erase(it);
    } else {
      ++it;
    }
  }
  // A full room whose labels are partly gone is emptied: the ones still shown are drawn into it
  // again as they are next asked for.
  if (_sharedFull && droppedShared) DropShared();
}

}  // namespace engine
