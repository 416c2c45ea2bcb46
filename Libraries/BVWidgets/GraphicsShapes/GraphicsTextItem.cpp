/*
 * Measures and draws text in the description's font. The measured size is cached together with its
 * text and font, so a change to either is noticed at the next request.
 */
#include "BVWidgets/GraphicsShapes/GraphicsTextItem.h"

#include <QFontMetrics>
#include <QPainter>

namespace bv {

void GraphicsTextItem::setText(const std::string& text)
{
    edit().setText(text);
    updateItemGeometry();
}

void GraphicsTextItem::setFont(const Font& font)
{
    edit().setTextFont(font);
    updateItemGeometry();
}

void GraphicsTextItem::finalizeGraphicsItem()
{
    // The flag is cleared below, so a second call stops here instead of looking up the resolved
    // text as a key.
    if (!getTextIsReference())
        return;
    const auto silence = blockConfigurationNotifications();
    setTextIsReference(false);
    setText(getRootItem()->getConfiguration()->getStringForKey(getText()));
}

QSizeF GraphicsTextItem::getPreferredGraphicsItemSize() const
{
    if (m_measured && m_measured->text == getText() && m_measured->font == getFont())
        return m_measured->size;

    const QFontMetrics metrics(QtFactory::toQFont(getFont()));
    QSize size(0, 0);
    for (const QString& line : QString::fromStdString(getText()).split('\n')) {
        // The widest line sets the width and the heights add up: lines of 40 by 12 and 60 by 12
        // give 60 by 24.
        const QSize lineSize = metrics.size(Qt::TextSingleLine, line);
        size = {std::max(size.width(), lineSize.width()), size.height() + lineSize.height()};
    }
    m_measured = {getText(), getFont(), size};
    return size;
}

void GraphicsTextItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*, const QRectF& area)
{
    QTextOption layout(QtFactory::toQAlignment(getGraphicsItemAlignment()));
    // Keeps the drawn lines the same as the measured ones, even in a narrower area.
    layout.setWrapMode(QTextOption::NoWrap);
    painter->setFont(QtFactory::toQFont(getFont()));
    painter->setPen(createStatePen(description().getTextStyle()));
    painter->drawText(area, QString::fromStdString(getText()), layout);
}

} // namespace bv
