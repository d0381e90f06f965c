// The prefs store on an outside file: open it, write a value, open it again. Whatever the file
// held, the value read back is the value written, and every value the first open read survives.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/key_value_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ms-prefs-fuzz-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()));
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = Folder();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
  const std::filesystem::path file = dir / "prefs.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  int value = 0;
  if (size >= sizeof value) std::memcpy(&value, data, sizeof value);

  engine::KeyValueStore store;
  const engine::StoreStatus first = store.Open(file);
  CheckMessages({first.message});
  const bool hadOther = store.HasKey("Other");
  const int other = store.GetInt("Other");
  store.SetInt("HighestScore", value);
  if (!store.LastError().empty()) {
    std::fprintf(stderr, "write failed: %s\n", store.LastError().c_str());
    std::abort();
  }

  engine::KeyValueStore again;
  const engine::StoreStatus second = again.Open(file);
  if (!second.ok || again.GetInt("HighestScore", value ^ 1) != value || again.HasKey("Other") != hadOther ||
      again.GetInt("Other") != other) {
    std::fprintf(stderr, "read back differs: %s\n", second.message.c_str());
    std::abort();
  }
  return 0;
}
