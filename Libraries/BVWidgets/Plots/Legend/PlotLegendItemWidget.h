#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace bv {

class InteractiveLabel;
class Painter2D;
class Painter2DPreview;

/// A row of a legend: a swatch and a label.
class BV_WIDGETS_EXPORT PlotLegendItemWidget : public QObject, public WidgetBase {
    Q_OBJECT

public:
    PlotLegendItemWidget();
    ~PlotLegendItemWidget() override;

    QWidget* getQWidget() override { return m_root; }
    const QWidget* getQWidget() const override { return m_root; }

    void setPainter(const Painter2D* painter);
    void setLabel(const QString& label);
    void setToolTip(const QString& toolTip);

Q_SIGNALS:
    void hovered();
    void unhovered();

    /// A double click on the label.
    void clicked(Qt::KeyboardModifiers modifiers);

private:
    QPointer<QWidget> m_root;
    Painter2DPreview* m_swatch;
    InteractiveLabel* m_label;
};

} // namespace bv
