/*
 * Asks for a user and a project and writes the matching records of a given list to a file. The
 * constructor fills both boxes from the records and preselects the stored choices. The export
 * button leads through slotExport, which asks for a path, to exportTo, which writes what
 * selectedMessages returns, stores the choices and closes the dialog. The entry at index 0 of each
 * box stands for no restriction, and both fill and selectedMessages depend on that.
 */
#include "BVToolkit/Logging/QuickLogExport.h"

#include "BVToolkitAPI/APIInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString allNames = "< All >";

void reportExport(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log("Quick Log Export", type, text);
}

// Lists each name once, in the order of first appearance. Users a, b, a give "< All >", a, b; a
// stored b then selects index 2, while a stored name that no record has falls back to 0. An empty
// name gets an entry too.
void fill(QComboBox* box, const std::list<bv::LogMessage>& messages, const std::string& (bv::LogMessage::*name)() const,
          const QString& stored)
{
    box->addItem(allNames);
    QSet<QString> seen;
    for (const bv::LogMessage& message : messages) {
        const QString text = QString::fromStdString((message.*name)());
        if (!seen.contains(text)) {
            seen.insert(text);
            box->addItem(text);
        }
    }
    const int index = box->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

QuickLogExport::QuickLogExport(std::list<bv::LogMessage> messages, QWidget* parent)
    : bv::Dialog(parent), m_messages(std::move(messages)), m_users(new QComboBox), m_projects(new QComboBox),
      m_autoClose(new QCheckBox("Auto Close"))
{
    setWindowTitle("Quick Log Export");
    if (parent) {
        setWindowIcon(parent->window()->windowIcon());
    }
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    // Reads m_messages and not the parameter, which has already been moved from.
    fill(m_users, m_messages, &bv::LogMessage::getUserName,
         settings->value("QuickLogExport.User", allNames).toString());
    fill(m_projects, m_messages, &bv::LogMessage::getProjectName,
         settings->value("QuickLogExport.Proj", allNames).toString());
    m_autoClose->setChecked(settings->value("QuickLogExport.AutoClose", false).toBool());
    m_autoClose->setToolTip("If enabled the BVToolkit will be closed after a successful export.");

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("User:"), 0, 0);
    grid->addWidget(m_users, 0, 1);
    grid->addWidget(new QLabel("Project:"), 1, 0);
    grid->addWidget(m_projects, 1, 1);
    grid->addWidget(m_autoClose, 2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* exportButton = new QPushButton("Export");
    auto* cancel = new QPushButton("Cancel");
    buttons->addWidget(exportButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &QuickLogExport::slotExport);
    connect(cancel, &QPushButton::clicked, this, &QuickLogExport::closeCancel);
}

bool QuickLogExport::getAutoClose() const
{
    return m_autoClose->isChecked();
}

std::list<bv::LogMessage> QuickLogExport::selectedMessages() const
{
    const int user = m_users->currentIndex();
    const int project = m_projects->currentIndex();
    std::list<bv::LogMessage> selected;
    for (const bv::LogMessage& message : m_messages) {
        if ((user == 0 || m_users->currentText().toStdString() == message.getUserName()) &&
            (project == 0 || m_projects->currentText().toStdString() == message.getProjectName())) {
            selected.push_back(message);
        }
    }
    return selected;
}

// The choices are stored and the dialog closed only after the commit, so a failed export leaves
// the settings unchanged and the dialog open.
bool QuickLogExport::exportTo(const QString& path)
{
    const std::string text = bv::exportLogMessagesToString(selectedMessages());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reportExport(bvtoolkit::APIInterface::Error, "Failed to open file for writing. File: \"" + path + "\"");
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place of the target in commit. After a
    // short write commit is not reached, and the destructor discards the temporary file.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        reportExport(bvtoolkit::APIInterface::Error,
                     "Failed to write file. File: \"" + path + "\" (" + file.errorString() + ")");
        return false;
    }
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    settings->setValue("Logging.LastExportedFile", path);
    settings->setValue("QuickLogExport.User", m_users->currentText());
    settings->setValue("QuickLogExport.Proj", m_projects->currentText());
    settings->setValue("QuickLogExport.AutoClose", m_autoClose->isChecked());
    reportExport(bvtoolkit::APIInterface::Information, "Log Messages successfully exported to file \"" + path + "\"");
    closeOk();
    return true;
}

void QuickLogExport::slotExport()
{
    const QString start =
        bvtoolkit::api::getGlobalInterface()->createSettingsInstance()->value("Logging.LastExportedFile").toString();
    const QString path = QFileDialog::getSaveFileName(this, "Export Log Messages", start, "Bravine Log (*.bvlog.json)");
    // An empty path means the file dialog was cancelled. The result of exportTo needs no check
    // here: it reports a failure itself and leaves this dialog open for another try.
    if (!path.isEmpty()) {
        exportTo(path);
    }
}
