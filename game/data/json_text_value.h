#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A parsed JSON value whose scalars keep their text: a string unescaped, a number by the digits
// written in the source ("1.50" stays "1.50", "1e3" stays "1e3"), so that the table reader can
// judge the number's syntax itself instead of the JSON reader's.
class JsonTextValue {
 public:
  enum class Kind { Null, Bool, String, Number, Array, Object };
  // Arrays and objects nested deeper than this are a parse error.
  static constexpr std::size_t kMaxNesting = 128;

  // Parses a whole JSON text; on failure returns nothing and sets `error` to the reader's message.
  [[nodiscard]] static std::optional<JsonTextValue> Parse(std::string_view text, std::string& error);

  explicit JsonTextValue(Kind kind = Kind::Null, std::string text = {})
      : _kind(kind), _text(std::move(text)) {}

  [[nodiscard]] Kind GetKind() const { return _kind; }
  // The text of a string, number or bool ("true", "false"); empty for the others.
  [[nodiscard]] const std::string& Text() const { return _text; }
  // Elements of an array, or member values of an object in the order written.
  [[nodiscard]] const std::vector<JsonTextValue>& Children() const { return _children; }
  // The member of an object with exactly this name (the last one when a name is repeated); nullptr when
  // there is none or this is not an object.
  [[nodiscard]] const JsonTextValue* Member(std::string_view name) const;

  // Building, for the parser.
  void Append(JsonTextValue child) { _children.push_back(std::move(child)); }
  void AppendMember(std::string name, JsonTextValue value);

 private:
  Kind _kind;
  std::string _text;
  std::vector<std::string> _keys;  // object member names, parallel to _children
  std::vector<JsonTextValue> _children;
};

}  // namespace game
