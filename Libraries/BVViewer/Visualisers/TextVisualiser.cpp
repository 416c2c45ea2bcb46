/*
 * Loads texts into the client's text editor, either in chunks through the model service or all at
 * once through a worker thread. A chunk request says where to start and whether to append. For the
 * remaining data the view is saved first and the client is marked busy; the worker then fetches
 * the text and posts it back to the GUI thread, which fills the editor. Success and a failed fetch
 * both end the busy state.
 */
#include "BVViewer/Visualisers/TextVisualiser.h"

#include "BVCommunication/Actions/Views.h"
#include "BVCore/Logging/Log.h"
#include "BVViewer/Exports/WholeText.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/TextEditorView.h"

#include <QCoreApplication>

#include <thread>

namespace bv::viewer {

namespace {

constexpr char loadingText[] = "Load text";

TextEditorView* findTextView(const char* function, const std::string& name)
{
    auto* const view =
        dynamic_cast<TextEditorView*>(GlobalWidgetViewManager::instance().findView(name, Visualiser::ViewType::Text));
    if (!view)
        BV_LOG_AS(function, ERROR_LOG, "Could not find text view for entity: " + name);
    return view;
}

} // namespace

bool TextVisualiser::requestVisualization(const VisualiserState& state, HandledVisualisers&)
{
    if (state.selectionData.getSelectionOrigin() != SelectionOrigin::User || !state.singleItemSelected)
        return false;
    requestChunk(state, 0, false);
    return true;
}

bool TextVisualiser::requestNextDataChunk(uint64_t startIndex)
{
    // No selection is behind this request, so it names no visualising entities, and the view is
    // not made the current one.
    requestChunk({.setAsActiveView = false, .selectionData = SelectionData()}, startIndex, true);
    return true;
}

void TextVisualiser::requestChunk(const VisualiserState& state, uint64_t startIndex, bool append)
{
    VisualisationCfg config = createVisualisationCfg(state, &getNode());
    config.setNextChunkStartIndex(startIndex);
    config.setLoadNextChunkOnly(true);
    config.setIsAppend(append);
    sendRequest(std::move(config), actions::views::SetupTextEditor);
}

bool TextVisualiser::requestRemainingData(uint64_t startIndex)
{
    const TextEditorView* const view = findTextView("TextVisualiser::requestRemainingData", getViewEntityName());
    if (!view)
        return false;
    if (view->getViewContentModified())
        view->getTextEditor()->slotSaveRequested();
    // If the content still counts as modified after the save, the save has failed. Loading would
    // then overwrite the user's edits, so it stops before the client is locked.
    if (view->getViewContentModified()) {
        BV_LOG_WARNING("Failed to save text data. Cancelling load...");
        return false;
    }

    setClientBusy(loadingText, true);
    // The name is read here and copied into the thread, so the worker need not touch the
    // visualiser to get it.
    std::thread(workerRequestRemainingData, QPointer(this), getViewEntityName(), startIndex).detach();
    return true;
}

void TextVisualiser::workerRequestRemainingData(const QPointer<TextVisualiser>& visualiser,
                                                const std::string& entityName, uint64_t startIndex)
{
    const std::optional<std::string> text =
        fetchWholeText("TextVisualiser::workerRequestRemainingData", entityName, startIndex);
    if (!text)
        return setClientBusy(loadingText, false);

    // The application object is the context, so this runs on the GUI thread even if the visualiser
    // has ended. The busy state is lifted in that case too.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [visualiser, text = QString::fromStdString(*text)] {
        if (visualiser)
            visualiser->slotRequestRemainingDataCompleted(text);
        setClientBusy(loadingText, false);
    });
}

void TextVisualiser::slotRequestRemainingDataCompleted(const QString& text)
{
    if (const auto* view = findTextView("TextVisualiser::slotRequestRemainingDataCompleted", getViewEntityName())) {
        TextEditor& editor = *view->getTextEditor();
        editor.setPlainText(text);
        editor.setNoMoreDataAvailable();
        // This comes after setPlainText, so that the loaded text does not count as an edit of the
        // user.
        editor.setContentSaved();
    }
}

} // namespace bv::viewer
