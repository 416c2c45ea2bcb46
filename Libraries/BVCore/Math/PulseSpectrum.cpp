#include "BVCore/Math/PulseSpectrum.h"

#include <cmath>

namespace bv {

bool PulseSpectrum::carriesPulse(std::complex<double> sum, double magnitudes, double edgeLevel)
{
    // Outside its band a pulse sums to what its cut-off ends leave, which falls as 1 / f: a Gaussian of 7 to 13 GHz
    // cut at 1e-5 of its peak leaves about 4e-7 of its samples' magnitudes at 14 GHz, where its own spectrum is 1e-9
    // of them, and one of 8 to 12 GHz cut at exp(-9) = 1.2e-4 leaves 8e-6 at 16 GHz and 2e-6 at 30 GHz. A sum below
    // a tenth of the edge level carries no digit of the pulse.
    const double magnitude = std::abs(sum);
    return std::isfinite(magnitude) && magnitude > edgeLevel / 10 * magnitudes;
}

} // namespace bv
