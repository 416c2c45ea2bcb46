/*
 * Keeps one painter for the icon, which painting and the size hint share. The constructor builds
 * it by calling the style slot directly, so neither meets a null pointer, and each later style
 * change replaces it.
 */
#include "BVWidgets/Pictures/StyledSvgWidget.h"

#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"

#include <QPaintEvent>
#include <QPainter>

namespace bv {

StyledSvgWidget::StyledSvgWidget(const QString& iconPath, QWidget* parent) : QFrame(parent), m_iconPath(iconPath)
{
    slotStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &StyledSvgWidget::slotStyleChanged);
}

QSize StyledSvgWidget::sizeHint() const
{
    // A default size of 16 by 16 with a minimum of 24 by 24 gives 24 by 24.
    return m_painter->getDefaultImageSize().expandedTo(minimumSize()).boundedTo(maximumSize());
}

void StyledSvgWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // One pixel stays free on each side: a widget of 50 by 50 leaves 48 by 48.
    m_painter->paintImage(&painter, rect().adjusted(1, 1, -1, -1), m_maintainAspectRatio);
}

void StyledSvgWidget::slotStyleChanged()
{
    m_painter = std::make_unique<SvgImagePainter>(IconManager::getParsedSvgData(m_iconPath));
    update();
}

} // namespace bv
