#pragma once
// A folder of the running test's own under the system's temporary folder: ctest runs every test
// in a process of its own, in parallel, so the name carries the test's name and the process id.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string TestFolder(const std::string& prefix, const std::string& suffix = "") {
    return (std::filesystem::temp_directory_path() /
            (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
             std::to_string(::getpid()) + suffix))
        .string();
}
