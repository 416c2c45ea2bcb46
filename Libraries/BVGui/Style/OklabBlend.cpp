/*
 * Blends two colours by mixing their Oklab coordinates, computed once in the constructor, and
 * converting only the result back.
 */
#include "BVGui/Style/OklabBlend.h"

#include <cmath>

namespace bv {

OklabBlend::OklabBlend(const Color& from, const Color& to) : m_from(from), m_to(to)
{
    from.toOklab(m_fromLab[0], m_fromLab[1], m_fromLab[2]);
    to.toOklab(m_toLab[0], m_toLab[1], m_toLab[2]);
}

Color OklabBlend::getColor(float ratio) const
{
    if (ratio <= 0.0f)
        return m_from;
    // Written as a negation so that NaN ends here as well and never reaches lround().
    if (!(ratio < 1.0f))
        return m_to;

    const auto mix = [ratio](float from, float to) { return (1.0f - ratio) * from + ratio * to; };
    const auto alpha = static_cast<int>(std::lround(mix(m_from.a(), m_to.a())));
    return Color::fromOklab(mix(m_fromLab[0], m_toLab[0]), mix(m_fromLab[1], m_toLab[1]), mix(m_fromLab[2], m_toLab[2]),
                            alpha);
}

} // namespace bv
