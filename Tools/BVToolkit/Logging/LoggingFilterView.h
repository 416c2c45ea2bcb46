#pragma once

#include "BVCore/Logging/LogMessage.h"

#include <QObject>
#include <QSet>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSettings;
class QSpinBox;
class QWidget;

/// The filter panel of the log visualiser: which records its table shows, the services, users and projects seen so
/// far, and the message limit, update interval and automatic removal that the visualiser applies.
class LoggingFilterView : public QObject {
    Q_OBJECT

public:
    static constexpr int unlimited = 2147483647;

    LoggingFilterView();
    ~LoggingFilterView() override;

    QWidget* getRootWidget() const { return m_root; }

    /// Whether the table shows the record. Also learns the record's service, user and project.
    bool filterMessage(const bv::LogMessage& message);

    /// The limit, or unlimited while it is off.
    int getMessageLimit() const;
    bool getUseInterval() const;
    int getIntervalMilliseconds() const;

    void clearServices();

    /// Keeps filterChanged back until the returned state is restored.
    bool blockFilterSignals(bool block = true);

    void restoreSettings(QSettings& settings);
    void saveSettings(QSettings& settings) const;

    // The controls, for tests and the visualiser.
    QLineEdit* getTextFilter() const { return m_text; }
    QListWidget* getServiceList() const { return m_services; }
    QComboBox* getUserBox() const { return m_users; }
    QCheckBox* getTypeBox(int index) const { return m_types[index]; }
    QCheckBox* getLimitBox() const { return m_limitActive; }
    QSpinBox* getLimitSpin() const { return m_limit; }

Q_SIGNALS:
    void filterChanged();
    void messageLimitChanged(int limit);
    void useIntervalChanged();
    void removeOutdatedLogs(int milliseconds);

private:
    void emitFilterChanged();
    void addService(const QString& name);
    void addName(QComboBox* box, QSet<QString>& known, const std::string& name);
    void updateCheckboxColors();

    QWidget* m_root;
    QLineEdit* m_text;
    QCheckBox* m_types[7];
    QComboBox* m_users;
    QComboBox* m_projects;
    QListWidget* m_services;
    QCheckBox* m_limitActive;
    QSpinBox* m_limit;
    QCheckBox* m_intervalActive;
    QSpinBox* m_interval;
    QCheckBox* m_autoRemove;
    QSpinBox* m_removeAfter;
    QTimer m_removalTimer;
    bool m_signalsBlocked = false;

    // Beside the widgets, so that a record is tested without scanning their entries.
    QSet<QString> m_knownServices;
    QSet<QString> m_checkedServices;
    QSet<QString> m_knownUsers;
    QSet<QString> m_knownProjects;
};
