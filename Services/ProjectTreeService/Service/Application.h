#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVGuiAPI/Handlers/TableActionHandler.h"
#include "BVGuiAPI/Handlers/TextEditorActionHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "ProjectTreeService/Diagram/EntityHandler.h"

#include <vector>

namespace bv {
class EntityBlockHierarchicalDocumentItem;
class GridFSFileInfo;
} // namespace bv

class EntityBinaryData;

namespace projectTree {

/// Turns what the user does on the page "Project" and in the diagram into calls of the EntityHandler, and opens the
/// projects and documents that blocks stand for.
class Application : public bv::ApplicationBase,
                    public bv::ButtonHandler,
                    public bv::GraphicsActionHandler,
                    public bv::TextEditorActionHandler,
                    public bv::TableActionHandler {
public:
    static Application& instance();

private:
    using Entities = std::list<bv::EntityInformation>;

    Application();

    // Application.cpp
    void describeButtons();
    void uiConnected(bv::components::UiComponent* ui) override;
    void modelConnected(bv::components::ModelComponent* model) override;
    void modelSelectionChanged() override;

    /// Projects, containers and documents; not decorations or connections.
    EntityHandler::Blocks getSelectedBlocks() const;
    Entities getSelectedProjectInfos() const;
    Entities getSelectedDocumentInfos() const;
    Entities getSelectedInfosOfType(const std::string& type) const;

    // Commands.cpp
    void connectCallbacks();
    bool requireUi(const char* origin) const;
    void handleShowAll();
    void handleAddProject();
    void handleAddContainer();
    void handleAddDocument();
    void handleAddLabel();
    void handleAddImage();
    void handleAddCenterImageToBlock();
    void handleRemoveCenterImageFromBlock();
    void handleUpdateCenterImageOfProject();

    void handleProjectSelected(bv::JsonDocument& answer);
    void handleDocumentSelected(bv::JsonDocument& answer);
    void handleImageSelected(bv::JsonDocument& answer);
    void handleProjectImageSelected(bv::JsonDocument& answer);
    std::vector<UploadedFile> takeUploads(const bv::JsonDocument& answer) const;
    /// Throws for an upload that lies outside this project, which is neither read nor deleted.
    void requireOwnUpload(const bv::GridFSFileInfo& upload) const;
    /// Reads the upload and deletes it.
    UploadedFile takeUpload(std::string name, const bv::GridFSFileInfo& upload) const;

    // Opening.cpp
    void handleOpenSelectedItems();
    bv::ReturnMessage requestToOpenProject(const bv::EntityInformation& item);
    bv::ReturnMessage requestToOpenDocument(const bv::EntityInformation& item);
    bv::ReturnMessage requestToOpenRawFile(const EntityBinaryData& data,
                                           const bv::EntityBlockHierarchicalDocumentItem& document);
    bv::ReturnMessage requestToOpenTextEditor(bv::EntityBlockHierarchicalDocumentItem& document);

    // EditorEvents.cpp
    bv::ReturnMessage graphicsItemRequested(const bv::GraphicsItemDropEvent& event) override;
    bv::ReturnMessage graphicsItemClicked(const bv::GraphicsClickEvent& event) override;
    bv::ReturnMessage graphicsItemDoubleClicked(const bv::GraphicsDoubleClickEvent& event) override;
    bv::ReturnMessage graphicsConnectionRequested(const bv::GraphicsConnectionDropEvent& event) override;
    bv::ReturnMessage graphicsChangeEvent(const bv::GraphicsChangeEvent& event) override;

    /// The name of the diagram's root entity and of its editor.
    static constexpr char sceneName[] = "Project";

    EntityHandler m_entityHandler{sceneName};
    /// In the order of the tool bar.
    std::vector<bv::ToolBarButtonCfg> m_buttons;
};

} // namespace projectTree
