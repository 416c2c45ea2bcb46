/*
 * Builds the part that gradient pages share: a root widget whose vertical layout starts with a
 * grid of labelled rows, followed by the stop editor. Derived constructors fill the grid through
 * addCoordinate, addRadius and addRow, and edits of those boxes or of the stops end in
 * slotValueChanged. To produce a painter, a derived class sets the geometry itself and calls
 * writeStopsAndSpread for the rest.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialogGradientEntry.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/PainterEditing/PercentBox.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <limits>

namespace bv {

Painter2DEditDialogGradientEntry::Painter2DEditDialogGradientEntry(const GradientPainter2D* painter, QWidget* parent)
    : m_root(new QWidget(parent)), m_rows(new QGridLayout)
{
    auto* layout = new QVBoxLayout(m_root.get());
    layout->setContentsMargins({});
    // The grid enters the layout before the stop editor receives it, so rows added later still
    // appear on top.
    layout->addLayout(m_rows);
    m_rows->setColumnStretch(1, 1);
    m_stopEditor.emplace(layout, painter, m_root.get());
    connect(&*m_stopEditor, &Painter2DEditDialogGradientBase::valuesChanged, this,
            &Painter2DEditDialogEntry::slotValueChanged);
}

void Painter2DEditDialogGradientEntry::addRow(const QString& label, QWidget* input)
{
    // A row puts two items into the grid, so half the item count is the next free row: 4 items
    // mean that rows 0 and 1 are taken.
    const int row = m_rows->count() / 2;
    m_rows->addWidget(new Label(label, m_root.get()), row, 0);
    m_rows->addWidget(input, row, 1);
}

PercentBox* Painter2DEditDialogGradientEntry::addCoordinate(const QString& label, double value, const QString& toolTip)
{
    constexpr double largest = std::numeric_limits<double>::max();
    // Practically unlimited, because gradient points may lie outside the painted area.
    auto* box = new PercentBox(-largest, largest, value, m_root.get());
    box->setToolTip(toolTip);
    box->setFieldName(QString(label).remove(':'));
    // The box would otherwise ask for room for its longest number.
    box->setMinimumWidth(100);
    addRow(label, box);
    connect(box, &PercentBox::valueChanged, this, &Painter2DEditDialogEntry::slotValueChanged);
    return box;
}

PercentBox* Painter2DEditDialogGradientEntry::addRadius(const QString& label, double value, const QString& toolTip)
{
    PercentBox* box = addCoordinate(label, value, toolTip);
    box->setMinimum(0.0);
    return box;
}

void Painter2DEditDialogGradientEntry::writeStopsAndSpread(GradientPainter2D& painter) const
{
    painter.setStops(m_stopEditor->stops());
    painter.setSpread(m_stopEditor->gradientSpread());
}

} // namespace bv
