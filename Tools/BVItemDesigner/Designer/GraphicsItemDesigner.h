#pragma once

#include "BVCore/Types/UID.h"
#include "BVItemDesigner/Designer/GraphicsItemDesignerDrawHandler.h"
#include "BVItemDesigner/Export.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerExportConfig.h"
#include "BVItemDesigner/Export/GraphicsItemDesignerImageExportConfig.h"
#include "BVToolkitAPI/Tool.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class GraphicsItemDesignerItemBase;
class GraphicsItemDesignerNavigation;
class GraphicsItemDesignerPreview;
class GraphicsItemDesignerToolBar;
class GraphicsItemDesignerView;

namespace bv {
class GraphicsItemCfg;
class PropertyGrid;
} // namespace bv

/// The graphics item designer: the user draws an item for the graphics editor out of simple shapes, edits their
/// properties, and saves it as an item file ("*.bv.json") or as an image. A saved file can be loaded and edited again.
class BV_ITEM_DESIGNER_EXPORT GraphicsItemDesigner : public QObject, public bvtoolkit::Tool {
    Q_OBJECT

public:
    GraphicsItemDesigner();
    ~GraphicsItemDesigner() override;

    QString getToolName() const override { return "Graphics Item Designer"; }
    bool runTool(QMenu* rootMenu, bvtoolkit::ToolWidgets& content) override;
    void restoreToolSettings(QSettings& settings) override;
    bool prepareToolShutdown(QSettings& settings) override;

    const GraphicsItemDesignerExportConfig& getExportConfig() const { return m_exportConfig; }
    const GraphicsItemDesignerImageExportConfig& getImageExportConfig() const { return m_imageExportConfig; }
    GraphicsItemDesignerNavigation* getNavigation() const { return m_navigation; }
    GraphicsItemDesignerView* getView() const { return m_view; }
    bv::PropertyGrid* getPropertyGrid() const { return m_propertyGrid.get(); }
    GraphicsItemDesignerToolBar* getToolBar() const { return m_toolBar; }
    GraphicsItemDesignerDrawHandler* getDrawHandler() const { return m_drawHandler; }
    GraphicsItemDesignerPreview* getPreview() const { return m_preview; }

    /// The design in a file replaces the current one. False, with the reason logged, when the file was refused.
    bool importFile(const QString& path);
    /// Reads the file and writes it back regenerated, so that it gains what an older format lacks. False, with the
    /// file untouched, when it cannot be read whole.
    bool updateFile(const QString& path);

public Q_SLOTS:
    void slotDrawRequested(GraphicsItemDesignerDrawHandler::DrawMode mode);
    void slotImportRequested();
    void slotExportRequested();
    void slotExportAsImageRequested();
    void slotUpdateConfigRequested();
    void slotDrawFinished();
    void slotDrawCancelled();
    void slotMakeTransparentRequested();
    void slotDuplicateRequested();
    void slotClearRequested();
    void slotGeneratePreview();
    void slotDeleteItemsRequested(const bv::UIDList& items, const bv::UIDList& connections);

private:
    /// The items of a file: a group's entries, or the one item that a design of one item is saved as.
    struct ReadDesign {
        std::unique_ptr<bv::GraphicsItemCfg> root;
        std::vector<std::unique_ptr<GraphicsItemDesignerItemBase>> items;
        int skipped = 0;
    };
    std::optional<ReadDesign> readDesign(const QString& path, const char* origin);

    void addItemFromConfig(const bv::GraphicsItemCfg* config, bool keepName);
    void addDesignerItem(std::unique_ptr<GraphicsItemDesignerItemBase> item, bool keepName);
    void replaceDesign(ReadDesign& design);

    GraphicsItemDesignerExportConfig m_exportConfig;
    GraphicsItemDesignerImageExportConfig m_imageExportConfig;
    GraphicsItemDesignerView* m_view = nullptr;
    std::unique_ptr<bv::PropertyGrid> m_propertyGrid;
    GraphicsItemDesignerToolBar* m_toolBar = nullptr;
    GraphicsItemDesignerNavigation* m_navigation = nullptr;
    GraphicsItemDesignerDrawHandler* m_drawHandler = nullptr;
    GraphicsItemDesignerPreview* m_preview = nullptr;
};
