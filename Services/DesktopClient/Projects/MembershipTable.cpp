#include "DesktopClient/Projects/MembershipTable.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>

MembershipTable::MembershipTable(const QStringList& headers, bool selectable, QWidget* parent)
    : bv::Table(0, 2, parent), m_selectable(selectable)
{
    setHorizontalHeaderLabels(headers);
    verticalHeader()->setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (selectable) {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        setSelectionMode(QAbstractItemView::NoSelection);
    }
    connect(this, &QTableWidget::itemSelectionChanged, this, &MembershipTable::slotSelectionChanged);
}

void MembershipTable::clearRows()
{
    const QSignalBlocker blocker(this);
    clearContents();
    setRowCount(0);
    m_selectedRow = -1;
}

void MembershipTable::addRow(const QString& first, const QString& second)
{
    const int row = rowCount();
    insertRow(row);
    for (const auto& [column, text] : {std::pair{0, first}, std::pair{1, second}}) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // A long group or user name is cut at the column's edge.
        item->setToolTip(text);
        setItem(row, column, item);
    }
}

QCheckBox* MembershipTable::addCheckBox(int row, bool checked, const std::function<void(bool)>& changed)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto* box = new QCheckBox;
    box->setChecked(checked);
    layout->addWidget(box);
    setCellWidget(row, 0, cell);
    // Queued: the handler may rebuild the table, and with it this box.
    connect(
        box, &QCheckBox::clicked, this, [changed](bool state) { changed(state); }, Qt::QueuedConnection);
    return box;
}

QString MembershipTable::getText(int row, int column) const
{
    const QTableWidgetItem* found = item(row, column);
    return found ? found->text() : QString();
}

void MembershipTable::slotSelectionChanged()
{
    m_selectedRow = -1;
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (!m_selectable) {
        const QSignalBlocker blocker(this);
        clearSelection();
        Q_EMIT selectionHasChanged();
        return;
    }
    if (!selected.isEmpty()) {
        m_selectedRow = selected.front()->row();
        for (const QTableWidgetItem* item : selected)
            if (item->row() != m_selectedRow) {
                BV_LOG_ERROR("Unexpected selection");
                return;
            }
    }
    Q_EMIT selectionHasChanged();
}

bool matchesNameFilter(const std::string& text, const std::string& filter)
{
    return filter.empty() || bv::String::toLower(text).find(bv::String::toLower(filter)) != std::string::npos;
}
