/*
 * Builds the editor's view, a property grid beside two text tabs, and turns the grid's values and
 * the base text into a colour style file. A built-in style fills m_entries, parsing the base adds
 * entries for its macros, and updatePropertyGrid() copies the result into the grid. From there
 * generateFile() reads the grid, not m_entries, so the user's edits count. The generated tab is
 * the source for both applying and exporting, so neither sees changes made since the last
 * generation. The base must be in its editor before it is parsed, and parsed before the grid is
 * filled.
 */
#include "BVColorStyleEditor/ColorStyleEditor.h"

#include "BVColorStyles/BuiltInColorStyles.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyPainter2D.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Containers/Splitter.h"
#include "BVWidgets/Containers/TabWidget.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/TextEditor/TextEditor.h"
#include "BVWidgets/Views/WidgetView.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// These keys name values stored between runs; a changed key no longer finds the path saved under
// the old one.
const QString lastBaseKey = "ColorStlyeEditor.LastBaseExport";
const QString lastExportKey = "LastColorStyleEditorExportFile";
const QString baseFilter = "Bravine Style Sheet Base (*.bvssb)";
// The group names are used twice: updatePropertyGrid() creates the groups with them and
// generateFile() finds them again. Both sides must use the same constants, or the values of a
// group would be missing from the generated file.
constexpr const char* generalGroup = "General";
constexpr const char* painterGroup = "Painter";
constexpr const char* integerGroup = "Integer Numbers";
constexpr const char* decimalGroup = "Decimal Numbers";
constexpr const char* fileGroup = "Files";

std::shared_ptr<QSettings> settingsStore()
{
    return bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
}

/// Replaces the file only once the whole text is written.
bool writeWhole(const QString& path, const QByteArray& data, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // commit() is reached only if every byte was accepted. Without it QSaveFile drops its
    // temporary file, so an existing file at the path keeps its old content.
    if (file.write(data) != data.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Returns null and logs when the property is of another kind. The log origin is fixed to
// generateFile because that is where the casts are made; its callers give up on null.
template <typename Kind>
const Kind* castProperty(const bv::Property* property)
{
    const auto* kind = dynamic_cast<const Kind*>(property);
    if (!kind) {
        BV_LOG_AS("ColorStyleEditor::generateFile", bv::ERROR_LOG, "Property cast failed");
    }
    return kind;
}

} // namespace

// Works in a fixed order: widgets, menu, path of the base, first style, and signals last. A base
// that cannot be loaded is logged and does not stop the tool from opening, so the result is true
// in either case.
bool ColorStyleEditor::runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content)
{
    auto* splitter = new bv::Splitter;
    m_view = createCentralWidgetView(splitter, "ColorStyle Editor");
    content.addView(m_view);
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    m_propertyGrid = new bv::PropertyGrid(splitter);
    // The wrapper is ours and ends with us; its widget may end before it, with the view it lies in.
    m_propertyGrid->setParent(this);

    m_tabs = new bv::TabWidget(container);
    m_generatedEditor = new bv::TextEditor;
    m_generatedEditor->setReadOnly(true);
    m_baseEditor = new bv::TextEditor;
    m_baseEditor->setNewLineWithSamePrefix(true);
    m_baseEditor->setDuplicateLineShortcutEnabled(true);
    m_baseEditor->setEnableSameTextHighlighting(true);
    m_tabs->addTab(m_baseEditor, "Base");
    m_tabs->addTab(m_generatedEditor, "Generated");
    auto* generateButton = new bv::PushButton("Generate", container);
    auto* applyButton = new bv::PushButton("Apply", container);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(generateButton, 0);
    layout->addWidget(applyButton, 0);
    splitter->addWidget(m_propertyGrid->getQWidget());
    splitter->addWidget(container);

    // Without a menu from the caller, the actions go into one owned by the splitter, so the
    // connections below have valid actions and the menu is deleted with the view.
    QMenu* menu = rootMenu ? rootMenu : new QMenu(splitter);
    QAction* brightAction = menu->addAction("Set Bright");
    QAction* darkAction = menu->addAction("Set Dark");
    QAction* blueAction = menu->addAction("Set Blue");
    menu->addSeparator();
    QAction* applyAction = menu->addAction("Apply As current");
    QAction* exportAction = menu->addAction("Export Color Style");
    menu->addSeparator();
    QAction* importBaseAction = menu->addAction("Import Style Sheet Base");
    QAction* exportBaseAction = menu->addAction("Export Style Sheet Base");

    // The base is looked for in three steps: the path remembered from an earlier run, then the
    // file below the developer root, then a dialog. With BRAVINE_DEV_ROOT set to /home/dev the
    // second step gives /home/dev/Tools/BVToolkit/data/StyleSheetBase.bvssb. That path is not
    // stored here; it is remembered once the base is exported.
    m_baseFilePath = settingsStore()->value(lastBaseKey).toString();
    if (m_baseFilePath.isEmpty()) {
        const std::string root = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT");
        if (!root.empty()) {
            m_baseFilePath = QString::fromStdString(root) + developerBasePath;
        } else {
            selectStyleSheetBaseFile();
        }
    }

    // Exceptions end here so that the shortcuts and signals below are still connected and the user
    // can load another style or base.
    try {
        const std::string& current = bv::GlobalColorStyle::instance().getCurrentStyleName();
        // Bright is the fallback. An empty current name leads to it silently, an unknown one with
        // a logged error.
        bv::ColorStyleName style = bv::ColorStyleName::Bright;
        if (current == toString(bv::ColorStyleName::Blue)) {
            style = bv::ColorStyleName::Blue;
        } else if (current == toString(bv::ColorStyleName::Dark)) {
            style = bv::ColorStyleName::Dark;
        } else if (!current.empty() && current != toString(bv::ColorStyleName::Bright)) {
            BV_LOG_ERROR("Unknown color style name \"" + current + "\"");
        }
        // Each step needs the one before: the style replaces all entries, the base text must be in
        // the editor for parsing, parsing must add its entries before the grid is filled, and
        // generating reads the grid.
        loadBuiltInStyle(style);
        initializeStyleSheetBase();
        parseStyleSheetBaseFile();
        updatePropertyGrid();
        slotGenerate();
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    } catch (...) {
        BV_LOG_ERROR("Unknown error");
    }

    // One shortcut for each widget, active only while the focus is in that widget or its children,
    // so the keys do nothing from the generated tab. The cast gives both list elements the same
    // type, which the loop's braced list needs.
    for (QWidget* target : {m_propertyGrid->getQWidget(), static_cast<QWidget*>(m_baseEditor)}) {
        auto* shortcut = new QShortcut(QKeySequence("Ctrl+Shift+B"), target);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &ColorStyleEditor::slotGenerateAndApply);
    }
    connect(brightAction, &QAction::triggered, this, &ColorStyleEditor::slotBright);
    connect(darkAction, &QAction::triggered, this, &ColorStyleEditor::slotDark);
    connect(blueAction, &QAction::triggered, this, &ColorStyleEditor::slotBlue);
    connect(generateButton, &QPushButton::clicked, this, &ColorStyleEditor::slotGenerate);
    connect(applyButton, &QPushButton::clicked, this, &ColorStyleEditor::slotApplyAsCurrent);
    connect(applyAction, &QAction::triggered, this, &ColorStyleEditor::slotApplyAsCurrent);
    connect(exportAction, &QAction::triggered, this, &ColorStyleEditor::slotExport);
    connect(importBaseAction, &QAction::triggered, this, &ColorStyleEditor::slotImportBase);
    connect(exportBaseAction, &QAction::triggered, this, &ColorStyleEditor::slotExportBase);
    connect(m_baseEditor, &bv::TextEditor::saveRequested, this, &ColorStyleEditor::slotExportBase);
    // Connected after the first load on purpose of order: filling the editor above changes its
    // text, and an earlier connection would mark the untouched base as changed.
    connect(m_baseEditor, &QPlainTextEdit::textChanged, this, &ColorStyleEditor::slotBaseChanged);
    return true;
}

// Replaces m_entries as a whole, including entries that an earlier parse added for macros of the
// base, so parseStyleSheetBaseFile() has to follow. The name is set after the assignment, which
// would otherwise overwrite it.
void ColorStyleEditor::loadBuiltInStyle(bv::ColorStyleName name)
{
    m_entries = bv::getBuiltInColorStyle(name);
    m_entries.name = toString(name);
}

// Serves the three style slots. Rebuilding the grid discards the user's edits in it, while the
// generated tab keeps its text until the next generation.
void ColorStyleEditor::loadBuiltInStyleAndBase(bv::ColorStyleName name)
{
    loadBuiltInStyle(name);
    parseStyleSheetBaseFile();
    updatePropertyGrid();
}

// Parses the text in the editor, not the file on disk, so unsaved changes to the base count as
// well.
void ColorStyleEditor::parseStyleSheetBaseFile()
{
    m_entries.addEntriesOfBase(m_baseEditor->toPlainText().toStdString());
}

// Rebuilds the grid from m_entries; edits made in the grid are not written back first and are
// lost. Each entry's name becomes the property name, which generateFile() uses as the key when it
// reads the values back.
void ColorStyleEditor::updatePropertyGrid()
{
    bv::PropertyGridCfg config;
    bv::PropertyGroup* general = config.addRootGroup(generalGroup);
    general->addProperty<bv::PropertyString>("Name", m_entries.name);
    bv::PropertyGroup* painters = config.addRootGroup(painterGroup);
    for (const auto& [name, painter] : m_entries.painters) {
        painters->addProperty<bv::PropertyPainter2D>(name, painter.get());
    }
    bv::PropertyGroup* integers = config.addRootGroup(integerGroup);
    for (const auto& [name, value] : m_entries.integers) {
        integers->addProperty<bv::PropertyInt>(name, value);
    }
    bv::PropertyGroup* decimals = config.addRootGroup(decimalGroup);
    for (const auto& [name, value] : m_entries.doubles) {
        decimals->addProperty<bv::PropertyDouble>(name, value);
    }
    bv::PropertyGroup* files = config.addRootGroup(fileGroup);
    for (const auto& [name, path] : m_entries.files) {
        files->addProperty<bv::PropertyString>(name, path);
    }

    // Keeps the grid from emitting signals while it is being filled; the block ends when the
    // function returns.
    const QSignalBlocker blocker(m_propertyGrid);
    m_propertyGrid->setupGridFromConfig(config);
}

// Collects all groups of the grid into a new definition and combines it with the base text. One
// property of the wrong kind or one missing painter ends the whole run, so a file with some of its
// values left out for that reason is not produced.
std::optional<std::string> ColorStyleEditor::generateFile() const
{
    constexpr const char* origin = "ColorStyleEditor::generateFile";
    const bv::PropertyGridCfg shown = m_propertyGrid->createGridConfig();
    const bv::PropertyGroup* general = shown.findGroup(generalGroup);
    const bv::Property* nameProperty = general ? general->findPropertyByPath("Name") : nullptr;
    if (!nameProperty) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Name property not found");
        return std::nullopt;
    }
    bv::ColorStyleDefinition definition;
    const auto* name = castProperty<bv::PropertyString>(nameProperty);
    if (!name) {
        return std::nullopt;
    }
    definition.name = name->getValue();

    // The lambda returns a reference, so a missing group needs an empty list that outlives the
    // call. Such a group then simply adds no values, unlike a missing name, which ends the
    // generation.
    static const bv::PropertyGroup::Properties none;
    const auto propertiesOf = [&](const char* group) -> const bv::PropertyGroup::Properties& {
        const bv::PropertyGroup* found = shown.findGroup(group);
        return found ? found->getProperties() : none;
    };
    for (const auto& property : propertiesOf(painterGroup)) {
        const auto* painter = castProperty<bv::PropertyPainter2D>(property.get());
        if (!painter) {
            return std::nullopt;
        }
        if (!painter->getPainter()) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "No painter set");
            return std::nullopt;
        }
        // The definition gets its own copy of the painter and does not share the one held by the
        // grid's configuration.
        definition.painters[painter->getPropertyName()] = painter->getPainter()->createCopy();
    }
    for (const auto& property : propertiesOf(fileGroup)) {
        const auto* file = castProperty<bv::PropertyString>(property.get());
        if (!file) {
            return std::nullopt;
        }
        definition.files[file->getPropertyName()] = file->getValue();
    }
    for (const auto& property : propertiesOf(integerGroup)) {
        const auto* integer = castProperty<bv::PropertyInt>(property.get());
        if (!integer) {
            return std::nullopt;
        }
        definition.integers[integer->getPropertyName()] = integer->getValue();
    }
    for (const auto& property : propertiesOf(decimalGroup)) {
        const auto* decimal = castProperty<bv::PropertyDouble>(property.get());
        if (!decimal) {
            return std::nullopt;
        }
        definition.doubles[decimal->getPropertyName()] = decimal->getValue();
    }
    return definition.generateFile(m_baseEditor->toPlainText().toStdString());
}

// If generation fails, the generated tab keeps its previous text; the reason has already been
// logged by generateFile().
void ColorStyleEditor::slotGenerate()
{
    if (const std::optional<std::string> file = generateFile()) {
        m_generatedEditor->setPlainText(QString::fromStdString(*file));
        BV_LOG_INFO("Color Style generated");
    }
}

// Applies the text of the generated tab as it stands, without generating it anew. An empty tab is
// refused with a warning.
void ColorStyleEditor::slotApplyAsCurrent()
{
    const QByteArray data = m_generatedEditor->toPlainText().toUtf8();
    if (data.isEmpty()) {
        BV_LOG_WARNING("No data to apply");
        return;
    }
    bv::GlobalColorStyle::instance().addStyle(data, true, true);
}

void ColorStyleEditor::slotGenerateAndApply()
{
    // A changed base is saved first. If the user cancels the file dialog or writing fails, nothing
    // is generated or applied; an unchanged base skips the save.
    if (m_baseEditor->getContentChanged() && !slotExportBase()) {
        return;
    }
    slotGenerate();
    slotApplyAsCurrent();
}

// Each failure, an empty file included, is logged and leaves the editor's text as it was; the text
// is replaced only once data has been read.
void ColorStyleEditor::initializeStyleSheetBase()
{
    if (m_baseFilePath.isEmpty()) {
        BV_LOG_ERROR("No style sheet base file selected");
        return;
    }
    QFile file(m_baseFilePath);
    if (!file.exists()) {
        BV_LOG_ERROR("Style sheet base file does not exist");
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        BV_LOG_ERROR("Failed to open style sheet base file for reading");
        return;
    }
    const QByteArray data = file.readAll();
    if (data.isEmpty()) {
        BV_LOG_ERROR("Style sheet base file is empty");
        return;
    }
    m_baseEditor->setPlainText(QString::fromUtf8(data));
}

// Cancelling the dialog returns an empty path. It replaces m_baseFilePath, but the path in the
// settings stays, so the next start can still find the last file chosen.
void ColorStyleEditor::selectStyleSheetBaseFile()
{
    m_baseFilePath = QFileDialog::getOpenFileName(m_baseEditor, "Import Style Sheet Base", m_baseFilePath, baseFilter);
    if (!m_baseFilePath.isEmpty()) {
        settingsStore()->setValue(lastBaseKey, m_baseFilePath);
    }
}

// After a cancelled dialog the path is empty, so initializeStyleSheetBase() logs an error and the
// editor keeps its text.
void ColorStyleEditor::slotImportBase()
{
    selectStyleSheetBaseFile();
    initializeStyleSheetBase();
}

void ColorStyleEditor::slotBaseChanged()
{
    // Index 0 is the base tab because runTool() adds it first; exportBase() takes the star away
    // again through the same index.
    m_tabs->setTabText(0, "Base*");
}

// Asks for a file only when no path is known yet; later saves go to the same file without a
// question. A cancelled dialog leaves the path empty, so exportBase() is not called and the result
// is false.
bool ColorStyleEditor::slotExportBase()
{
    if (m_baseFilePath.isEmpty()) {
        m_baseFilePath = QFileDialog::getSaveFileName(m_baseEditor, "Export Style Sheet Base", QString(), baseFilter);
    }
    return !m_baseFilePath.isEmpty() && exportBase(m_baseFilePath);
}

bool ColorStyleEditor::exportBase(const QString& path)
{
    QString error;
    if (!writeWhole(path, m_baseEditor->toPlainText().toUtf8(), error)) {
        BV_LOG_AS("ColorStyleEditor::slotExportBase", bv::ERROR_LOG,
                  "Failed to open file for writing. File: \"" + path.toStdString() + "\": " + error.toStdString());
        return false;
    }
    // Reached only after a complete write. On failure the star, the editor's changed state and the
    // remembered path all stay as they were, so slotGenerateAndApply() will try to save again.
    settingsStore()->setValue(lastBaseKey, path);
    m_tabs->setTabText(0, "Base");
    m_baseEditor->setContentSaved();
    BV_LOG_AS("ColorStyleEditor::slotExportBase", bv::INFORMATION_LOG,
              "StyleSheet Base exported to: \"" + path.toStdString() + "\"");
    return true;
}

void ColorStyleEditor::slotExport()
{
    if (m_generatedEditor->toPlainText().isEmpty()) {
        BV_LOG_WARNING("No data to apply");
        return;
    }
    QString start = settingsStore()->value(lastExportKey).toString();
    // Reduces the last exported file to its folder, accepting both kinds of separator and cutting
    // at the later one: for /a/b/x.bvcsf the last slash is at 4, which leaves /a/b. Without a
    // separator, as on the first export with no stored path, the text stays unchanged.
    if (const qsizetype cut = std::max(start.lastIndexOf('/'), start.lastIndexOf('\\')); cut >= 0) {
        start = start.left(cut);
    }
    const QString path =
        QFileDialog::getSaveFileName(nullptr, "Export Color Style File", start, "Color Style Files (*.bvcsf)");
    if (!path.isEmpty()) {
        exportColorStyle(path);
    }
}

// Writes the generated tab's text to the given path without a dialog. The path is remembered as
// the start for the next export only if the write succeeded.
bool ColorStyleEditor::exportColorStyle(const QString& path)
{
    QString error;
    if (!writeWhole(path, m_generatedEditor->toPlainText().toUtf8(), error)) {
        BV_LOG_AS("ColorStyleEditor::slotExport", bv::ERROR_LOG,
                  "Failed to open file for writing: \"" + path.toStdString() + "\": " + error.toStdString());
        return false;
    }
    settingsStore()->setValue(lastExportKey, path);
    BV_LOG_AS("ColorStyleEditor::slotExport", bv::INFORMATION_LOG,
              "Color style exported \"" + path.toStdString() + "\"");
    return true;
}
