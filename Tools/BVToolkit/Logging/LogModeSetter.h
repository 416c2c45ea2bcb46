#pragma once

#include "BVCore/Logging/LogFlag.h"

#include <QObject>

#include <string>
#include <thread>

class QCheckBox;
class QLineEdit;
class QSettings;
class QWidget;

/// The "Log Switch" panel: sends a set of log flags to a hub session service, which applies them to every service
/// of the system. The request runs on a worker, which the panel waits for when it ends.
class LogModeSetter : public QObject {
    Q_OBJECT

public:
    LogModeSetter();
    ~LogModeSetter() override;

    QWidget* getRootWidget() const { return m_root; }

    void restoreSettings(QSettings& settings);
    void saveSettings(QSettings& settings) const;

    /// The flags of the checked boxes.
    bv::LogFlags getFlags() const;

    /// {"action":"Logger.SetGlobal","Flags":[...]}.
    static std::string createRequest(bv::LogFlags flags);

    /// True when the receiver accepted the flags. Any thread.
    static bool sendGlobalMode(const std::string& url, bv::LogFlags flags);

    QLineEdit* getUrlField() const { return m_url; }
    QCheckBox* getTypeBox(int index) const { return m_types[index]; }
    bool isSending() const { return m_worker.joinable() && !m_root->isEnabled(); }

public Q_SLOTS:
    void slotApply();
    void slotWorkerSuccess();
    void slotWorkerError();

Q_SIGNALS:
    void requestDone(bool success);

private:
    QWidget* m_root;
    QLineEdit* m_url;
    QCheckBox* m_types[7];
    std::thread m_worker;
};
