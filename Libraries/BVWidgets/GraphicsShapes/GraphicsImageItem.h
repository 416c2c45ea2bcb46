#pragma once

#include "BVGui/GraphicsItems/GraphicsImageItemCfg.h"
#include "BVWidgets/Graphics/CustomGraphicsItem.h"
#include "BVWidgets/Images/ImagePainter.h"

namespace bv {

/// A picture inside a border. One that cannot be loaded is logged, and leaves only the border.
class BV_WIDGETS_EXPORT GraphicsImageItem : public DescribedGraphicsItem<GraphicsImageItemCfg> {
public:
    bool setupFromConfig(const GraphicsItemCfg* config) override;

    /// The picture changes only at the next set-up.
    void setImagePath(const std::string& path) { edit().setImagePath(path); }

    QSizeF getPreferredGraphicsItemSize() const override
    {
        return m_image ? m_image->getDefaultImageSizeF() : QSizeF(0, 0);
    }
    QMarginsF getOutlineMargins() const override { return marginsOfPen(description().getBorderPen()); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;

private:
    static std::unique_ptr<ImagePainter> loadImage(const GraphicsImageItemCfg& config);

    std::unique_ptr<ImagePainter> m_image;
};

} // namespace bv
