/*
 * Holds log records in a deque and offers them to views as table rows, each with a stored
 * visibility flag. The filter runs when records are appended or refilter is called, and
 * LogFilterProxy merely reads the flag. After a refilter, visibilityChanged has to reach
 * LogFilterProxy::update, or the shown rows stay as they were. Changes to the number of rows are
 * enclosed in Qt's begin and end calls, which keep attached views and proxies in step with the
 * deque.
 */
#include "BVToolkit/Logging/LogTableModel.h"

#include "BVToolkit/Logging/Logging.h"

#include "BVWidgets/Style/IconManager.h"

#include <QDateTime>
#include <QTimeZone>

QString LogTableModel::formatTime(std::int64_t milliseconds, bool local)
{
    const QDateTime time =
        local ? QDateTime::fromMSecsSinceEpoch(milliseconds) : QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
    return time.toString("yyyy-MM-dd HH:mm:ss.zzz");
}

int LogTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int LogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_entries.size())) {
        return {};
    }
    const bv::LogMessage& message = m_entries[index.row()].message;
    if (role == Qt::DecorationRole && index.column() == TypeIcon) {
        const bv::LogFlags flags = message.getFlags();
        // The first match wins: a record flagged as both warning and error gets the warning icon,
        // just as Logging::countRecord counts it as a warning.
        const char* icon = flags.has(bv::WARNING_LOG) ? "Toolkit/Warning.png"
                           : flags.has(bv::ERROR_LOG) ? "Toolkit/Error.png"
                           : flags.has(bv::TEST_LOG)  ? "Toolkit/Test.png"
                                                      : "Toolkit/Info.png";
        return bv::IconManager::getIcon(icon);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case GlobalTime: return formatTime(message.getGlobalSystemTime(), m_local);
    case LocalTime: return formatTime(message.getLocalSystemTime(), m_local);
    case User: return QString::fromStdString(message.getUserName());
    case Project: return QString::fromStdString(message.getProjectName());
    case Service: return QString::fromStdString(message.getServiceName());
    case Type: return Logging::logMessageTypeString(message);
    case Function: return QString::fromStdString(message.getFunctionName());
    case Message: return QString::fromStdString(message.getText());
    default: return {};
    }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The order must match the Column enum, whose values index this array.
    static const char* headers[] = {"",        "Global Time", "Local Time", "User",   "Project",
                                    "Service", "Type",        "Function",   "Message"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount) {
        return QString(headers[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void LogTableModel::append(std::vector<bv::LogMessage> messages, std::int64_t arrival,
                           const std::function<bool(const bv::LogMessage&)>& filter)
{
    if (messages.empty()) {
        return;
    }
    const int first = static_cast<int>(m_entries.size());
    // Both row numbers are inclusive: 3 messages after 5 entries are rows 5 to 7. An empty batch
    // would give a last row before the first, hence the early return.
    beginInsertRows({}, first, first + static_cast<int>(messages.size()) - 1);
    for (bv::LogMessage& message : messages) {
        // The filter has to run before the message is moved into the entry.
        const bool visible = filter(message);
        m_entries.push_back({std::move(message), arrival, visible});
    }
    endInsertRows();
}

void LogTableModel::removeFront(std::size_t count)
{
    // A count beyond the end empties the model.
    count = std::min(count, m_entries.size());
    if (count == 0) {
        return;
    }
    beginRemoveRows({}, 0, static_cast<int>(count) - 1);
    m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(count));
    endRemoveRows();
}

void LogTableModel::clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void LogTableModel::refilter(const std::function<bool(const bv::LogMessage&)>& filter)
{
    for (Entry& entry : m_entries) {
        entry.visible = filter(entry.message);
    }
    // One signal after the loop lets the proxy filter once for the whole pass.
    Q_EMIT visibilityChanged();
}

void LogTableModel::setUseLocalTime(bool local)
{
    m_local = local;
    // Without rows there is no valid last index for the changed range.
    if (!m_entries.empty()) {
        Q_EMIT dataChanged(index(0, GlobalTime), index(rowCount() - 1, LocalTime), {Qt::DisplayRole});
    }
}

bool LogFilterProxy::filterAcceptsRow(int row, const QModelIndex&) const
{
    // The cast holds only while the source model is a LogTableModel, as Logging::runTool sets it.
    const auto* model = static_cast<const LogTableModel*>(sourceModel());
    return row < static_cast<int>(model->entries().size()) && model->entries()[row].visible;
}
