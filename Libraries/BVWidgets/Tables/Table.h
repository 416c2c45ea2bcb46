#pragma once

#include "BVCore/Color/Color.h"
#include "BVGui/Tables/ColoredTableRange.h"
#include "BVGui/Tables/TableCfg.h"
#include "BVGui/Tables/TableHeaderItemCfg.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Headers/HeaderFilterState.h"
#include "BVWidgets/Tables/TableItem.h"
#include "BVWidgets/Tables/TableItemDelegate.h"
#include "BVWidgets/Tables/TableSizing.h"

#include <QIcon>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <map>
#include <memory>
#include <vector>

namespace bv {

class TableHeader;

/// Shows and edits what a TableCfg describes, with filter headers and coloured ranges. Ctrl+S asks for saving.
class BV_WIDGETS_EXPORT Table : public QTableWidget, public WidgetBase {
    Q_OBJECT

public:
    explicit Table(QWidget* parent = nullptr) : Table(0, 0, parent) {}
    Table(int rows, int columns, QWidget* parent = nullptr);
    ~Table() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    /// Sends no signals and leaves the modified state alone. The description's read-only switch is not applied.
    virtual void setupFromConfig(const TableCfg& config);
    virtual TableCfg createConfig() const;

    TableItem* addItem(int row, int column, const QString& text, const QString& sortHint = {});
    TableItem* addItem(int row, int column, const QIcon& icon, const QString& text, const QString& sortHint = {});

    /// The text takes a contrasting colour. An invalid or transparent colour restores the defaults.
    void setSelectedCellsBackground(const QColor& color);
    void setSelectedCellsBackground(const Color& color);

    /// What the coloured ranges give the cell for this text or, if that is empty, for its own. Invalid for none.
    QColor getCurrentCellColor(int row, int column, const std::string& text = {}) const;

    /// Null where there is none. The descriptions follow their columns and rows when others are inserted or removed.
    const TableHeaderItemCfg* getHorizontalHeaderItemCfg(int column) const { return m_columns.getConfig(column); }
    const TableHeaderItemCfg* getVerticalHeaderItemCfg(int row) const { return m_rows.getConfig(row); }

    /// With x for the column and y for the row. Null without a selection.
    static QRect getSelectionBoundingRect(const QList<QTableWidgetSelectionRange>& ranges);
    QRect getSelectionBoundingRect() const { return getSelectionBoundingRect(selectedRanges()); }

    /// Stops the fitting of rows and columns. Call it before changing the content of a visible table.
    void prepareForDataChange();

    bool getContentChanged() const { return m_contentChanged; }
    void setContentChanged(bool changed = true);

    /// Whether a row is fitted, too, when one of its cells is opened for editing.
    bool getMultilineCells() const { return m_multilineCells; }
    void setMultilineCells(bool multiline) { m_multilineCells = multiline; }

    bool getFilterRowSortingEnabled() const { return m_rows.sortingEnabled; }
    bool getFilterColumnSortingEnabled() const { return m_columns.sortingEnabled; }

    const std::vector<TableRangeType>& getRangePriority() const { return m_rangePriority; }
    void setRangePriority(const std::vector<TableRangeType>& priority) { m_rangePriority = priority; }
    const std::vector<ColoredTableRange>& getColoredRanges() const { return m_coloredRanges; }
    void setColoredRanges(const std::vector<ColoredTableRange>& ranges) { m_coloredRanges = ranges; }

Q_SIGNALS:
    void saveRequested();
    void modifiedChanged(bool isModified);
    void columnFilterChanged(const bv::HeaderFilterState& filterState);
    void rowFilterChanged(const bv::HeaderFilterState& filterState);

public Q_SLOTS:
    void slotSaveRequested() { Q_EMIT saveRequested(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void slotCellDataChanged(int row, int column);

private:
    /// What the table knows of its rows, or of its columns.
    struct Sections {
        const TableHeaderItemCfg* getConfig(int section) const;

        /// Returns the item to show in the header, if any.
        std::unique_ptr<QTableWidgetItem> describe(int section, const TableHeaderItemCfg* config);

        /// Keeps descriptions and filters with their sections. A negative count removes.
        void shift(int first, int count);

        TableHeader* header = nullptr;
        std::map<int, std::unique_ptr<TableHeaderItemCfg>> configs;
        bool sortingEnabled = false;
    };

    void fillCells(const TableCfg& config);
    void applyCellBackground(QTableWidgetItem& item, const QColor& color) const;
    QColor getContrastingCellTextColor(const QColor& background) const;

    std::unique_ptr<TableItemDelegate> m_delegate;
    std::unique_ptr<TableSizing> m_sizing;
    bool m_multilineCells = false;
    bool m_contentChanged = false;
    Sections m_columns;
    Sections m_rows;
    std::vector<TableRangeType> m_rangePriority;
    std::vector<ColoredTableRange> m_coloredRanges;
};

} // namespace bv
