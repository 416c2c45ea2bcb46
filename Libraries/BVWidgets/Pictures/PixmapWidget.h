#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>
#include <QPixmap>
#include <Qt>

namespace bv {

/// Shows a picture smoothly scaled to the space it gets, until the user zooms with the wheel. Space ends the zoom.
class BV_WIDGETS_EXPORT PixmapWidget : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit PixmapWidget(QWidget* parent = nullptr) : PixmapWidget(QPixmap(), parent) {}
    explicit PixmapWidget(const QPixmap& pixmap, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    const QPixmap& getPixmap() const { return m_source; }
    void setPixmap(const QPixmap& pixmap);

    /// Without this it neither zooms nor follows its size.
    bool getPixmapResizable() const { return m_resizable; }
    void setPixmapResizable(bool resizable) { m_resizable = resizable; }

    QSize sizeHint() const override { return m_displayed.size(); }

Q_SIGNALS:
    /// The picture's pixel under a middle click.
    void imagePixedClicked(const QPoint& pixel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    /// The size that the picture may take when this one is wanted.
    virtual QSize calculateScaledPixmap(const QSize& size);

private:
    void scaleInto(const QSize& size);
    QRect getPictureRect() const { return {QPoint(), m_displayed.size().scaled(size(), Qt::KeepAspectRatio)}; }

    bool m_resizable = true;
    bool m_userScaled = false;
    QPixmap m_source;
    QPixmap m_displayed;
};

} // namespace bv
