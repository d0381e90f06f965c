#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace assetgen {

// One sprite's SVG file: its size in sprite pixels (the root's width and height, 100 to a world
// unit where the world draws it) and its drawing, ready to be placed inside an atlas page.
class SvgSource {
 public:
  // Nothing when the file cannot be read or its root <svg> lacks a plain width and height;
  // `error` names the file and the member.
  [[nodiscard]] static std::optional<SvgSource> Read(const std::filesystem::path& file, std::string& error);
  // The same from text, `where` naming it in errors.
  [[nodiscard]] static std::optional<SvgSource> Parse(const std::string& text, const std::string& where,
                                                      std::string& error);

  [[nodiscard]] double Width() const { return _width; }
  [[nodiscard]] double Height() const { return _height; }
  // The drawing as a nested <svg> at (x, y), `scale` page pixels to a sprite pixel, its ids
  // prefixed with `idPrefix` so that sprites on one page never share one.
  [[nodiscard]] std::string Nested(int x, int y, double scale, const std::string& idPrefix) const;
  // The file's text: equal texts are one picture on a page.
  [[nodiscard]] const std::string& Text() const { return _text; }

 private:
  std::string _text;
  std::string _viewBox;
  std::string _aspect;  // preserveAspectRatio, when the file gives one
  std::string _body;    // what the root element holds
  double _width = 0.0;
  double _height = 0.0;
};

}  // namespace assetgen
