#pragma once

#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"
#include "BVWidgets/Graphics/CustomGraphicsItem.h"

#include <optional>

namespace bv {

/// A text of one or more lines.
class BV_WIDGETS_EXPORT GraphicsTextItem : public DescribedGraphicsItem<GraphicsTextItemCfg> {
public:
    const std::string& getText() const { return description().getText(); }
    void setText(const std::string& text);
    void setText(const QString& text) { setText(text.toStdString()); }
    void setText(const char* text) { setText(std::string(text)); }
    const Font& getFont() const { return description().getTextFont(); }
    void setFont(const Font& font);
    const Painter2D* getTextPainter() const { return description().getTextPainter(); }
    void setTextPainter(std::unique_ptr<Painter2D> painter) { edit().setTextPainter(std::move(painter)); }
    void setTextColor(const Color& color) { edit().setTextColor(color); }

    /// A reference is looked up once, in the root item's string map, when the tree is finalized.
    bool getTextIsReference() const { return description().getTextIsReference(); }
    void setTextIsReference(bool isReference) { edit().setTextIsReference(isReference); }

    void finalizeGraphicsItem() override;
    QSizeF getPreferredGraphicsItemSize() const override;
    QMarginsF getOutlineMargins() const override { return marginsOfPen(description().getTextStyle()); }

protected:
    void paintCustomItem(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                         const QRectF& area) override;

private:
    struct Measurement {
        std::string text;
        Font font;
        QSizeF size;
    };

    /// Qt asks for the bounds far more often than the text changes.
    mutable std::optional<Measurement> m_measured;
};

} // namespace bv
