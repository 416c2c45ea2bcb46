#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogEntry.h"
#include "BVWidgets/PainterEditing/Painter2DEditDialogGradientBase.h"

#include <QWidget>
#include <optional>

class QGridLayout;

namespace bv {

/// What the pages of both gradients share: labelled rows for the geometry, above the spread and the stops.
class BV_WIDGETS_EXPORT Painter2DEditDialogGradientEntry : public Painter2DEditDialogEntry {
    Q_OBJECT

public:
    QWidget* getRootWidget() const override { return m_root.get(); }

protected:
    /// The painter may be null.
    Painter2DEditDialogGradientEntry(const GradientPainter2D* painter, QWidget* parent);

    void addRow(const QString& label, QWidget* input);

    /// The values are fractions of the painted area.
    PercentBox* addCoordinate(const QString& label, double value, const QString& toolTip);
    PercentBox* addRadius(const QString& label, double value, const QString& toolTip);

    void writeStopsAndSpread(GradientPainter2D& painter) const;

private:
    OwnedWidget<QWidget> m_root;
    QGridLayout* m_rows;
    std::optional<Painter2DEditDialogGradientBase> m_stopEditor;
};

} // namespace bv
