#pragma once

#include "BVWidgets/Dialogs/Dialog.h"

class QPlainTextEdit;

/// What the logger knows of one service: its name, address, ID, process ID and the additional information that it
/// reported, which is shown indented when it is JSON.
class LogServiceDebugInfoDialog : public bv::Dialog {
    Q_OBJECT

public:
    LogServiceDebugInfoDialog(const QString& name, const QString& url, const QString& id, const QString& pid,
                              const QString& additionalInformation, QWidget* parent);
    ~LogServiceDebugInfoDialog() override;

    const QPlainTextEdit* getInformationView() const { return m_information; }

private:
    QPlainTextEdit* m_information;
};
