#include "DesktopClient/Plots/CurveStyleSequence.h"

CurveStyleSequence::CurveStyleSequence(const bv::Plot1DCurveCfg& templateCurve, bool varyLineStyles)
    : m_varyLineStyles(varyLineStyles)
{
    m_rainbowActive = m_iterator.initiateWithOtherPainter(templateCurve.getLinePen().getPainter());
}

void CurveStyleSequence::applyNext(bv::Plot1DCurveCfg& curve, bool singlePoint)
{
    std::unique_ptr<bv::Painter2D> painter;
    if (m_rainbowActive)
        painter = m_iterator.getNextPainter();
    else if (const bv::Painter2D* current = curve.getLinePen().getPainter())
        painter = current->createCopy();
    applyPainter(curve, std::move(painter), singlePoint);
}

void CurveStyleSequence::applyPainter(bv::Plot1DCurveCfg& curve, std::unique_ptr<bv::Painter2D> painter,
                                      bool singlePoint)
{
    using Symbol = bv::Plot1DCurveCfg::Symbol;
    uint32_t index = 0;
    const bool indexKnown =
        m_varyLineStyles && m_rainbowActive && bv::PainterRainbowIterator::tryGetRainbowIndex(painter.get(), index);

    if (singlePoint) {
        const Symbol symbol = curve.getPointSymbol();
        if (indexKnown && (symbol == Symbol::None || symbol == Symbol::Circle))
            curve.setPointSymbol(bv::PainterRainbowIterator::getPointSymbolForIndex(index));
        else if (symbol == Symbol::None)
            curve.setPointSymbol(Symbol::Circle);
        curve.setLinePenStyle(bv::LineStyle::None);
        if (painter) {
            curve.setPointFillPainter(painter->createCopy());
            curve.setPointOutlinePenPainter(std::move(painter));
        }
        return;
    }

    if (indexKnown && curve.getLinePen().getStyle() == bv::LineStyle::Solid)
        curve.setLinePenStyle(bv::PainterRainbowIterator::getLineStyleForIndex(index));
    if (painter)
        curve.setLinePenPainter(std::move(painter));
}
