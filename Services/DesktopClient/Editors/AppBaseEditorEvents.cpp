// The requests that tables, text editors, graphics views and plots send to the service that owns them.

#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Clipboard/CopyInformation.h"
#include "BVGui/Events/TableFilterChangeEvent.h"
#include "BVGuiAPI/Handlers/TableActionHandler.h"
#include "BVGuiAPI/Handlers/TextEditorActionHandler.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Tables/Table.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/TableView.h"
#include "BVWidgets/Views/TextEditorView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"

#include <QApplication>
#include <QClipboard>

namespace {

const bv::BasicServiceInformation modelService("Model");

} // namespace

std::optional<bv::ReturnMessage> AppBase::sendEventRequest(const bv::BasicServiceInformation& owner,
                                                           const bv::JsonDocument& request, const char* origin)
{
    std::string reply;
    if (!m_session || !m_session->sendExecute(owner, request.toJson(), reply)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to send http request");
        return std::nullopt;
    }
    bv::ReturnMessage message = bv::ReturnMessage::fromJson(reply);
    if (!message.isOk())
        BV_LOG_AS(origin, bv::ERROR_LOG, "Request failed: " + message.getWhat());
    return message;
}

void AppBase::slotTableSaveRequested()
{
    constexpr const char* origin = "AppBase::slotTableSaveRequested";
    bv::catchAll(origin, [&] {
        bv::TableView* view = findTableViewOf(sender(), origin);
        if (!view)
            return;
        bv::Table* table = view->getTable();
        bv::TableCfg config = table->createConfig();
        config.setEntityInformation(view->getViewData());
        const auto reply = sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                                            bv::TableActionHandler::createTableSaveRequestDocument(config), origin);
        if (reply && reply->isOk()) {
            table->setContentChanged(false);
            ViewerAPI::notifySceneNodeAboutViewChange(ViewerAPI::activeModelID, view->getViewData().getEntityName(),
                                                      bv::ViewChangedState::ViewContentSaved,
                                                      view->getViewData().getViewType());
        }
    });
}

void AppBase::slotTableColumnFilterChanged(const bv::HeaderFilterState& filterState)
{
    constexpr const char* origin = "AppBase::slotTableColumnFilterChanged";
    bv::TableView* view = findTableViewOf(sender(), origin);
    if (!view)
        return;
    const bv::Table* table = view->getTable();

    bv::TableFilterChangeEvent event(view->getViewData());
    for (const auto& [column, values] : filterState.getActiveFilters()) {
        const QTableWidgetItem* header = table->horizontalHeaderItem(column);
        if (!header) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to get header item for filter change event");
            return;
        }
        for (const QString& value : values) {
            bv::ValueComparisonDescription filter;
            filter.setName(header->text().toStdString());
            filter.setComparator("=");
            filter.setValue(value.toStdString());
            event.addFilterDescription(std::move(filter));
        }
    }
    sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                     bv::TableActionHandler::createTableColumnFilterChangeRequestDocument(event), origin);
}

void AppBase::slotTextEditorSaveRequested()
{
    constexpr const char* origin = "AppBase::slotTextEditorSaveRequested";
    bv::catchAll(origin, [&] {
        auto* view = dynamic_cast<bv::TextEditorView*>(sender());
        if (!view) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "View not found");
            return;
        }
        bv::TextEditor* editor = view->getTextEditor();
        const std::string text = editor->toPlainText().toStdString();
        // A non-zero index tells the service to keep what follows it, which this editor never loaded.
        const uint64_t index = editor->hasMoreToLoad() ? editor->getNextChunkStartIndex() : 0;
        const auto reply = sendEventRequest(bv::GlobalWidgetViewManager::instance().getOwnerFromView(view),
                                            bv::TextEditorActionHandler::createTextEditorSaveRequestDocument(
                                                view->getViewData().getEntityName(), text, index),
                                            origin);
        if (reply && reply->isOk()) {
            editor->setContentSaved();
            editor->setNextChunkStartIndex(text.size());
            ViewerAPI::notifySceneNodeAboutViewChange(ViewerAPI::activeModelID, view->getViewData().getEntityName(),
                                                      bv::ViewChangedState::ViewContentSaved,
                                                      view->getViewData().getViewType());
        }
    });
}

bv::TableView* AppBase::findTableViewOf(const QObject* table, const char* origin) const
{
    const auto* widget = dynamic_cast<const bv::Table*>(table);
    if (!widget) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Table cast failed");
        return nullptr;
    }
    auto* view = dynamic_cast<bv::TableView*>(bv::GlobalWidgetViewManager::instance().findViewFromWidget(widget));
    if (!view)
        BV_LOG_AS(origin, bv::WARNING_LOG, "View not found");
    return view;
}

bv::TextEditorView* AppBase::findTextEditorViewOf(const QObject* editor, const char* origin) const
{
    if (!dynamic_cast<const bv::TextEditor*>(editor)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid sender");
        return nullptr;
    }
    for (const auto& [name, view] : m_textEditors)
        if (view->getTextEditor() == editor)
            return view;
    return nullptr;
}

void AppBase::slotTextLoadNextRequested(size_t nextChunkStartIndex)
{
    if (bv::TextEditorView* view = findTextEditorViewOf(sender(), "AppBase::slotTextLoadNextRequested"))
        ViewerAPI::loadNextDataChunk(view->getViewData().getEntityName(), bv::WidgetViewBase::ViewType::Text,
                                     nextChunkStartIndex);
}

void AppBase::slotTextLoadAllRequested(size_t nextChunkStartIndex)
{
    if (bv::TextEditorView* view = findTextEditorViewOf(sender(), "AppBase::slotTextLoadAllRequested"))
        ViewerAPI::loadRemainingData(view->getViewData().getEntityName(), bv::WidgetViewBase::ViewType::Text,
                                     nextChunkStartIndex);
}

void AppBase::slotCopyRequested(bv::CopyInformation& info)
{
    constexpr const char* origin = "AppBase::slotCopyRequested";
    bv::CopyInformation copy = info;
    copy.setOriginProjectName(m_currentProjectInfo.getProjectName());

    bv::JsonDocument request;
    request.add("action", bv::actions::modelSession::Copy).add("Config", copy);
    const auto reply = sendEventRequest(modelService, request, origin);
    if (!reply || !reply->isOk())
        return;
    if (reply->getWhat().empty()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid response");
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdString(reply->getWhat()), QClipboard::Clipboard);
}

void AppBase::slotPasteRequested(bv::CopyInformation& info)
{
    constexpr const char* origin = "AppBase::slotPasteRequested";
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "No clipboard found");
        return;
    }
    const std::string text = clipboard->text(QClipboard::Clipboard).toStdString();
    if (text.empty())
        return;

    bv::CopyInformation paste = bv::CopyInformation::fromRawString(text);
    if (info.getDestinationScenePosSet())
        paste.setDestinationScenePos(info.getDestinationScenePos());
    paste.setDestinationViewInfo(info.getDestinationViewInfo());
    paste.setDestinationProjectName(m_currentProjectInfo.getProjectName());

    bv::JsonDocument request;
    request.add("action", bv::actions::modelSession::Paste).add("Raw", text).add("Config", paste);
    sendEventRequest(modelService, request, origin);
}
