/*
 * Builds the popup of one section from its features: a title, rows for sorting, and a searchable
 * list of checkable options with "Apply" and "Cancel". Row 0 of the list is the "Select All"
 * entry, and the options start at row 1. Ticks go in through updateCheckedState and come out
 * through saveCheckedState, while every change also refreshes row 0 and the "Apply" button. Code
 * that writes ticks blocks the list's signals first, as slotCheckedChanged would otherwise react
 * to its own changes.
 */
#include "BVWidgets/Headers/HeaderFilter.h"

#include "BVWidgets/Base/Positioning.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Style/IconManager.h"

#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace bv {

namespace {

bool isOptionChecked(const QListWidgetItem* item)
{
    return item->checkState() == Qt::Checked;
}

void setOptionChecked(QListWidgetItem* item, bool checked)
{
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

HeaderFilter::HeaderFilter(int logicalIndex, Features features, QWidget* parent)
    : QMenu(parent), m_logicalIndex(logicalIndex), m_features(features), m_title(new Label(this))
{
    m_title->setObjectName("BV_HeaderFilterTitle");
    // Keeps titles that contain markup from being rendered as rich text.
    m_title->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    if (features.has(Sort)) {
        addSortRow(layout, "Button/SortAscending.png", "Sort Ascending", Qt::AscendingOrder);
        addSortRow(layout, "Button/SortDescending.png", "Sort Descending", Qt::DescendingOrder);
    }
    if (features.has(Filter))
        addFilterControls(layout);
}

void HeaderFilter::addSortRow(QVBoxLayout* layout, const QString& icon, const QString& text, Qt::SortOrder order)
{
    auto* button = new ToolButton(IconManager::getIcon(icon), {}, this);
    // Sorting is signalled at once and does not depend on "Apply". The click itself leaves the
    // popup open.
    connect(button, &ToolButton::clicked, this, [this, order] { Q_EMIT sortOrderChanged(m_logicalIndex, order); });

    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(new Label(text, this), 1);
    layout->addLayout(row);
}

void HeaderFilter::addFilterControls(QVBoxLayout* layout)
{
    m_textFilter = new LineEdit(this);
    m_textFilter->setPlaceholderText("Type to filter...");
    connect(m_textFilter, &LineEdit::textChanged, this, &HeaderFilter::slotTextChanged);

    m_list = new QListWidget(this);
    m_list->setMinimumSize(150, 150);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setUniformItemSizes(true);
    connect(m_list, &QListWidget::itemChanged, this, &HeaderFilter::slotCheckedChanged);

    m_apply = new PushButton("Apply", this);
    auto* cancel = new PushButton("Cancel", this);
    connect(m_apply, &PushButton::clicked, this, &HeaderFilter::slotConfirm);
    // Closing without slotConfirm leaves m_wasConfirmed false, so the caller discards the ticks.
    connect(cancel, &PushButton::clicked, this, &HeaderFilter::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(cancel);
    layout->addWidget(m_textFilter);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // Creates row 0, which updateSelectAll and updateApplyButton access without a test. It has to
    // come after m_apply is created, because setOptions updates that button.
    setOptions({});
}

void HeaderFilter::setTitle(const QString& title)
{
    m_title->setText(title);
}

void HeaderFilter::setOptions(const QStringList& options)
{
    if (!m_list)
        return;
    const QSignalBlocker blocker(m_list);
    // Deletes the old items, so pointers from an earlier getOptionItems are invalid from here on.
    m_list->clear();
    for (const QString& text : QStringList("< Select All >") + options) {
        auto* item = new QListWidgetItem(text);
        setOptionChecked(item, false);
        m_list->addItem(item);
    }
    updateApplyButton();
}

void HeaderFilter::updateCheckedState(const QStringList& values)
{
    if (!m_list)
        return;
    const QSignalBlocker blocker(m_list);
    // With the options A, B and C, the values {A} tick only A, and no values tick all three.
    // Values that match no option tick nothing, which leaves "Apply" disabled.
    const QSet<QString> chosen(values.begin(), values.end());
    for (QListWidgetItem* item : getOptionItems())
        setOptionChecked(item, chosen.isEmpty() || chosen.contains(item->text()));
    updateSelectAll();
    updateApplyButton();
}

QStringList HeaderFilter::saveCheckedState() const
{
    const QList<QListWidgetItem*> options = getOptionItems();
    QStringList values;
    for (const QListWidgetItem* item : options) {
        if (isOptionChecked(item))
            values.append(item->text());
    }
    // With three options, two ticks return those two texts and three ticks return the empty list.
    // Options hidden by the text filter count as well.
    return values.size() == options.size() ? QStringList() : values;
}

void HeaderFilter::showAt(const QPoint& globalPosition)
{
    // The title and the options have just changed, so the layout must be brought up to date before
    // sizeHint is used for the position.
    layout()->activate();
    if (m_textFilter)
        m_textFilter->setFocus();
    exec(Positioning::fitOnScreen(QRect(globalPosition, sizeHint()), Positioning::FitByTopLeft).topLeft());
}

QSize HeaderFilter::sizeHint() const
{
    // QMenu works out its size from its actions, but the contents here are widgets in a layout.
    return layout()->totalSizeHint();
}

bool HeaderFilter::isIncludedInTextFilter(const QListWidgetItem* item) const
{
    // An empty search text is contained in every string, so it shows all options.
    return !m_textFilter || item->text().contains(m_textFilter->text(), Qt::CaseInsensitive);
}

void HeaderFilter::slotConfirm()
{
    // Set before closing, because the caller reads it as soon as showAt returns.
    m_wasConfirmed = true;
    close();
}

void HeaderFilter::slotTextChanged()
{
    // Only the visibility changes and the ticks stay. Row 0 is not among these items and remains
    // visible.
    for (QListWidgetItem* item : getOptionItems())
        item->setHidden(!isIncludedInTextFilter(item));
}

void HeaderFilter::slotCheckedChanged(QListWidgetItem* item)
{
    // Without this, unticking row 0 in updateSelectAll would come back here as a click on "Select
    // All" and clear every option.
    const QSignalBlocker blocker(m_list);
    if (item == m_list->item(0)) {
        const bool checked = isOptionChecked(item);
        for (QListWidgetItem* option : getOptionItems()) {
            // Ticking affects only the options that match the search text, while unticking clears
            // the hidden ones too. With "app" typed, ticking checks "Apple" and leaves "Banana" as
            // it was.
            if (!checked || isIncludedInTextFilter(option))
                setOptionChecked(option, checked);
        }
    } else {
        updateSelectAll();
    }
    updateApplyButton();
}

QList<QListWidgetItem*> HeaderFilter::getOptionItems() const
{
    QList<QListWidgetItem*> items;
    // Starts behind "Select All". Without the feature Filter there is no list, and the result is
    // empty.
    for (int row = 1; m_list && row < m_list->count(); ++row)
        items.append(m_list->item(row));
    return items;
}

void HeaderFilter::updateSelectAll()
{
    setOptionChecked(m_list->item(0), std::ranges::all_of(getOptionItems(), isOptionChecked));
}

void HeaderFilter::updateApplyButton()
{
    // Choosing nothing would store the empty list, which shows everything.
    const QList<QListWidgetItem*> options = getOptionItems();
    // Without options, row 0 decides. updateCheckedState ticks it then, as all_of holds for an
    // empty range, and the popup can be confirmed.
    m_apply->setEnabled(options.isEmpty() ? isOptionChecked(m_list->item(0))
                                          : std::ranges::any_of(options, isOptionChecked));
}

} // namespace bv
