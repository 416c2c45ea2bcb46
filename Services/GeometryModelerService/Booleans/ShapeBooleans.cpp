/*
 * Runs Boolean operations on bodies and files each result as a new operation entity. An enter
 * method checks the selected base and puts the viewer into selection mode; the reply reaches
 * performOperation, which loads base and tools, computes the shape through applyOperation, then
 * stores the entity and registers it with the model service. The shape is built tool by tool in
 * runSteps, and face names are carried through each step. The two face naming methods share member
 * fields, so prefixInputFaceNames must run before collectResultFaceNames with the same two shapes,
 * and one object must not run two operations at once.
 */
#include "GeometryModelerService/Booleans/ShapeBooleans.h"

#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVServiceFoundation/Ui/UILockWrapper.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Shapes/EntityCache.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepTools_History.hxx>
#include <Message_Report.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <set>

namespace bv::geometry {

namespace {

// One row for each operation. The shape type is the key, and it is also stored in the result's
// "shapeType" property, so changing a text here affects stored models as well.
struct BooleanKind {
    const char* shapeType;
    const char* verb;
    const char* visibleIcon;
    const char* hiddenIcon;
};

constexpr BooleanKind kinds[] = {
    {"BOOLEAN_ADD", "add", "Default/BooleanAddVisible", "Default/BooleanAddHidden"},
    {"BOOLEAN_SUBTRACT", "subtract", "Default/BooleanSubtractVisible", "Default/BooleanSubtractHidden"},
    {"BOOLEAN_INTERSECT", "intersect", "Default/BooleanIntersectVisible", "Default/BooleanIntersectHidden"},
};

// Returns null for an unknown type. applyOperation turns that into a failure, and the code after
// it relies on a known type.
const BooleanKind* findKind(const std::string& shapeType)
{
    for (const BooleanKind& kind : kinds) {
        if (shapeType == kind.shapeType)
            return &kind;
    }
    return nullptr;
}

// Everything that is neither add nor subtract becomes an intersection, so the type must have
// passed findKind before.
std::unique_ptr<BRepAlgoAPI_BooleanOperation> makeAlgorithm(const std::string& shapeType)
{
    if (shapeType == "BOOLEAN_ADD")
        return std::make_unique<BRepAlgoAPI_Fuse>();
    if (shapeType == "BOOLEAN_SUBTRACT")
        return std::make_unique<BRepAlgoAPI_Cut>();
    return std::make_unique<BRepAlgoAPI_Common>();
}

// Updates the property if it is there, whatever its visibility, and otherwise creates it hidden in
// the group "Internal".
void setStringProperty(EntityProperties& properties, const std::string& name, const std::string& value)
{
    if (auto* existing = properties.getProperty<EntityPropertiesString>(name)) {
        existing->setValue(value);
        return;
    }
    auto property = std::make_unique<EntityPropertiesString>(name, value);
    property->setVisible(false);
    properties.createProperty(std::move(property), "Internal", false, "");
}

} // namespace

ShapeBooleans::ShapeBooleans(Application& application) : ShapesBase(application)
{}

void ShapeBooleans::enterAddMode(const std::list<EntityInformation>& selected)
{
    enterMode(selected, "BOOLEAN_ADD", "add", components::UiComponent::entitySelectionAction::BOOLEAN_ADD);
}

void ShapeBooleans::enterSubtractMode(const std::list<EntityInformation>& selected)
{
    enterMode(selected, "BOOLEAN_SUBTRACT", "subtract",
              components::UiComponent::entitySelectionAction::BOOLEAN_SUBTRACT);
}

void ShapeBooleans::enterIntersectMode(const std::list<EntityInformation>& selected)
{
    enterMode(selected, "BOOLEAN_INTERSECT", "intersect",
              components::UiComponent::entitySelectionAction::BOOLEAN_INTERSECT);
}

// Without a UI there is nobody to pick the tools, so nothing happens. Otherwise exactly one base
// is needed, and it must not be a child of another operation.
void ShapeBooleans::enterMode(const std::list<EntityInformation>& selected, const char* /*shapeType*/, const char* verb,
                              components::UiComponent::entitySelectionAction action)
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    if (selected.size() != 1) {
        ui->displayErrorPrompt(std::string("Please select one (and only one) geometry object before entering the "
                                           "boolean ") +
                                   verb + " mode",
                               "");
        return;
    }
    const std::string base = selected.front().getEntityName();
    if (isSubshapeOfGeometryOperation(base)) {
        ui->displayErrorPrompt("Construction sub-shapes of geometric operations must not be selected for boolean "
                               "operations.",
                               "");
        return;
    }
    // The base travels with the selection as the option "BaseShape" and comes back in
    // performOperation, so no state is kept here between the two calls. The key must be the same
    // in both places.
    ui->enterEntitySelectionMode(ModelServiceAPI::getCurrentVisualizationModelID(),
                                 components::UiComponent::entitySelectionType::SHAPE, true, "", action, verb,
                                 {{"BaseShape", base}}, getServiceID());
}

// The result has one name for each child, in the same order. Since a numbered name is tested
// against the used ones too, "G/Box", "G/Sub/Box", "G/Box_1" give "Box", "Box_1", "Box_1_1": the
// third finds its own name taken by the second.
std::vector<std::string> ShapeBooleans::childShortNames(const std::list<std::string>& children)
{
    std::set<std::string> used;
    std::vector<std::string> names;
    for (const std::string& child : children) {
        const std::string wanted = lastNameComponent(child);
        std::string free = wanted;
        for (int number = 1; !used.insert(free).second; ++number)
            free = wanted + '_' + std::to_string(number);
        names.push_back(free);
    }
    return names;
}

// Nothing is stored until the shape is complete, so each early return leaves the model as it was.
// The order of the children is base first, then the tools as picked; names, shapes and properties
// below all count on it.
void ShapeBooleans::performOperation(const std::string& shapeType, const std::string& selectionInfo,
                                     const std::map<std::string, std::string>& options)
{
    const UILockWrapper lock(getUiComponent(), Application::OperationLocks);
    const auto baseOption = options.find("BaseShape");
    const std::string baseName = baseOption == options.end() ? std::string() : baseOption->second;
    EntityInformation baseInfo;
    ModelServiceAPI::getEntityInformation(baseName, baseInfo);

    JsonDocument info;
    info.fromJson(selectionInfo);
    // Selection data that is not a JSON object counts as an empty pick.
    const auto pickedIDs = info.IsObject() ? json::getUInt64List(info, "modelID", {}) : std::list<uint64_t>();
    std::list<EntityInformation> picked;
    ModelServiceAPI::getEntityInformation(UIDList(pickedIDs.begin(), pickedIDs.end()), picked);

    std::list<EntityInformation> toolRecords;
    std::list<std::string> toolNames;
    for (const EntityInformation& record : picked) {
        // Picked entities of other types are dropped here without a message. Records and names are
        // appended together, so that both lists keep the same order.
        if (record.getEntityType() == "EntityGeometry") {
            toolRecords.push_back(record);
            toolNames.push_back(record.getEntityName());
        }
        // Tested for each picked record, whatever its type, because a base that is its own tool
        // would also become its own child twice.
        if (record.getEntityName() == baseName) {
            showError("The base shape must not be selected as tool shape for the operation as well");
            return;
        }
    }
    if (ModelServiceAPI::anySubshapeOfGeometryOperation(toolNames)) {
        showError("Construction sub-shapes of geometric operations must not be selected for boolean operations.");
        return;
    }

    EntityCache& cache = getEntityCache();
    std::list<EntityInformation> toLoad{baseInfo};
    toLoad.insert(toLoad.end(), toolRecords.begin(), toolRecords.end());
    cache.prefetch(toLoad);
    auto* base = cache.get<EntityGeometry>(baseInfo.getEntityID(), baseInfo.getEntityVersion());
    if (!base)
        return;

    // The base's shape goes in front, which shifts the tools by one: the shape of tools[0] is
    // expected at breps[1].
    UIDList brepIDs{base->getBrepStorageObjectID()};
    std::vector<EntityGeometry*> tools;
    for (const EntityInformation& record : toolRecords) {
        // A tool that cannot be loaded is left out of both lists, so tools can be shorter than
        // toolRecords.
        if (auto* tool = cache.get<EntityGeometry>(record.getEntityID(), record.getEntityVersion())) {
            tools.push_back(tool);
            brepIDs.push_back(tool->getBrepStorageObjectID());
        }
    }
    std::list<EntityInformation> brepInfos;
    ModelServiceAPI::getEntityInformation(brepIDs, brepInfos);
    cache.prefetch(brepInfos);
    std::vector<EntityBrep*> breps;
    for (const EntityInformation& record : brepInfos)
        breps.push_back(cache.get<EntityBrep>(record.getEntityID(), record.getEntityVersion()));
    // One shape is needed for the base and one for each loaded tool: with two tools, three. A
    // missing or unreadable one would break the pairing by index, so the operation stops.
    if (breps.size() != tools.size() + 1 || std::ranges::count(breps, nullptr) > 0) {
        showError("The shapes of the boolean operation on " + baseName + " cannot be read.");
        return;
    }

    std::vector<NamedShape> toolShapes;
    for (size_t index = 0; index < tools.size(); ++index)
        toolShapes.push_back({breps[index + 1], tools[index]->getName()});
    TopoDS_Shape result;
    std::string visibleIcon, hiddenIcon, failure;
    EntityBrep::FaceNameMap faceNames;
    if (!applyOperation(shapeType, {breps.front(), baseName}, toolShapes, result, visibleIcon, hiddenIcon, faceNames,
                        failure)) {
        showError(failure);
        return;
    }
    result = solidFromShells(result);

    std::list<std::string> children{baseName};
    children.insert(children.end(), toolNames.begin(), toolNames.end());
    // Numbers all the children, including tools that were not loaded, since all of them are passed
    // to the model service below.
    const std::vector<std::string> shortNames = childShortNames(children);
    std::string toolShapesText;
    {
        // The short names of the tools that were loaded, in the children's numbering.
        auto shortName = std::next(shortNames.begin());
        // Walks the records beside their short names and advances both even when a tool is
        // skipped. With the base "G/Box" and the tools "G/Cyl", not loaded, and "G/Sub/Cyl", the
        // short names are "Box", "Cyl", "Cyl_1" and the text is "Cyl_1" with a line break.
        auto record = toolRecords.begin();
        for (; record != toolRecords.end(); ++record, ++shortName) {
            const bool loaded = std::ranges::any_of(
                tools, [&](const EntityGeometry* tool) { return tool->getEntityID() == record->getEntityID(); });
            if (loaded)
                toolShapesText += *shortName + "\n";
        }
    }

    components::ModelComponent& model = requireModel();
    const UID operationID = model.createEntityUID();
    const UID brepID = model.createEntityUID();
    const UID facetsID = model.createEntityUID();
    auto operation = std::make_unique<EntityGeometry>(operationID, nullptr, nullptr, nullptr);
    operation->setName(baseName);
    operation->setTreeItemEditable(true);
    operation->setTreeItemSelectChildren(false);
    operation->setManageChildVisibility(false);
    operation->registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName(), false);
    operation->setBrep(result);
    operation->setVisibleTreeItemIcon(visibleIcon);
    operation->setHiddenTreeItemIcon(hiddenIcon);
    operation->getBrepEntity()->setFaceNameMap(faceNames);
    // The assignment replaces the whole property set, so it has to come before the three
    // properties of the operation are written; otherwise they would be lost.
    operation->getProperties() = base->getProperties();
    operation->removeNonStandardProperties();
    operation->resetTransformation();
    setStringProperty(operation->getProperties(), "shapeType", shapeType);
    setStringProperty(operation->getProperties(), "baseShape", shortNames.front());
    setStringProperty(operation->getProperties(), "toolShapes", toolShapesText);

    // The new IDs must be in place before the entity is stored, because the same IDs are passed to
    // the model service afterwards.
    operation->getBrepEntity()->setEntityID(brepID);
    operation->getFacets()->setEntityID(facetsID);
    operation->facetEntity(false);
    operation->storeToDataBase();
    // Read after storing, so that the versions are those of the stored entities, and before
    // detachBrep takes the shape entity out of the operation.
    const UID operationVersion = operation->getEntityStorageVersion();
    const UID brepVersion = operation->getBrepEntity()->getEntityStorageVersion();
    const UID facetsVersion = operation->getFacets()->getEntityStorageVersion();
    cache.cacheEntity(operation->detachBrep());

    // IDs, versions and parents pair by position: shape first, facets second, both below the
    // operation.
    ModelServiceAPI::addGeometryOperation(operationID, operationVersion, baseName, {brepID, facetsID},
                                          {brepVersion, facetsVersion}, {operationID, operationID}, children,
                                          "boolean operation: " + baseName);
}

bool ShapeBooleans::applyOperation(const std::string& shapeType, const NamedShape& base,
                                   const std::vector<NamedShape>& tools, TopoDS_Shape& shape, std::string& visibleIcon,
                                   std::string& hiddenIcon, EntityBrep::FaceNameMap& faceNames, std::string& failure)
{
    const BooleanKind* const kind = findKind(shapeType);
    if (!kind) {
        failure = "Unknown boolean operation " + shapeType;
        return false;
    }
    const bool done = runSteps(shapeType, base, tools, shape, faceNames, failure);
    visibleIcon = kind->visibleIcon;
    hiddenIcon = kind->hiddenIcon;
    return done;
}

// Applies the tools one after another, each to the result of the step before: a subtraction of two
// tools is (base - first) - second. The shape and the face names are handed out only after the
// last step, so a failing step leaves both untouched. Without tools the base's shape and names
// come out unchanged.
bool ShapeBooleans::runSteps(const std::string& shapeType, const NamedShape& base, const std::vector<NamedShape>& tools,
                             TopoDS_Shape& shape, EntityBrep::FaceNameMap& faceNames, std::string& failure)
{
    TopoDS_Shape current = base.brep->getBrep();
    EntityBrep::FaceNameMap currentNames = base.brep->getFaceNameMap();
    const char* const verb = findKind(shapeType)->verb;
    for (const NamedShape& tool : tools) {
        // Must see the names of the running shape before they are replaced at the end of the step.
        prefixInputFaceNames(current, currentNames, tool.brep->getBrep(), tool.brep->getFaceNameMap());
        const std::unique_ptr<BRepAlgoAPI_BooleanOperation> algorithm = makeAlgorithm(shapeType);
        TopTools_ListOfShape arguments, toolList;
        arguments.Append(current);
        toolList.Append(tool.brep->getBrep());
        algorithm->SetArguments(arguments);
        algorithm->SetTools(toolList);
        algorithm->SetRunParallel(true);
        algorithm->SetFuzzyValue(0.0);
        try {
            algorithm->Build();
        } catch (...) {
            failure = "The boolean " + std::string(verb) + " operation on " + base.name + " has failed for the tool " +
                      tool.name + ": " + describeCurrentException();
            return false;
        }
        // Build can return without an exception and still have failed, so both the done flag and
        // the failure alerts are checked.
        if (!algorithm->IsDone() || !algorithm->GetReport()->GetAlerts(Message_Fail).IsEmpty()) {
            failure = "The boolean " + std::string(verb) + " operation on " + base.name + " has failed for the tool " +
                      tool.name + ".";
            return false;
        }
        // Merges edges and faces that the operation has split but that lie on the same geometry,
        // with a very tight angular tolerance. It has to come before the names are collected,
        // because it replaces faces and the names belong to the final ones.
        algorithm->SimplifyResult(true, true, 1e-12);
        currentNames = collectResultFaceNames(*algorithm, algorithm->Shape(), current, tool.brep->getBrep());
        // Replaced last, because collecting the names still needs the shape that went into this
        // step.
        current = algorithm->Shape();
    }
    shape = current;
    faceNames = std::move(currentNames);
    return true;
}

// Marks pile up over the steps. A base face "top" is "A:top" after the first tool and "A:A:top"
// after the second; a face "side" of the first tool ends as "A:B:side", one of the second as
// "B:side". The marks thus tell apart equal names from both arguments.
void ShapeBooleans::prefixInputFaceNames(const TopoDS_Shape& current, const EntityBrep::FaceNameMap& currentNames,
                                         const TopoDS_Shape& tool, const EntityBrep::FaceNameMap& toolNames)
{
    m_argumentShapes.Clear();
    m_prefixedFaceNames.clear();
    m_argumentShapes.Append(current);
    m_argumentShapes.Append(tool);
    const auto prefix = [this](const TopoDS_Shape& shape, const EntityBrep::FaceNameMap& names, const char* mark) {
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
            // The key is the TShape, which ignores location and orientation. A face without a name
            // gets no entry.
            if (const auto found = names.find(faces.Current().TShape()); found != names.end())
                m_prefixedFaceNames[found->first] = mark + found->second;
        }
    };
    prefix(current, currentNames, "A:");
    prefix(tool, toolNames, "B:");
}

// First keeps the names of input faces that are still in the result, then adds the faces that the
// history reports as modified from an input face. Faces that fit neither case stay without an
// entry.
EntityBrep::FaceNameMap ShapeBooleans::collectResultFaceNames(BRepAlgoAPI_BooleanOperation& algorithm,
                                                              const TopoDS_Shape& result, const TopoDS_Shape& current,
                                                              const TopoDS_Shape& tool)
{
    // Asks the algorithm about the arguments kept by prefixInputFaceNames, so these must be the
    // shapes of this very step.
    const BRepTools_History history(m_argumentShapes, algorithm);
    EntityBrep::FaceNameMap names;
    for (TopExp_Explorer faces(result, TopAbs_FACE); faces.More(); faces.Next()) {
        if (const auto found = m_prefixedFaceNames.find(faces.Current().TShape()); found != m_prefixedFaceNames.end())
            names[found->first] = found->second;
    }
    const auto nameOf = [this](const TopoDS_Shape& face) {
        const auto found = m_prefixedFaceNames.find(face.TShape());
        return found == m_prefixedFaceNames.end() ? std::string() : found->second;
    };
    for (TopExp_Explorer faces(current, TopAbs_FACE); faces.More(); faces.Next()) {
        // One face can be split into several, and each piece gets the same name. If several faces
        // merge into one, the last one visited gives the name.
        for (const TopoDS_Shape& modified : history.Modified(faces.Current()))
            names[modified.TShape()] = nameOf(faces.Current());
    }
    for (TopExp_Explorer faces(tool, TopAbs_FACE); faces.More(); faces.Next()) {
        // Unlike the assignment above, try_emplace keeps an entry that exists. Where a face comes
        // from both arguments, as with coinciding faces, the name from the running shape stays:
        // "A:top" wins over "B:bottom".
        for (const TopoDS_Shape& modified : history.Modified(faces.Current()))
            names.try_emplace(modified.TShape(), nameOf(faces.Current()));
    }
    return names;
}

} // namespace bv::geometry
