/*
 * Scans a source folder for sequence diagrams and opens the ones the user picks as graphics views.
 * slotRunParser() copies the inputs into a ParserConfig and hands it to a single worker thread.
 * The worker fills a parser of its own, leaves it in m_workerResults and queues
 * slotParserFinished(), which joins the thread, moves the results to m_results and fills the tree.
 * A double click or the Generate button then looks up the item in m_results and draws its
 * function. setBusy() locks the inputs during a run, and starting a run closes the views of the
 * one before.
 */
#include "BVDiagramGenerator/DiagramGenerator.h"

#include "BVCore/Service/BasicServiceInformation.h"
#include "BVSystem/Directories/IgnoreRules.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Time/DateTime.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVToolkitWidgets/ExportableGraphicsView.h"
#include "BVWidgets/Containers/ExpanderWidget.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/Inputs/PathBrowseEdit.h"
#include "BVWidgets/SequenceDiagrams/SequenceDiaSceneBuilder.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetFilter.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>

namespace {

using enum bvtoolkit::APIInterface::LogType;

// restoreToolSettings() and prepareToolShutdown() share these keys; under a changed key, values
// saved earlier are no longer found.
const QString rootPathKey = "DiagramGenerator.RootPath";
const QString ignoreDataKey = "DiagramGenerator.IgnoreData";
// The tree items carry their kind and lookup name in these roles, because the visible text of a
// diagram also holds its function's name.
constexpr int kindRole = Qt::UserRole;
constexpr int nameRole = Qt::UserRole + 1;

// Called from the worker thread as well as from the GUI thread.
void say(bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log("DiaGen", type, text);
}

// The syntax is the item data of m_syntaxBox. An unknown one gives an empty list, which
// collectParserConfig() rejects. The dots are added by the worker.
QStringList extensionsOf(int syntax)
{
    return syntax == 0 ? QStringList{"cpp", "cxx", "c", "h", "hpp", "hxx"} : QStringList{};
}

// The item has no parent yet; the tree or item the caller adds it to takes ownership. Headers get
// no name, since they stand for no result.
bv::TreeWidgetItem* createItem(const QString& text, DiagramGenerator::ItemKind kind, const QString& name = {})
{
    auto* item = new bv::TreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kindRole, static_cast<int>(kind));
    if (kind != DiagramGenerator::Header) {
        item->setData(0, nameRole, name);
    }
    return item;
}

// Valid diagrams and functions are counted by the size of the result maps, invalid ones by the
// parser's own counters.
std::string summaryOf(const bv::SequenceDiaCfgParser& parser)
{
    using bv::DateTime;
    return "Parse Summary:\n\tFiles Parsed: " + std::to_string(parser.getFilesParsed()) +
           "\n\tInvalid Diagrams: " + std::to_string(parser.getInvalidDiagrams()) +
           "\n\tValid Diagrams: " + std::to_string(parser.getSequenceDiagrams().size()) +
           "\n\tInvalid Functions: " + std::to_string(parser.getInvalidFunctions()) +
           "\n\tValid Functions: " + std::to_string(parser.getSequenceFunctions().size()) +
           "\n \n\tParse time: " + DateTime::intervalToString(parser.getParseTime()) +
           "\n\tValidation time: " + DateTime::intervalToString(parser.getValidationTime()) +
           "\n\tTotal time: " + DateTime::intervalToString(parser.getTotalRuntime());
}

} // namespace

// Holds one pattern per line. collectParserConfig() skips blank lines and those starting with "#",
// so the headings never reach the parser.
const QString DiagramGenerator::defaultIgnoreText = "# =============================================================\n"
                                                    "# Default Bravine Ignore Patterns\n"
                                                    "# =============================================================\n"
                                                    "\n"
                                                    "# === Bravine directories ===\n"
                                                    "Certificates/\n"
                                                    "Deployment/\n"
                                                    "Deployment_Documentation/\n"
                                                    "Deployment_Frontend/\n"
                                                    "DeploymentDocumentation/\n"
                                                    "Documentation/\n"
                                                    "Framework/\n"
                                                    "InstallationImages/\n"
                                                    "Scripts/\n"
                                                    "Templates/\n"
                                                    "ThirdParty/\n"
                                                    "Testdata/\n"
                                                    "\n"
                                                    "# === IDE / Editor directories ===\n"
                                                    ".vs/\n"
                                                    ".vscode/\n"
                                                    ".idea/\n"
                                                    ".settings/\n"
                                                    ".classpath\n"
                                                    ".project\n"
                                                    "\n"
                                                    "# === Build output ===\n"
                                                    "bin/\n"
                                                    "obj/\n"
                                                    "build/\n"
                                                    "dist/\n"
                                                    "out/\n"
                                                    "Debug/\n"
                                                    "Release/\n"
                                                    "x64/\n"
                                                    "x86/\n"
                                                    "CMakeFiles/\n"
                                                    "\n"
                                                    "# === Python ===\n"
                                                    "__pycache__/\n"
                                                    ".pytest_cache/\n"
                                                    ".tox/\n"
                                                    ".mypy_cache/\n"
                                                    "env/\n"
                                                    "venv/\n"
                                                    "# === General ===\n"
                                                    ".git/\n"
                                                    ".github/\n"
                                                    "\n";

DiagramGenerator::DiagramGenerator() = default;

DiagramGenerator::~DiagramGenerator()
{
    // Destroying a std::thread that is still joinable would terminate the process.
    waitForWorker();
}

// Blocks the calling thread until the parser is done. It does nothing when no run was started or
// the last one is already joined, so it can be called repeatedly.
void DiagramGenerator::waitForWorker()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

// Creates the widgets that the other methods use without a null check, so it has to run before the
// settings are restored or a slot is called.
bool DiagramGenerator::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    auto* root = new QWidget;
    content.addView(createCentralWidgetView(root, "Diagram Generator"));
    auto* layout = new QVBoxLayout(root);

    auto* topRow = new QHBoxLayout;
    m_rootPath = new bv::PathBrowseEdit(bv::PathBrowseMode::Directory);
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_rootPath->setParent(this);
    m_syntaxBox = new bv::ComboBox;
    // The data value 0 is what extensionsOf() receives as the syntax.
    m_syntaxBox->addItem("C++", 0);
    m_runButton = new bv::PushButton("Run");
    topRow->addWidget(new bv::Label("Root Path:"), 0);
    topRow->addWidget(m_rootPath->getQWidget(), 1);
    topRow->addWidget(new bv::Label("Syntax:"), 0);
    topRow->addWidget(m_syntaxBox, 0);
    topRow->addWidget(m_runButton, 0);
    layout->addLayout(topRow);

    auto* expander = new bv::ExpanderWidget("Ignore Patterns");
    m_ignoreEditor = new bv::TextEditor;
    expander->setWidget(m_ignoreEditor);
    layout->addWidget(expander, 0);

    auto* resultsGroup = new QGroupBox("Results");
    auto* resultsLayout = new QVBoxLayout(resultsGroup);
    auto* buttonRow = new QHBoxLayout;
    m_generateButton = new bv::PushButton("Generate");
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_generateButton);
    resultsLayout->addLayout(buttonRow);
    m_resultsTree = new bv::TreeWidgetFilter(nullptr, nullptr, 0);
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_resultsTree->setParent(this);
    m_resultsTree->getTreeWidget()->setColumnCount(1);
    m_resultsTree->getTreeWidget()->setHeaderHidden(true);
    resultsLayout->addWidget(m_resultsTree->getQWidget(), 1);
    layout->addWidget(resultsGroup, 1);

    // The status bar shows and hides its widgets as the tool becomes current; the bar inside shows only runs.
    auto* status = new QWidget;
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    m_progressBar = new QProgressBar(status);
    m_progressBar->setRange(0, 1);
    m_progressBar->setMaximumWidth(200);
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    statusLayout->addWidget(m_progressBar);
    content.addStatusWidget(status);

    connect(m_runButton, &QPushButton::clicked, this, &DiagramGenerator::slotRunParser);
    connect(m_generateButton, &QPushButton::clicked, this, &DiagramGenerator::slotGenerateResult);
    // The Generate button ends in the same slot, through slotGenerateResult().
    connect(m_resultsTree->getTreeWidget(), &QTreeWidget::itemDoubleClicked, this,
            &DiagramGenerator::slotResultItemDoubleClicked);
    return true;
}

void DiagramGenerator::restoreToolSettings(QSettings& settings)
{
    QString rootPath = settings.value(rootPathKey, QString()).toString();
    // Without a saved path the environment variable supplies the default; a saved path takes
    // precedence over it.
    if (rootPath.isEmpty()) {
        rootPath = QString::fromStdString(bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT"));
    }
    m_rootPath->setPath(rootPath);
    const QString ignoreText = settings.value(ignoreDataKey, QString()).toString();
    // An empty saved text counts as none, so clearing the editor brings the default patterns back
    // at the next restore.
    m_ignoreEditor->setPlainText(ignoreText.isEmpty() ? defaultIgnoreText : ignoreText);
}

// Saves the inputs first and then blocks until a running parse has finished, since the worker has
// no way to be cancelled here.
bool DiagramGenerator::prepareToolShutdown(QSettings& settings)
{
    settings.setValue(rootPathKey, m_rootPath->getPath());
    settings.setValue(ignoreDataKey, m_ignoreEditor->toPlainText());
    // The worker may not outlive the tool's widgets.
    waitForWorker();
    return true;
}

QString DiagramGenerator::globToRegex(const QString& pattern)
{
    if (pattern.isEmpty()) {
        return {};
    }
    QString text = pattern;
    // A backslash is thus a separator and not an escape for the next character.
    text.replace('\\', '/');
    const bool isDirectory = text.endsWith('/');
    if (isDirectory) {
        text.chop(1);
    }
    QString result;
    result.reserve(2 * pattern.size());
    // A leading slash ties the pattern to the start of the path; without one it may match at any
    // depth.
    if (text.isEmpty() || !text.startsWith('/')) {
        result += "(^|.*/)";
    } else {
        result += '^';
        text.remove(0, 1);
    }
    for (const QChar character : text) {
        // Characters with a meaning in regular expressions are taken literally; an unescaped dot
        // in ".git" would match any character.
        if (QStringLiteral("$()+.[]\\^{}|").contains(character)) {
            result += '\\';
            result += character;
        } else if (character == '*') {
            // This also matches slashes, so a star reaches across folders.
            result += ".*";
        } else if (character == '?') {
            result += '.';
        } else {
            result += character;
        }
    }
    result += isDirectory ? "(/.*)?$" : "($|/.*)";
    return result;
}

// Reads the widgets and therefore belongs on the GUI thread. When it returns false, the reason has
// been logged and the config may be partly filled.
bool DiagramGenerator::collectParserConfig(ParserConfig& config) const
{
    if (m_rootPath->getPath().isEmpty()) {
        say(Warning, "Please specify a valid root path");
        return false;
    }
    config.rootPath = m_rootPath->getPath();
    config.syntax = m_syntaxBox->currentData(Qt::UserRole).toInt();
    config.fileExtensions = extensionsOf(config.syntax);
    if (config.fileExtensions.isEmpty()) {
        say(Error, "No file extensions specified for the selected syntax");
        return false;
    }
    for (const QString& part : m_ignoreEditor->toPlainText().split('\n', Qt::SkipEmptyParts)) {
        const QString line = part.trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QString expression = globToRegex(line);
        if (expression.isEmpty()) {
            continue;
        }
        // The expression only serves to test the pattern. The config gets the original line,
        // because IgnoreRules parses the patterns itself in the worker. One invalid pattern costs
        // a warning, not the run.
        if (QRegularExpression(expression, QRegularExpression::CaseInsensitiveOption).isValid()) {
            config.ignorePatterns.append(line);
        } else {
            say(Warning, "Ignoring invalid ignore pattern: " + line);
        }
    }
    return true;
}

void DiagramGenerator::slotRunParser()
{
    ParserConfig config;
    // Both checks come before anything is cleared, so a refused run leaves the earlier results and
    // views in place. The busy check goes first to avoid warnings during a run.
    if (m_isBusy || !collectParserConfig(config)) {
        return;
    }
    m_results.clear();
    m_resultsTree->getTreeWidget()->clear();
    for (const QPointer<bv::WidgetView>& view : m_openViews) {
        // The pointer is null when the view has been deleted in the meantime.
        if (view) {
            bv::GlobalWidgetViewManager::instance().closeView(view);
        }
    }
    m_openViews.clear();
    setBusy(true);
    // Assigning to a std::thread that is still joinable would terminate the process.
    waitForWorker();
    try {
        // The config is moved into the thread, so the worker needs no access to the widgets. The
        // constructor throws when the system cannot start a thread, and the tool must then leave
        // the busy state, as no slotParserFinished() will follow.
        m_worker = std::thread(&DiagramGenerator::runParserWorker, this, std::move(config));
    } catch (const std::exception& error) {
        say(Error, "Failed to start the parser: " + QString::fromStdString(error.what()));
        setBusy(false);
    }
}

// Runs on the worker thread and leaves the widgets alone. An exception that left a thread function
// would terminate the process, so parsing errors of any type are caught. Success and both error
// branches go on to the handover at the end, without which the tool would stay busy.
void DiagramGenerator::runParserWorker(ParserConfig config)
{
    say(Information, "Starting parser worker...");
    bv::SequenceDiaCfgParser parser;
    try {
        std::list<std::string> extensions;
        for (const QString& extension : config.fileExtensions) {
            // Turns "cpp" into ".cpp".
            extensions.push_back("." + extension.toStdString());
        }
        const bv::IgnoreRules rules = bv::IgnoreRules::parseFromText(config.ignorePatterns.join('\n').toStdString());
        parser.parseDirectory(std::filesystem::path(config.rootPath.toStdString()), false, extensions, rules,
                              bv::SequenceDiaCfgParser::SuppressWarnings);
        say(Information, QString::fromStdString(summaryOf(parser)));
    } catch (const std::exception& error) {
        // An unreadable root: the run ends without results, and the tool takes new runs again.
        say(Error, "Failed to parse \"" + config.rootPath + "\": " + QString::fromStdString(error.what()));
        // Drops what was parsed before the error, so the tree does not show part of a result.
        parser.clear();
    } catch (...) {
        say(Error, "Failed to parse \"" + config.rootPath + "\"");
        parser.clear();
    }
    // Needs no lock: it is written before the slot is queued, and the GUI thread reads it only
    // after joining this thread.
    m_workerResults = std::move(parser);
    // The queued call runs the slot in the thread this object lives in. A direct call would have
    // the worker join itself and change widgets from the wrong thread.
    QMetaObject::invokeMethod(this, &DiagramGenerator::slotParserFinished, Qt::QueuedConnection);
}

// Second half of a run, back on the GUI thread. Both headers are added even when there are no
// results below them.
void DiagramGenerator::slotParserFinished()
{
    // Returns almost at once, because queuing this slot was the worker's last step.
    waitForWorker();
    m_results = std::move(m_workerResults);
    // A moved-from object has no state to rely on; clearing gives it a known one for the next run.
    m_workerResults.clear();
    bv::TreeWidget* tree = m_resultsTree->getTreeWidget();
    bv::TreeWidgetItem* diagrams = createItem("Sequence Diagrams", Header);
    tree->addTopLevelItem(diagrams);
    for (const auto& [key, diagram] : m_results.getSequenceDiagrams()) {
        const QString name = QString::fromStdString(diagram.getName());
        // The stored name is later passed to find() on the result map, so it has to equal the
        // map's key.
        diagrams->addChild(
            createItem(name + " (Function: " + QString::fromStdString(diagram.getFunctionName()) + ")", Diagram, name));
    }
    bv::TreeWidgetItem* functions = createItem("Sequence Functions", Header);
    tree->addTopLevelItem(functions);
    for (const auto& [key, function] : m_results.getSequenceFunctions()) {
        const QString name = QString::fromStdString(function.getName());
        functions->addChild(createItem(name, Function, name));
    }
    setBusy(false);
}

// Changes the flag and the widgets together. The flag guards slotRunParser() itself, whichever way
// it is called, while the disabled widgets keep the user from changing inputs or opening results
// during a run.
void DiagramGenerator::setBusy(bool busy)
{
    m_isBusy = busy;
    m_rootPath->getLineEdit()->setEnabled(!busy);
    m_rootPath->getPushButton()->setEnabled(!busy);
    m_syntaxBox->setEnabled(!busy);
    m_runButton->setEnabled(!busy);
    m_generateButton->setEnabled(!busy);
    m_resultsTree->getQWidget()->setEnabled(!busy);
    // Read-only instead of disabled, so the patterns can still be scrolled and selected.
    m_ignoreEditor->setReadOnly(busy);
    // With minimum and maximum both 0, QProgressBar shows a moving indicator instead of a
    // percentage, as the length of a run is not known.
    m_progressBar->setRange(0, busy ? 0 : 1);
    m_progressBar->setVisible(busy);
}

// No selection does nothing, and more than one item is refused with a message.
void DiagramGenerator::slotGenerateResult()
{
    const QList<QTreeWidgetItem*> selected = m_resultsTree->getTreeWidget()->selectedItems();
    if (selected.size() == 1) {
        slotResultItemDoubleClicked(selected.front(), 0);
    } else if (selected.size() > 1) {
        say(Error, "Invalid selection");
    }
}

void DiagramGenerator::slotResultItemDoubleClicked(QTreeWidgetItem* item, int)
{
    bool isNumber = false;
    const int kind = item->data(0, kindRole).toInt(&isNumber);
    // A missing role also reads as 0, so only this flag tells it apart from a real kind of 0.
    if (!isNumber) {
        say(Error, "Invalid item data");
        return;
    }
    const std::string name = item->data(0, nameRole).toString().toStdString();
    const auto& diagrams = m_results.getSequenceDiagrams();
    const auto& functions = m_results.getSequenceFunctions();
    if (kind == Header) {
        return;
    }
    if (kind == Diagram) {
        const auto diagram = diagrams.find(name);
        if (diagram == diagrams.end()) {
            say(Error, "Could not find sequence diagram: " + QString::fromStdString(name));
            return;
        }
        // A diagram is drawn through the function it names, so both kinds of item end in
        // openView() with a function.
        const auto function = functions.find(diagram->second.getFunctionName());
        if (function == functions.end()) {
            say(Error, "Could not find sequence function for diagram: " +
                           QString::fromStdString(diagram->second.getFunctionName()));
            return;
        }
        // The pointer leads into m_results and is valid until the next run replaces them;
        // openView() draws from it before it returns.
        openView("Diagram: " + name, &function->second);
    } else if (kind == Function) {
        const auto function = functions.find(name);
        if (function == functions.end()) {
            say(Error, "Could not find sequence function: " + QString::fromStdString(name));
            return;
        }
        openView("Function: " + name, &function->second);
    } else {
        say(Error, "Unknown item type (" + QString::number(kind) + ")");
    }
}

// Returns the new view, or null after logging when the view manager refuses it. The function must
// not be null.
bv::WidgetView* DiagramGenerator::openView(const std::string& name, const bv::SequenceDiaFunctionCfg* function)
{
    // Named after what it shows, so that views of different diagrams stand side by side.
    auto* view = new ExportableGraphicsView;
    // The name begins with "Diagram: " or "Function: ", so a diagram and a function of the same
    // name still get separate views.
    view->getViewData().setEntityName("DiagramGenerator_" + name);
    view->getViewData().setTitle(name);
    if (!bv::GlobalWidgetViewManager::instance().addView(bv::BasicServiceInformation(), view)) {
        // The manager did not accept the view, so it still belongs to this method.
        delete view;
        say(Error, "Failed to add sequence diagram view to global view manager");
        return nullptr;
    }
    // The scene is built only once the view has been accepted, so a refused one costs no drawing.
    bv::SequenceDiaSceneBuilder builder(view->getGraphicsView());
    builder.addFunction(*function);
    builder.build();
    // Stored as a QPointer, which turns null when the view is deleted, so closing a view elsewhere
    // leaves no dangling entry.
    m_openViews.emplace_back(view);
    return view;
}

// Leaves out views that have been deleted; their null entries stay in m_openViews until the next
// run clears the list.
std::list<bv::WidgetView*> DiagramGenerator::getOpenViews() const
{
    std::list<bv::WidgetView*> views;
    for (const QPointer<bv::WidgetView>& view : m_openViews) {
        if (view) {
            views.push_back(view);
        }
    }
    return views;
}
