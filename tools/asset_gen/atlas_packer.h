#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/asset_gen/svg_source.h"

namespace assetgen {

// Lays sprites out on a few atlas pages and writes each page as one SVG for the rasterizer.
// Sprites with the same SVG text share one place. The layout depends only on the sprites'
// names and texts, so the same sources give the same pages.
class AtlasPacker {
 public:
  // A page's side at most: every phone's GPU and WebGL take 2048-pixel textures.
  static constexpr int kPageSide = 2048;
  // Clear pixels around every sprite, so that filtering never reaches a neighbour.
  static constexpr int kPadding = 2;

  struct Place {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // page pixels
    double width = 0.0;              // the sprite's own size in sprite pixels
    double height = 0.0;
  };
  struct Page {
    int width = 0;
    int height = 0;
    std::string svg;
  };
  struct Atlas {
    std::vector<Page> pages;
    std::map<std::string, Place> sprites;  // by sprite name
  };

  struct Sprite {
    std::string name;
    SvgSource source;
    double density = 1.0;  // page pixels to a sprite pixel: the most the screen draws it at
  };

  // Nothing when a sprite is larger than a page; `error` names it.
  [[nodiscard]] static std::optional<Atlas> Pack(const std::vector<Sprite>& sprites, std::string& error);
  // The index the game reads: {"pages": [names], "sprites": {name: {page, x, y, w, h, width, height}}}.
  [[nodiscard]] static std::string Index(const Atlas& atlas, const std::vector<std::string>& pageNames);
};

}  // namespace assetgen
