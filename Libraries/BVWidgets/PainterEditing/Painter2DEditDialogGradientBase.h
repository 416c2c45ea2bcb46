#pragma once

#include "BVGui/Painters/GradientPainter2D.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <vector>

class QGroupBox;
class QVBoxLayout;
class QWidget;

namespace bv {

class ColorPickButton;
class ComboBox;
class PercentBox;

/// Edits the spread and the stops of a gradient, in widgets that it appends to a layout and leaves to their parent.
class BV_WIDGETS_EXPORT Painter2DEditDialogGradientBase : public QObject {
    Q_OBJECT

public:
    /// Without a painter, or stops in it, there is one default stop.
    Painter2DEditDialogGradientBase(QVBoxLayout* layout, const GradientPainter2D* painter, QWidget* parent);

    std::vector<GradientPainterStop2D> stops() const;
    GradientSpread gradientSpread() const;

    /// These neither change the number in the count box nor send a signal.
    void addStop(const GradientPainterStop2D& stop) { addStops({stop}); }
    void addStop(double position, const Color& color) { addStop({position, color}); }
    void addStops(const std::vector<GradientPainterStop2D>& newStops);

Q_SIGNALS:
    void valuesChanged();

public Q_SLOTS:
    void slotCountChanged(int newCount);
    void slotValueChanged() { Q_EMIT valuesChanged(); }

private:
    struct StopEntry {
        QGroupBox* box;
        PercentBox* position;
        ColorPickButton* color;
    };

    void addRow(const QString& label, QWidget* input);
    StopEntry createStopEntry(size_t index, const GradientPainterStop2D& stop);

    QWidget* m_parentWidget;
    QVBoxLayout* m_layout;
    ComboBox* m_spreadBox;
    std::vector<StopEntry> m_entries;
};

} // namespace bv
