#pragma once
// A host booted on a data folder of its own for each test, quiet unless a test boots it again.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "app/Host.h"

namespace hosttest {

namespace fs = std::filesystem;

class HostTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir = TestFolder("qz-host");
        fs::remove_all(dir);
        qzhost::HostOptions opt;
        opt.dataDir = dir;
        opt.quiet = true;
        host = std::make_unique<qzhost::Host>(opt);
        host->Boot();
    }
    void TearDown() override {
        host.reset();
        fs::remove_all(dir);
    }
    // Boots a new host on the test's folder, as a new process would.
    void Reboot(qzhost::HostOptions opt) {
        host.reset();
        opt.dataDir = dir;
        host = std::make_unique<qzhost::Host>(opt);
        host->Boot();
    }
    // Runs a script; returns its exit status and what it wrote to the error stream.
    std::pair<int, std::string> Run(const std::string& script) {
        ::testing::internal::CaptureStderr();
        int rc = host->RunScript(script, "test.qzs");
        return {rc, ::testing::internal::GetCapturedStderr()};
    }
    // Runs a script on a printing host; returns what it printed on the standard output.
    std::string Printed(const std::string& script) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        host->RunScript(script, "test.qzs");
        ::testing::internal::GetCapturedStderr();
        return ::testing::internal::GetCapturedStdout();
    }
    std::string dir;
    std::unique_ptr<qzhost::Host> host;
};

}  // namespace hosttest
