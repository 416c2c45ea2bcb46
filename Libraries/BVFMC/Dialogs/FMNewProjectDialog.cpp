/*
 * Collects the root folder, the ignore patterns and the answer about an existing ignore file for a
 * new project. Confirming first takes a snapshot of the inputs, then checks the folder, then the
 * ignore file, and closes with Ok only if both checks pass. The answer about the ignore file is
 * kept in a member, so that getNewProjectInfo can hand it out together with the inputs after the
 * dialog has closed. Choosing a preset only fills the pattern field, whose text is what counts in
 * the end.
 */
#include "BVFMC/Dialogs/FMNewProjectDialog.h"

#include "BVCore/Logging/Log.h"
#include "BVFMC/Cache/FMProjectPath.h"
#include "BVFMC/Dialogs/IgnorePresets.h"
#include "BVWidgets/Base/ToolTipHandler.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Dialogs/MessageDialog.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Style/IconManager.h"

#include <QBoxLayout>

namespace bv {

namespace {

namespace fs = std::filesystem;

// Stored as the data of the entries in the preset box, so the slot does not depend on their
// position or text.
enum IgnorePreset : int { NoPreset, ProgrammingPreset };

/// Links are not followed, since they may lead anywhere, and a folder that cannot be read counts as empty.
bool holdsProject(const fs::path& root)
{
    // An explicit stack takes the place of recursion, so a deep folder tree cannot exhaust the
    // call stack.
    std::vector<fs::path> pending{root};
    while (!pending.empty()) {
        // Taken out of the vector before the loop below pushes subfolders, which may move the
        // elements.
        const fs::path folder = std::move(pending.back());
        pending.pop_back();

        std::error_code ignored;
        // A plain file of this name does not count, and an error reads as "not there".
        if (fs::is_directory(folder / FMProjectPath::c_cacheFolderName, ignored))
            return true;

        std::error_code error;
        // The overloads with an error code do not throw: a folder that fails to open or to advance
        // ends this loop, and the search goes on with the next pending one.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            // is_directory follows links, so the link test has to come as well; a link back to a
            // parent folder would otherwise keep the search going in circles.
            if (!entry->is_symlink(ignored) && entry->is_directory(ignored))
                pending.push_back(entry->path());
        }
    }
    return false;
}

} // namespace

FMNewProjectDialog::FMNewProjectDialog(QWidget* parent)
    : Dialog(parent), m_path(std::make_unique<PathBrowseEdit>(PathBrowseMode::Directory, this)),
      m_preset(new ComboBox(this)), m_patterns(new PlainTextEdit(this))
{
    setWindowTitle("Initialize New Project");
    setDialogFlags(DialogCfg::CenterOnF11 | DialogCfg::CenterOnParent | DialogCfg::FitOnScreen);
    setMinimumSize(600, 400);
    resize(800, 600);

    auto* rows = new QVBoxLayout(this);
    rows->addLayout(createPathRow());
    rows->addLayout(createPresetRow());
    rows->addWidget(m_patterns, 1);
    rows->addLayout(createButtonRow());
}

// Defined here because the unique_ptr needs the complete PathBrowseEdit to delete it, and the
// header only declares that class.
FMNewProjectDialog::~FMNewProjectDialog() = default;

QLayout* FMNewProjectDialog::createPathRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(new Label("Root Directory:", this));
    row->addWidget(m_path->getQWidget(), 1);
    return row;
}

QLayout* FMNewProjectDialog::createPresetRow()
{
    m_preset->addItem(QString(), int{NoPreset});
    m_preset->addItem("Programming", int{ProgrammingPreset});
    // Connected after the entries are added, since the first entry of an empty box becomes current
    // at once and would already call the slot.
    connect(m_preset, &QComboBox::currentIndexChanged, this, &FMNewProjectDialog::slotApplyIgnorePatternPreset);

    auto* row = new QHBoxLayout;
    row->addWidget(new Label("Ignore Patterns", this));
    row->addStretch(1);
    row->addWidget(new Label("Preset:", this));
    row->addWidget(m_preset);
    return row;
}

QLayout* FMNewProjectDialog::createButtonRow()
{
    auto* help = new ToolButton(IconManager::getIcon("Button/Help.png"), QString(), this);
    help->setFixedSize(32, 32);
    help->setToolTip("Show Help");
    connect(help, &QToolButton::clicked, this, &FMNewProjectDialog::slotShowHelp);

    auto* confirm = new PushButton("Initialize Project", this);
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &FMNewProjectDialog::slotConfirm);

    auto* row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch(1);
    row->addWidget(confirm);
    generateDefaultButtons({Cancel}, row);
    return row;
}

FMNewProjectInfo FMNewProjectDialog::getNewProjectInfo() const
{
    // Reads the fields anew on each call. The flag is false while slotConfirm is still checking,
    // and holds the user's answer once the dialog has ended with Ok.
    return {m_replaceIgnoreFile, m_path->getPath().toStdString(),
            IgnoreRules::parseFromText(m_patterns->toPlainText().toStdString())};
}

void FMNewProjectDialog::slotApplyIgnorePatternPreset()
{
    const int preset = m_preset->currentData().toInt();
    // Going back to the empty entry changes nothing, so the patterns of a preset stay in the field
    // and can be edited.
    if (preset == ProgrammingPreset)
        applyProgrammingIgnorePattern();
    else if (preset != NoPreset)
        BV_LOG_ERROR("Unknown ignore pattern preset selected: \"" + m_preset->currentText().toStdString());
}

void FMNewProjectDialog::applyProgrammingIgnorePattern()
{
    // Replaces the whole text, including what the user typed before.
    m_patterns->setPlainText(QString::fromStdString(programmingIgnorePatterns()));
}

void FMNewProjectDialog::slotConfirm()
{
    // checkIgnoreFile may return without touching the flag, so an answer from an earlier confirm
    // must not survive here.
    m_replaceIgnoreFile = false;
    const FMNewProjectInfo info = getNewProjectInfo();
    // The order matters: the question about the ignore file is put only for a folder that has
    // passed the first check.
    if (checkDirectory(info.rootDirectory) && checkIgnoreFile(info.rootDirectory, info.ignoreRules))
        closeOk();
}

bool FMNewProjectDialog::checkDirectory(const fs::path& directory)
{
    // An empty path, a missing one and a plain file all fail this test; the hint tells only the
    // empty path apart.
    if (std::error_code ignored; !fs::is_directory(directory, ignored)) {
        const char* hint = directory.empty() ? "Please select a directory to initialize the project at"
                                             : "The specified directory does not exist";
        ToolTipHandler::showToolTip(m_path->getQWidget(), hint, Alignment::BottomLeft);
        return false;
    }
    // Looks at the folder and everything below it, so the parent of an existing project is refused
    // too.
    if (!holdsProject(directory))
        return true;

    MessageDialogCfg warning;
    warning.setTitle("Existing Project Detected");
    warning.setIcon(MessageDialogCfg::Warning);
    warning.setText(std::string("An existing Bravine project was detected in the selected directory. Please select a "
                                "different directory to initialize a new project or delete the \"") +
                    FMProjectPath::c_cacheFolderName + "\" folder.");
    MessageDialog::showDialog(warning, this);
    return false;
}

bool FMNewProjectDialog::checkIgnoreFile(const fs::path& directory, const IgnoreRules& rules)
{
    std::error_code ignored;
    // Patterns in the field make the question needless, and the flag then stays false even if the
    // folder has an ignore file.
    if (!rules.isEmpty() || !fs::is_regular_file(directory / FMProjectPath::c_ignoreFileName, ignored))
        return true;

    MessageDialogCfg question;
    question.setTitle("Existing Ignore File");
    question.setIcon(MessageDialogCfg::Question);
    question.setButtons(MessageDialogCfg::Yes | MessageDialogCfg::No | MessageDialogCfg::Cancel);
    question.setText(std::string("An existing ") + FMProjectPath::c_ignoreFileName +
                     " file was found in the selected directory. Do you want to replace the existing ignore file?");
    const MessageDialogCfg::BasicButton answer = MessageDialog::showDialog(question, this);
    m_replaceIgnoreFile = answer == MessageDialogCfg::Yes;
    // Yes gives flag and result true, No gives a false flag but still goes on, and any other
    // answer returns false and keeps the dialog open.
    return m_replaceIgnoreFile || answer == MessageDialogCfg::No;
}

} // namespace bv
