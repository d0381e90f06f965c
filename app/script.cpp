/*
 * Turns the text of a scenario script into a list of commands. ParseScript cuts the text into
 * lines and each line into words, looks the first word up in a table, and lets ParseArgs check the
 * rest by the argument shape found there. Parsing is all or nothing: the first bad line ends it
 * with a "FILE:LINE: what" error and an empty command list. Nothing is executed here, and no file
 * is opened.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/safe_text.h"

namespace app {

namespace {

// Splits at any run of white space. There is no quoting, so an argument cannot contain a space.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The whole word must be the number: "12x" stops before the end and is refused, as are "+5" and a
// value too large for long long. `out` may have been written even when the answer is false.
bool ToInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && p == end;
}

// std::from_chars also reads "inf" and "nan", which the isfinite test keeps out.
bool ToNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

// One row of the command table: the word in the script, the kind it gives and the shape of its
// arguments. Commands with the same shape share one branch of ParseArgs.
struct ArgShape {
  const char* word;
  CommandKind kind;
  enum Args { None, Count, Secs, Point, TouchArgs, Index, AdWord, File } args;
};

// A new word needs a row here, and a branch in ParseArgs only if its arguments have a new shape.
// The kind in the `ad` row is provisional: the argument decides it.
constexpr ArgShape kCommandShapes[] = {
    {"play", CommandKind::Play, ArgShape::None},
    {"skip", CommandKind::Skip, ArgShape::None},
    {"speed", CommandKind::Speed, ArgShape::None},
    {"pause", CommandKind::Pause, ArgShape::None},
    {"frames", CommandKind::Frames, ArgShape::Count},
    {"seconds", CommandKind::Seconds, ArgShape::Secs},
    {"press", CommandKind::Press, ArgShape::Point},
    {"move", CommandKind::Move, ArgShape::Point},
    {"release", CommandKind::Release, ArgShape::Point},
    {"touch", CommandKind::Touch, ArgShape::TouchArgs},
    {"buy", CommandKind::Buy, ArgShape::Index},
    {"refresh", CommandKind::Refresh, ArgShape::None},
    {"close-shop", CommandKind::CloseShop, ArgShape::None},
    {"ticket", CommandKind::Ticket, ArgShape::Index},
    {"ad", CommandKind::AdAccept, ArgShape::AdWord},
    {"dump", CommandKind::Dump, ArgShape::None},
    {"screenshot", CommandKind::Screenshot, ArgShape::File},
};

// Fills `c` from the words and returns the error, empty on success. `w` must hold at least the
// command word, since the argument count is its size less one.
std::string ParseArgs(const ArgShape& shape, const std::vector<std::string>& w, Command& c) {
  const std::size_t n = w.size() - 1;
  // The count must match exactly, so surplus words are an error too and w[1] onwards can be read
  // once this has passed.
  auto want = [&](std::size_t k, const char* usage) -> std::string {
    if (n != k) return std::string("expected: ") + usage;
    return {};
  };
  std::string err;
  switch (shape.args) {
    case ArgShape::None:
      // The word is its own usage text: "pause now" answers "expected: pause".
      return want(0, shape.word);
    case ArgShape::Count:
      if (!(err = want(1, "frames N")).empty()) return err;
      if (!ToInt(w[1], c.count) || c.count < 0) return engine::QuoteText(w[1]) + " is not a count of frames";
      return {};
    // The upper bound lies just under the largest long long, about 9.223e18: 1.6e17 seconds would
    // make 9.6e18 frames and is refused.
    case ArgShape::Secs:
      if (!(err = want(1, "seconds S")).empty()) return err;
      if (!ToNumber(w[1], c.seconds) || c.seconds < 0)
        return engine::QuoteText(w[1]) + " is not a number of seconds";
      // Run as seconds x 60 frames, which must be a count of frames as `frames` takes it.
      if (c.seconds * 60.0 >= 9.2e18) return engine::QuoteText(w[1]) + " seconds is out of range";
      return {};
    case ArgShape::Point:
    case ArgShape::TouchArgs: {
      // A touch has its phase before the coordinates, which moves them by one: in "touch began 10
      // 20" X is w[2] and Y is w[3], while in "press 10 20" they are w[1] and w[2].
      const std::size_t off = shape.args == ArgShape::TouchArgs ? 1 : 0;
      if (!(err = want(2 + off,
                       shape.args == ArgShape::TouchArgs ? "touch PHASE X Y" : "press|move|release X Y"))
               .empty())
        return err;
      if (off) {
        c.text = w[1];
        static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
        bool ok = false;
        for (const char* p : kPhases) ok = ok || c.text == p;
        if (!ok)
          return engine::QuoteText(c.text) +
                 " is not a touch phase (began, moved, stationary, ended, canceled)";
      }
      double x = 0;
      double y = 0;
      if (!ToNumber(w[1 + off], x) || !ToNumber(w[2 + off], y)) return "expected two numbers for X and Y";
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      return {};
    }
    case ArgShape::Index:
      // Made a std::string because comparing two char pointers would compare addresses, not
      // letters.
      if (!(err = want(1, std::string(shape.word) == "buy" ? "buy I" : "ticket I")).empty()) return err;
      if (!ToInt(w[1], c.count) || c.count < 0) return engine::QuoteText(w[1]) + " is not an index";
      return {};
    case ArgShape::AdWord:
      if (!(err = want(1, "ad accept|decline|finish|close")).empty()) return err;
      // Replaces the kind taken from the table, so the four answers reach the runner as separate
      // commands.
      if (w[1] == "accept") {
        c.kind = CommandKind::AdAccept;
      } else if (w[1] == "decline") {
        c.kind = CommandKind::AdDecline;
      } else if (w[1] == "finish") {
        c.kind = CommandKind::AdFinish;
      } else if (w[1] == "close") {
        c.kind = CommandKind::AdClose;
      } else {
        return engine::QuoteText(w[1]) + " is not one of accept, decline, finish, close";
      }
      return {};
    case ArgShape::File:
      if (!(err = want(1, "screenshot FILE")).empty()) return err;
      c.text = w[1];
      return {};
  }
  return {};
}

}  // namespace

Script ParseScript(std::string_view text, const std::string& fileName) {
  Script s;
  int lineNo = 0;
  std::size_t pos = 0;
  // The bound is inclusive because `pos` equals the size when a text ends in a newline; that gives
  // one last empty line, which is skipped. The last line sets `pos` to size + 1, which ends the
  // loop.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Takes off the carriage return of a file with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = Words(line);
    // The test is on the first word, so an indented '#' starts a comment too. A '#' after a
    // command is an ordinary argument: "play # go" is refused.
    if (w.empty() || w[0][0] == '#') continue;
    const ArgShape* shape = nullptr;
    for (const ArgShape& sp : kCommandShapes)
      if (w[0] == sp.word) shape = &sp;
    // Drops the commands already read, so a caller cannot play the first half of a broken script.
    auto fail = [&](const std::string& what) {
      s.error = fileName + ":" + std::to_string(lineNo) + ": " + what;
      s.commands.clear();
    };
    if (!shape) {
      fail("unknown command " + engine::QuoteText(w[0]));
      return s;
    }
    Command c;
    c.kind = shape->kind;
    // Blank and comment lines were counted too, so this is the line an editor shows.
    c.line = lineNo;
    if (std::string err = ParseArgs(*shape, w, c); !err.empty()) {
      fail(err);
      return s;
    }
    s.commands.push_back(std::move(c));
  }
  return s;
}

}  // namespace app
