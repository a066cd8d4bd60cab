#pragma once
// What the tests of hostile input share: the two ways a load ends, and a table of cases, each a
// folder prepared and the load's outcome checked.

#include "LoadTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace loadtest {

// The state a load leaves when an error ended it: nothing resumed, nothing enabled, the report
// window still on screen.
inline void expectEndedByError(const Load &load)
{
    EXPECT_TRUE(load.datas.tdm.viewUpdatesSuspended());
    EXPECT_FALSE(load.datas.dsRub.Enabled());
    EXPECT_FALSE(load.datas.dstdm.Enabled());
    EXPECT_EQ(load.report.calls, "clear show ");
}

inline void expectCompleted(const Load &load)
{
    EXPECT_FALSE(load.raised) << *load.raised;
    EXPECT_FALSE(load.datas.tdm.viewUpdatesSuspended());
    EXPECT_TRUE(load.datas.dsRub.Enabled());
    EXPECT_TRUE(load.datas.dstdm.Enabled());
    EXPECT_EQ(load.report.calls, "clear show hide ");
    for (std::size_t r = 0; r < load.datas.tdm.size(); ++r) ASSERT_LE(load.datas.tdm.description(r).size(), 250u);
}

inline const std::string kRub = "1\tUn\n";

struct HostileCase {
    std::string name;
    std::function<void(const TempDir &)> prepare;
    std::function<void(const Load &)> check;
};

inline void runHostileCases(const std::vector<HostileCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir);
        if (::testing::Test::HasFatalFailure()) continue;
        Load load;
        load.run(dir.path());
        c.check(load);
    }
}

}  // namespace loadtest
