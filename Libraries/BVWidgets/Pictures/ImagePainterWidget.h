#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Images/ImagePainter.h"

#include <QFrame>
#include <memory>

namespace bv {

/// Shows an image painter in a frame, keeping its aspect ratio.
class BV_WIDGETS_EXPORT ImagePainterWidget : public QFrame, public WidgetBase {
public:
    explicit ImagePainterWidget(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// May be null.
    const ImagePainter* getPainter() const { return m_painter.get(); }
    void setPainter(std::unique_ptr<ImagePainter> painter);

    /// Whether it looks like a button under the pointer.
    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive) { m_interactive = interactive; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<ImagePainter> m_painter;
    bool m_interactive = false;
};

} // namespace bv
