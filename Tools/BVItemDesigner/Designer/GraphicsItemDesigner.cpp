/*
 * Runs the item designer: it connects the drawing view, the explorer, the preview and the tool
 * bar, and moves designs between them and files. A new item comes from a finished drawing, a
 * duplicate or a file, and ends up both in the view and in the navigation, whose list is the basis
 * for preview and export. Files are read completely into a ReadDesign before the current design is
 * cleared, so a failed read changes nothing on screen. runTool creates the widgets that the other
 * methods use. The export settings persist across sessions through restoreToolSettings and
 * prepareToolShutdown.
 */
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerExportDialog.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerImageExportDialog.h"
#include "BVItemDesigner/Export/ItemFileWriting.h"
#include "BVItemDesigner/Items/WrappedItemFactory.h"
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigation.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerPreview.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerToolBar.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVToolkitAPI/ToolWidgets.h"
#include "BVWidgets/Graphics/GraphicsItem.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"

#include <QFile>
#include <QFileDialog>
#include <QSettings>

namespace {

// Both file requests share readDesign, which logs under the origin it is given, so a message names
// the request that failed.
constexpr char importOrigin[] = "GraphicsItemDesigner::slotImportRequested";
constexpr char updateOrigin[] = "GraphicsItemDesigner::slotUpdateConfigRequested";

std::string quoted(const QString& path)
{
    return "\"" + path.toStdString() + "\"";
}

} // namespace

GraphicsItemDesigner::GraphicsItemDesigner() = default;

// Defined where PropertyGrid is a complete type, as deleting it through the std::unique_ptr member
// requires.
GraphicsItemDesigner::~GraphicsItemDesigner() = default;

// Creates the parts in the order of their needs: the draw handler is built on the view, and the
// signals are connected once both ends exist. The menu is not used.
bool GraphicsItemDesigner::runTool(QMenu*, bvtoolkit::ToolWidgets& content)
{
    m_view = new GraphicsItemDesignerView(this);
    content.addView(createCentralWidgetView(m_view, "GID"));
    m_drawHandler = new GraphicsItemDesignerDrawHandler(m_view);
    // As a child of the view, the handler is deleted together with it.
    m_drawHandler->setParent(m_view);
    m_view->setDrawHandler(m_drawHandler);

    m_propertyGrid = std::make_unique<bv::PropertyGrid>();
    content.addView(createToolWidgetView(m_propertyGrid->getQWidget(), "GID Properties"));
    m_navigation = new GraphicsItemDesignerNavigation(this);
    content.addView(createToolWidgetView(m_navigation, "GID Explorer"));
    m_preview = new GraphicsItemDesignerPreview;
    content.addView(createCentralWidgetView(m_preview, "GID Preview"));
    m_toolBar = new GraphicsItemDesignerToolBar(this);
    content.setToolBar(m_toolBar);

    connect(m_toolBar, &GraphicsItemDesignerToolBar::modeRequested, this, &GraphicsItemDesigner::slotDrawRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::clearRequested, this, &GraphicsItemDesigner::slotClearRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::importRequested, this, &GraphicsItemDesigner::slotImportRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::exportRequested, this, &GraphicsItemDesigner::slotExportRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::exportAsImageRequested, this,
            &GraphicsItemDesigner::slotExportAsImageRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::itemUpdateRequested, this,
            &GraphicsItemDesigner::slotUpdateConfigRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::makeTransparentRequested, this,
            &GraphicsItemDesigner::slotMakeTransparentRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::duplicateRequested, this,
            &GraphicsItemDesigner::slotDuplicateRequested);
    connect(m_toolBar, &GraphicsItemDesignerToolBar::previewRequested, this,
            &GraphicsItemDesigner::slotGeneratePreview);
    // Both ways a drawing can end are connected, because each of them has to enable the tool bar
    // that slotDrawRequested disabled.
    connect(m_drawHandler, &GraphicsItemDesignerDrawHandler::drawCompleted, this,
            &GraphicsItemDesigner::slotDrawFinished);
    connect(m_drawHandler, &GraphicsItemDesignerDrawHandler::drawCancelled, this,
            &GraphicsItemDesigner::slotDrawCancelled);
    connect(m_view, &bv::GraphicsView::removeItemsRequested, this, &GraphicsItemDesigner::slotDeleteItemsRequested);
    return true;
}

// A configuration for which the factory makes no item is passed over without a message. Callers
// that must know about it, such as readDesign, call the factory themselves.
void GraphicsItemDesigner::addItemFromConfig(const bv::GraphicsItemCfg* config, bool keepName)
{
    if (std::unique_ptr<GraphicsItemDesignerItemBase> item = WrappedItemFactory::createFromConfig(config)) {
        addDesignerItem(std::move(item), keepName);
    }
}

// Puts a wrapped item into the view and the navigation. Ownership goes to the view, so both raw
// pointers are taken before the release, and the navigation gets a pointer it does not own.
// keepName is true for items from a file and false for duplicates.
void GraphicsItemDesigner::addDesignerItem(std::unique_ptr<GraphicsItemDesignerItemBase> item, bool keepName)
{
    GraphicsItemDesignerItemBase* designerFace = item.get();
    bv::GraphicsItem* graphics = designerFace->getGraphicsItem();
    // Items from files and duplicates draw their uid from the handler's counter.
    // slotDeleteItemsRequested later finds items in the view by uid.
    graphics->setGraphicsItemUid(m_drawHandler->nextUid());
    // The view owns the graphics item, which is the same object as its designer face.
    item.release();
    m_view->addItem(std::unique_ptr<bv::GraphicsItem>(graphics));
    m_navigation->addDesignerItem(designerFace, keepName);
}

void GraphicsItemDesigner::slotDrawRequested(GraphicsItemDesignerDrawHandler::DrawMode mode)
{
    if (mode == GraphicsItemDesignerDrawHandler::NoMode) {
        return;
    }
    // A drawing that the new one replaces reports its cancel first, which enables the tool bar.
    m_drawHandler->startDraw(mode);
    // The tool bar stays disabled until the drawing is finished, cancelled or cleared.
    m_toolBar->setEnabled(false);
}

void GraphicsItemDesigner::slotDrawFinished()
{
    // stopDraw may return nothing, in which case no item is registered, but the tool bar must
    // still become usable again.
    if (GraphicsItemDesignerItemBase* item = m_drawHandler->stopDraw()) {
        // A drawn item gets its flags here, once the drawing is over.
        item->getGraphicsItem()->setGraphicsItemFlags(bv::GraphicsItemCfg::Moveable | bv::GraphicsItemCfg::SnapTL);
        m_navigation->addDesignerItem(item, false);
    }
    m_toolBar->setEnabled(true);
}

void GraphicsItemDesigner::slotDrawCancelled()
{
    m_toolBar->setEnabled(true);
}

// Empties the design and ends a running drawing. replaceDesign relies on this being complete
// before it adds new items, because the uid counter restarts here.
void GraphicsItemDesigner::slotClearRequested()
{
    {
        // Keeps drawCancelled from being sent while the drawing is dropped. The inner block ends
        // the silence before the rest of the method runs.
        const QSignalBlocker blocker(m_drawHandler);
        m_drawHandler->cancelDraw();
        m_drawHandler->resetUidCounter();
    }
    // A drawing cancelled here reports nothing, so the tool bar is enabled here.
    m_toolBar->setEnabled(true);
    m_navigation->removeAllDesignerItems();
}

// The view reports uids, but the navigation removes by name, so the uids are translated first. An
// unknown uid is logged and skipped, and the remaining items are still removed.
void GraphicsItemDesigner::slotDeleteItemsRequested(const bv::UIDList& items, const bv::UIDList&)
{
    QStringList names;
    for (const bv::UID uid : items) {
        if (const bv::GraphicsItem* item = m_view->getItem(uid)) {
            names.append(QString::fromStdString(item->getGraphicsItemName()));
        } else {
            BV_LOG_AS("GraphicsItemDesigner::slotDeleteItemsRequested", bv::ERROR_LOG, "Unknown item");
        }
    }
    m_navigation->removeDesignerItems(names);
}

void GraphicsItemDesigner::slotDuplicateRequested()
{
    for (GraphicsItemDesignerItemBase* item : m_navigation->getCurrentDesignerSelection()) {
        // The copy is made from the configuration of the original, just as an item from a file is.
        // Its name is not kept, since removal identifies items by name.
        addItemFromConfig(item->getGraphicsItem()->getConfiguration(), false);
    }
}

void GraphicsItemDesigner::slotMakeTransparentRequested()
{
    for (GraphicsItemDesignerItemBase* item : m_navigation->getCurrentDesignerSelection()) {
        item->makeItemTransparent();
    }
    // The selection itself has not changed, only the items in it, so the navigation's handler is
    // called directly.
    m_navigation->slotSelectionChanged();
}

// With an empty design the method returns early and the preview keeps what it showed before.
void GraphicsItemDesigner::slotGeneratePreview()
{
    if (m_navigation->getDesignerItems().empty()) {
        return;
    }
    // Uses default export settings instead of m_exportConfig, so the user's last export choices
    // have no influence on the preview.
    const std::unique_ptr<bv::GraphicsItemCfg> config =
        m_navigation->generateConfig(GraphicsItemDesignerExportConfig());
    if (!config) {
        BV_LOG_AS("GraphicsItemDesigner::slotGeneratePreview", bv::WARNING_LOG, "Failed to generate config");
        return;
    }
    config->setGraphicsItemFlags(bv::GraphicsItemCfg::Moveable | bv::GraphicsItemCfg::UserTransform |
                                 bv::GraphicsItemCfg::SnapTL | bv::GraphicsItemCfg::FwdState);
    // The configuration is destroyed when this method returns, so the preview may use the pointer
    // during the call but not keep it.
    m_preview->updateCurrentItem(config.get());
}

void GraphicsItemDesigner::slotExportRequested()
{
    if (m_navigation->getDesignerItems().empty()) {
        BV_LOG_AS("GraphicsItemDesigner::slotExportRequested", bv::WARNING_LOG, "Nothing to export");
        return;
    }
    GraphicsItemDesignerExportDialog dialog(this, m_view);
    if (dialog.showDialog() == bv::Dialog::Ok) {
        // Remembered after an Ok only, so a cancelled dialog leaves the earlier settings. They
        // supply the starting path for the import and update dialogs, the basis for updateFile and
        // the values saved at shutdown.
        m_exportConfig = dialog.createExportConfig();
    }
}

void GraphicsItemDesigner::slotExportAsImageRequested()
{
    if (m_navigation->getDesignerItems().empty()) {
        BV_LOG_AS("GraphicsItemDesigner::slotExportAsImageRequested", bv::WARNING_LOG, "Nothing to export");
        return;
    }
    GraphicsItemDesignerImageExportDialog dialog(this, m_view);
    if (dialog.showDialog() == bv::Dialog::Ok) {
        // Kept apart from the settings of the normal export, so the two exports remember separate
        // file names.
        m_imageExportConfig = dialog.createImageExportConfig();
    }
}

void GraphicsItemDesigner::slotImportRequested()
{
    const QString path = QFileDialog::getOpenFileName(m_view, "Import GraphicsItem", m_exportConfig.getFileName(),
                                                      "GraphicsItems (*.bv.json)");
    if (!path.isEmpty()) {
        importFile(path);
    }
}

// Uses the chosen file twice: updateFile loads the design from it and writes the regenerated one
// back to the same path.
void GraphicsItemDesigner::slotUpdateConfigRequested()
{
    const QString path = QFileDialog::getOpenFileName(m_view, "Update GraphicsItem", m_exportConfig.getFileName(),
                                                      "GraphicsItems (*.bv.json)");
    if (!path.isEmpty()) {
        updateFile(path);
    }
}

// Turns a file into wrapped items without touching the current design. The checks go from the
// outside in: readable, not empty, valid JSON, an object, a known item. A failure at any of them
// gives std::nullopt. A group without entries is a valid result with no items.
std::optional<GraphicsItemDesigner::ReadDesign> GraphicsItemDesigner::readDesign(const QString& path,
                                                                                 const char* origin)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to open file from reading " + quoted(path));
        return std::nullopt;
    }
    const std::string text = QString::fromUtf8(file.readAll()).toStdString();
    file.close();
    if (text.empty()) {
        BV_LOG_AS(origin, bv::WARNING_LOG, "File is empty " + quoted(path));
        return std::nullopt;
    }
    bv::JsonDocument document;
    if (!document.fromJson(text)) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to parse document");
        return std::nullopt;
    }
    // An array passes the parse but is no item.
    if (!document.IsObject()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to parse document: the root is no object");
        return std::nullopt;
    }
    ReadDesign design;
    // The factory may throw on invalid content. The exception is turned into a log entry here, so
    // callers need to check the returned optional only.
    try {
        design.root = bv::GraphicsItemCfgFactory::create(document.getConstObject());
    } catch (const std::exception& error) {
        BV_LOG_AS(origin, bv::ERROR_LOG, std::string("Invalid GraphicsItem: ") + error.what());
        return std::nullopt;
    }
    // The factory can also return null without throwing; this counts as a failure too.
    if (!design.root) {
        return std::nullopt;
    }

    // These pointers are borrowed from design.root, which must stay alive while the entries are
    // being wrapped.
    std::list<const bv::GraphicsItemCfg*> entries;
    // The key selects the branch, and the cast then confirms that the object really has the group
    // type before its entries are read.
    if (design.root->getFactoryKey() == bv::GraphicsGroupItemCfg::className()) {
        const auto* group = dynamic_cast<const bv::GraphicsGroupItemCfg*>(design.root.get());
        if (!group) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "Item is not a group");
            return std::nullopt;
        }
        for (const auto& entry : group->getItems()) {
            entries.push_back(entry.get());
        }
    } else if (WrappedItemFactory::servesKey(design.root->getFactoryKey())) {
        // A design of one item is saved as that item alone.
        entries.push_back(design.root.get());
    } else {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid GraphicsItem");
        return std::nullopt;
    }
    // An entry that cannot be wrapped is counted and does not stop the reading. For a group of
    // five with two such entries, items holds 3 and skipped is 2: importFile loads the three,
    // while updateFile refuses.
    for (const bv::GraphicsItemCfg* entry : entries) {
        if (std::unique_ptr<GraphicsItemDesignerItemBase> item = WrappedItemFactory::createFromConfig(entry)) {
            design.items.push_back(std::move(item));
        } else {
            ++design.skipped;
        }
    }
    return design;
}

// Clears first and then adds, keeping the names from the file. design.root is left alone, because
// updateFile still needs it afterwards.
void GraphicsItemDesigner::replaceDesign(ReadDesign& design)
{
    slotClearRequested();
    for (std::unique_ptr<GraphicsItemDesignerItemBase>& item : design.items) {
        addDesignerItem(std::move(item), true);
    }
    // The pointers in the list are null after the moves, so the list is emptied.
    design.items.clear();
}

// The current design is replaced after a successful read, so a false result means that it is still
// there. A readable group without entries leaves the designer empty.
bool GraphicsItemDesigner::importFile(const QString& path)
{
    std::optional<ReadDesign> design = readDesign(path, importOrigin);
    if (!design) {
        return false;
    }
    replaceDesign(*design);
    BV_LOG_AS(importOrigin, bv::INFORMATION_LOG, "Import successful");
    return true;
}

// Loads the file as the current design, generates a new configuration from it and writes that
// back. Once replaceDesign has run, the designer shows the file's design even if a later step
// returns false.
bool GraphicsItemDesigner::updateFile(const QString& path)
{
    std::optional<ReadDesign> design = readDesign(path, updateOrigin);
    if (!design) {
        return false;
    }
    // Writing back what could be read would silently drop the rest of the file.
    if (design->skipped > 0) {
        BV_LOG_AS(updateOrigin, bv::ERROR_LOG,
                  "Update refused: " + std::to_string(design->skipped) + " entries could not be read " + quoted(path));
        return false;
    }
    replaceDesign(*design);
    // Reached with no items when the file holds an empty group; the file is then left as it is.
    if (m_navigation->getDesignerItems().empty()) {
        BV_LOG_AS(updateOrigin, bv::WARNING_LOG, "Nothing to update");
        return false;
    }
    // A copy, so the path and the forced AutoAlign apply to this update and the user's own export
    // settings stay as they were.
    GraphicsItemDesignerExportConfig settings = m_exportConfig;
    settings.setFileName(path);
    settings.setExportConfigFlag(GraphicsItemDesignerExportConfig::AutoAlign);
    std::unique_ptr<bv::GraphicsItemCfg> config = m_navigation->generateConfig(settings);
    if (!config) {
        BV_LOG_AS(updateOrigin, bv::ERROR_LOG, "Update failed. Config for export not created.");
        return false;
    }
    // A group keeps its own name, flags and the rest of what it held besides its entries.
    if (const auto* storedGroup = dynamic_cast<const bv::GraphicsGroupItemCfg*>(design->root.get())) {
        // The new configuration need not be a group. If it is a single item, there is no group to
        // carry the stored values over to.
        if (auto* group = dynamic_cast<bv::GraphicsGroupItemCfg*>(config.get())) {
            // The casts limit the assignment to the GraphicsItemCfg part. Assigning group to group
            // would also bring back the stored entries in place of the newly generated ones.
            static_cast<bv::GraphicsItemCfg&>(*group) = static_cast<const bv::GraphicsItemCfg&>(*storedGroup);
        }
    }
    if (!itemfile::write(*config, path, updateOrigin)) {
        return false;
    }
    BV_LOG_AS(updateOrigin, bv::INFORMATION_LOG, "Graphics Item updated " + quoted(path));
    return true;
}

// Needs the view and its scene, so runTool has to come first. Each value has a default, so a first
// start without stored settings gives an area of 300 by 200 with a visible grid.
void GraphicsItemDesigner::restoreToolSettings(QSettings& settings)
{
    const QSizeF size(settings.value("GID.LastWidth", 300.0).toDouble(),
                      settings.value("GID.LastHeight", 200.0).toDouble());
    GraphicsItemDesignerScene* scene = m_view->getDesignerScene();
    scene->setItemSize(size);
    m_view->setGraphicsSceneRect(0.0, 0.0, size.width(), size.height());
    m_view->fitInView(QRectF(QPointF(0.0, 0.0), size), Qt::KeepAspectRatio);
    // Applied after fitInView, which sets the scale anew and would undo it. The area then takes up
    // 90 percent of the fitted size, which leaves a margin around it.
    m_view->scale(0.9, 0.9);
    // Stored as a single yes or no, so normal and wide lines come back together or not at all.
    scene->setGridFlags(settings.value("GID.ShowGrid", true).toBool()
                            ? bv::Grid::GridFlags(bv::Grid::ShowNormalLines | bv::Grid::ShowWideLines)
                            : bv::Grid::GridFlags());
    scene->setGridStep(settings.value("GID.GridStep", 10).toInt());
    scene->setWideGridLineCounter(settings.value("GID.GridWide", 10).toInt());
    // The snap mode is stored as text; prepareToolShutdown writes it with the matching
    // Grid::toString.
    scene->setGridSnapMode(
        bv::Grid::stringToGridSnapMode(settings.value("GID.GridSnap", "SnapTopLeft").toString().toStdString()));

    m_exportConfig.setFileName(settings.value("GID.LastExportFile", QString()).toString());
    m_exportConfig.setExportConfigFlag(GraphicsItemDesignerExportConfig::AutoAlign,
                                       settings.value("GID.ExportAutoAlign", true).toBool());
    m_imageExportConfig.setFileName(settings.value("GID.LastExportImageFile", QString()).toString());
    // QMarginsF takes left, top, right, bottom in this order. The values are stored under separate
    // keys, so the order in which they are saved is of no importance.
    m_imageExportConfig.setMargins(QMarginsF(settings.value("GID.ImageExportMarginLeft", 0.0).toDouble(),
                                             settings.value("GID.ImageExportMarginTop", 0.0).toDouble(),
                                             settings.value("GID.ImageExportMarginRight", 0.0).toDouble(),
                                             settings.value("GID.ImageExportMarginBottom", 0.0).toDouble()));
    m_imageExportConfig.setShowGrid(settings.value("GID.ImageExportShowGrid", false).toBool());
}

// Writes the keys that restoreToolSettings reads; a key changed in one of them must be changed in
// the other, or the value falls back to its default.
bool GraphicsItemDesigner::prepareToolShutdown(QSettings& settings)
{
    // Without a view the tool was never run, and returning here leaves the stored settings of an
    // earlier session untouched.
    if (!m_view) {
        return true;
    }
    const GraphicsItemDesignerScene* scene = m_view->getDesignerScene();
    settings.setValue("GID.LastWidth", scene->getItemSize().width());
    settings.setValue("GID.LastHeight", scene->getItemSize().height());
    settings.setValue("GID.ShowGrid", scene->getGrid().isGridLinesValid());
    // The X value alone is stored, for the step as for the wide line counter, because restoring
    // passes one number to each setter.
    settings.setValue("GID.GridStep", scene->getGridStep().getX());
    settings.setValue("GID.GridWide", scene->getWideGridLineCounter().getX());
    settings.setValue("GID.GridSnap", QString::fromStdString(bv::Grid::toString(scene->getGridSnapMode())));
    settings.setValue("GID.LastExportFile", m_exportConfig.getFileName());
    settings.setValue("GID.ExportAutoAlign",
                      m_exportConfig.getFlags().has(GraphicsItemDesignerExportConfig::AutoAlign));
    settings.setValue("GID.LastExportImageFile", m_imageExportConfig.getFileName());
    settings.setValue("GID.ImageExportMarginTop", m_imageExportConfig.getMargins().top());
    settings.setValue("GID.ImageExportMarginLeft", m_imageExportConfig.getMargins().left());
    settings.setValue("GID.ImageExportMarginRight", m_imageExportConfig.getMargins().right());
    settings.setValue("GID.ImageExportMarginBottom", m_imageExportConfig.getMargins().bottom());
    settings.setValue("GID.ImageExportShowGrid", m_imageExportConfig.getShowGrid());
    return true;
}
