/*
 * Loads a picture during set-up and paints it with a border around it. Embedded bytes take
 * precedence, and the path is used only when there are none. The loaded painter is kept in
 * m_image, which supplies both the preferred size and the picture itself.
 */
#include "BVWidgets/GraphicsShapes/GraphicsImageItem.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Images/ImagePainterManager.h"
#include "BVWidgets/Images/PixmapImagePainter.h"
#include "BVWidgets/Images/SvgImagePainter.h"

#include <QPainter>

namespace bv {

bool GraphicsImageItem::setupFromConfig(const GraphicsItemCfg* config)
{
    // The static_cast below relies on this check.
    if (!checkKind(config))
        return false;
    // The preferred size comes from m_image, so Qt has to be told before that is replaced.
    prepareGeometryChange();
    // A failed load returns null, which drops the former picture, but set-up still goes on.
    m_image = loadImage(static_cast<const GraphicsImageItemCfg&>(*config));
    return CustomGraphicsItem::setupFromConfig(config);
}

std::unique_ptr<ImagePainter> GraphicsImageItem::loadImage(const GraphicsImageItemCfg& config)
{
    const QByteArray bytes = QtFactory::toQByteArray(config.getImageData());
    const ImageFileFormat format = config.getImageFileFormat();

    if (bytes.isEmpty() && config.getImagePath().empty()) {
        BV_LOG_ERROR("No image data or path provided");
    } else if (bytes.isEmpty()) {
        ImagePainterManager::instance().importFromFile(config.getImagePath());
        // The manager hands out only a pointer, so the item takes a copy that it can own.
        if (const ImagePainter* image = ImagePainterManager::instance().getPainter(config.getImagePath()))
            return image->createCopy();
    } else if (format == ImageFileFormat::PNG || format == ImageFileFormat::JPEG) {
        if (QPixmap pixmap; pixmap.loadFromData(bytes, format == ImageFileFormat::PNG ? "PNG" : "JPEG"))
            return std::make_unique<PixmapImagePainter>(pixmap);
        BV_LOG_ERROR("Failed to load image from data");
    } else if (format == ImageFileFormat::SVG) {
        if (auto image = std::make_unique<SvgImagePainter>(bytes); image->isValid())
            return image;
        BV_LOG_ERROR("Failed to load svg image from data");
    } else {
        BV_LOG_ERROR("Unsupported image format \"" + toString(format) + '"');
    }
    return nullptr;
}

void GraphicsImageItem::paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*,
                                        const QRectF& area)
{
    const bool keepAspectRatio = description().getMaintainAspectRatio();
    // Keeping the ratio gives the largest size that fits: a picture of 200 by 100 in an area of
    // 100 by 100 becomes 100 by 50. Without a picture the preferred size is 0 by 0, which scaled()
    // turns into the full area.
    const QSizeF size =
        keepAspectRatio ? getPreferredGraphicsItemSize().scaled(area.size(), Qt::KeepAspectRatio) : area.size();
    const QRectF frame = Positioning::calculateChildRect(area, size, getGraphicsItemAlignment());
    if (m_image)
        m_image->paintImage(painter, frame, keepAspectRatio);

    // The border follows the picture's frame, not the area, and is drawn last so that the picture
    // does not cover it.
    painter->setPen(createStatePen(description().getBorderPen()));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
}

} // namespace bv
