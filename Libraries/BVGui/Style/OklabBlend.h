#pragma once

#include "BVCore/Color/Color.h"
#include "BVGui/Export.h"

#include <array>

namespace bv {

/// Mixes two colours as Color::interpolate does in Oklab, but converts them only once. A table asks for a colour for
/// every cell that it draws.
class BV_GUI_EXPORT OklabBlend {
public:
    OklabBlend() = default;
    OklabBlend(const Color& from, const Color& to);

    const Color& getFrom() const { return m_from; }
    const Color& getTo() const { return m_to; }

    Color getColor(float ratio) const;

private:
    Color m_from;
    Color m_to;
    std::array<float, 3> m_fromLab{};
    std::array<float, 3> m_toLab{};
};

} // namespace bv
