#pragma once

#include "BVCore/Logging/LogMessage.h"

#include "BVWidgets/Dialogs/Dialog.h"

#include <list>

class QCheckBox;
class QComboBox;

/// Writes the records of one user and one project, or of all, to a file. It ends with Ok only once the file is
/// written whole, so that "Auto Close" never ends the toolkit after a failed export.
class QuickLogExport : public bv::Dialog {
    Q_OBJECT

public:
    QuickLogExport(std::list<bv::LogMessage> messages, QWidget* parent);

    bool getAutoClose() const;

    /// The records that the boxes select, in their order.
    std::list<bv::LogMessage> selectedMessages() const;

    /// Writes the selected records; on success stores the choices and closes with Ok. False, reported, otherwise;
    /// a file that was there stays as it was.
    bool exportTo(const QString& path);

    QComboBox* getUserBox() const { return m_users; }
    QComboBox* getProjectBox() const { return m_projects; }
    QCheckBox* getAutoCloseBox() const { return m_autoClose; }

public Q_SLOTS:
    void slotExport();

private:
    std::list<bv::LogMessage> m_messages;
    QComboBox* m_users;
    QComboBox* m_projects;
    QCheckBox* m_autoClose;
};
