/*
 * Checks that low-pass and high-pass retunes from a second thread leave the audio thread with
 * finite output and a low-pass coefficient that always equals one of three whole values. The
 * retuner loops until the audio thread has processed 200000 samples, and it is joined before the
 * final single-threaded check.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tests/EngineTestSupport.h"

// Filter retunes from another thread while the audio thread processes: every
// value the audio thread reads is one that a retune wrote whole.
TEST (EngineRetune, RetunesFromAnotherThreadLeaveTheFiltersConsistent)
{
    PreparedEngine p (44100.0);
    p.pinLevels (0.5f, 0.5f, 0.5f, 0.5f, 0.5f);
    // At 44100 all three cutoffs lie where the plain coefficient is kept, so these are the only
    // values w may take.
    const double allowedW[] = { ((22000.0 * 0.25) * 6.283185307179586) / 44100.0,
                                ((2560.0 * 0.25) * 6.283185307179586) / 44100.0,
                                ((3400.0 * 0.25) * 6.283185307179586) / 44100.0 };

    std::atomic<bool> done { false };
    std::thread retuner ([&] {
        for (int i = 0; ! done.load(); ++i)
        {
            p.engine.setLowPassChoice (i % 3);
            p.engine.setHighPassCutoff (i % 2 == 0 ? 100.0 : 300.0);
        }
    });

    for (int n = 0; n < 200000; ++n)
    {
        const double x = std::sin (0.05 * n);
        const Vec2 out = p.engine.processSample (Vec2 (x, -x), 2);
        ASSERT_TRUE (std::isfinite (out.lane0()) && std::isfinite (out.lane1())) << n;
        const double w = p.engine.getLowPass().getW();
        ASSERT_TRUE (w == allowedW[0] || w == allowedW[1] || w == allowedW[2]) << w;
    }
    done.store (true);
    retuner.join();

    // After the join, choice 1 must set 2560 Hz and its matching coefficient.
    p.engine.setLowPassChoice (1);
    EXPECT_EQ (p.engine.getLowPass().getCutoff(), 2560.0);
    EXPECT_EQ (p.engine.getLowPass().getW(), allowedW[1]);
}
