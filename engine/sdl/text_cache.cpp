#include "engine/sdl/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <iostream>

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : _renderer(renderer), _fontPath(std::move(fontPath)) {
}

void TextCache::SetFontPath(std::string_view fontPath) {
  if (fontPath == _fontPath) return;
  for (auto& [key, entry] : _labels) SDL_DestroyTexture(entry.label.texture);
  _labels.clear();
  for (auto& [size, font] : _fonts)
    if (font) TTF_CloseFont(font);
  _fonts.clear();
  _fontPath.assign(fontPath);
  _fontMissing = false;
}

TextCache::~TextCache() {
  for (auto& [key, entry] : _labels) SDL_DestroyTexture(entry.label.texture);
  for (auto& [size, font] : _fonts)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
  TTF_Font* font = _fontMissing ? nullptr : TTF_OpenFont(_fontPath.c_str(), pixelSize);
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
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  Entry entry;
  entry.label.texture = texture;
  SDL_QueryTexture(texture, nullptr, nullptr, &entry.label.width, &entry.label.height);
  entry.lastUsed = _frame;
  auto [it, inserted] = _labels.emplace(Key{pixelSize, wrapWidth, copy}, entry);
  return &it->second.label;
}

void TextCache::EndFrame() {
  ++_frame;
  if (_frame % 60 != 0) return;
  for (auto it = _labels.begin(); it != _labels.end();) {
    if (it->second.lastUsed + kKeepFrames < _frame) {
      SDL_DestroyTexture(it->second.label.texture);
      it = _labels.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
