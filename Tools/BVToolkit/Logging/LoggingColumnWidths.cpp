/*
 * Reads, sets and names the column widths of the record table. Named sets live in m_presets, the
 * entries of m_columnBox are built from that map, and slotColumnWidthModeChanged turns the text of
 * an entry into an action. Wherever the map changes here, the list is rebuilt afterwards, so that
 * the box offers just the sets that exist.
 */
#include "BVToolkit/Logging/Logging.h"

#include "BVToolkit/Logging/LogTableModel.h"
#include "BVToolkit/Logging/LogVisualizerColumnWidthSaveDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableView>

QList<int> Logging::defaultColumnWidths()
{
    // One width per column, in column order. The count has to follow LogTableModel::ColumnCount,
    // or applyColumnWidths returns false for the defaults.
    return {30, 140, 140, 100, 100, 150, 80, 150, 600};
}

QList<int> Logging::currentColumnWidths() const
{
    QList<int> widths;
    for (int column = 0; column < LogTableModel::ColumnCount; ++column) {
        widths.append(m_table->columnWidth(column));
    }
    return widths;
}

bool Logging::applyColumnWidths(const QList<int>& widths)
{
    if (widths.isEmpty()) {
        report(bvtoolkit::APIInterface::Error, "No column width data");
        return false;
    }
    // Each width is checked and set in the same pass, so false does not mean that nothing changed:
    // {30, 140, 0} sets the first two columns and then stops.
    for (int column = 0; column < widths.size(); ++column) {
        if (widths[column] < 1) {
            report(bvtoolkit::APIInterface::Error, "Invalid column width data");
            return false;
        }
        if (column >= LogTableModel::ColumnCount) {
            return false;
        }
        m_table->setColumnWidth(column, widths[column]);
    }
    // A list shorter than the table sets its leading columns, leaves the others alone and still
    // gives false.
    return widths.size() == LogTableModel::ColumnCount;
}

void Logging::updateColumnWidthList()
{
    // Clearing and refilling the box changes its current text; blocked signals keep that from
    // being taken for a choice by the user.
    const QSignalBlocker blocker(m_columnBox);
    m_columnBox->clear();
    m_columnBox->addItem("> Restore Columns <");
    m_columnBox->addItem("< Default >");
    for (const auto& [name, widths] : m_presets) {
        m_columnBox->addItem(name);
    }
    m_columnBox->addItem("< Save >");
    // Back on the neutral first entry, so that picking the same set twice in a row is a change of
    // text both times.
    m_columnBox->setCurrentIndex(0);
}

void Logging::slotColumnWidthModeChanged(const QString& text)
{
    if (text.isEmpty() || text == "> Restore Columns <") {
        return;
    }
    if (text == "< Save >") {
        QStringList names;
        for (const auto& [name, widths] : m_presets) {
            names.append(name);
        }
        LogVisualizerColumnWidthSaveDialog dialog(names, m_centralWidget);
        if (dialog.showDialog() != bv::Dialog::Ok) {
            updateColumnWidthList();
            return;
        }
        saveColumnWidths(dialog.getConfigurationNames(), dialog.getNewName());
    } else if (text == "< Default >") {
        applyColumnWidths(defaultColumnWidths());
    } else {
        const auto found = m_presets.find(text);
        if (found == m_presets.end()) {
            report(bvtoolkit::APIInterface::Error, "Failed to find column width data for name \"" + text + "\"");
            return;
        }
        if (!applyColumnWidths(found->second)) {
            // A set that does not fit the table is dropped, and the rebuild below takes its name
            // out of the box.
            m_presets.erase(found);
        }
    }
    updateColumnWidthList();
}

void Logging::saveColumnWidths(const QStringList& keptNames, const QString& newName)
{
    // Removal comes first, so the new name survives even when it is not among the kept ones: with
    // "a" and "b" stored, keeping "a" and saving "c" leaves "a" and "c". A new name equal to a
    // kept one overwrites its widths.
    std::erase_if(m_presets, [&](const auto& preset) { return !keptNames.contains(preset.first); });
    m_presets[newName] = currentColumnWidths();
    updateColumnWidthList();
}
