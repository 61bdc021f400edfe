// The script command that sets what the consent SDK reports.
#include <gtest/gtest.h>

#include "app/Host.h"
#include "platform/sdk/Consent.h"

namespace {

TEST(ConsentCommand, SetsEachStatusAndRefusesOtherWords) {
    qzhost::HostOptions opt;
    opt.quiet = true;
    qzhost::Host host(opt);
    host.Boot();
    EXPECT_EQ(sdk::Consent().status(), sdk::ConsentStatus::NotRequired);  // a run's default
    using S = sdk::ConsentStatus;
    const std::pair<const char*, S> cases[] = {{"consent required", S::Required},
                                               {"consent obtained", S::Obtained},
                                               {"consent unknown", S::Unknown},
                                               {"consent not-required", S::NotRequired}};
    for (auto [line, status] : cases) {
        host.RunLine(line);
        EXPECT_EQ(sdk::Consent().status(), status) << line;
    }
    for (const char* bad : {"consent granted", "consent", "consent required obtained"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(host.RunLine(bad), qzhost::ScriptError);
        EXPECT_EQ(sdk::Consent().status(), S::NotRequired);
    }
}

// The consent status belongs to the device: the app that starts again reads the same one, and
// its start scene pauses at the first poll as it did before.
TEST(ConsentCommand, ARestartKeepsTheStatus) {
    qzhost::HostOptions opt;
    opt.quiet = true;
    qzhost::Host host(opt);
    host.Boot();
    ASSERT_EQ(host.RunScript("consent required\nrestart\nrun 1.5\nexpect-timescale 0\n"
                             "consent obtained\nrestart\n",
                             "test.qzs"),
              0);
    EXPECT_EQ(sdk::Consent().status(), sdk::ConsentStatus::Obtained);
}

}  // namespace
