// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/one_per_session.h"

#include <deque>

#include <gtest/gtest.h>

namespace {

using Claim = SessionBusName::Claim;

// Answers each claim in turn, and the request to come forward as told.
class ScriptedBus final : public SessionBusName {
public:
    ScriptedBus(std::deque<Claim> claims, bool holderAnswers)
        : m_claims(std::move(claims))
        , m_holderAnswers(holderAnswers)
    {
    }

    Claim claim() override
    {
        ++claims;
        const Claim next = m_claims.front();
        if (m_claims.size() > 1)
            m_claims.pop_front();
        return next;
    }

    bool askHolderToComeForward() override
    {
        ++requests;
        return m_holderAnswers;
    }

    int claims = 0;
    int requests = 0;

private:
    std::deque<Claim> m_claims;
    bool m_holderAnswers;
};

struct StartCase {
    const char* label;
    std::deque<Claim> claims;
    bool holderAnswers;
    StartDecision decision;
    int claimsMade;
    int requestsMade;
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.label; }
};

class DecideStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(DecideStartTest, LeavesOnlyOnceTheRunningSentrelHasAnswered)
{
    const StartCase& c = GetParam();
    ScriptedBus bus(c.claims, c.holderAnswers);
    EXPECT_EQ(decideStart(bus), c.decision);
    EXPECT_EQ(bus.claims, c.claimsMade);
    EXPECT_EQ(bus.requests, c.requestsMade);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecideStartTest,
    testing::Values(
        StartCase{"the_first_start_runs", {Claim::Ours}, true, StartDecision::Run, 1, 0},
        StartCase{"without_a_bus_it_runs_as_ever", {Claim::Unavailable}, true, StartDecision::Run, 1, 0},
        StartCase{"a_second_start_leaves",
                  {Claim::HeldByAnother},
                  true,
                  StartDecision::LeaveItToTheRunningOne,
                  1,
                  1},
        // The holder ended between the two: its name is this one's now.
        StartCase{"a_holder_gone_leaves_the_name",
                  {Claim::HeldByAnother, Claim::Ours},
                  false,
                  StartDecision::Run,
                  2,
                  1},
        StartCase{"a_hung_holder_leaves_the_child_watched",
                  {Claim::HeldByAnother},
                  false,
                  StartDecision::Run,
                  2,
                  1}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.label); });

} // namespace
