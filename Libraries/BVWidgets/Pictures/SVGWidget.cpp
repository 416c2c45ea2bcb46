/*
 * Loads SVG data or a file into the display widget and tells layouts that its size hint changed.
 */
#include "BVWidgets/Pictures/SVGWidget.h"

namespace bv {

void SVGWidget::setSvgData(const QByteArray& data)
{
    m_data = data;
    m_display->load(data);
    m_display->updateGeometry();
}

void SVGWidget::loadFromFile(const QString& path)
{
    m_display->load(path);
    m_display->setToolTip(path);
    m_display->updateGeometry();
}

} // namespace bv
