#pragma once

#include <QMenu>

/// The menu of one tool, with "Run" and "Autorun" in front of the entries that the tool adds when it starts.
class ToolMenuManager : public QMenu {
    Q_OBJECT

public:
    /// The settings key of the tool's autorun choice.
    static QString autorunKey(const QString& toolName) { return "AutostartOption_" + toolName + "_"; }

    /// Queues the tool's start when its autorun is on, unless the toolkit was started with "-noauto".
    explicit ToolMenuManager(const QString& toolName);

    const QString& getToolName() const { return m_toolName; }
    QAction* getRunAction() const { return m_runAction; }

Q_SIGNALS:
    void runRequested();
    void autorunChanged(bool autorun);

public Q_SLOTS:
    /// Runs a tool once per process: nothing enables Run again.
    void slotRun();
    void slotAutorun(bool autorun);

private:
    QString m_toolName;
    QAction* m_runAction;
    QAction* m_autorunAction;
};
