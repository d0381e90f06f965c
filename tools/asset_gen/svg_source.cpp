/*
 * Splits an SVG file into its root element's size, viewBox and body by plain text search, without
 * an XML parser, and writes it back as a nested <svg>. Read loads the file and passes its text to
 * Parse, which takes the root tag's attributes and keeps what lies between that tag and the last
 * </svg> unchanged. Ids are prefixed only when Nested is called, so one source can be placed
 * repeatedly with different prefixes.
 */
#include "tools/asset_gen/svg_source.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace assetgen {

namespace {

// The attributes of the element whose '<' is at `open`; `end` is left after its '>'.
std::optional<std::map<std::string, std::string>> Attributes(const std::string& text, std::size_t open,
                                                             std::size_t& end) {
  std::map<std::string, std::string> out;
  // Skips the tag name. When nothing ends it, the index is npos, the loop never runs and the
  // result is empty.
  std::size_t i = text.find_first_of(" \t\r\n>/", open + 1);
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    if (text[i] == '>' || text[i] == '/') {
      // A '/' here is taken as the start of "/>", so the search runs on to the '>'.
      end = text.find('>', i);
      if (end == std::string::npos) return std::nullopt;
      ++end;
      return out;
    }
    const std::size_t eq = text.find('=', i);
    if (eq == std::string::npos || eq + 1 >= text.size()) return std::nullopt;
    std::string name = text.substr(i, eq - i);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    std::size_t q = eq + 1;
    while (q < text.size() && std::isspace(static_cast<unsigned char>(text[q]))) ++q;
    if (q >= text.size() || (text[q] != '"' && text[q] != '\'')) return std::nullopt;
    // The value ends at the same kind of quote that opened it, so a '>' or the other quote inside
    // it is kept.
    const std::size_t close = text.find(text[q], q + 1);
    if (close == std::string::npos) return std::nullopt;
    out[name] = text.substr(q + 1, close - q - 1);
    i = close + 1;
  }
  return std::nullopt;
}

// A length in pixels: a plain number, or one with "px".
std::optional<double> Pixels(std::string value) {
  // "48px" becomes "48"; a bare "px" is left alone and then fails in stod.
  if (value.size() > 2 && value.ends_with("px")) value.resize(value.size() - 2);
  std::size_t used = 0;
  try {
    const double v = std::stod(value, &used);
    // stod stops at the first character it can't use, so "10mm" reads 10 with used at 2 of 4 and
    // is refused. Writing !(v > 0.0) refuses NaN as well as zero and negatives.
    if (used != value.size() || !(v > 0.0) || v > 4096.0) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Every id, url(#id) and href="#id" given the prefix.
std::string PrefixIds(const std::string& body, const std::string& prefix) {
  std::string out;
  out.reserve(body.size() + 64);
  std::size_t i = 0;
  while (i < body.size()) {
    bool done = false;
    // An id attribute follows white space; references are url(#id) and (xlink:)href="#id".
    if (std::isspace(static_cast<unsigned char>(body[i])) && body.compare(i + 1, 4, "id=\"") == 0) {
      // The white space is copied first, then 5 characters are skipped: it and the four of id=".
      // With prefix "a_", id="x" becomes id="a_x".
      out.push_back(body[i]);
      out.append("id=\"");
      out.append(prefix);
      i += 5;
      continue;
    }
    for (const std::string_view lead : {"url(#", "href=\"#"}) {
      if (body.compare(i, lead.size(), lead) == 0) {
        out.append(lead);
        out.append(prefix);
        // Only the lead is skipped; the id itself is copied by the following passes.
        i += lead.size();
        done = true;
        break;
      }
    }
    if (!done) out.push_back(body[i++]);
  }
  return out;
}

// Six significant digits without trailing zeros: 180.0 gives "180" and 33.33333333 gives
// "33.3333".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace

std::optional<SvgSource> SvgSource::Read(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), error);
}

std::optional<SvgSource> SvgSource::Parse(const std::string& text, const std::string& where,
                                          std::string& error) {
  // Passes over longer element names that merely begin with "svg", since the root's name must be
  // followed by white space.
  std::size_t open = text.find("<svg");
  while (open != std::string::npos && open + 4 < text.size() &&
         !std::isspace(static_cast<unsigned char>(text[open + 4])))
    open = text.find("<svg", open + 4);
  std::size_t end = 0;
  const auto attributes = open == std::string::npos ? std::nullopt : Attributes(text, open, end);
  // The last closing tag is the root's, so <svg> elements nested in the drawing stay whole in the
  // body.
  const std::size_t close = text.rfind("</svg>");
  if (!attributes || close == std::string::npos || close < end) {
    error = where + ": no root <svg> element";
    return std::nullopt;
  }
  SvgSource svg;
  for (const char* member : {"width", "height"}) {
    const auto it = attributes->find(member);
    const auto px = it == attributes->end() ? std::nullopt : Pixels(it->second);
    if (!px) {
      error = where + ": <svg>." + member + " must be a length in pixels from 0 to 4096";
      return std::nullopt;
    }
    (member[0] == 'w' ? svg._width : svg._height) = *px;
  }
  const auto box = attributes->find("viewBox");
  // Without a viewBox, one matching the size is made up, so that Nested scales the drawing rather
  // than just its frame: a 180 x 180 sprite gets "0 0 180 180".
  svg._viewBox =
      box != attributes->end() ? box->second : "0 0 " + Number(svg._width) + " " + Number(svg._height);
  if (const auto a = attributes->find("preserveAspectRatio"); a != attributes->end()) svg._aspect = a->second;
  svg._body = text.substr(end, close - end);
  svg._text = text;
  return svg;
}

// Only width and height take the scale; the viewBox stays in the drawing's own units. A 180-pixel
// sprite at scale 0.5 gets width 90 and shrinks to fit.
std::string SvgSource::Nested(int x, int y, double scale, const std::string& idPrefix) const {
  std::string out = "<svg x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                    Number(_width * scale) + "\" height=\"" + Number(_height * scale) + "\" viewBox=\"" +
                    _viewBox + "\"";
  if (!_aspect.empty()) out += " preserveAspectRatio=\"" + _aspect + "\"";
  out += ">";
  out += PrefixIds(_body, idPrefix);
  out += "</svg>\n";
  return out;
}

}  // namespace assetgen
