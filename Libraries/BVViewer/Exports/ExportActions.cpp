/*
 * Exports what the current view shows: a plot as a picture or as a Plotly page, or the content of
 * a text editor. Each export finds its view by a cast, asks for a path and stops quietly when that
 * path is empty. Plots are captured before any dialog opens, so the file shows them as they were
 * at the click. Text that the editor has only partly loaded is fetched by a detached thread, which
 * ends the busy state begun before it started.
 */
#include "BVCore/Logging/Log.h"
#include "BVGui/Types/FileExtension.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Exports/PlotlyPage.h"
#include "BVViewer/Exports/WholeText.h"
#include "BVViewer/Model/Model.h"
#include "BVWidgets/Dialogs/FileDialogFolder.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/PlotView.h"
#include "BVWidgets/Views/TextEditorView.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <thread>

// The buttons that write the current plot or text to a file.

namespace bv::viewer {

namespace {

// Shared so that the busy state is begun and ended under the same text.
constexpr char exportingText[] = "Export text";

Plot* findCurrentPlot(const char* function)
{
    // The cast gives null when there is no view as well as when the view is of another type, so
    // both end in the same log entry.
    const auto* const view = dynamic_cast<PlotView*>(FrontendAPI::client().getCurrentView());
    if (!view)
        BV_LOG_AS(function, ERROR_LOG, "Current view is not a plot");
    return view ? view->getPlot() : nullptr;
}

/// File dialogs return the name as it was typed.
std::string withSuffix(const std::string& path, const char* suffix)
{
    // An empty path stays empty, so callers still recognise a cancelled dialog. "plot" becomes
    // "plot.png" with that suffix, while "plot.jpg" is kept.
    return path.empty() || std::filesystem::path(path).has_extension() ? path : path + suffix;
}

/// A failure is logged, and leaves an existing file as it was.
bool writeExport(const char* function, const std::string& path, std::string_view content)
{
    try {
        FileSystem::replaceFile(path, content);
        return true;
    } catch (const std::exception&) {
        BV_USER_LOG_AS(function, ERROR_LOG, "Could not open file for writing: " + path);
        return false;
    }
}

// exportTextEditor calls this on its own thread and exportTextWorker on the detached one, so
// whatever is added here has to work on both.
void writeTextExport(const char* function, const std::string& path, std::string_view text)
{
    if (writeExport(function, path, text))
        FrontendAPI::client().displayText("File exported successfully: " + path + "\n");
}

struct PlotlyTarget {
    /// Empty when the user has cancelled.
    std::string path;
    bool append = false;
};

PlotlyTarget askForPlotlyTarget(QWidget* parent)
{
    QMessageBox box(parent);
    box.setWindowTitle("Export Plot to Plotly");
    box.setText("Would you like to save the plot as a new HTML file or append it to an existing Plotly HTML file?");
    QPushButton* const create = box.addButton("Save to new File", QMessageBox::AcceptRole);
    const QPushButton* const append = box.addButton("Append to Existing File", QMessageBox::ActionRole);
    box.addButton("Cancel", QMessageBox::RejectRole);
    box.setDefaultButton(create);
    box.exec();

    const QString filter = "HTML Files (*.html)";
    const bool appends = box.clickedButton() == append;
    // Comparing with both wanted buttons covers Cancel and Escape alike, and either returns the
    // empty path.
    if (!appends && box.clickedButton() != create)
        return {};
    // The open dialog returns a file that exists, so its name is used unchanged. Only a new name
    // may need the suffix.
    const QString path =
        appends
            ? QFileDialog::getOpenFileName(parent, "Select Plotly HTML File to Append", FileDialogFolder::get(), filter)
            : QFileDialog::getSaveFileName(parent, "Export Plot to Plotly", FileDialogFolder::get(), filter);
    FileDialogFolder::chosen(path);
    if (appends)
        return {path.toStdString(), true};
    return {withSuffix(path.toStdString(), ".html")};
}

} // namespace

void Model::exportPlotAsImage()
{
    Plot* const plot = findCurrentPlot("Model::exportPlotAsImage");
    if (!plot)
        return;

    // Grabbing a widget draws its children too, so the info label is hidden for the picture and
    // then returned to its former state, which may have been hidden already. A return between
    // these steps would leave the label off.
    const bool showsInfo = plot->getInfoLabelVisible();
    plot->setInfoLabelVisible(false);
    const QPixmap picture = plot->grab();
    plot->setInfoLabelVisible(showsInfo);

    const std::string filter = FileExtension::toFilterString({FileExtension::PNG, FileExtension::JPEG});
    const std::string path =
        withSuffix(FrontendAPI::client().getSaveFileName("Export Plot As Image", {}, filter), ".png");
    if (path.empty())
        return;
    // Without an explicit format, Qt picks it from the suffix, which is why withSuffix has to run
    // first.
    if (picture.save(QString::fromStdString(path)))
        BV_USER_LOG_INFO("Plot exported as image successfully: " + path);
    else
        BV_USER_LOG_ERROR("Failed to save plot image to file: " + path);
}

void Model::exportPlotAsPlotly()
{
    constexpr char function[] = "Model::exportPlotAsPlotly";
    Plot* const plot = findCurrentPlot(function);
    if (!plot)
        return;

    // The plot may be reloaded while the dialogs are open.
    const PlotlyPage page(*plot);
    const auto [path, append] = askForPlotlyTarget(plot->window());
    if (path.empty())
        return;

    std::string former;
    // The file is read only for an append. If that fails nothing is written, as a page built from
    // an empty text would replace the user's earlier plots.
    if (uint64_t size = 0; append && !FileSystem::readFile(path, former, size))
        BV_USER_LOG_AS(function, ERROR_LOG, "Could not open existing file for appending: " + path);
    else
        writeExport(function, path, append ? page.appendTo(former) : page.toHtml());
}

void Model::exportTextEditor()
{
    const auto* const view = dynamic_cast<TextEditorView*>(FrontendAPI::client().getCurrentView());
    if (!view) {
        BV_LOG_ERROR("Current view is not a text editor");
        return;
    }

    // Becomes null if the editor is destroyed while the file dialog is open, which is tested after
    // the dialog.
    const QPointer<TextEditor> editor = view->getTextEditor();
    if (view->getViewContentModified())
        editor->slotSaveRequested();
    // A flag that is still set is the sign of a failed save. The worker reads the text from the
    // model service and not from the editor, so unsaved changes would be missing from the file.
    if (view->getViewContentModified()) {
        BV_LOG_ERROR("Could not export text editor content because saving failed");
        return;
    }

    const std::string path =
        FrontendAPI::client().getSaveFileName("Export To File", {}, editor->getFileExtensionFilter());
    if (path.empty() || !editor)
        return;
    if (!editor->hasMoreToLoad())
        return writeTextExport("Model::exportTextEditor", path, editor->toPlainText().toStdString());

    setClientBusy(exportingText, true);
    // std::thread keeps its own copies of the arguments, so the worker's references stay valid
    // after this method has returned.
    std::thread(exportTextWorker, path, view->getViewData().getEntityName()).detach();
}

void Model::exportTextWorker(const std::string& path, const std::string& entityName)
{
    constexpr char function[] = "Model::exportTextWorker";
    if (const std::optional<std::string> text = fetchWholeText(function, entityName))
        writeTextExport(function, path, *text);
    // Has to be reached after a failed fetch or write too, or the client would stay locked. An
    // early return above would skip it.
    setClientBusy(exportingText, false);
}

} // namespace bv::viewer
