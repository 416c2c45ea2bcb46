#pragma once

#include "BVWidgets/GraphicsPicker/GraphicsItemPreviewDrag.h"
#include "BVWidgets/Images/ImagePainter.h"

#include <QFrame>

#include <memory>

namespace bv {

/// The picture of one entry of the picker. Pressing it starts to drag the entry.
class BV_WIDGETS_EXPORT GraphicsItemPreview : public QFrame {
    Q_OBJECT

public:
    explicit GraphicsItemPreview(QWidget* parent = nullptr);

    /// Name and key are fixed for all drags by the first press.
    const std::string& getItemName() const { return m_itemName; }
    void setItemName(const std::string& name) { m_itemName = name; }
    const std::string& getPickerKey() const { return m_pickerKey; }
    void setPickerKey(const std::string& key) { m_pickerKey = key; }

    const ImagePainter* getPainter() const { return m_painter.get(); }

    /// Null gives an empty picture.
    void setPainter(std::unique_ptr<ImagePainter> painter);

    QSize sizeHint() const override { return m_painter->getDefaultImageSize(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* /*event*/) override { setBorderStyle("inset"); }
    void leaveEvent(QEvent* /*event*/) override { setBorderStyle("outset"); }
    void paintEvent(QPaintEvent* event) override;

private:
    void setBorderStyle(const QString& style);

    std::unique_ptr<ImagePainter> m_painter;
    std::string m_itemName;
    std::string m_pickerKey;
    std::unique_ptr<GraphicsItemPreviewDrag> m_drag;
};

} // namespace bv
