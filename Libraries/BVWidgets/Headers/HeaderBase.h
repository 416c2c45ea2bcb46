#pragma once

#include "BVGui/Types/Orientation.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Headers/HeaderFilter.h"
#include "BVWidgets/Headers/HeaderFilterState.h"

#include <QHeaderView>

namespace bv {

/// A header whose sections can have a button that opens a HeaderFilter. Subclasses say which, and act on the outcome.
class BV_WIDGETS_EXPORT HeaderBase : public QHeaderView {
    Q_OBJECT

public:
    explicit HeaderBase(Qt::Orientation orientation, QWidget* parent = nullptr);
    explicit HeaderBase(Orientation orientation, QWidget* parent = nullptr);

    /// Restores the mouse handling that a view changes when it takes over a header.
    void setDefaultHeaderFlags();

    /// Stores a filter. It takes effect with applyActiveFilters.
    void addActiveFilter(int logicalIndex, const QStringList& values);
    void applyActiveFilters();

    const HeaderFilterState& getFilterState() const { return m_filterState; }

    const QSize& getFilterButtonSize() const { return m_buttonSize; }
    void setFilterButtonSize(const QSize& size) { m_buttonSize = size; }
    const QSize& getFilterButtonPadding() const { return m_buttonPadding; }
    void setFilterButtonPadding(const QSize& padding) { m_buttonPadding = padding; }

    /// A section without features has no button.
    virtual HeaderFilter::Features getFilterFeatures(int /*logicalIndex*/) const { return {}; }
    virtual QString getFilterTitle(int /*logicalIndex*/) const { return {}; }
    virtual QStringList getFilterOptions(int /*logicalIndex*/) const { return {}; }

    virtual QRect filterIconRect(int logicalIndex) const;

    /// Returns when the popup has closed.
    virtual void showFilterMenu(int logicalIndex);

    int sizeHintForRow(int row) const override;
    int sizeHintForColumn(int column) const override;

Q_SIGNALS:
    void filterChanged(const bv::HeaderFilterState& filterState);

public Q_SLOTS:
    virtual void sortOrderChangeRequest(int /*logicalIndex*/, Qt::SortOrder /*sortOrder*/) {}

protected:
    /// Emits filterChanged.
    virtual void filterHasChanged(const HeaderFilterState& filterState);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private Q_SLOTS:
    void slotSectionClicked(int logicalIndex);

private:
    bool hasFilterButton(int logicalIndex) const { return !getFilterFeatures(logicalIndex).isEmpty(); }
    bool isOnFilterButton(int logicalIndex, const QPoint& position) const;
    QRect getButtonRect(const QRect& section) const;
    const QIcon& getButtonIcon(int logicalIndex) const;
    void setHoveredSection(int logicalIndex);

    HeaderFilterState m_filterState;
    QPoint m_lastPressPosition;
    QSize m_buttonSize{14, 14};
    QSize m_buttonPadding{4, 4};
    mutable std::map<QString, QIcon> m_iconsByPath;
};

} // namespace bv
