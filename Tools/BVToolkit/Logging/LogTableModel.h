#pragma once

#include "BVCore/Logging/LogMessage.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <deque>
#include <functional>
#include <vector>

/// The records of the log visualiser, oldest first, as a table of nine columns. Times are formatted when they are
/// shown, so switching the time zone rebuilds nothing; rows are added at the end in batches and removed at the front.
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { TypeIcon, GlobalTime, LocalTime, User, Project, Service, Type, Function, Message, ColumnCount };

    struct Entry {
        bv::LogMessage message;
        std::int64_t arrival = 0;
        bool visible = true;
    };

    /// In UTC, or in the machine's time zone: "2024-05-06 07:08:09.010".
    static QString formatTime(std::int64_t milliseconds, bool local);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// Each record gets the arrival time and the visibility that the filter gives it.
    void append(std::vector<bv::LogMessage> messages, std::int64_t arrival,
                const std::function<bool(const bv::LogMessage&)>& filter);
    void removeFront(std::size_t count);
    void clear();

    /// Applies the filter to every record again.
    void refilter(const std::function<bool(const bv::LogMessage&)>& filter);

    void setUseLocalTime(bool local);

    const std::deque<Entry>& entries() const { return m_entries; }

Q_SIGNALS:
    void visibilityChanged();

private:
    std::deque<Entry> m_entries;
    bool m_local = false;
};

/// Shows the records that the filter lets through.
class LogFilterProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void update() { invalidateRowsFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
};
