#pragma once

#include <QStatusBar>
#include <QTimer>

#include <list>
#include <map>

class QLabel;

/// The toolkit's status bar: a status text, errors that show for five seconds, and the current tool's widgets.
class StatusManager : public QStatusBar {
    Q_OBJECT

public:
    StatusManager();

    void setCurrentStatus(const QString& text);
    void setErrorStatus(const QString& text);

    /// The widgets stay the tool's.
    void addTool(const QString& toolName, const std::list<QWidget*>& widgets);
    void setCurrentTool(const QString& toolName);
    void removeTool(const QString& toolName);

    QString getShownText() const;

public Q_SLOTS:
    void slotResetErrorStatus();

private:
    void report(const QString& text);

    QString m_currentStatus = "Ready";
    QTimer m_errorTimer;
    QLabel* m_statusLabel;
    QLabel* m_fillerLabel;
    QString m_currentTool;
    std::map<QString, std::list<QWidget*>> m_toolWidgets;
};
