#pragma once

#include "BVCore/Export.h"

#include <complex>

namespace bv {

/// The discrete Fourier sum of an exciting pulse at one frequency, sum of e(t_k) exp(-j 2 pi f t_k), and whether it
/// carries the pulse there. A field per unit of excitation is the field's sum divided by this one, which means
/// nothing where the pulse's band leaves the frequency out.
class BV_CORE_EXPORT PulseSpectrum {
public:
    /// `edgeLevel` is the magnitude of the pulse's first and last sample relative to its peak: where the pulse is cut
    /// off, its sum keeps a floor that no band can lower.
    explicit PulseSpectrum(double edgeLevel) : m_edgeLevel(edgeLevel) {}

    /// Adds a sample already multiplied by exp(-j 2 pi f t).
    void add(std::complex<double> transformed) { add(transformed, std::abs(transformed)); }
    /// The same with the sample's magnitude given, where the caller has it at hand.
    void add(std::complex<double> transformed, double magnitude)
    {
        m_sum += transformed;
        m_magnitudes += magnitude;
    }
    /// Adds the real sample `value` at the phase `radians` = 2 pi f t.
    void addAtPhase(double value, double radians) { add(std::polar(value, -radians), std::abs(value)); }

    /// Whether the sum stands out of what the pulse's cut-off ends and the rounding of its samples leave.
    bool carriesPulse() const { return carriesPulse(m_sum, m_magnitudes, m_edgeLevel); }
    /// The same for a sum and the sum of its samples' magnitudes, which bounds the sum and its rounding error.
    static bool carriesPulse(std::complex<double> sum, double magnitudes, double edgeLevel);

    std::complex<double> getSum() const { return m_sum; }

    /// The reason that a result divided by a sum that carries no pulse is left out, to follow "undefined at 9 GHz".
    static constexpr const char* whyUndefined = ", since the spectrum of the excitation is 0 there";

private:
    double m_edgeLevel;
    std::complex<double> m_sum = 0;
    double m_magnitudes = 0;
};

} // namespace bv
