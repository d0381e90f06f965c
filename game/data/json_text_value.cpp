#include "game/data/json_text_value.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/json_nesting.h"
#include "engine/core/safe_text.h"

namespace game {

namespace {

// Builds a JsonTextValue tree from the reader's events; containers wait on a stack until they close.
class TextTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Put(JsonTextValue(JsonTextValue::Kind::Null)); }
  bool boolean(bool val) override {
    return Put(JsonTextValue(JsonTextValue::Kind::Bool, val ? "true" : "false"));
  }
  // An integer token's digits are exactly its decimal value, so printing it back gives the source text.
  bool number_integer(number_integer_t val) override {
    return Put(JsonTextValue(JsonTextValue::Kind::Number, std::to_string(val)));
  }
  bool number_unsigned(number_unsigned_t val) override {
    return Put(JsonTextValue(JsonTextValue::Kind::Number, std::to_string(val)));
  }
  bool number_float(number_float_t /*val*/, const string_t& raw) override {
    return Put(JsonTextValue(JsonTextValue::Kind::Number, raw));
  }
  bool string(string_t& val) override {
    return Put(JsonTextValue(JsonTextValue::Kind::String, std::move(val)));
  }
  bool binary(binary_t& /*val*/) override { return false; }  // not produced by JSON text
  bool start_object(std::size_t /*elements*/) override {
    if (!Enter(false)) return false;
    _open.emplace_back(JsonTextValue::Kind::Object);
    _openKeys.emplace_back();
    return true;
  }
  bool key(string_t& val) override {
    _nesting.Key(val);
    _openKeys.back() = std::move(val);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t /*elements*/) override {
    if (!Enter(true)) return false;
    _open.emplace_back(JsonTextValue::Kind::Array);
    _openKeys.emplace_back();
    return true;
  }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& ex) override {
    std::string_view what = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest says where and what.
    const std::size_t bracket = what.find("] ");
    if (!what.empty() && what.front() == '[' && bracket != std::string::npos) what.remove_prefix(bracket + 2);
    // The message quotes the text read last, which is outside text of any length and bytes.
    _error = engine::SafeText(what, 200);
    return false;
  }

  std::optional<JsonTextValue> TakeRoot() { return std::move(_root); }
  const std::string& Error() const { return _error; }

 private:
  bool Enter(bool isArray) {
    _nesting.BeginValue();
    if (_nesting.Open(isArray)) return true;
    _error = _nesting.TooDeepMessage();
    return false;
  }
  bool Put(JsonTextValue v) {
    if (v.GetKind() != JsonTextValue::Kind::Array && v.GetKind() != JsonTextValue::Kind::Object)
      _nesting.BeginValue();
    if (_open.empty()) {
      _root = std::move(v);
    } else if (_open.back().GetKind() == JsonTextValue::Kind::Object) {
      _open.back().AppendMember(std::move(_openKeys.back()), std::move(v));
    } else {
      _open.back().Append(std::move(v));
    }
    return true;
  }
  bool Close() {
    _nesting.Close();
    JsonTextValue done = std::move(_open.back());
    _open.pop_back();
    _openKeys.pop_back();
    return Put(std::move(done));
  }

  // Deep enough for any table; the finished tree is freed recursively, so its depth must stay bounded.
  engine::JsonNesting _nesting{JsonTextValue::kMaxNesting};
  std::vector<JsonTextValue> _open;
  std::vector<std::string> _openKeys;
  std::optional<JsonTextValue> _root;
  std::string _error;
};

}  // namespace

std::optional<JsonTextValue> JsonTextValue::Parse(std::string_view text, std::string& error) {
  TextTreeBuilder builder;
  if (!nlohmann::json::sax_parse(text, &builder)) {
    error = builder.Error().empty() ? "unreadable JSON" : builder.Error();
    return std::nullopt;
  }
  return builder.TakeRoot();
}

const JsonTextValue* JsonTextValue::Member(std::string_view name) const {
  if (_kind != Kind::Object) return nullptr;
  for (std::size_t i = _keys.size(); i > 0; --i)
    if (_keys[i - 1] == name) return &_children[i - 1];
  return nullptr;
}

void JsonTextValue::AppendMember(std::string name, JsonTextValue value) {
  _keys.push_back(std::move(name));
  _children.push_back(std::move(value));
}

}  // namespace game
