#include "BVGui/GraphicsShapes/GraphicsFilledItemCfg.h"

#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Painters/Painter2DFactory.h"

#include <utility>

namespace bv {

namespace {

std::unique_ptr<Painter2D> createTransparentPainter()
{
    return std::make_unique<FillPainter2D>(0, 0, 0, 0);
}

} // namespace

GraphicsFilledItemCfg::GraphicsFilledItemCfg(std::unique_ptr<Painter2D> background)
    : m_background(background ? std::move(background) : createTransparentPainter())
{}

void GraphicsFilledItemCfg::setBackgroundPainter(std::unique_ptr<Painter2D> painter)
{
    if (painter)
        m_background = std::move(painter);
    else
        BV_LOG_AS("bv::" + getFactoryKey() + "::setBackgroundPainter", ERROR_LOG, "Nullptr provided.");
}

std::unique_ptr<Painter2D> GraphicsFilledItemCfg::takeBackgroundPainter()
{
    return std::exchange(m_background, createTransparentPainter()).take();
}

} // namespace bv
