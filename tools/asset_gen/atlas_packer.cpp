/*
 * Packs pictures into pages in rows, called shelves, from left to right and top to bottom. Sprites
 * of equal text and density are first merged into one picture, and the pictures are then sorted by
 * size and placed. Each page's SVG is wrapped only after placing, when its final size is known.
 * The places are kept by sprite name, and Index turns them into JSON with page names from the
 * caller.
 */
#include "tools/asset_gen/atlas_packer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace assetgen {

namespace {

// Points into the sprites given to Pack, so it is valid only while that vector stays unchanged.
struct Picture {
  const SvgSource* source = nullptr;
  std::vector<const std::string*> names;  // in name order
  double density = 1.0;
  int w = 0, h = 0;
};

}  // namespace

std::optional<AtlasPacker::Atlas> AtlasPacker::Pack(const std::vector<Sprite>& sprites, std::string& error) {
  std::vector<Picture> pictures;
  // A picture is one text at one density.
  std::map<std::pair<std::string_view, double>, std::size_t> byText;
  // Indices are sorted because the input is const. Visiting sprites by name also makes each
  // picture's first name its smallest, which the later tie-break uses.
  std::vector<std::size_t> order(sprites.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return sprites[a].name < sprites[b].name; });
  for (const std::size_t i : order) {
    const Sprite& sprite = sprites[i];
    // emplace inserts only a new key, and its value is the index the next picture will get.
    const auto [it, added] =
        byText.emplace(std::pair{std::string_view(sprite.source.Text()), sprite.density}, pictures.size());
    if (added) {
      Picture p;
      p.source = &sprite.source;
      p.density = sprite.density;
      // Rounded up so that no partial pixel is cut off: 50.5 at density 1.25 is 63.125, which
      // takes 64.
      p.w = static_cast<int>(std::ceil(sprite.source.Width() * sprite.density));
      p.h = static_cast<int>(std::ceil(sprite.source.Height() * sprite.density));
      // With padding on both sides, the largest side that fits is 2048 - 4 = 2044.
      if (p.w + 2 * kPadding > kPageSide || p.h + 2 * kPadding > kPageSide) {
        error = "sprite \"" + sprite.name + "\" is larger than an atlas page (" + std::to_string(kPageSide) +
                " pixels)";
        return std::nullopt;
      }
      pictures.push_back(p);
    }
    pictures[it->second].names.push_back(&sprite.name);
  }
  // Tallest first, then widest, then by name: shelves waste little and the order is fixed.
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
    if (a.h != b.h) return a.h > b.h;
    if (a.w != b.w) return a.w > b.w;
    return *a.names.front() < *b.names.front();
  });

  Atlas atlas;
  // x and y are the next picture's corner, and shelf is the tallest height in the current row.
  // bodies runs parallel to atlas.pages.
  int x = kPadding, y = kPadding, shelf = 0;
  std::vector<std::string> bodies(1);
  atlas.pages.emplace_back();
  for (const Picture& p : pictures) {
    // A full row moves down by its tallest picture: from y = 2 with height 300, the next row
    // starts at 304.
    if (x + p.w + kPadding > kPageSide) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    // The size check above ensures that a picture moved to a fresh page fits there.
    if (y + p.h + kPadding > kPageSide) {
      atlas.pages.emplace_back();
      bodies.emplace_back();
      x = y = kPadding;
      shelf = 0;
    }
    const int page = static_cast<int>(atlas.pages.size()) - 1;
    Page& current = atlas.pages.back();
    current.width = std::max(current.width, x + p.w + kPadding);
    current.height = std::max(current.height, y + p.h + kPadding);
    // The prefix counts the names placed so far: after a first picture with three names under
    // "s0-", the next gets "s3-".
    bodies.back() += p.source->Nested(x, y, p.density, "s" + std::to_string(atlas.sprites.size()) + "-");
    for (const std::string* name : p.names)
      atlas.sprites[*name] = Place{page, x, y, p.w, p.h, p.source->Width(), p.source->Height()};
    x += p.w + kPadding;
    shelf = std::max(shelf, p.h);
  }
  for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
    Page& page = atlas.pages[i];
    const std::string w = std::to_string(page.width), h = std::to_string(page.height);
    page.svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" + bodies[i] + "</svg>\n";
  }
  return atlas;
}

std::string AtlasPacker::Index(const Atlas& atlas, const std::vector<std::string>& pageNames) {
  // Starting from an explicit object makes an empty atlas write {} instead of null.
  nlohmann::json sprites = nlohmann::json::object();
  for (const auto& [name, p] : atlas.sprites) {
    sprites[name] = {{"page", p.page}, {"x", p.x},         {"y", p.y},          {"w", p.w},
                     {"h", p.h},       {"width", p.width}, {"height", p.height}};
  }
  const nlohmann::json index = {{"pages", pageNames}, {"sprites", sprites}};
  return index.dump(1) + "\n";
}

}  // namespace assetgen
