#include "BVCore/Logging/Log.h"
#include "BVGui/Text/StyledTextBuilder.h"
#include "BVWidgets/Dialogs/MessageDialog.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/Text/StyledTextConverter.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Application/ViewStateCfg.h"
#include "WidgetShell/uiAPI.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr auto yesNoCancel = bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No,
                                                                bv::MessageDialogCfg::Cancel};

} // namespace

void AppBase::appendInfoMessage(const QString& text)
{
    if (!m_output)
        return;
    QPlainTextEdit* edit = m_output->getPlainTextEdit();
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    const bool startsLine = std::exchange(m_lastInfoMessageWasHtml, false);
    if (startsLine)
        cursor.insertText("\n");
    cursor.insertText(text);
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    Q_EMIT outputAppended(startsLine ? "\n" + text : text);
}

void AppBase::appendHtmlInfoMessage(const QString& html)
{
    if (!m_output)
        return;
    QPlainTextEdit* edit = m_output->getPlainTextEdit();
    // Styled text is a paragraph of its own.
    const bool startsLine = !edit->document()->isEmpty();
    edit->appendHtml(html);
    m_lastInfoMessageWasHtml = true;
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    Q_EMIT outputAppended(startsLine ? "\n" + text : text);
}

void AppBase::replaceInfoMessage(const QString& text)
{
    if (!m_output)
        return;
    m_output->getPlainTextEdit()->setPlainText(text);
    m_lastInfoMessageWasHtml = false;
    Q_EMIT outputReplaced(text);
}

void AppBase::appendLogMessage(const bv::LogMessage& message)
{
    bv::StyledTextBuilder text;
    struct Tag {
        bv::LogFlag flag;
        const char* name;
        bv::StyledText::ColorReference color;
    };
    static constexpr Tag tags[] = {{bv::ERROR_LOG, "ERROR", bv::StyledText::Error},
                                   {bv::WARNING_LOG, "WARNING", bv::StyledText::Warning},
                                   {bv::TEST_LOG, "TEST", bv::StyledText::Highlight}};
    std::string_view body = message.getText();
    for (const Tag& tag : tags)
        if (message.getFlags().has(tag.flag)) {
            text << "[" << tag.color << bv::StyledText::BoldOn << tag.name << bv::StyledText::ClearStyle << "]";
            // Services write "ERROR: ..." into their texts, which the tag says already.
            if (body.starts_with(tag.name) && body.substr(std::strlen(tag.name)).starts_with(':')) {
                body.remove_prefix(std::strlen(tag.name) + 1);
                body.remove_prefix(std::min(body.find_first_not_of(' '), body.size()));
            }
            break;
        }
    // A service's line names the service. The function that logged tells a user nothing, and the client's own lines
    // would name the client on every line.
    const std::string& service = message.getServiceName();
    if (!service.empty() && service != getServiceName())
        text << " [" << service << "]";
    text << " " << std::string(body);
    bv::WindowAPI::appendOutputMessage(text);
}

void AppBase::appendOutputMessageAPI(const std::string& text)
{
    appendInfoMessage(QString::fromStdString(text));
}

void AppBase::appendOutputMessageAPI(const bv::StyledTextBuilder& text)
{
    appendHtmlInfoMessage(bv::StyledTextConverter::toHtml(text, false));
}

bv::MessageDialogCfg::BasicButton AppBase::showPrompt(const bv::MessageDialogCfg& config, QWidget* parent)
{
    return bv::MessageDialog::showDialog(config, parent ? parent : mainWindow());
}

bv::MessageDialogCfg::BasicButton AppBase::showMessagePrompt(const std::string& title, const std::string& text,
                                                             const std::string& detailedText,
                                                             bv::MessageDialogCfg::BasicIcon icon,
                                                             bv::MessageDialogCfg::BasicButtons buttons)
{
    bv::MessageDialogCfg config;
    config.setTitle(title);
    config.setText(text);
    config.setDetailedText(detailedText);
    config.setIcon(icon);
    config.setButtons(buttons);
    return showPrompt(config, mainWindow());
}

bool AppBase::askToSaveProject(const std::string& dialogTitle)
{
    if (m_session && m_session->isModelModified()) {
        bv::MessageDialogCfg config;
        config.setText("Do you want to save the changes made to the project \"" +
                       m_currentProjectInfo.getProjectName() + "\"?\nUnsaved changes will be lost.");
        config.setTitle(dialogTitle);
        config.setButtons(yesNoCancel);
        config.setIcon(bv::MessageDialogCfg::Warning);
        const auto button = showPrompt(config, nullptr);
        if (button == bv::MessageDialogCfg::Cancel)
            return false;
        // A failed save keeps the project: its changes would be lost with it.
        if (button == bv::MessageDialogCfg::Yes && m_session->isModelModified() && !m_session->saveProject())
            return false;
    }
    if (m_mainWindow)
        wsk::uiAPI::window::setTitle(m_mainWindow, "Bravine");
    return true;
}

void AppBase::requestSavesOfModifiedViews()
{
    for (const auto& [name, view] : m_textEditors)
        if (view->getViewContentModified())
            Q_EMIT view->saveRequested();
    for (const auto& [name, view] : m_tables)
        if (view->getViewContentModified())
            view->getTable()->slotSaveRequested();
}

bool AppBase::closeEvent()
{
    auto& views = bv::GlobalWidgetViewManager::instance();
    if (m_mainWindow) {
        const bool hasTab = wsk::uiAPI::window::getCurrentTabToolBarTab(m_mainWindow) != 0;
        m_currentStateInformation.window =
            wsk::uiAPI::window::saveState(m_mainWindow, hasTab ? std::string() : m_currentStateInformation.window);
        if (m_currentStateInformation.viewShown)
            m_currentStateInformation.view = ViewStateCfg(views.saveState(0)).toJson();
    }

    if (m_projectStateIsModified || views.getAnyViewContentModified()) {
        bv::MessageDialogCfg config;
        config.setText("You have unsaved changes at the project \"" + m_currentProjectInfo.getProjectName() +
                       "\".\nDo you want to save them now?\nUnsaved changes will be lost.");
        config.setTitle("Exit Application");
        config.setButtons(yesNoCancel);
        config.setIcon(bv::MessageDialogCfg::Warning);
        const auto button = showPrompt(config, nullptr);
        if (button == bv::MessageDialogCfg::Cancel)
            return false;
        // Modified texts and tables go to their services first, or closing them would lose their changes. The
        // window stays open when the project cannot be saved, so that nothing is lost unasked.
        if (button == bv::MessageDialogCfg::Yes) {
            requestSavesOfModifiedViews();
            if (m_session && !m_session->saveProject())
                return false;
        }
    }

    if (AccountsInterface* accounts = AccountsInterface::instance(); accounts && isLoggedIn()) {
        accounts->storeSetting(m_loginData, "UISettings", m_currentStateInformation.window);
        accounts->storeSetting(m_loginData, "ViewSettings", m_currentStateInformation.view);
        accounts->saveStartPageSettings(m_loginData);
    }
    if (m_session)
        m_session->closeProject(false);
    m_state.remove(ProjectOpenState);
    closeAllViews();
    views.closeViews();
    return true;
}
