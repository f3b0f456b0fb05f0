#include "processor/OctaveEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double halfTurn = 3.141592653589793;

// How each bank's design frequency and quality scale with the band's own:
// the design frequency is m f, the divisor of sin(w) is (Q + Q) times the scale.
struct BankScaling
{
    double frequencyMultiplier;
    double dividerScale;
};
} // namespace

void OctaveEngine::designBandFilters (DesignBank (&banks)[numBanks], const BandRow (&rows)[numBands], double sampleRate)
{
    const double inverseRootTwo = 1.0 / std::sqrt (2.0);
    const BankScaling scalings[numBanks] = {
        { 1.0, 1.0 },            // base band signal
        { 2.0, inverseRootTwo }, // one octave up: 2 f, Q / sqrt 2
        { 4.0, 0.5 },            // two octaves up: 4 f, Q / 2
        { 0.5, 0.3 },            // one octave down: f / 2, 0.3 Q
        { 0.25, 1.0 },           // two octaves down: f / 4, Q
    };

    for (std::size_t bank = 0; bank < numBanks; ++bank)
    {
        for (std::size_t b = 0; b < numBands; ++b)
        {
            const BandRow& row = rows[b];
            BandPassCoefficients& c = banks[bank][b];
            const double w = row.centreHz * twoPi * scalings[bank].frequencyMultiplier / sampleRate;

            // At half the rate or above, the design turns unstable (alpha
            // goes negative): at low sample rates such bands stay silent.
            if (w >= halfTurn)
            {
                c = BandPassCoefficients {};
                continue;
            }

            // Band-pass with unit gain at the design frequency.
            const double alpha = std::sin (w) / ((row.q + row.q) * scalings[bank].dividerScale);
            const double a0 = alpha + 1.0;
            c.b0 = alpha / a0;
            c.b1 = 0.0;
            c.b2 = -c.b0;
            c.a1 = (std::cos (w) * -2.0) / a0;
            c.a2 = (1.0 - alpha) / a0;
        }
    }
}

void OctaveEngine::loadCoefficientRows (const DesignBank& bank, CoefficientRows& rows, std::size_t first, std::size_t last)
{
    for (std::size_t b = first; b < last; ++b)
    {
        rows.b0[b] = bank[b].b0;
        rows.b2[b] = bank[b].b2;
        rows.negA1[b] = -bank[b].a1;
        rows.negA2[b] = -bank[b].a2;
    }
}

void OctaveEngine::initCascadeBuffers (BandArray (&arrays)[cascadeArrays], CascadeRoles& roles)
{
    double** const inOrder[cascadeArrays] = { &roles.y1,     &roles.x,  &roles.xPrev,  &roles.xPrev2, &roles.y1Prev,
                                              &roles.y1Prev2, &roles.y2, &roles.y2Prev, &roles.y2Prev2 };
    for (int i = 0; i < cascadeArrays; ++i)
    {
        *inOrder[i] = arrays[i];
        std::fill_n (arrays[i], numBands, 0.0);
    }
}

void OctaveEngine::initStageBuffers (BandArray (&arrays)[stageArrays], StageRoles& roles)
{
    double** const inOrder[stageArrays] = { &roles.y, &roles.x, &roles.xPrev, &roles.xPrev2, &roles.yPrev, &roles.yPrev2 };
    for (int i = 0; i < stageArrays; ++i)
    {
        *inOrder[i] = arrays[i];
        std::fill_n (arrays[i], numBands, 0.0);
    }
}
