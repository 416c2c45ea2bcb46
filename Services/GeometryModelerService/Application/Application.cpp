/*
 * Connects the geometry modeler to the client: it offers the modeling page, routes button presses
 * and named actions to the tools that do the modeling, and keeps the geometry settings in step
 * with the settings grid. Constructing the application registers the actions and buttons, while
 * the tools are built on first use under one shared mutex. Selection changes switch buttons on and
 * off, and property changes go to the updater, which recomputes entities and then looks at their
 * parents. The entity cache is shrunk after an action, a button press or a property change has
 * been handled.
 */
#include "GeometryModelerService/Application/Application.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Modeller.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Properties/PropertyColor.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyString.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "GeometryModelerService/Application/GeometrySettings.h"
#include "GeometryModelerService/Booleans/ShapeBooleans.h"
#include "GeometryModelerService/CoordinateSystems/CoordinateSystemManager.h"
#include "GeometryModelerService/Edges/EdgeOperations.h"
#include "GeometryModelerService/Exchange/STEPReader.h"
#include "GeometryModelerService/Healing/ModalCommandHealing.h"
#include "GeometryModelerService/Primitives/PrimitiveShapes.h"
#include "GeometryModelerService/Repair/SimplifyRemoveFaces.h"
#include "GeometryModelerService/Transforms/ShapeTransforms.h"
#include "GeometryModelerService/Update/GeometryUpdater.h"

namespace bv::geometry {

namespace {

constexpr char page[] = "Modeling";
// These paths join the group and property names given in createSettings. Rename one there and the
// lookups here stop matching, without any error.
constexpr char colorPath[] = "Geometry/Default Geometry Color";
constexpr char namingModePath[] = "Geometry/Geometry Naming Mode";
constexpr char newNamePath[] = "Geometry/New Geometry Name";

/// The buttons in the order of the tool bar's description; `uiConnected` adds them in another.
enum Button : size_t {
    // The values index both the descriptions in addButtons and m_toolBarButtons. Cuboid is 2, so
    // it must stay the third row there; a new entry needs its row at the same position.
    ImportSTEP,
    ExportCAD,
    Cuboid,
    Cylinder,
    Sphere,
    Torus,
    Cone,
    Pyramid,
    BooleanAdd,
    BooleanSubtract,
    BooleanIntersect,
    Transform,
    // The suffix keeps the enumerator apart from the class ChamferEdges, which this file also
    // uses; BlendEdgesButton has it for the same reason.
    ChamferEdgesButton,
    BlendEdgesButton,
    RemoveFaces,
    Heal,
    CreateSystem,
    ActivateSystem,
    AlignSystem
};

} // namespace

// The object is created once and never deleted, so it can still be used while other static objects
// are being destroyed at exit.
GeometrySettings& GeometrySettings::instance()
{
    static GeometrySettings* const settings = new GeometrySettings;
    return *settings;
}

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application()
    : ApplicationBase(Name, Name, std::make_unique<AbstractUiNotifier>(), std::make_unique<AbstractModelNotifier>())
{
    // These requests come by action name and need no button; the tool bar is set up separately by
    // addButtons.
    connect(actions::modeller::ImportSTEPFile, &Application::importSTEPFile);
    connect(actions::modeller::ExportCADFile, &Application::exportCADFile);
    connect(actions::picks::EntitiesSelected, &Application::handleEntitiesSelected);
    connect(actions::modeller::CreateFromRubberband, &Application::createGeometryFromRubberbandData);
    connect(actions::modelSession::ActivateCoordinateSystem, &Application::activateCoordinateSystemByName);
    connect(actions::modelSession::SetLatestParentGroup, &Application::setLatestParentGroup);
    addButtons();
}

// Defaulted here, where the headers of the tools are included, because a unique_ptr needs the
// complete type to delete its object.
Application::~Application() = default;

// Wraps a member function that takes the request and returns nothing into an action handler. The
// reply is therefore ok whenever the member returns normally; a member that has to report a
// problem must do so by other means.
template <typename Member>
void Application::connect(const char* action, Member member)
{
    m_actions.connectAction(action, [this, member](JsonDocument& request) {
        (this->*member)(request);
        m_entityCache.shrink();
        return ReturnMessage::ok().toJson();
    });
}

// Fills m_toolBarButtons from one table and connects each button to its action. It runs in the
// constructor, before uiConnected hands the buttons to the client.
void Application::addButtons()
{
    struct Description {
        const char* group;
        const char* name;
        const char* icon;
        const char* keys;
        // Runs at the press, not at registration, so the selection is read and the tool created
        // only then.
        std::function<void()> press;
    };
    const Description descriptions[] = {
        {"Import/Export", "Import STEP", "Default/Import", "Ctrl+O", [this] { requestImportSTEPFile(); }},
        {"Import/Export", "Export CAD", "Default/ExportCAD", "", [this] { requestExportCADFile(); }},
        {"Create", "Cuboid", "Default/Cuboid", "Ctrl+Alt+1",
         [this] { getPrimitiveShapes().startRubberband("Cuboid"); }},
        {"Create", "Cylinder", "Default/Cylinder", "Ctrl+Alt+2",
         [this] { getPrimitiveShapes().startRubberband("Cylinder"); }},
        {"Create", "Sphere", "Default/Sphere", "Ctrl+Alt+4",
         [this] { getPrimitiveShapes().startRubberband("Sphere"); }},
        {"Create", "Torus", "Default/Torus", "Ctrl+Alt+5", [this] { getPrimitiveShapes().startRubberband("Torus"); }},
        {"Create", "Cone", "Default/Cone", "Ctrl+Alt+6", [this] { getPrimitiveShapes().startRubberband("Cone"); }},
        {"Create", "Pyramid", "Default/Pyramid", "Ctrl+Alt+7",
         [this] { getPrimitiveShapes().startRubberband("Pyramid"); }},
        {"Modify", "Boolean Add", "Default/BooleanAdd", "",
         [this] { getShapeBooleans().enterAddMode(getSelectedGeometryEntities()); }},
        {"Modify", "Boolean Subtract", "Default/BooleanSubtract", "",
         [this] { getShapeBooleans().enterSubtractMode(getSelectedGeometryEntities()); }},
        {"Modify", "Boolean Intersect", "Default/BooleanIntersect", "",
         [this] { getShapeBooleans().enterIntersectMode(getSelectedGeometryEntities()); }},
        {"Modify", "Transform", "Default/Transform", "",
         [this] {
             // Both lists are read afresh for each press: the geometry to move and any coordinate
             // systems selected with it.
             getShapeTransforms().enterTransformMode(getSelectedGeometryEntities(), getSelectedCoordinateSystems());
         }},
        {"Modify", "Chamfer Edges", "Default/ChamferEdges", "", [this] { getChamferEdges().enterSelectionMode(); }},
        {"Modify", "Blend Edges", "Default/BlendEdges", "", [this] { getBlendEdges().enterSelectionMode(); }},
        {"Repair", "Remove Faces", "Default/RemoveFace", "",
         [this] { getSimplifyRemoveFaces().enterRemoveFacesMode(); }},
        {"Repair", "Heal", "Default/Healing", "",
         [this] {
             // The command owns itself, and ends when it is closed.
             new ModalCommandHealing(this, page, "Modeling:Repair:Heal");
         }},
        {"Coordinate Systems", "Create", "Default/LocalCoordinateSystemCreate", "",
         [this] { getCoordinateSystemManager().createNewCoordinateSystem(); }},
        {"Coordinate Systems", "Activate", "Default/LocalCoordinateSystemActivate", "",
         [this] { activateCoordinateSystem(); }},
        {"Coordinate Systems", "Align", "Default/AlignLocalCoordinateSystem", "",
         [this] { getCoordinateSystemManager().alignCoordinateSystem(); }},
    };
    // Compares the number of rows with the number of buttons. It can't detect rows in the wrong
    // order, which would give an enumerator another button's path.
    static_assert(std::size(descriptions) == std::tuple_size_v<decltype(m_toolBarButtons)>);

    for (size_t index = 0; index < std::size(descriptions); ++index) {
        const Description& description = descriptions[index];
        ToolBarButtonCfg& button = m_toolBarButtons[index];
        button = ToolBarButtonCfg(page, description.group, description.name, description.icon);
        button.setButtonLockFlags(LockType::ViewWrite | LockType::ModelWrite | LockType::ModelRead);
        // An empty string means that the button has no shortcut; only then is the setter skipped.
        if (*description.keys)
            button.setButtonKeySequence(description.keys);
        // The press function is copied into the lambda because the table is local and gone when
        // addButtons returns.
        connectToolBarButton(button.getFullPath(), [this, press = description.press] {
            press();
            m_entityCache.shrink();
        });
    }
}

// Like the getters below, this builds its tool on the first call and returns the same object
// afterwards. The lock covers both the test and the creation, so two threads can't each build one.
PrimitiveShapes& Application::getPrimitiveShapes()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_primitiveShapes)
        m_primitiveShapes = std::make_unique<PrimitiveShapes>(*this);
    return *m_primitiveShapes;
}

ShapeBooleans& Application::getShapeBooleans()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_shapeBooleans)
        m_shapeBooleans = std::make_unique<ShapeBooleans>(*this);
    return *m_shapeBooleans;
}

ChamferEdges& Application::getChamferEdges()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_chamferEdges)
        m_chamferEdges = std::make_unique<ChamferEdges>(*this);
    return *m_chamferEdges;
}

BlendEdges& Application::getBlendEdges()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_blendEdges)
        m_blendEdges = std::make_unique<BlendEdges>(*this);
    return *m_blendEdges;
}

SimplifyRemoveFaces& Application::getSimplifyRemoveFaces()
{
    const std::lock_guard lock(m_toolsMutex);
    // getGeometryUpdater locks m_toolsMutex again while this method holds it, so the mutex has to
    // be one that the same thread may lock repeatedly.
    if (!m_simplifyRemoveFaces)
        m_simplifyRemoveFaces = std::make_unique<SimplifyRemoveFaces>(*this, getGeometryUpdater());
    return *m_simplifyRemoveFaces;
}

ShapeTransforms& Application::getShapeTransforms()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_shapeTransforms)
        m_shapeTransforms = std::make_unique<ShapeTransforms>(*this, getGeometryUpdater());
    return *m_shapeTransforms;
}

// The updater works with the four tools that create geometry, so asking for it builds those not
// yet there. Their constructors must not ask for the updater in turn: its pointer is still empty
// at that point and the creation would start over.
GeometryUpdater& Application::getGeometryUpdater()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_geometryUpdater) {
        m_geometryUpdater = std::make_unique<GeometryUpdater>(*this, getPrimitiveShapes(), getShapeBooleans(),
                                                              getChamferEdges(), getBlendEdges());
    }
    return *m_geometryUpdater;
}

CoordinateSystemManager& Application::getCoordinateSystemManager()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_coordinateSystemManager)
        m_coordinateSystemManager = std::make_unique<CoordinateSystemManager>(*this);
    return *m_coordinateSystemManager;
}

STEPReader& Application::getSTEPReader()
{
    const std::lock_guard lock(m_toolsMutex);
    if (!m_stepReader)
        m_stepReader = std::make_unique<STEPReader>(*this);
    return *m_stepReader;
}

namespace {

// Asks the model for the selected entities of one type and then drops those outside the given
// branch. With the prefix "Geometry/", an entity named "Geometry/Box" stays and "Other/Box" goes.
// The result may be empty.
std::list<EntityInformation> selectedOfType(const std::string& type, const std::string& prefix)
{
    std::list<EntityInformation> selected;
    ModelServiceAPI::getSelectedEntityInformation(selected, type);
    std::erase_if(selected,
                  [&](const EntityInformation& entity) { return !entity.getEntityName().starts_with(prefix); });
    return selected;
}

} // namespace

std::list<EntityInformation> Application::getSelectedGeometryEntities() const
{
    return selectedOfType("EntityGeometry", "Geometry/");
}

std::list<EntityInformation> Application::getSelectedCoordinateSystems() const
{
    return selectedOfType("EntityCoordinateSystem", "Coordinate Systems/");
}

// The page comes first, then its groups, then the buttons that belong in them. The call at the end
// gives the new client button states that fit the present selection, without waiting for the next
// change.
void Application::uiConnected(components::UiComponent* ui)
{
    ui->addMenuPage(page);
    for (const char* group : {"Import/Export", "Create", "Modify", "Coordinate Systems", "Repair"})
        ui->addMenuGroup(page, group);
    for (const size_t index : {ImportSTEP, ExportCAD, Cuboid, Cylinder, Sphere, Torus, Cone, Pyramid, BooleanAdd,
                               BooleanSubtract, BooleanIntersect, Transform, ChamferEdgesButton, BlendEdgesButton,
                               CreateSystem, ActivateSystem, AlignSystem, RemoveFaces, Heal})
        ui->addMenuButton(m_toolBarButtons[index]);
    modelSelectionChanged();
}

// Sets the buttons that depend on the selection. With nothing selected all five are off, with one
// entity all five are on, and with three the booleans and the transform are on but activation is
// off. The count ignores entity types, so the actions have to check these themselves.
void Application::modelSelectionChanged()
{
    // The selection can change while no client is connected; the states are then set by
    // uiConnected.
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    const size_t selected = getSelectedEntities().size();
    for (const size_t index : {BooleanAdd, BooleanSubtract, BooleanIntersect, Transform})
        ui->setControlState(m_toolBarButtons[index].getFullPath(), selected != 0);
    ui->setControlState(m_toolBarButtons[ActivateSystem].getFullPath(), selected == 1);
}

// Builds the grid from the stored values under the settings mutex, so that the color, mode and
// name shown belong together.
PropertyGridCfg Application::createSettings() const
{
    GeometrySettings& settings = GeometrySettings::instance();
    const std::lock_guard lock(settings.mutex);
    PropertyGridCfg grid;
    PropertyGroup* const group = grid.addRootGroup("Geometry");
    group->addProperty<PropertyColor>("Default Geometry Color", settings.defaultGeometryColor);
    auto* mode = group->addProperty<PropertyStringList>(
        "Geometry Naming Mode", settings.namingMode,
        PropertyStringList::Options{settings.namingModeByType, settings.namingModeCustom});
    mode->setPropertyTip("Naming mode for new geometries");
    auto* name = group->addProperty<PropertyString>("New Geometry Name", settings.newGeometryName);
    // The name matters to the user only in the custom mode, so it is hidden in the other one. This
    // is why a change of the mode alters the grid itself.
    name->setPropertyFlag(PropertyBase::IsHidden, settings.namingMode != settings.namingModeCustom);
    return grid;
}

// Takes over a whole grid. A property that is absent or of another type gives a null pointer in
// the cast, and its stored value then stays as it was.
void Application::settingsSynchronized(const PropertyGridCfg& settings)
{
    GeometrySettings& stored = GeometrySettings::instance();
    const std::lock_guard lock(stored.mutex);
    if (const auto* color = dynamic_cast<const PropertyColor*>(settings.findPropertyByPath(colorPath, '/')))
        stored.defaultGeometryColor = color->getValue();
    if (const auto* mode = dynamic_cast<const PropertyStringList*>(settings.findPropertyByPath(namingModePath, '/')))
        stored.namingMode = mode->getCurrent();
    if (const auto* name = dynamic_cast<const PropertyString*>(settings.findPropertyByPath(newNamePath, '/')))
        stored.newGeometryName = name->getValue();
}

// Stores one changed property, matched by both type and path, and ignores others. The result is
// true for the naming mode alone, since that value decides whether createSettings hides the name
// field.
bool Application::settingChanged(const Property* property)
{
    GeometrySettings& stored = GeometrySettings::instance();
    const std::lock_guard lock(stored.mutex);
    const std::string path = property->getPropertyPath('/');
    if (const auto* color = dynamic_cast<const PropertyColor*>(property); color && path == colorPath) {
        stored.defaultGeometryColor = color->getValue();
    } else if (const auto* mode = dynamic_cast<const PropertyStringList*>(property); mode && path == namingModePath) {
        stored.namingMode = mode->getCurrent();
        return true;
    } else if (const auto* name = dynamic_cast<const PropertyString*>(property); name && path == newNamePath) {
        stored.newGeometryName = name->getValue();
    }
    return false;
}

// Brings geometry up to date after properties were edited. The three lists describe the changed
// entities and are passed on together.
void Application::propertyChanged(JsonDocument& event)
{
    const auto ids = json::getUInt64List(event, keys::model::IDList, {});
    const auto versions = json::getUInt64List(event, keys::model::VersionList, {});
    const auto brepVersions = json::getUInt64List(event, keys::modelSession::BrepVersionList, {});
    GeometryUpdater& updater = getGeometryUpdater();
    // The inner call runs first: the entities themselves are updated, and its result tells the
    // second step which parents to look at.
    updater.checkParentUpdates(updater.updateEntities(ids, versions, brepVersions));
    // This method isn't registered through connect, so it has to shrink the cache itself.
    m_entityCache.shrink();
}

// The button is enabled for any single selected entity, so the type is tested here. Two selected
// systems, or one selected shape, lead to the prompt; without a client nothing happens.
void Application::activateCoordinateSystem()
{
    const std::list<EntityInformation> selected = getSelectedEntityInfos();
    if (selected.size() == 1 && selected.front().getEntityType() == "EntityCoordinateSystem") {
        getCoordinateSystemManager().activateCoordinateSystem(selected.front().getEntityName());
    } else if (components::UiComponent* ui = getUiComponent()) {
        ui->displayErrorPrompt("Please select the coordinate system to be activated.", "");
    }
}

} // namespace bv::geometry
