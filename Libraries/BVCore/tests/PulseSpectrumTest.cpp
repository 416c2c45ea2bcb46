#include "BVCore/Math/PulseSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace bv {

namespace {

constexpr double pi = std::numbers::pi;

/// The sum of a pulse's samples, every `dt` from 0 to `end`, at `frequency`.
PulseSpectrum sumOf(const std::function<double(double)>& pulse, double end, double dt, double frequency,
                    double edgeLevel)
{
    PulseSpectrum spectrum(edgeLevel);
    for (double t = 0; t <= end; t += dt)
        spectrum.addAtPhase(pulse(t), 2 * pi * frequency * t);
    return spectrum;
}

} // namespace

TEST(PulseSpectrum, TellsTheBandOfACutOffGaussianFromWhatItsEndsLeave)
{
    // The field solver's pulse for 8 to 12 GHz: cos(2 pi f0 (t - t0)) exp(-((t - t0) / a)^2) with f0 = 10 GHz,
    // a = 3 / (2 pi fc), fc = 2 GHz and t0 = 3a, cut at exp(-9) of its peak. Its spectrum is that of the envelope,
    // a sqrt(pi) / 2 exp(-(pi a (f - f0))^2), which at 20 GHz is exp(-56) of its peak.
    const double f0 = 10e9, fc = 2e9, a = 3 / (2 * pi * fc), t0 = 3 * a;
    const auto openPulse = [&](double t) { return std::cos(2 * pi * f0 * (t - t0)) * std::exp(-std::pow((t - t0) / a, 2)); };
    // The time-domain solver's pulse for 7 to 13 GHz, whose envelope and spectrum are 1e-5 at the band's edges.
    const double g = -pi * pi / (4 * std::log(1e-5)) * 36e18, delay = std::sqrt(-std::log(1e-5) / g);
    const auto fitPulse = [&](double t) { return std::exp(-g * (t - delay) * (t - delay)) * std::cos(2 * pi * 10e9 * (t - delay)); };

    const struct {
        const char* pulse;
        double gigahertz;
        bool carries;
    } cases[] = {{"open", 10, true},  {"open", 8, true},  {"open", 12, true}, {"open", 14, true},
                 {"open", 16, false}, {"open", 20, false}, {"open", 30, false}, {"open", 1, false},
                 {"fit", 10, true},   {"fit", 7.5, true},  {"fit", 14, false}, {"fit", 40, false}};
    for (const auto& test : cases) {
        const bool isOpen = std::string_view(test.pulse) == "open";
        for (const double dt : {1e-12, 2.5e-13}) {
            const PulseSpectrum spectrum = isOpen ? sumOf(openPulse, 2 * t0, dt, test.gigahertz * 1e9, std::exp(-9.0))
                                                  : sumOf(fitPulse, 2 * delay, dt, test.gigahertz * 1e9, 1e-5);
            EXPECT_EQ(spectrum.carriesPulse(), test.carries) << test.pulse << " " << test.gigahertz << " GHz, " << dt;
        }
    }
}

TEST(PulseSpectrum, ASumOfNothingOrNotFiniteCarriesNoPulse)
{
    EXPECT_FALSE(PulseSpectrum(1e-5).carriesPulse());
    PulseSpectrum spectrum(1e-5);
    spectrum.add({std::nan(""), 0});
    EXPECT_FALSE(spectrum.carriesPulse());
    EXPECT_FALSE(PulseSpectrum::carriesPulse({INFINITY, 0}, INFINITY, 1e-5));
}

} // namespace bv
