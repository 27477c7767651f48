// progress_test.cpp: nominal rate, efficiency, remaining time and the panel's texts.
#include "zephyn/bplus/progress.h"

#include <gtest/gtest.h>

using namespace zephyn::bplus;
using namespace std::chrono_literals;

// Checks the figures and texts of the progress panel with times and byte counts passed in by hand,
// so nothing waits on a real clock. The nominal rate, bytes per second derived from the baud rate,
// feeds both the efficiency and the remaining time. The meter must be started before it is
// sampled, and it takes a new sample only after a full second. Its results are then placed in a
// Progress struct, from which one call composes the texts.
TEST(Progress, NominalRateFromTheBaudRateFactor)
{
    EXPECT_EQ(nominalRate(2400, 10), 240);
    EXPECT_EQ(nominalRate(115200, 10), 11520);
    EXPECT_EQ(nominalRate(2400, 0), 240);    // missing: the built-in factor
    EXPECT_EQ(nominalRate(2400, -3), 240);
    EXPECT_EQ(nominalRate(9600, 8), 1200);
    EXPECT_EQ(nominalRate(0, 10), 0);
}

TEST(Progress, EfficiencyIsTheRateOverTheNominalRateCappedAt100)
{
    RateMeter meter(240, false);
    auto t0 = RateMeter::Clock::time_point{} + 1h;
    meter.start(t0, 0);
    EXPECT_FALSE(meter.sample(t0 + 500ms, 100));  // not yet a second
    // 2160 bytes in 10 seconds are 216 per second, and 216 of the nominal 240 is 90 percent.
    ASSERT_TRUE(meter.sample(t0 + 10s, 2160));
    EXPECT_EQ(meter.rate(), 216);
    EXPECT_EQ(meter.efficiency(), 90);
    EXPECT_EQ(efficiencyText(meter.efficiency(), meter.rate()), "90%, 216 cps");
    // 5000 bytes in 11 seconds are about 454 per second, far above the nominal 240, so the
    // percentage is held at 100.
    ASSERT_TRUE(meter.sample(t0 + 11s, 5000));
    EXPECT_EQ(meter.efficiency(), 100);
    EXPECT_EQ(meter.elapsedSeconds(t0 + 3725s), 3725);
    // A nominal rate of 0 must give 0 percent instead of a division by zero.
    EXPECT_EQ(RateMeter(0, false).efficiency(), 0);
}

TEST(Progress, TheIntervalRateLooksOnlyAtTheLastSecond)
{
    auto t0 = RateMeter::Clock::time_point{} + 1h;
    RateMeter whole(1000, false), interval(1000, true);
    whole.start(t0, 0);
    interval.start(t0, 0);
    // Both meters get the same samples. At two seconds the first divides 1100 by 2 and gets 550,
    // while the second sees the 100 bytes added since the last sample.
    for (auto* m : {&whole, &interval}) {
        m->sample(t0 + 1s, 1000);
        m->sample(t0 + 2s, 1100);
    }
    EXPECT_EQ(whole.rate(), 550);
    EXPECT_EQ(interval.rate(), 100);
}

TEST(Progress, FieldsAndStatusLine)
{
    Progress p;
    p.title = "Downloading: PROG.ZIP";
    p.state = State::ReceivingData;
    p.fileSize = 2400;
    p.bytesDone = 600;
    p.errors = 2;
    p.priority = 2500;
    p.elapsedSeconds = 3661;
    p.rate = 216;
    p.efficiency = 90;
    composeTexts(p, 240);
    EXPECT_EQ(p.fields[kEfficiency], "90%, 216 cps");
    EXPECT_EQ(p.fields[kElapsed], "01:01:01");
    EXPECT_EQ(p.fields[kFileSize], "2400");
    EXPECT_EQ(p.fields[kState], "Receiving Data");
    EXPECT_EQ(p.fields[kPriority], "2500");
    // 7.5 seconds are cut to 7. The nominal 240 is used and not the measured 216, which would give
    // 8.
    EXPECT_EQ(p.fields[kRemaining], "00:00:07");  // 1800 bytes at 240 cps
    EXPECT_EQ(p.fields[kBytesDone], "600");
    EXPECT_EQ(p.fields[kErrors], "2");
    // 600 of 2400 bytes.
    EXPECT_EQ(p.percent, 25);
    EXPECT_EQ(p.statusLine, "25%  Completed - 1800 Byte(s) Remaining");
    EXPECT_EQ(p.caption, "Downloading: PROG.ZIP 25% Complete");
}

TEST(Progress, AnEmptyFileNeverDividesByZero)
{
    Progress p;
    // Default values and a nominal rate of 0 put a zero into each divisor: file size for the
    // percentage, rate for the remaining time.
    composeTexts(p, 0);
    EXPECT_EQ(p.percent, 0);
    EXPECT_EQ(p.statusLine, "0%  Completed - 0 Byte(s) Remaining");
    EXPECT_EQ(p.fields[kRemaining], "00:00:00");
    EXPECT_EQ(p.fields[kEfficiency], "0%, 0 cps");
    // The size is still 0, so the 100 percent comes from the end state and not from the byte
    // count.
    p.state = State::EndOfTransfer;
    composeTexts(p, 240);
    EXPECT_EQ(p.statusLine, "100% Complete");
    EXPECT_EQ(percentDone(5, 0), 0);
    // More bytes than announced would be 140 percent; the result stops at 100.
    EXPECT_EQ(percentDone(7, 5), 100);
}
