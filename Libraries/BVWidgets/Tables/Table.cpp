/*
 * Turns a TableCfg into cells, header items, filters and colours, and reads the present state back
 * into one. Setting up takes over ranges and section counts first, then headers, then cells, and
 * finally applies the filters and starts the sizing. Rows and columns are handled alike by two
 * Sections, which hold copies of the header descriptions and are renumbered when the model inserts
 * or removes. Edits arrive through cellChanged, which refits the row, recolours the cell and marks
 * the content as changed. Setting up and colouring block signals to stay out of that path.
 */
#include "BVWidgets/Tables/Table.h"

#include "BVWidgets/Conversion/QtFactory.h"
#include "BVWidgets/Tables/TableHeader.h"
#include "BVWidgets/Tables/TableItem.h"

#include <QAbstractItemModel>
#include <QHideEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QShowEvent>
#include <Qt>
#include <cmath>
#include <optional>
#include <utility>

namespace bv {

namespace {

// Quotes come off only as a pair, so "Name" becomes Name, while a text that is a single quote mark
// stays as it is.
QString toHeaderText(const std::string& text)
{
    const QString trimmed = QString::fromUtf8(QByteArray::fromStdString(text).trimmed());
    const bool isQuoted = trimmed.size() > 1 && trimmed.startsWith('"') && trimmed.endsWith('"');
    return isQuoted ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

/// A number with a decimal point, in any locale, and nothing but blanks around it.
std::optional<double> toCellNumber(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// Where a section goes when `count` are inserted at `first` or, for a negative count, removed there.
std::optional<int> shiftedSection(int section, int first, int count)
{
    // Inserting 2 at 3 moves section 3 to 5. Removing 2 at 3 moves section 5 to 3, while 4 would
    // land on 2, before the gap, and so is one of those removed.
    if (section < first)
        return section;
    return section + count >= first ? std::optional(section + count) : std::nullopt;
}

std::unique_ptr<TableHeaderItemCfg> copyOrDefault(const TableHeaderItemCfg* config)
{
    return config ? config->createCopy() : std::make_unique<TableHeaderItemCfg>();
}

} // namespace

const TableHeaderItemCfg* Table::Sections::getConfig(int section) const
{
    const auto found = configs.find(section);
    return found == configs.end() ? nullptr : found->second.get();
}

// Stores the table's own copy of the description and hands its filter values to the header. A
// description that allows filtering but brings no values leaves the section's present filter in
// place. Without a description, nothing is stored and the result is null.
std::unique_ptr<QTableWidgetItem> Table::Sections::describe(int section, const TableHeaderItemCfg* config)
{
    // Without its button, the user could never end a filter that was set for the former content.
    if (!config || config->getFilterBehavior() == TableHeaderItemCfg::FilterBehavior::None)
        header->dropFilter(section);
    if (!config)
        return nullptr;
    configs[section] = config->createCopy();

    QStringList values;
    for (const auto& filter : config->getActiveFilters())
        values.append(QString::fromStdString(filter.getValue()));
    if (!values.isEmpty())
        header->addActiveFilter(section, values);
    return std::make_unique<QTableWidgetItem>(toHeaderText(config->getText()));
}

void Table::Sections::shift(int first, int count)
{
    // The map is rebuilt from an emptied one, because renumbering in place could overwrite a
    // neighbour that has not moved yet.
    for (auto& [section, config] : std::exchange(configs, {})) {
        if (const auto moved = shiftedSection(section, first, count))
            configs[*moved] = std::move(config);
    }

    // A copy, since the calls below change the header's own state. All filters are taken off
    // before the first is put back: in a single pass, moving 1 to 2 and then clearing 2 would lose
    // a filter.
    const auto filters = header->getFilterState().getActiveFilters();
    for (const auto& [section, values] : filters)
        header->addActiveFilter(section, {});
    for (const auto& [section, values] : filters) {
        if (const auto moved = shiftedSection(section, first, count))
            header->addActiveFilter(*moved, values);
    }
    // A filter went away with its section, so whatever only that filter was hiding has to be shown
    // again.
    if (header->getFilterState().getActiveFilters().size() < filters.size())
        header->refilter();
}

Table::Table(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent), m_delegate(std::make_unique<TableItemDelegate>(this)),
      m_sizing(std::make_unique<TableSizing>(*this))
{
    m_columns.header = new TableHeader(this, Qt::Horizontal);
    setHorizontalHeader(m_columns.header);
    connect(m_columns.header, &TableHeader::filterChanged, this, &Table::columnFilterChanged);
    m_rows.header = new TableHeader(this, Qt::Vertical);
    setVerticalHeader(m_rows.header);
    connect(m_rows.header, &TableHeader::filterChanged, this, &Table::rowFilterChanged);

    // The model reports the first and last section, so 2 to 4 becomes a count of 3, or of -3 for a
    // removal. The lambda keeps a reference to a member, which is why the destructor has to
    // disconnect it.
    const auto follow = [this](auto signal, Sections& sections, int direction) {
        connect(model(), signal, this, [&sections, direction](const QModelIndex&, int first, int last) {
            sections.shift(first, direction * (last - first + 1));
        });
    };
    follow(&QAbstractItemModel::columnsInserted, m_columns, 1);
    follow(&QAbstractItemModel::columnsRemoved, m_columns, -1);
    follow(&QAbstractItemModel::rowsInserted, m_rows, 1);
    follow(&QAbstractItemModel::rowsRemoved, m_rows, -1);

    // The shortcut also works while a child widget, such as an open cell editor, has the focus.
    new QShortcut(QKeySequence("Ctrl+S"), this, this, &Table::slotSaveRequested, Qt::WidgetWithChildrenShortcut);
    connect(this, &Table::cellChanged, this, &Table::slotCellDataChanged);
}

Table::~Table()
{
    // Qt's part of the table outlives the members that these connections reach.
    disconnect(this, &Table::cellChanged, this, nullptr);
    disconnect(model(), nullptr, this, nullptr);
}

void Table::setupFromConfig(const TableCfg& config)
{
    // Only the table's own signals are blocked. The model's still arrive, so changing the counts
    // below renumbers the filters through shift.
    const QSignalBlocker quiet(this);
    clear();
    m_columns.configs.clear();
    m_rows.configs.clear();
    // The ranges have to be in place before fillCells, which asks getCurrentCellColor for each
    // cell.
    m_rangePriority = config.getRangePriority();
    m_coloredRanges = config.getColoredRanges();
    m_columns.sortingEnabled = config.getColumnSortingEnabled();
    m_rows.sortingEnabled = config.getRowSortingEnabled();
    setRowCount(config.getRowCount());
    setColumnCount(config.getColumnCount());

    for (int row = 0; row < rowCount(); ++row) {
        // The table takes ownership of the released item.
        if (auto headerItem = m_rows.describe(row, config.getRowHeader(row)))
            setVerticalHeaderItem(row, headerItem.release());
    }
    for (int column = 0; column < columnCount(); ++column) {
        if (auto headerItem = m_columns.describe(column, config.getColumnHeader(column)))
            setHorizontalHeaderItem(column, headerItem.release());
    }
    fillCells(config);

    // Filters compare cell texts, so they have to wait until the cells are filled.
    for (TableHeader* header : {m_rows.header, m_columns.header}) {
        const QSignalBlocker quietHeader(header);
        header->applyActiveFilters();
    }
    m_sizing->contentReplaced();
    // The view heard nothing of the new cells, because fillCells blocks the model's signals.
    viewport()->update();
}

TableCfg Table::createConfig() const
{
    TableCfg config(rowCount(), columnCount());
    // Headers are written only if at least one section has a description. The others then get a
    // default one.
    for (int column = 0; column < columnCount() && !m_columns.configs.empty(); ++column)
        config.setColumnHeader(column, copyOrDefault(m_columns.getConfig(column)));
    for (int row = 0; row < rowCount(); ++row) {
        if (!m_rows.configs.empty())
            config.setRowHeader(row, copyOrDefault(m_rows.getConfig(row)));
        // The counts include rows and columns hidden by filters, so filtering loses no cells here.
        // A position without an item leaves the description's text untouched.
        for (int column = 0; column < columnCount(); ++column) {
            if (const QTableWidgetItem* cell = item(row, column))
                config.setCellText(row, column, cell->text().toStdString());
        }
    }
    config.setRowSortingEnabled(m_rows.sortingEnabled);
    config.setColumnSortingEnabled(m_columns.sortingEnabled);
    config.setRangePriority(m_rangePriority);
    config.setColoredRanges(m_coloredRanges);
    return config;
}

// The table owns the new cell and deletes the one it replaces, so don't keep pointers to the
// former one. Unless signals are blocked, setItem also leads to slotCellDataChanged, which colours
// the cell and marks the content as changed.
TableItem* Table::addItem(int row, int column, const QString& text, const QString& sortHint)
{
    auto* cell = new TableItem(text, sortHint);
    setItem(row, column, cell);
    return cell;
}

TableItem* Table::addItem(int row, int column, const QIcon& icon, const QString& text, const QString& sortHint)
{
    auto* cell = new TableItem(icon, text, sortHint);
    setItem(row, column, cell);
    return cell;
}

void Table::setSelectedCellsBackground(const QColor& color)
{
    // Otherwise each new brush would trigger slotCellDataChanged, which would replace the chosen
    // colour with that of the ranges.
    const QSignalBlocker quiet(this);
    for (QTableWidgetItem* cell : selectedItems())
        applyCellBackground(*cell, color);
}

void Table::setSelectedCellsBackground(const Color& color)
{
    setSelectedCellsBackground(QtFactory::toQColor(color));
}

// The first match wins: types are tried in the order of the priority list and, within a type,
// ranges in the order of their own list. A range whose type is not in the priority list has no
// effect.
QColor Table::getCurrentCellColor(int row, int column, const std::string& text) const
{
    if (m_coloredRanges.empty())
        return {};
    const QTableWidgetItem* cell = item(row, column);
    const auto value = toCellNumber(text.empty() && cell ? cell->text() : QString::fromStdString(text));

    for (const TableRangeType type : m_rangePriority) {
        for (const ColoredTableRange& colored : m_coloredRanges) {
            if (colored.getRange().getRangeType() != type || !colored.getRange().isInRange(row, column))
                continue;
            Color color = colored.getColor();
            // A range with a value range is passed over if the text is no number or calculateColor
            // declines, and the search goes on with the next range.
            if (!colored.hasValueRange() || (value && colored.calculateColor(*value, color)))
                return QtFactory::toQColor(color);
        }
    }
    return {};
}

// Covers unselected cells in between, too. Columns 1 to 2 in row 0 together with column 4 in row 3
// give x 1, y 0, width 4 and height 4.
QRect Table::getSelectionBoundingRect(const QList<QTableWidgetSelectionRange>& ranges)
{
    QRect bounds;
    for (const QTableWidgetSelectionRange& range : ranges)
        bounds |= QRect(range.leftColumn(), range.topRow(), range.columnCount(), range.rowCount());
    return bounds;
}

// Dropped work does not resume by itself. A new fitting starts from contentReplaced, at the end of
// setupFromConfig.
void Table::prepareForDataChange()
{
    m_sizing->suspend();
}

void Table::setContentChanged(bool changed)
{
    // Emits only when the state really changes, and after storing it, so a receiver already reads
    // the new value.
    if (std::exchange(m_contentChanged, changed) != changed)
        Q_EMIT modifiedChanged(changed);
}

void Table::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    m_sizing->tableShown();
}

void Table::hideEvent(QHideEvent* /*event*/)
{
    m_sizing->tableHidden();
}

void Table::slotCellDataChanged(int row, int column)
{
    if (row >= 0 && row < rowCount()) {
        // Setting brushes changes the item, which would call this slot again.
        const QSignalBlocker quiet(this);
        resizeRowToContents(row);
        if (QTableWidgetItem* cell = item(row, column))
            applyCellBackground(*cell, getCurrentCellColor(row, column));
    }
    // Outside the block above, since the blocker would swallow modifiedChanged.
    setContentChanged(true);
}

void Table::fillCells(const TableCfg& config)
{
    // Spares the view a notification for every single cell.
    const QSignalBlocker quiet(model());
    for (int row = 0; row < config.getRowCount(); ++row) {
        for (int column = 0; column < config.getColumnCount(); ++column) {
            const std::string& text = config.getCellText(row, column);
            auto* cell = new TableItem(QString::fromStdString(text));
            // The text is passed along because the new cell is not in the table yet. Colouring it
            // before setItem also means that no model is told.
            if (const QColor color = getCurrentCellColor(row, column, text); color.isValid())
                applyCellBackground(*cell, color);
            setItem(row, column, cell);
        }
    }
}

void Table::applyCellBackground(QTableWidgetItem& item, const QColor& color) const
{
    // An empty brush has the style NoBrush, which makes the delegate fall back to the palette, for
    // the background and the text alike.
    const bool isVisible = color.isValid() && color.alpha() != 0;
    item.setBackground(isVisible ? QBrush(color) : QBrush());
    item.setForeground(isVisible ? QBrush(getContrastingCellTextColor(color)) : QBrush());
}

QColor Table::getContrastingCellTextColor(const QColor& background) const
{
    const QColor base = palette().color(QPalette::Base);
    // The contrast is judged against what is seen, the colour laid over the table's base. Black
    // with alpha 51 has an opacity of 0.2, so on a white base each channel becomes 255 * 0.8 =
    // 204, a light grey.
    const double opacity = background.alpha() / 255.0;
    const auto blend = [opacity](int below, int above) { return qRound(below * (1.0 - opacity) + above * opacity); };
    return QtFactory::getContrastingTextColor({blend(base.red(), background.red()),
                                               blend(base.green(), background.green()),
                                               blend(base.blue(), background.blue())});
}

} // namespace bv
