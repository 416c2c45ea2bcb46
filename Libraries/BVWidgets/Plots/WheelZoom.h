#pragma once

#include <QWheelEvent>

#include <cmath>
#include <qwt_magnifier.h>

namespace bv {

/// The factor by which a turn of the wheel changes the visible range. Unlike in Qwt, turning it away zooms in.
inline double getWheelZoomFactor(const QwtMagnifier& magnifier, const QWheelEvent& event)
{
    if (event.modifiers() != magnifier.wheelModifiers() || magnifier.wheelFactor() == 0)
        return 1;
    return std::pow(magnifier.wheelFactor(), event.angleDelta().y() / 120.0);
}

} // namespace bv
