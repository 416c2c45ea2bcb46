#pragma once

#include "BVSystem/Directories/IgnoreRules.h"
#include "BVWidgets/Dialogs/Dialog.h"

#include <memory>

class QLayout;

namespace bv {

class ComboBox;
class PathBrowseEdit;
class PlainTextEdit;

struct FMNewProjectInfo {
    /// The user agreed to replace the folder's ignore file.
    bool replaceIgnoreFile = false;
    std::string rootDirectory;
    IgnoreRules ignoreRules;
};

/// Asks for the folder of a new file project and the patterns to ignore in it. It ends with Ok only for a folder that
/// exists and holds no project yet.
class FMNewProjectDialog : public Dialog {
public:
    explicit FMNewProjectDialog(QWidget* parent);
    ~FMNewProjectDialog() override;

    FMNewProjectInfo getNewProjectInfo() const;

private:
    QLayout* createPathRow();
    QLayout* createPresetRow();
    QLayout* createButtonRow();

    void slotApplyIgnorePatternPreset();
    void applyProgrammingIgnorePattern();

    /// There is no help to show.
    void slotShowHelp() {}

    void slotConfirm();
    /// These tell or ask the user, and are false when the dialog must stay open.
    bool checkDirectory(const std::filesystem::path& directory);
    bool checkIgnoreFile(const std::filesystem::path& directory, const IgnoreRules& rules);

    bool m_replaceIgnoreFile = false;
    std::unique_ptr<PathBrowseEdit> m_path;
    ComboBox* m_preset;
    PlainTextEdit* m_patterns;
};

} // namespace bv
