#include "engine/core/json_parse.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_nesting.h"
#include "engine/core/safe_text.h"

namespace engine {

namespace {

using nlohmann::json;

// The library's own tree builder, with the depth of the document followed and bounded.
class LimitedDomBuilder {
 public:
  LimitedDomBuilder(json& out, std::size_t maxDepth) : _dom(out, false), _nesting(maxDepth) {}

  bool null() { return Scalar() && _dom.null(); }
  bool boolean(bool v) { return Scalar() && _dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Scalar() && _dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar() && _dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return Scalar() && _dom.number_float(v, s);
  }
  bool string(json::string_t& v) { return Scalar() && _dom.string(v); }
  bool binary(json::binary_t& v) { return Scalar() && _dom.binary(v); }
  bool start_object(std::size_t n) { return Enter(false) && _dom.start_object(n); }
  bool key(json::string_t& k) {
    _nesting.Key(k);
    return _dom.key(k);
  }
  bool end_object() {
    _nesting.Close();
    return _dom.end_object();
  }
  bool start_array(std::size_t n) { return Enter(true) && _dom.start_array(n); }
  bool end_array() {
    _nesting.Close();
    return _dom.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    std::string_view what = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest says where and what.
    const std::size_t bracket = what.find("] ");
    if (!what.empty() && what.front() == '[' && bracket != std::string_view::npos)
      what.remove_prefix(bracket + 2);
    // The message quotes the text read last, which is outside text of any length and bytes.
    _error = SafeText(what, 200);
    _dom.parse_error(position, token, ex);
    return false;
  }

  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  bool Scalar() {
    _nesting.BeginValue();
    return true;
  }
  bool Enter(bool isArray) {
    _nesting.BeginValue();
    if (_nesting.Open(isArray)) return true;
    _error = _nesting.TooDeepMessage();
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> _dom;
  JsonNesting _nesting;
  std::string _error;
};

}  // namespace

bool ParseJsonLimited(std::string_view text, std::size_t maxDepth, json& out, std::string& error) {
  out = json();
  LimitedDomBuilder builder(out, maxDepth);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const json::exception& e) {
    // Not expected with exceptions off, but outside text must never escape as one.
    error = SafeText(e.what(), 200);
    out = json();
    return false;
  }
  if (!ok) {
    error = builder.Error().empty() ? "unreadable JSON" : builder.Error();
    out = json();
    return false;
  }
  return true;
}

}  // namespace engine
