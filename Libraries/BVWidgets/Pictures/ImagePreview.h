/*
 * Keeps the image apart from the size at which it is shown, so zooming never alters the pixels
 * that getImage returns. The display size also serves as the size hint.
 */
#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>
#include <QImage>

namespace bv {

/// Shows an image with sharp pixels. The wheel zooms, and Space returns to the image's own size.
class BV_WIDGETS_EXPORT ImagePreview : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit ImagePreview(QWidget* parent = nullptr) : ImagePreview(QImage(), parent) {}
    explicit ImagePreview(const QImage& image, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    const QImage& getImage() const { return m_image; }
    void setImage(const QImage& image);
    const QMargins& getImageMargins() const { return m_margins; }
    void setImageMargins(const QMargins& margins);
    bool getEnableResizing() const { return m_enableResizing; }
    void setEnableResizing(bool enable) { m_enableResizing = enable; }

    // Layouts read the display size here, so code that changes it must call updateGeometry.
    QSize sizeHint() const override { return m_displaySize; }

Q_SIGNALS:
    /// The image's pixel under a middle click.
    void imagePixedClicked(const QPoint& pixel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect getImageRect() const;
    void zoomTo(const QSize& size);

    // Governs the wheel and Space only; setImage resets the display size either way.
    bool m_enableResizing = true;
    // A bounding size that need not have the image's proportions: one notch turns 200 x 100 into
    // 212 x 112.
    QSize m_displaySize;
    QImage m_image;
    // Kept free inside the widget; getImageRect subtracts it before fitting the image.
    QMargins m_margins{1, 1, 1, 1};
};

} // namespace bv
