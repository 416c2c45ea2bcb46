#pragma once

#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Handlers/ButtonHandler.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "GeometryModelerService/Shapes/EntityCache.h"

#include <array>
#include <memory>
#include <mutex>

namespace bv::geometry {

class BlendEdges;
class ChamferEdges;
class CoordinateSystemManager;
class GeometryUpdater;
class PrimitiveShapes;
class ShapeBooleans;
class ShapeTransforms;
class SimplifyRemoveFaces;
class STEPReader;

/// The geometry modeller of a session: its "Modeling" page, its actions, and the tools that do the work, each made on
/// first use and kept for the life of the process.
class Application : public ApplicationBase, public ButtonHandler {
public:
    static constexpr char Name[] = "GeometryModelerService";
    /// ViewWrite, ModelWrite, Properties and NavigationWrite: what a change of the model locks in the client.
    static constexpr LockTypes OperationLocks =
        LockType::ViewWrite | LockType::ModelWrite | LockType::Properties | LockType::NavigationWrite;

    static Application& instance();
    ~Application() override;

    EntityCache& getEntityCache() { return m_entityCache; }

    PrimitiveShapes& getPrimitiveShapes();
    ShapeBooleans& getShapeBooleans();
    ChamferEdges& getChamferEdges();
    BlendEdges& getBlendEdges();
    SimplifyRemoveFaces& getSimplifyRemoveFaces();
    ShapeTransforms& getShapeTransforms();
    GeometryUpdater& getGeometryUpdater();
    CoordinateSystemManager& getCoordinateSystemManager();
    STEPReader& getSTEPReader();

    /// The selected bodies below "Geometry/", and the selected systems below "Coordinate Systems/".
    std::list<EntityInformation> getSelectedGeometryEntities() const;
    std::list<EntityInformation> getSelectedCoordinateSystems() const;

    void modelSelectionChanged() override;

private:
    Application();

    void uiConnected(components::UiComponent* ui) override;
    PropertyGridCfg createSettings() const override;
    void settingsSynchronized(const PropertyGridCfg& settings) override;
    bool settingChanged(const Property* property) override;
    void propertyChanged(JsonDocument& event) override;

    /// Binds an action to a member, and trims the cache once the member is done.
    template <typename Member>
    void connect(const char* action, Member member);
    void addButtons();

    void handleEntitiesSelected(JsonDocument& request);
    void createGeometryFromRubberbandData(JsonDocument& request);
    void activateCoordinateSystemByName(JsonDocument& request);
    void setLatestParentGroup(JsonDocument& request);
    void activateCoordinateSystem();

    void requestImportSTEPFile();
    void requestExportCADFile();
    void importSTEPFile(JsonDocument& request);
    void exportCADFile(JsonDocument& request);

    ActionHandler m_actions;
    EntityCache m_entityCache;
    std::array<ToolBarButtonCfg, 19> m_toolBarButtons;

    /// The tools are made on first use, on any thread, and never replaced.
    std::recursive_mutex m_toolsMutex;
    std::unique_ptr<PrimitiveShapes> m_primitiveShapes;
    std::unique_ptr<ShapeBooleans> m_shapeBooleans;
    std::unique_ptr<GeometryUpdater> m_geometryUpdater;
    std::unique_ptr<ShapeTransforms> m_shapeTransforms;
    std::unique_ptr<ChamferEdges> m_chamferEdges;
    std::unique_ptr<BlendEdges> m_blendEdges;
    std::unique_ptr<SimplifyRemoveFaces> m_simplifyRemoveFaces;
    std::unique_ptr<STEPReader> m_stepReader;
    std::unique_ptr<CoordinateSystemManager> m_coordinateSystemManager;
};

} // namespace bv::geometry
