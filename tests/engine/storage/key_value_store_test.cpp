/*
 * Puts a store of integer settings through normal use, failed writes, damaged files and competing
 * writers. The fixture gives a test its own temporary folder and a path in it where no file exists
 * yet. A test opens one or more stores on that path, changes keys, and then judges the outcome
 * from outside: by the raw bytes, the parsed JSON, the folder listing or a fresh store on the same
 * file. Values in memory and in the file are checked apart, since a failed write changes the first
 * and not the second.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/processes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string, the same as an empty one, so a test that needs the file
// gone asks fs::exists or the listing.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // next step reads it. An existing file is emptied first.
  std::ofstream(p, std::ios::binary) << text;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  KeyValueStoreTest() {
    std::string pattern = (fs::temp_directory_path() / "store_test_XXXXXX").string();
    dir = mkdtemp(pattern.data());
    file = dir / "prefs.json";
  }
  ~KeyValueStoreTest() override { fs::remove_all(dir); }

  // The names in the store's folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets a test compare the whole listing.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir, file;
};

TEST_F(KeyValueStoreTest, InMemoryStoreWritesNothing) {
  KeyValueStore store;
  EXPECT_EQ(store.GetInt("HighestScore", 7), 7);
  store.SetInt("HighestScore", 3);
  EXPECT_EQ(store.GetInt("HighestScore"), 3);
  EXPECT_TRUE(store.LastError().empty());
  EXPECT_TRUE(store.File().empty());
}

TEST_F(KeyValueStoreTest, RoundTripThroughTheFile) {
  // The folder merge-suits does not exist yet, so the first write has to create it.
  const fs::path nested = dir / "merge-suits" / "prefs.json";
  {
    KeyValueStore store;
    const StoreStatus s = store.Open(nested);
    EXPECT_TRUE(s.ok) << s.message;
    EXPECT_FALSE(fs::exists(nested)) << "opening a missing file creates nothing";
    EXPECT_FALSE(store.HasKey("HighestScore"));
    store.SetInt("HighestScore", 12);
    store.SetInt("Other", -4);
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    EXPECT_TRUE(store.LastError().empty()) << store.LastError();
  }
  EXPECT_FALSE(fs::exists(dir / "merge-suits" / "prefs.json.tmp"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(nested)), nlohmann::json({{"HighestScore", 12}, {"Other", -4}}));

  KeyValueStore again;
  EXPECT_TRUE(again.Open(nested).ok);
  EXPECT_EQ(again.GetInt("HighestScore"), 12);
  EXPECT_EQ(again.GetInt("Other"), -4);
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_EQ(again.GetInt("Gone", 5), 5);
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsTheOldFile) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(file).ok);
  store.SetInt("HighestScore", 1);
  const std::string before = ReadFile(file);

  // Files may not grow past a few bytes: the temporary file's write fails, the old file stays whole.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the store
  // can report.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  // Just the soft limit drops, to less than the shortest JSON text with this key; the unchanged
  // hard limit lets it be raised again without privileges.
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  store.SetInt("HighestScore", 2);
  // Restored before the checks, because the limit holds for the whole process and would also stop
  // test output that goes to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_NE(store.LastError().find("prefs.json.tmp"), std::string::npos) << store.LastError();
  // The new value stays in memory although the file still holds 1.
  EXPECT_EQ(store.GetInt("HighestScore"), 2);
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.json"}) << "the failed temporary file is removed";

  // The next write that can succeed does, and clears the error.
  store.SetInt("HighestScore", 3);
  EXPECT_TRUE(store.LastError().empty()) << store.LastError();
  KeyValueStore reader;
  ASSERT_TRUE(reader.Open(file).ok);
  EXPECT_EQ(reader.GetInt("HighestScore"), 3);
}

TEST_F(KeyValueStoreTest, WriteListenerHearsOnlyWritesThatReachedTheFile) {
  int heard = 0;
  KeyValueStore memory;
  memory.SetWriteListener([&heard] { ++heard; });
  memory.SetInt("HighestScore", 1);
  EXPECT_EQ(heard, 0) << "an in-memory store writes nothing";

  KeyValueStore store;
  ASSERT_TRUE(store.Open(file).ok);
  store.SetWriteListener([&heard, &store] {
    ++heard;
    // By then the new file is in place, so what the listener copies is complete.
    KeyValueStore reader;
    // A second store can open the file from inside the callback and sees the value just set. After
    // DeleteKey both lack the key, so both give the same default.
    EXPECT_TRUE(reader.Open(store.File()).ok);
    EXPECT_EQ(reader.GetInt("HighestScore"), store.GetInt("HighestScore"));
  });
  store.SetInt("HighestScore", 4);
  EXPECT_EQ(heard, 1);
  // A folder where the file was: the rename over it fails.
  fs::remove(file);
  fs::create_directory(file);
  store.SetInt("HighestScore", 5);
  EXPECT_EQ(heard, 1) << "a failed write is not announced";
  // fs::remove takes away an empty folder as well, which clears the way for the next rename.
  // Removing a key is a write too, so the count goes from 1 to 2.
  fs::remove(file);
  store.DeleteKey("HighestScore");
  EXPECT_EQ(heard, 2);
}

TEST_F(KeyValueStoreTest, FailedRenameLeavesNoTemporaryFile) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(file).ok);
  // The target turns into a folder after opening: the rename over it fails.
  fs::create_directory(file);
  store.SetInt("HighestScore", 2);
  EXPECT_FALSE(store.LastError().empty());
  EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(store.GetInt("HighestScore"), 2);
}

// A link planted where a fixed temporary name would be must not receive the store's contents, and
// the store must stay a file of its own.
TEST_F(KeyValueStoreTest, WritesNeverFollowALinkBesideTheFile) {
  const fs::path target = dir / "victim.txt";
  WriteFile(target, "precious");
  // Writing through this link would overwrite victim.txt, and renaming the link into place would
  // leave prefs.json a link to it.
  fs::create_symlink(target, dir / "prefs.json.tmp");
  KeyValueStore store;
  ASSERT_TRUE(store.Open(file).ok);
  store.SetInt("HighestScore", 6);
  EXPECT_TRUE(store.LastError().empty()) << store.LastError();
  EXPECT_EQ(ReadFile(target), "precious");
  EXPECT_FALSE(fs::is_symlink(file));
  KeyValueStore reader;
  ASSERT_TRUE(reader.Open(file).ok);
  EXPECT_EQ(reader.GetInt("HighestScore"), 6);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.tmp", "victim.txt"}));
}

TEST_F(KeyValueStoreTest, FolderThatCannotBeCreatedIsReported) {
  WriteFile(dir / "plain", "a regular file, not a folder");
  KeyValueStore store;
  // Opening finds no file, which is no error; that the parent is a regular file shows only when
  // the first write needs a folder there.
  EXPECT_TRUE(store.Open(dir / "plain" / "prefs.json").ok);
  store.SetInt("HighestScore", 9);
  EXPECT_FALSE(store.LastError().empty());
  EXPECT_EQ(store.GetInt("HighestScore"), 9);
}

TEST_F(KeyValueStoreTest, FolderInPlaceOfTheFileKeepsTheStoreInMemory) {
  fs::create_directory(file);
  KeyValueStore store;
  const StoreStatus s = store.Open(file);
  EXPECT_FALSE(s.ok);
  EXPECT_TRUE(store.File().empty());
  // After the failed Open the store has no file, so this changes memory alone and leaves the
  // folder as it is.
  store.SetInt("HighestScore", 1);
  EXPECT_TRUE(fs::is_directory(file));
}

struct CorruptCase {
  const char* text;
  const char* why;  // part of the message
};

class CorruptFile : public KeyValueStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// Opening moves the damaged text to prefs.json.corrupt and leaves the store empty but usable: the
// next write makes a new prefs.json and does not touch the copy.
TEST_P(CorruptFile, IsSetAsideAndReported) {
  WriteFile(file, GetParam().text);
  KeyValueStore store;
  const StoreStatus s = store.Open(file);
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find(GetParam().why), std::string::npos) << s.message;
  EXPECT_NE(s.message.find("prefs.json.corrupt"), std::string::npos) << s.message;
  EXPECT_FALSE(store.HasKey("HighestScore"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), GetParam().text);

  store.SetInt("HighestScore", 4);
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), GetParam().text);
  KeyValueStore reader;
  EXPECT_TRUE(reader.Open(file).ok);
  EXPECT_EQ(reader.GetInt("HighestScore"), 4);
}

// The rows cover text that does not parse, a top level that is no object, and values of the wrong
// kind. 3000000000 is valid JSON but lies above 2147483647, the largest 32-bit integer; 1e400 lies
// beyond the largest double, about 1.8e308. The byte FF never occurs in UTF-8, and the message has
// to show it as the four characters \xFF.
INSTANTIATE_TEST_SUITE_P(Table, CorruptFile,
                         ::testing::Values(CorruptCase{"{\"HighestScore\": 3", "parse"},
                                           CorruptCase{"", "parse"}, CorruptCase{"[1, 2]", "not an object"},
                                           CorruptCase{"{\"HighestScore\": 1.5}", "\"HighestScore\": 1.5"},
                                           CorruptCase{"{\"HighestScore\": \"3\"}", "not a 32-bit integer"},
                                           CorruptCase{"{\"HighestScore\": 3000000000}", "3000000000"},
                                           CorruptCase{"{\"HighestScore\": -3000000000}", "-3000000000"},
                                           // Beyond double range: a parse failure like any other.
                                           CorruptCase{"{\"HighestScore\": 1e400}", "number overflow"},
                                           CorruptCase{"{\"HighestScore\": [[[[[[[[[[1]]]]]]]]]]}",
                                                       "nested deeper"},
                                           CorruptCase{"{\"Name\": \"\xFF\"}", "\\xFF"}));

TEST_F(KeyValueStoreTest, EarlierCorruptCopiesAreNeverReplaced) {
  WriteFile(dir / "prefs.json.corrupt", "first");
  WriteFile(dir / "prefs.json.corrupt.1", "second");
  WriteFile(file, "third");
  KeyValueStore store;
  // With .corrupt and .corrupt.1 taken, the next free name is .corrupt.2.
  const StoreStatus s = store.Open(file);
  EXPECT_NE(s.message.find("prefs.json.corrupt.2"), std::string::npos) << s.message;
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), "first");
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt.1"), "second");
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt.2"), "third");
}

// Parsing throws when the file is missing or damaged, which fails the test.
nlohmann::json Stored(const fs::path& file) {
  return nlohmann::json::parse(ReadFile(file));
}

// Two games on one file, each with the copy it read at its start: whatever one writes, the other's
// keys stay as the other stored them, and the best stage only goes down by an explicit reset.
TEST_F(KeyValueStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
  using Action = std::function<void(KeyValueStore&)>;
  struct Case {
    const char* name;
    const char* before;   // the file both open
    Action b, a;          // what B (started later) does, then what A (started first) does
    nlohmann::json file;  // what the file holds after both
  };
  const char* best2 = R"({"HighestScore": 2})";
  const char* best2Music40 = R"({"HighestScore": 2, "MusicVolume": 40})";
  // In the first case both stores read 2. B raises it to 5; A, still holding 2, then sets its
  // volume to 50. The file must end with 5 and 50, so A has to take in the file's values before
  // writing rather than save its old copy. In the second case A's raise to 3 is likewise measured
  // against the 5 in the file, not against its own 2.
  const std::vector<Case> cases = {
      {"a setting after a best stage",
       best2,
       [](KeyValueStore& b) { b.RaiseInt("HighestScore", 5); },
       [](KeyValueStore& a) { a.SetInt("MusicVolume", 50); },
       {{"HighestScore", 5}, {"MusicVolume", 50}}},
      {"a worse best stage after a better one",
       best2,
       [](KeyValueStore& b) { b.RaiseInt("HighestScore", 5); },
       [](KeyValueStore& a) { a.RaiseInt("HighestScore", 3); },
       {{"HighestScore", 5}}},
      {"a better best stage after a worse one",
       best2,
       [](KeyValueStore& b) { b.RaiseInt("HighestScore", 5); },
       [](KeyValueStore& a) { a.RaiseInt("HighestScore", 7); },
       {{"HighestScore", 7}}},
      {"the player's reset after a best stage",
       best2,
       [](KeyValueStore& b) { b.RaiseInt("HighestScore", 5); },
       [](KeyValueStore& a) { a.SetInt("HighestScore", 0); },
       {{"HighestScore", 0}}},
      {"a setting after a reset",
       best2,
       [](KeyValueStore& b) { b.SetInt("HighestScore", 0); },
       [](KeyValueStore& a) { a.SetInt("Mute", 1); },
       {{"HighestScore", 0}, {"Mute", 1}}},
      {"the same key: the one written last wins",
       best2Music40,
       [](KeyValueStore& b) { b.SetInt("MusicVolume", 10); },
       [](KeyValueStore& a) { a.SetInt("MusicVolume", 70); },
       {{"HighestScore", 2}, {"MusicVolume", 70}}},
      {"a removal is kept",
       best2Music40,
       [](KeyValueStore& b) { b.DeleteKey("MusicVolume"); },
       [](KeyValueStore& a) { a.SetInt("Mute", 0); },
       {{"HighestScore", 2}, {"Mute", 0}}},
  };
  for (const Case& c : cases) {
    WriteFile(file, c.before);
    KeyValueStore a, b;
    // Both open before either acts, which makes A's copy out of date by the time it writes.
    ASSERT_TRUE(a.Open(file).ok);
    ASSERT_TRUE(b.Open(file).ok);
    c.b(b);
    c.a(a);
    EXPECT_TRUE(a.LastError().empty()) << c.name << ": " << a.LastError();
    // No case stores -1, so the default used below shows up as a mismatch if A lacks a key.
    EXPECT_EQ(Stored(file), c.file) << c.name;
    // A has taken over what the file holds.
    for (const auto& [key, value] : c.file.items())
      EXPECT_EQ(a.GetInt(key, -1), value.get<int>()) << c.name << " " << key;
    EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.json"}) << c.name;
  }
}

TEST_F(KeyValueStoreTest, RefreshTakesOverWhatTheFileHoldsNow) {
  WriteFile(file, R"({"HighestScore": 10})");
  KeyValueStore a;
  ASSERT_TRUE(a.Open(file).ok);
  // Written behind the store's back, and lower than before: Refresh takes the file's value even
  // where RaiseInt would keep the higher one.
  WriteFile(file, R"({"HighestScore": 0, "Mute": 1})");
  a.Refresh();
  EXPECT_EQ(a.GetInt("HighestScore", -1), 0);
  EXPECT_EQ(a.GetInt("Mute", -1), 1);
  // What it cannot read leaves the values as they are, and the file as it is.
  for (const char* broken : {"{\"HighestScore\": ", "[]"}) {
    WriteFile(file, broken);
    // Unlike Open, Refresh does not set the damaged file aside.
    a.Refresh();
    EXPECT_EQ(a.GetInt("HighestScore", -1), 0) << broken;
    EXPECT_EQ(ReadFile(file), broken);
  }
  fs::remove(file);
  // A missing file is not read as an empty one: the values stay, and no file is written.
  a.Refresh();
  EXPECT_EQ(a.GetInt("Mute", -1), 1);
  EXPECT_EQ(Entries(), std::vector<std::string>{});
}

// The same with two processes: the second stores its best stage while the first, started
// earlier, waits; then the first changes a setting.
TEST_F(KeyValueStoreTest, AnEarlierProcessKeepsTheBestStageALaterOneStored) {
  WriteFile(file, R"({"HighestScore": 1})");
  // The child reports on the first pipe that it has opened the file; the parent tells it on the
  // second to go on.
  int opened[2], go[2];
  ASSERT_EQ(::pipe(opened), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  // The child leaves through _exit, so it runs neither the remaining tests nor the fixture's
  // destructor, which would delete the folder the parent still uses. Its exit code carries the
  // result, as a failed expectation in the child would not reach the parent.
  if (first == 0) {
    KeyValueStore store;
    const bool ok = store.Open(file).ok;
    char byte = 1;
    (void)!::write(opened[1], &byte, 1);
    (void)!::read(go[0], &byte, 1);
    store.SetInt("EffectsVolume", 30);
    ::_exit(ok && store.LastError().empty() ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(opened[0], &byte, 1), 1);
  {
    KeyValueStore second;
    ASSERT_TRUE(second.Open(file).ok);
    second.RaiseInt("HighestScore", 9);
  }
  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  int status = 0;
  // Waiting for the child's end ensures that its write is finished before the file is read.
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  for (int fd : {opened[0], opened[1], go[0], go[1]}) ::close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Stored(file), nlohmann::json({{"HighestScore", 9}, {"EffectsVolume", 30}}));
}

// A file damaged after it was opened is set aside, never overwritten, and the player hears of it.
TEST_F(KeyValueStoreTest, AFileDamagedMeanwhileIsSetAsideBeforeTheWrite) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(file).ok);
  store.SetInt("HighestScore", 4);
  WriteFile(file, "{\"HighestScore\": ");
  // The write looks at the file again, finds it damaged, moves it aside and saves the values from
  // memory, so HighestScore 4 survives. LastError is set although the new file is written.
  store.SetInt("Mute", 1);
  EXPECT_NE(store.LastError().find("had become corrupt"), std::string::npos) << store.LastError();
  EXPECT_NE(store.LastError().find("prefs.json.corrupt"), std::string::npos) << store.LastError();
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), "{\"HighestScore\": ");
  EXPECT_EQ(Stored(file), nlohmann::json({{"HighestScore", 4}, {"Mute", 1}}));
}

// Killed writers leave "<file>.tmp.<pid>.<n>" behind; the next write removes those of processes
// that have ended, and nothing else: a live game's temporary may be renamed into place any moment.
TEST_F(KeyValueStoreTest, TheNextWriteRemovesOnlyTemporariesOfEndedWriters) {
  // Held for the whole test, so that its process id stays in use while the store looks at it.
  const testsupport::LiveProcess live;
  ASSERT_GT(live.Pid(), 0);
  const std::string dead = std::to_string(testsupport::DeadPid());
  const std::string alive = std::to_string(live.Pid());
  const std::string self = std::to_string(::getpid());
  // Besides the names of running writers, the list has near misses: a dead id with no counter, a
  // counter that is no number, and an id with a plus sign that a lenient number parser would
  // accept.
  const std::vector<std::string> kept = {
      "prefs.json.tmp." + alive + ".1",  // a second game writing now
      "prefs.json.tmp." + self + ".7",   // another thread of this game
      "prefs.json.tmp",                  // not of our naming
      "prefs.json.tmp." + dead,
      "prefs.json.tmp." + dead + ".x",
      "prefs.json.tmp.+" + dead + ".1",
      "other.json.tmp." + dead + ".1",  // another file's
  };
  const std::vector<std::string> stale = {"prefs.json.tmp." + dead + ".1", "prefs.json.tmp." + dead + ".42"};
  for (const std::string& name : kept) WriteFile(dir / name, "kept");
  for (const std::string& name : stale) WriteFile(dir / name, "stale");

  KeyValueStore store;
  ASSERT_TRUE(store.Open(file).ok);
  store.SetInt("HighestScore", 3);
  EXPECT_TRUE(store.LastError().empty()) << store.LastError();
  std::vector<std::string> expected = kept;
  expected.push_back("prefs.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied, since setenv may invalidate the string that getenv returned. An unset variable
    // leaves _old without a value, which the destructor tells apart from an empty one.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

 private:
  // Not copied: the name must outlive the object, as the string literals used here do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(KeyValueStoreDefaultPath, FollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path("/data/xdg/merge-suits/prefs.json"));
  }
  {
    // A relative path is passed over and HOME is used, as if the variable were unset.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/merge-suits/prefs.json"));
  }
  // Removes a value that the environment of the test run may bring along.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/merge-suits/prefs.json"));
}

}  // namespace
}  // namespace engine
