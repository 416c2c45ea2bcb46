/*
 * Lets the user pick a project template from a searchable list, type a project name and ask for
 * the project. The selection in the list is the shared state: slots and getters look it up afresh
 * through getSelectedTemplate and keep no copy. They go through m_entries and not through the
 * rows, because the list can also hold a separator that is no template. A change of selection
 * refreshes the description, the title and the "Create" button, a change of the name just the
 * button. Templates have to be set before selectProjectType can find one.
 */
#include "BVWidgets/Dialogs/CreateProjectDialog.h"

#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Dialogs/CreateProjectDialogEntry.h"
#include "BVWidgets/Text/StyledTextConverter.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>
#include <algorithm>

namespace bv {

namespace {

// The brief description, or else the name, is plain text and has to be escaped, because the label
// shows rich text: "A<B" would otherwise be read as the start of a tag.
QString describeTemplateInHtml(const ProjectTemplateInformation& info)
{
    if (!info.getDescription().isEmpty())
        return StyledTextConverter::toHtml(info.getDescription());
    const std::string& text = info.getBriefDescription().empty() ? info.getName() : info.getBriefDescription();
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

CreateProjectDialog::CreateProjectDialog(QWidget* parent)
    : Dialog(parent), m_searchEdit(new LineEdit(this)), m_list(new QListWidget(this)), m_infoLabel(new Label(this)),
      m_nameEdit(new LineEdit(this)), m_createButton(new PushButton("Create", this))
{
    m_searchEdit->setPlaceholderText("Search...");
    // The filter sees the keys before the line edit does, so Up and Down can be taken from it.
    m_nameEdit->installEventFilter(this);
    m_createButton->setEnabled(false);
    m_createButton->setDefault(true);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new Label("Project Name:", this));
    nameRow->addWidget(m_nameEdit, 1);
    nameRow->addWidget(m_createButton);
    // Adds "Cancel" to the right of "Create". It closes the dialog, which "Create" does not.
    generateDefaultButtons({Cancel}, nameRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_searchEdit);
    layout->addWidget(createTemplateBrowser(), 1);
    layout->addLayout(nameRow);

    setWindowTitle("Create Project");
    setMinimumSize(800, 600);
    resize(1024, 600);

    connect(m_searchEdit, &LineEdit::textChanged, this, &CreateProjectDialog::slotSearch);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CreateProjectDialog::slotShowInfo);
    connect(m_nameEdit, &LineEdit::textChanged, this, &CreateProjectDialog::slotCheckCreateEnabledState);
    connect(m_createButton, &PushButton::clicked, this, &CreateProjectDialog::slotCreate);
}

// Adds to what the list already holds, so a second call does not replace the first. Each entry
// copies its template, so the given list need not outlive the call.
void CreateProjectDialog::setProjectTemplates(const std::list<ProjectTemplateInformation>& templates)
{
    const auto append = [&](bool builtIn) {
        for (const ProjectTemplateInformation& info : templates) {
            if (info.getIsDefault() == builtIn)
                m_list->addItem(m_entries.emplace_back(new CreateProjectDialogEntry(info)));
        }
    };
    // The separator is added just when both kinds are present. Two own and three built-in
    // templates give 3 < 5, thus six rows with the line in row 2, but five entries. With three
    // built-in ones alone, 3 < 3 fails and there is no line.
    const auto builtInCount = std::ranges::count_if(templates, &ProjectTemplateInformation::getIsDefault);
    append(false);
    if (builtInCount > 0 && builtInCount < std::ssize(templates))
        addSeparator();
    append(true);
}

// A built-in template is matched by the empty name and not by its own. The first match wins, and
// without a match nothing stays selected.
void CreateProjectDialog::selectProjectType(const std::string& type, const std::string& templateName)
{
    const auto found = std::ranges::find_if(m_entries, [&](const CreateProjectDialogEntry* entry) {
        const ProjectTemplateInformation& info = entry->getInfo();
        return info.getProjectType() == type && templateName == (info.getIsDefault() ? "" : info.getName());
    });
    m_list->clearSelection();
    if (found != m_entries.end())
        m_list->setCurrentItem(*found, QItemSelectionModel::ClearAndSelect);
}

// The change of text also updates the "Create" button through textChanged.
void CreateProjectDialog::setCurrentProjectName(const QString& name)
{
    m_nameEdit->setText(name);
}

std::string CreateProjectDialog::getProjectName() const
{
    return m_nameEdit->text().toStdString();
}

std::string CreateProjectDialog::getProjectType() const
{
    const ProjectTemplateInformation* info = getSelectedTemplate();
    return info ? info->getProjectType() : std::string();
}

// With emptyIfDefault the result has the form that selectProjectType takes. An empty string then
// means either a built-in template or no selection, which getProjectType can tell apart.
std::string CreateProjectDialog::getTemplateName(bool emptyIfDefault) const
{
    const ProjectTemplateInformation* info = getSelectedTemplate();
    return !info || (emptyIfDefault && info->getIsDefault()) ? std::string() : info->getName();
}

bool CreateProjectDialog::eventFilter(QObject* object, QEvent* event)
{
    // The cast is valid for key events alone. Other events get 0, which is neither of the two
    // keys.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (object != m_nameEdit || (key != Qt::Key_Up && key != Qt::Key_Down))
        return Dialog::eventFilter(object, event);
    moveProjectTypeSelection(key == Qt::Key_Down);
    // Swallows the key, so that the line edit does not act on it as well.
    return true;
}

void CreateProjectDialog::showEvent(QShowEvent* event)
{
    // Queued, so that the focus is set after the show event has been handled.
    QMetaObject::invokeMethod(m_nameEdit, &LineEdit::setInputFocus, Qt::QueuedConnection);
    Dialog::showEvent(event);
}

void CreateProjectDialog::slotShowInfo()
{
    const ProjectTemplateInformation* info = getSelectedTemplate();
    m_infoLabel->setText(info ? describeTemplateInHtml(*info) : QString());
    setWindowTitle(info ? "Create Project (" + QString::fromStdString(info->getName()) + ")" : "Create Project");
    slotCheckCreateEnabledState();
}

void CreateProjectDialog::slotSearch()
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        const bool matches =
            m_searchEdit->text().isEmpty() || item->text().contains(m_searchEdit->text(), Qt::CaseInsensitive);
        // A hidden row must not stay selected, or "Create" would use a template that the user
        // can't see. Emptying the search shows the row again but does not select it. The separator
        // has no text, so it is hidden during a search.
        if (!matches)
            item->setSelected(false);
        item->setHidden(!matches);
    }
}

// Checks again what the button's state already demands, and tells the user what is missing, the
// name first. The signal carries the template's own name even for a built-in one, unlike
// getTemplateName(true).
void CreateProjectDialog::slotCreate()
{
    const ProjectTemplateInformation* info = getSelectedTemplate();
    if (m_nameEdit->text().isEmpty())
        QMessageBox::warning(this, "Invalid Data", "Please provide a valid project name.");
    else if (!info)
        QMessageBox::warning(this, "Invalid Data", "Please select a project template.");
    else
        Q_EMIT createProject(m_nameEdit->text(), info->getProjectType(), info->getName());
}

void CreateProjectDialog::slotCheckCreateEnabledState()
{
    m_createButton->setEnabled(getSelectedTemplate() && !m_nameEdit->text().isEmpty());
}

// The label follows the width of the scroll area and wraps its text there, so a long description
// scrolls just vertically.
QWidget* CreateProjectDialog::createTemplateBrowser()
{
    m_list->setIconSize({32, 32});
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setTextFormat(Qt::RichText);
    m_infoLabel->setMinimumWidth(100);
    m_infoLabel->setMargin(8);
    m_infoLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* infoArea = new QScrollArea(this);
    infoArea->setWidgetResizable(true);
    infoArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    infoArea->setWidget(m_infoLabel);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_list);
    splitter->addWidget(infoArea);
    // The splitter scales these sizes to its real width, so they act as shares of 2 to 3.
    splitter->setSizes({400, 600});
    return splitter;
}

// The row goes to the end of the list, so this has to run between the two groups. Without flags it
// can't be selected, and as it is not in m_entries, the arrow keys pass over it.
void CreateProjectDialog::addSeparator()
{
    auto* item = new QListWidgetItem(m_list);
    item->setFlags(Qt::NoItemFlags);
    item->setSizeHint({20, 20});
    auto* line = new QFrame(m_list);
    line->setFrameShape(QFrame::HLine);
    m_list->setItemWidget(item, line);
}

void CreateProjectDialog::moveProjectTypeSelection(bool down)
{
    if (m_entries.empty())
        return;
    const auto selected = std::ranges::find_if(m_entries, &QListWidgetItem::isSelected);
    const auto count = std::ssize(m_entries);
    // Wraps around at both ends. With five entries, Down from 4 gives (4 + 1) % 5 = 0, and Up from
    // 0 gives (0 + 4) % 5 = 4. Adding count - 1 instead of subtracting 1 keeps the remainder from
    // becoming negative. Without a selection, both keys start at the first entry.
    const auto next = selected == m_entries.end() ? 0 : (selected - m_entries.begin() + (down ? 1 : count - 1)) % count;
    m_list->setCurrentItem(m_entries[next], QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(m_entries[next], QAbstractItemView::PositionAtCenter);
    slotShowInfo();
}

// Asks for the selected entry and not for the list's current one, because a row that the search
// has deselected can still be current. The pointer leads into the entry and is valid as long as
// that entry lives.
const ProjectTemplateInformation* CreateProjectDialog::getSelectedTemplate() const
{
    const auto selected = std::ranges::find_if(m_entries, &QListWidgetItem::isSelected);
    return selected == m_entries.end() ? nullptr : &(*selected)->getInfo();
}

} // namespace bv
