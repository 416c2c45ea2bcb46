#pragma once

#include "BVGui/Plots/Plot1DCurveCfg.h"

#include <cstdint>
#include <memory>

namespace bv {

/// Hands out distinct looks for the curves of a plot, from the thirty rainbow colours of the colour style.
class BV_GUI_EXPORT PainterRainbowIterator {
public:
    /// False, leaving `index` alone, unless the painter refers to a rainbow colour.
    static bool tryGetRainbowIndex(const Painter2D* painter, uint32_t& index);

    static LineStyle getLineStyleForIndex(uint32_t index);
    static Plot1DCurveCfg::Symbol getPointSymbolForIndex(uint32_t index);

    /// A reference to the current colour. Advances, and starts over after the last colour.
    std::unique_ptr<Painter2D> getNextPainter();

    /// Makes the painter's colour the next one, if it is a rainbow colour.
    bool initiateWithOtherPainter(const Painter2D* painter) { return tryGetRainbowIndex(painter, m_index); }

    uint32_t getCurrentIndex() const { return m_index; }
    void reset() { m_index = 0; }

private:
    uint32_t m_index = 0;
};

} // namespace bv
