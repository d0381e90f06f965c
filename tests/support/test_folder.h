#pragma once

// A test's own folder under the temporary directory, emptied before the test and removed after
// it. Named after the suite, the test and the process, so that tests run side by side (ctest -j,
// several builds on one machine) never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's names hold slashes: one folder still, not a tree.
    std::string name =
        "ms-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
};

}  // namespace testsupport
