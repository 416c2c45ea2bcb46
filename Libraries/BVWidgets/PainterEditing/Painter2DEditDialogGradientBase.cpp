/*
 * Holds the part of the editor that gradients share: a spread selector, a count box and one group
 * of inputs for each stop. The widgets are the only store of the values, and stops() and
 * gradientSpread() read them on demand. Changing the count adds or removes groups at the end, and
 * edits in any of the inputs are announced through valuesChanged.
 */
#include "BVWidgets/PainterEditing/Painter2DEditDialogGradientBase.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Colors/ColorPickButton.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Inputs/SpinBox.h"
#include "BVWidgets/PainterEditing/PercentBox.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>

namespace bv {

namespace {

// Fills the selector and also serves to translate its text back, so each offered text has a
// matching value.
constexpr GradientSpread offeredSpreads[] = {GradientSpread::Pad, GradientSpread::Repeat, GradientSpread::Reflect};

} // namespace

Painter2DEditDialogGradientBase::Painter2DEditDialogGradientBase(QVBoxLayout* layout, const GradientPainter2D* painter,
                                                                 QWidget* parent)
    : m_parentWidget(parent), m_layout(layout), m_spreadBox(new ComboBox(parent))
{
    for (const GradientSpread spread : offeredSpreads)
        m_spreadBox->addItem(QString::fromStdString(toString(spread)));
    if (painter)
        m_spreadBox->setCurrentText(QString::fromStdString(toString(painter->getSpread())));
    addRow("Spread:", m_spreadBox);

    const bool hasStops = painter && !painter->getStops().empty();
    // One default stop matches the count box's minimum of 1.
    const std::vector<GradientPainterStop2D> initialStops =
        hasStops ? painter->getStops() : std::vector<GradientPainterStop2D>(1);
    auto* countBox = new SpinBox(1, 99, static_cast<int>(initialStops.size()), parent);
    // Typing "12" must not pass through 1 and so drop the other stops.
    countBox->setKeyboardTracking(false);
    countBox->setFieldName("Stops");
    addRow("Stops:", countBox);
    addStops(initialStops);

    // Both connections follow the initial setup, so filling the widgets sends no signal and does
    // not add stops twice.
    connect(m_spreadBox, &ComboBox::currentTextChanged, this, &Painter2DEditDialogGradientBase::slotValueChanged);
    connect(countBox, &SpinBox::valueChanged, this, &Painter2DEditDialogGradientBase::slotCountChanged);
}

std::vector<GradientPainterStop2D> Painter2DEditDialogGradientBase::stops() const
{
    std::vector<GradientPainterStop2D> result;
    for (const StopEntry& entry : m_entries)
        result.emplace_back(entry.position->getFraction(), entry.color->bvColor());
    return result;
}

// The selector stores only texts, so the value is found by comparing them with the text of each
// offered spread.
GradientSpread Painter2DEditDialogGradientBase::gradientSpread() const
{
    for (const GradientSpread spread : offeredSpreads) {
        if (toString(spread) == m_spreadBox->currentText().toStdString())
            return spread;
    }
    BV_LOG_ERROR("Unknown pad spread");
    return GradientSpread::Pad;
}

void Painter2DEditDialogGradientBase::addStops(const std::vector<GradientPainterStop2D>& newStops)
{
    // The size before the insertion is the new stop's index: with two entries present it is 2, and
    // the group is titled "Stop 3".
    for (const GradientPainterStop2D& stop : newStops)
        m_entries.push_back(createStopEntry(m_entries.size(), stop));
}

void Painter2DEditDialogGradientBase::slotCountChanged(int newCount)
{
    // Stops go from the end, so the numbers in the remaining titles stay right: from 5 to 3, "Stop
    // 5" goes first, then "Stop 4". Deleting the box also deletes its position and colour inputs,
    // which are its children, and the entry with the stale pointers is dropped straight after.
    for (; std::ssize(m_entries) > newCount; m_entries.pop_back())
        delete m_entries.back().box;
    while (std::ssize(m_entries) < newCount)
        addStop({});
    // Sent once however many stops came or went, since adding a stop sends nothing itself.
    Q_EMIT valuesChanged();
}

void Painter2DEditDialogGradientBase::addRow(const QString& label, QWidget* input)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new Label(label, m_parentWidget));
    row->addWidget(input, 1);
    // Rows are appended, so the order of the calls is the order on the page.
    m_layout->addLayout(row);
}

Painter2DEditDialogGradientBase::StopEntry
Painter2DEditDialogGradientBase::createStopEntry(size_t index, const GradientPainterStop2D& stop)
{
    auto* box = new QGroupBox("Stop " + QString::number(index + 1), m_parentWidget);
    // A position outside 0 to 1 becomes 0 rather than the nearest limit, so 1.5 gives 0. NaN fails
    // both comparisons and gives 0 as well.
    const double position = stop.getPos() >= 0.0 && stop.getPos() <= 1.0 ? stop.getPos() : 0.0;
    // The limits are percentages, but the position is passed as a fraction, which is also how
    // stops() reads it back.
    const StopEntry entry{box, new PercentBox(0.0, 100.0, position, box), new ColorPickButton(stop.getColor(), box)};

    entry.position->setFieldName(box->title() + " Position");
    auto* grid = new QGridLayout(box);
    grid->addWidget(new Label("Position:", box), 0, 0);
    grid->addWidget(entry.position, 0, 1);
    grid->addWidget(new Label("Color:", box), 1, 0);
    grid->addWidget(entry.color, 1, 1);
    grid->setColumnStretch(1, 1);
    m_layout->addWidget(box);

    connect(entry.position, &PercentBox::valueChanged, this, &Painter2DEditDialogGradientBase::slotValueChanged);
    connect(entry.color, &ColorPickButton::colorChanged, this, &Painter2DEditDialogGradientBase::slotValueChanged);
    return entry;
}

} // namespace bv
