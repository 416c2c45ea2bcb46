/*
 * Carries records between the table and files. The slots ask for a path or run a dialog, while
 * exportToFile and importFromFile do the reading and writing and report the result. Both ways of
 * importing end in showImportedRecords, which replaces what the table holds; exporting works on
 * copies and leaves the table unchanged. The setting "Logging.LastExportedFile" is shared by
 * import and export as the starting point of their file dialogs.
 */
#include "BVToolkit/Logging/Logging.h"

#include "BVToolkit/Logging/FileLogImporterDialog.h"
#include "BVToolkit/Logging/QuickLogExport.h"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QSignalBlocker>

bool Logging::exportToFile(const QString& path)
{
    // The model is null until it is created, so an export before that ends here like one of an
    // empty table.
    if (!m_model || m_model->entries().empty()) {
        report(bvtoolkit::APIInterface::Warning, "No messages to export");
        return false;
    }
    std::list<bv::LogMessage> messages;
    for (const auto& entry : m_model->entries()) {
        messages.push_back(entry.message);
    }
    const std::string text = bv::exportLogMessagesToString(messages);
    // Written beside the target and renamed over it only when whole, so that a full disk loses nothing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        report(bvtoolkit::APIInterface::Error, "Failed to open file for writing. File: \"" + path + "\"");
        return false;
    }
    // A short write counts as a failure just as an error does. Without a successful commit,
    // QSaveFile discards its temporary file when it goes out of scope, and the target keeps its
    // former content.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        report(bvtoolkit::APIInterface::Error,
               "Failed to write file. File: \"" + path + "\" (" + file.errorString() + ")");
        return false;
    }
    // Stored only after the commit, so a failed export does not change where the next dialog
    // starts.
    bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->setValue("Logging.LastExportedFile", path);
    report(bvtoolkit::APIInterface::Information, "Log Messages successfully exported to file \"" + path + "\"");
    return true;
}

bool Logging::importFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(bvtoolkit::APIInterface::Error, "Failed to open file for reading. File: \"" + path + "\"");
        return false;
    }
    const QByteArray data = file.readAll();
    std::list<bv::LogMessage> messages;
    // Parsing goes into a local list, and the table is touched only after this check and the one
    // for an empty result. A file that is unreadable or holds no records leaves the shown ones in
    // place.
    if (!bv::importLogMessagesFromString(data.toStdString(), messages)) {
        report(bvtoolkit::APIInterface::Error, "Failed to read log messages. File: \"" + path + "\"");
        return false;
    }
    if (messages.empty()) {
        report(bvtoolkit::APIInterface::Warning, "No data imported");
        return false;
    }
    showImportedRecords(std::move(messages));
    bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->setValue("Logging.LastExportedFile", path);
    report(bvtoolkit::APIInterface::Information, "Log Messages successfully import from file \"" + path + "\"");
    return true;
}

void Logging::showImportedRecords(std::list<bv::LogMessage> messages)
{
    // Lives until the function returns, so neither the unchecking nor the restoring of the option
    // below emits a signal.
    const QSignalBlocker blocker(m_ignoreOption);
    const bool ignoring = m_ignoreOption->isChecked();
    // The option is off while the imported records are added and gets its former state back
    // afterwards, so the user's choice outlasts the import.
    m_ignoreOption->setChecked(false);
    slotClear();
    appendLogMessages(std::vector<bv::LogMessage>(std::make_move_iterator(messages.begin()),
                                                  std::make_move_iterator(messages.end())));
    m_ignoreOption->setChecked(ignoring);
}

void Logging::slotImportFileLogs()
{
    FileLogImporterDialog dialog(m_table);
    if (dialog.showDialog() == bv::Dialog::Ok) {
        std::list<bv::LogMessage> messages = dialog.grabImportedMessages();
        // An Ok without records must not reach showImportedRecords, which would clear the table
        // first.
        if (!messages.empty()) {
            showImportedRecords(std::move(messages));
        }
    }
}

void Logging::slotExport()
{
    // Tested before the dialog opens, so that nobody picks a file name for nothing. exportToFile
    // repeats the test because it can be called directly.
    if (!m_model || m_model->entries().empty()) {
        report(bvtoolkit::APIInterface::Warning, "No messages to export");
        return;
    }
    const QString start =
        bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->value("Logging.LastExportedFile").toString();
    const QString path =
        QFileDialog::getSaveFileName(m_table, "Export Log Messages", start, "Bravine Log (*.bvlog.json)");
    // A cancelled dialog gives an empty path, and nothing is written or reported.
    if (!path.isEmpty()) {
        exportToFile(path);
    }
}

void Logging::slotImport()
{
    const QString start =
        bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->value("Logging.LastExportedFile").toString();
    const QString path =
        QFileDialog::getOpenFileName(m_table, "Import Log Messages", start, "Bravine Log (*.bvlog.json)");
    if (!path.isEmpty()) {
        importFromFile(path);
    }
}

void Logging::runQuickExport()
{
    // The test for an empty URL is needed: connectToLogger would end an existing connection
    // instead of keeping it.
    if (m_loggerUrl.isEmpty()) {
        connectToLogger(true);
        // connectToLogger returns no result, so a URL that is still empty is the sign that the
        // dialog was not accepted. After a new connection the table holds the dialog's buffered
        // records, which may be none; hence the test for entries comes after this step.
        if (m_loggerUrl.isEmpty()) {
            return;
        }
    }
    if (!m_model || m_model->entries().empty()) {
        report(bvtoolkit::APIInterface::Warning, "No messages to export");
        return;
    }
    std::list<bv::LogMessage> messages;
    for (const auto& entry : m_model->entries()) {
        messages.push_back(entry.message);
    }
    QuickLogExport dialog(std::move(messages), m_centralWidget);
    // The toolkit's main window closes only when the export dialog ended with Ok and its
    // auto-close choice is set; a cancelled export leaves it open.
    if (dialog.showDialog() == bv::Dialog::Ok && dialog.getAutoClose()) {
        bvtoolkit::api::getGlobalInterface()->getRootWidget()->close();
    }
}
