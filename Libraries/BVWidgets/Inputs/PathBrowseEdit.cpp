#include "BVWidgets/Inputs/PathBrowseEdit.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "BVWidgets/Inputs/FileDialogFilter.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <utility>

namespace bv {

PathBrowseEdit::PathBrowseEdit(const QString& path, PathBrowseMode mode, QWidget* parent)
    : m_path(path), m_container(new QWidget(parent)), m_edit(new LineEdit(path, m_container)),
      m_button(new PushButton("Browse", m_container))
{
    auto* layout = new QHBoxLayout(m_container);
    layout->setContentsMargins({});
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setBrowseMode(mode);

    m_edit->setTakeBack([this] { return m_edit->text() != m_path; }, [this] { m_edit->setText(m_path); });
    connect(m_edit, &LineEdit::editingFinished, this, &PathBrowseEdit::slotEditChanged);
    connect(m_button, &PushButton::clicked, this, &PathBrowseEdit::slotBrowse);
}

PathBrowseEdit::~PathBrowseEdit()
{
    const QSignalBlocker quiet(this); // The line finishes its editing as it loses the focus.
    delete m_container;
}

void PathBrowseEdit::setPath(const QString& path)
{
    m_path = path;
    m_edit->setText(path);
}

void PathBrowseEdit::setBrowseMode(PathBrowseMode mode)
{
    m_mode = mode;
    if (mode == PathBrowseMode::ReadFile)
        m_browseTitle = "Open File";
    else if (mode == PathBrowseMode::WriteFile)
        m_browseTitle = "Save File";
    else if (mode == PathBrowseMode::Directory)
        m_browseTitle = "Open Directory";
    else
        BV_LOG_ERROR("Unknown browse mode");
}

void PathBrowseEdit::slotBrowse()
{
    const QPointer alive(this);
    const QString path = askForPath();
    if (alive && m_container && !path.isEmpty() && path != m_edit->text()) {
        setPath(path);
        Q_EMIT pathChanged();
    }
}

void PathBrowseEdit::slotEditChanged()
{
    if (std::exchange(m_path, m_edit->text()) != m_edit->text())
        Q_EMIT pathChanged();
}

QString PathBrowseEdit::askForPath() const
{
    // The dialog belongs to the window, since the line may be deleted while it is open.
    QWidget* window = m_edit->window();
    const QString start = m_edit->text().isEmpty() ? FileDialogFolder::get() : m_edit->text();
    QString path;
    switch (m_mode) {
    case PathBrowseMode::ReadFile:
        path = QFileDialog::getOpenFileName(window, m_browseTitle, start, toFileDialogFilter(m_fileFilter));
        break;
    case PathBrowseMode::WriteFile:
        path = QFileDialog::getSaveFileName(window, m_browseTitle, start, toFileDialogFilter(m_fileFilter));
        break;
    case PathBrowseMode::Directory: path = QFileDialog::getExistingDirectory(window, m_browseTitle, start); break;
    default: BV_LOG_AS("bv::PathBrowseEdit::slotBrowse", ERROR_LOG, "Unknown browse mode"); return {};
    }
    FileDialogFolder::chosen(path);
    return path;
}

} // namespace bv
