#include "BVWidgets/Images/SvgImagePainter.h"

#include "BVWidgets/Base/Positioning.h"

#include <QSvgRenderer>

namespace bv {

SvgImagePainter::SvgImagePainter(const QByteArray& svgData)
    : m_svgData(svgData), m_renderer(std::make_unique<QSvgRenderer>(svgData))
{}

SvgImagePainter::~SvgImagePainter() = default;

void SvgImagePainter::paintImage(QPainter* painter, const QRectF& bounds, bool keepAspectRatio) const
{
    m_renderer->render(painter, Positioning::calculateScaledChildRect(bounds, getDefaultImageSizeF(), Alignment::Center,
                                                                      keepAspectRatio));
}

void SvgImagePainter::paintImage(QPainter* painter, const QRect& bounds, bool keepAspectRatio) const
{
    m_renderer->render(painter, Positioning::calculateScaledChildRect(bounds, getDefaultImageSize(), Alignment::Center,
                                                                      keepAspectRatio));
}

QSize SvgImagePainter::getDefaultImageSize() const
{
    return m_renderer->defaultSize();
}

bool SvgImagePainter::isValid() const
{
    return m_renderer->isValid();
}

} // namespace bv
