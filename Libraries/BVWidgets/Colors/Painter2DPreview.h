#pragma once

#include "BVGui/Painters/Painter2D.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>
#include <memory>

namespace bv {

/// A framed swatch of a painter. References into the colour style follow a change of style.
class BV_WIDGETS_EXPORT Painter2DPreview : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit Painter2DPreview(QWidget* parent = nullptr) : Painter2DPreview(nullptr, parent) {}
    Painter2DPreview(const Painter2D* painter, QWidget* parent);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// Keeps a copy. Null leaves the frame empty.
    void setFromPainter(const Painter2D* painter);

    /// Whether the swatch is a square.
    bool isMaintainAspectRatio() const { return m_maintainAspectRatio; }
    void setMaintainAspectRatio(bool maintain) { m_maintainAspectRatio = maintain; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_maintainAspectRatio = false;
    std::unique_ptr<Painter2D> m_painter;
};

} // namespace bv
