#pragma once

#include "BVGui/Painters/PainterRainbowIterator.h"

/// Hands out the look of one curve after another, so that the curves of one description stay distinguishable: the
/// next rainbow colour when the description's line colour is a rainbow colour, else that colour for every curve.
class CurveStyleSequence {
public:
    /// With varyLineStyles, a curve whose template draws solid lines or circles gets the style of its rainbow colour.
    CurveStyleSequence(const bv::Plot1DCurveCfg& templateCurve, bool varyLineStyles);

    /// A curve of one point is drawn as a symbol without a line.
    void applyNext(bv::Plot1DCurveCfg& curve, bool singlePoint);
    void applyPainter(bv::Plot1DCurveCfg& curve, std::unique_ptr<bv::Painter2D> painter, bool singlePoint);

private:
    bv::PainterRainbowIterator m_iterator;
    bool m_rainbowActive = false;
    bool m_varyLineStyles = false;
};
