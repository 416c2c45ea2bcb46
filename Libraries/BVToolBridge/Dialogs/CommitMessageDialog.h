#pragma once

#include "BVToolBridge/Export.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace bv::toolBridge {

/// Asks for the change message of an import or commit, and whether the results go with it. Only a confirm with a
/// message confirms.
class BV_TOOL_BRIDGE_EXPORT CommitMessageDialog : public QDialog {
    Q_OBJECT
public:
    /// The second box, for the parametric results, is there only when offered; it is enabled while the first is
    /// checked.
    CommitMessageDialog(const QString& buttonText, const QString& message, bool offerParametricResults);

    bool wasConfirmed() const { return m_confirmed; }
    QString changeMessage() const;
    bool includeResults() const;
    bool includeParametricResults() const;

Q_SIGNALS:
    void isClosing();

private Q_SLOTS:
    void slotButtonConfirmPressed();
    void slotButtonCancelPressed();
    void slotIncludeResultsChecked();

private:
    bool m_confirmed = false;
    QLineEdit* m_message;
    QCheckBox* m_results;
    QCheckBox* m_parametricResults = nullptr;
};

/// Shows the local file of a project and the versions of the server and of the local files.
class BV_TOOL_BRIDGE_EXPORT ProjectInformationDialog : public QDialog {
    Q_OBJECT
public:
    ProjectInformationDialog(const std::string& localFileName, const std::string& serverVersion,
                             const std::string& localVersion);

Q_SIGNALS:
    void isClosing();

private Q_SLOTS:
    void slotButtonClosePressed();
};

} // namespace bv::toolBridge
