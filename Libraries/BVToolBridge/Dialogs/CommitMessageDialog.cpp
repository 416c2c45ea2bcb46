#include "BVToolBridge/Dialogs/CommitMessageDialog.h"

#include "BVWidgets/Style/IconManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace bv::toolBridge {

namespace {

QWidget* row(QWidget* first, QWidget* second)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->addWidget(first);
    if (second)
        layout->addWidget(second);
    return widget;
}

void decorate(QDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    dialog.setWindowIcon(IconManager::getApplicationIcon());
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

} // namespace

CommitMessageDialog::CommitMessageDialog(const QString& buttonText, const QString& message, bool offerParametricResults)
    : m_message(new QLineEdit(message)), m_results(new QCheckBox("Include results"))
{
    auto* confirm = new QPushButton(buttonText);
    auto* cancel = new QPushButton("Cancel");
    auto* label = new QLabel("Change message");
    label->setBuddy(m_message);
    m_message->setMinimumWidth(300);
    m_results->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(row(label, m_message));
    layout->addWidget(m_results);
    if (offerParametricResults) {
        m_parametricResults = new QCheckBox("Include parametric results");
        m_parametricResults->setChecked(true);
        layout->addWidget(m_parametricResults);
        connect(m_results, &QCheckBox::stateChanged, this, &CommitMessageDialog::slotIncludeResultsChecked);
    }
    layout->addWidget(row(confirm, cancel));
    decorate(*this, buttonText + " Project");

    connect(m_message, &QLineEdit::returnPressed, this, &CommitMessageDialog::slotButtonConfirmPressed);
    connect(confirm, &QPushButton::clicked, this, &CommitMessageDialog::slotButtonConfirmPressed);
    connect(cancel, &QPushButton::clicked, this, &CommitMessageDialog::slotButtonCancelPressed);
}

QString CommitMessageDialog::changeMessage() const
{
    return m_message->text();
}

bool CommitMessageDialog::includeResults() const
{
    return m_results->isChecked();
}

bool CommitMessageDialog::includeParametricResults() const
{
    return m_parametricResults && m_results->isChecked() && m_parametricResults->isChecked();
}

void CommitMessageDialog::slotButtonConfirmPressed()
{
    if (m_message->text().isEmpty())
        return;
    m_confirmed = true;
    Q_EMIT isClosing();
    close();
}

void CommitMessageDialog::slotIncludeResultsChecked()
{
    if (m_parametricResults)
        m_parametricResults->setEnabled(m_results->isChecked());
}

void CommitMessageDialog::slotButtonCancelPressed()
{
    m_confirmed = false;
    close();
}

ProjectInformationDialog::ProjectInformationDialog(const std::string& localFileName, const std::string& serverVersion,
                                                   const std::string& localVersion)
{
    auto* layout = new QVBoxLayout(this);
    const std::pair<const char*, const std::string&> fields[] = {
        {"Local File Name:", localFileName}, {"Server Version:", serverVersion}, {"Local Version:", localVersion}};
    std::vector<QLabel*> labels;
    for (const auto& [text, value] : fields) {
        auto* field = new QLineEdit(QString::fromStdString(value));
        field->setReadOnly(true);
        if (&value == &localFileName)
            field->setMinimumWidth(300);
        auto* label = labels.emplace_back(new QLabel(text));
        label->setBuddy(field);
        layout->addWidget(row(label, field));
    }
    // The fields begin in one column.
    int width = 0;
    for (const QLabel* label : labels)
        width = std::max(width, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setFixedWidth(width);
    auto* close = new QPushButton("Close");
    layout->addWidget(row(close, nullptr));
    decorate(*this, "Project Information");
    connect(close, &QPushButton::clicked, this, &ProjectInformationDialog::slotButtonClosePressed);
}

void ProjectInformationDialog::slotButtonClosePressed()
{
    Q_EMIT isClosing();
    close();
}

} // namespace bv::toolBridge
