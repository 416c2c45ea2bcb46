#include "BVCore/Json/JsonGetters.h"
#include "BVGui/Navigation/EntityTreeItem.h"
#include "BVGui/Views/VisualisationTypes.h"
#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/FacetArrays.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

namespace viewer = bv::viewer;

namespace {

/// An unsigned integer as it stands; 0 when it is missing or of another kind.
bv::UID raw(const bv::JsonDocument& action, const char* key)
{
    const bv::JsonValue* value = bv::json::find(action, key);
    return value && value->IsUint64() ? value->GetUint64() : 0;
}

double rawNumber(const bv::JsonDocument& action, const char* key, double fallback = 0)
{
    const bv::JsonValue* value = bv::json::find(action, key);
    return value && value->IsNumber() ? value->GetDouble() : fallback;
}

/// True only for a JSON true.
bool isJsonTrue(const bv::JsonDocument& action, const char* key)
{
    const bv::JsonValue* value = bv::json::find(action, key);
    return value && value->IsBool() && value->GetBool();
}

/// Red, green and blue; a list of another length gives black, which the viewer can show.
viewer::Rgb colour(const bv::JsonDocument& action, const char* key)
{
    const std::vector<double> values = bv::json::getDoubleVector(action, key);
    return values.size() == 3 ? viewer::Rgb{values[0], values[1], values[2]} : viewer::Rgb{};
}

viewer::Rgb colour(const bv::JsonDocument& action, const char* red, const char* green, const char* blue)
{
    return {rawNumber(action, red), rawNumber(action, green), rawNumber(action, blue)};
}

bv::EntityTreeItem treeItem(const bv::JsonDocument& action)
{
    return bv::EntityTreeItem(bv::json::getObject(action, "Tree.Item"));
}

bv::VisualisationTypes visualisationTypes(const bv::JsonDocument& action)
{
    return bv::VisualisationTypes(bv::json::getObject(action, "VisualizationTypes"));
}

std::list<bv::UID> ids(const bv::JsonDocument& action, const char* key)
{
    return bv::json::getUInt64List(action, key);
}

bool hidden(const bv::JsonDocument& action)
{
    return isJsonTrue(action, "Model.Item.IsHidden");
}

} // namespace

void ExternalServicesComponent::handleAddSceneNode(bv::JsonDocument& action)
{
    ViewerAPI::addVisualizationNode(raw(action, "Model.ID"), treeItem(action), visualisationTypes(action));
}

void ExternalServicesComponent::handleAddContainerNode(bv::JsonDocument& action)
{
    const bool global = bv::json::exists(action, "Model.Item.RequiresGlobalTransformation") &&
                        bv::json::getBool(action, "Model.Item.RequiresGlobalTransformation");
    ViewerAPI::addVisualizationContainerNode(raw(action, "Model.ID"), treeItem(action), visualisationTypes(action),
                                             global);
}

void ExternalServicesComponent::handleAddCoordinateSystemNode(bv::JsonDocument& action)
{
    ViewerAPI::addCoordinateSystemNode(raw(action, "Model.ID"), treeItem(action), visualisationTypes(action),
                                       bv::json::getDoubleVector(action, "Position"),
                                       bv::json::getBool(action, "Active", false));
}

void ExternalServicesComponent::handleUpdateCoordinateSystemNode(bv::JsonDocument& action)
{
    ViewerAPI::updateCoordinateSystemNode(raw(action, "Model.ID"), treeItem(action),
                                          bv::json::getDoubleVector(action, "Position"),
                                          bv::json::getBool(action, "Active", false));
}

void ExternalServicesComponent::handleAddVisualisationNode(bv::JsonDocument& action)
{
    ViewerAPI::addVTKNode(raw(action, "Model.ID"), treeItem(action), hidden(action),
                          bv::json::getString(action, "Collection.Name"),
                          {raw(action, "Model.Entities.DataID"), raw(action, "Model.Entities.DataVersion")},
                          bv::json::getString(action, "Model.Entities.ColorRamp"));
}

void ExternalServicesComponent::handleUpdateVisualisationNode(bv::JsonDocument& action)
{
    ViewerAPI::updateVTKNode(raw(action, "Model.ID"), raw(action, "Model.Entity.ID"),
                             bv::json::getString(action, "Project.Name"),
                             {raw(action, "Model.Entities.DataID"), raw(action, "Model.Entities.DataVersion")},
                             bv::json::getString(action, "Model.Entities.ColorRamp"));
}

void ExternalServicesComponent::handleAddAnnotationNode(bv::JsonDocument& action)
{
    viewer::AnnotationShapes shapes;
    shapes.points = FacetArrays::readTriples(action, "Model.Item.Points");
    shapes.pointColors = FacetArrays::readTriples(action, "Model.Item.Points.Colors");
    shapes.triangleFirstCorners = FacetArrays::readTriples(action, "Model.Item.Points.Triangle.P1");
    shapes.triangleSecondCorners = FacetArrays::readTriples(action, "Model.Item.Points.Triangle.P2");
    shapes.triangleThirdCorners = FacetArrays::readTriples(action, "Model.Item.Points.Triangle.P3");
    shapes.triangleColors = FacetArrays::readTriples(action, "Model.Item.Points.Triangle.Color");
    // The lists run in parallel: an entry without its colour or corners is not drawn.
    shapes.pointColors.resize(shapes.points.size(), {0, 0, 0});
    const std::size_t triangles = std::min(
        {shapes.triangleFirstCorners.size(), shapes.triangleSecondCorners.size(), shapes.triangleThirdCorners.size()});
    shapes.triangleFirstCorners.resize(triangles);
    shapes.triangleSecondCorners.resize(triangles);
    shapes.triangleThirdCorners.resize(triangles);
    shapes.triangleColors.resize(triangles, {0, 0, 0});
    ViewerAPI::addVisualizationAnnotationNode(raw(action, "Model.ID"), treeItem(action), hidden(action),
                                              colour(action, "Model.Item.Edge.Color"), shapes);
}

void ExternalServicesComponent::handleAddAnnotationNodeFromDatabase(bv::JsonDocument& action)
{
    ViewerAPI::addVisualizationAnnotationNodeDataBase(
        raw(action, "Model.ID"), treeItem(action), hidden(action),
        {raw(action, "Model.Item.ID"), raw(action, "Model.Item.Version")});
}

void ExternalServicesComponent::handleAddMeshNodeFromDatabase(bv::JsonDocument& action)
{
    ViewerAPI::addVisualizationMeshNodeFromFacetDataBase(
        raw(action, "Model.ID"), treeItem(action),
        colour(action, "Model.Edge.Color.R", "Model.Edge.Color.G", "Model.Edge.Color.B"),
        isJsonTrue(action, "Model.Tet.DisplayEdges"), bv::json::getString(action, "Collection.Name"),
        {raw(action, "Model.Item.ID"), raw(action, "Model.Item.Version")});
}

void ExternalServicesComponent::handleAddMeshItemFromDatabase(bv::JsonDocument& action)
{
    ViewerAPI::addVisualizationMeshItemNodeFromFacetDataBase(
        raw(action, "Model.ID"), treeItem(action), hidden(action), bv::json::getString(action, "Collection.Name"),
        {raw(action, "Model.TetEdges.ID"), raw(action, "Model.TetEdges.Version")});
}

void ExternalServicesComponent::handleAddCartesianMeshNode(bv::JsonDocument& action)
{
    viewer::CartesianMeshDescription mesh;
    mesh.edgeColor = colour(action, "Model.Edge.Color.R", "Model.Edge.Color.G", "Model.Edge.Color.B");
    mesh.meshLineColor = colour(action, "Model.MeshLine.Color.R", "Model.MeshLine.Color.G", "Model.MeshLine.Color.B");
    mesh.showMeshLines = isJsonTrue(action, "Mesh.ShowMeshLines");
    mesh.meshLines = {bv::json::getDoubleVector(action, "Mesh.Cartesian.X"),
                      bv::json::getDoubleVector(action, "Mesh.Cartesian.Y"),
                      bv::json::getDoubleVector(action, "Mesh.Cartesian.Z")};
    mesh.collectionName = bv::json::getString(action, "Collection.Name");
    mesh.faceList = {raw(action, "Model.Item.ID"), raw(action, "Model.Item.Version")};
    mesh.nodeList = {raw(action, "Mesh.Node.ID"), raw(action, "Mesh.Node.Version")};
    ViewerAPI::addVisualizationCartesianMeshNode(raw(action, "Model.ID"), treeItem(action), hidden(action), mesh);
}

void ExternalServicesComponent::handleAddCartesianMeshItem(bv::JsonDocument& action)
{
    ViewerAPI::addVisualizationCartesianMeshItemNode(
        raw(action, "Model.ID"), treeItem(action), hidden(action),
        bv::json::getIntVector(action, "Model.Item.FacesList"),
        colour(action, "Mesh.Item.Color.R", "Mesh.Item.Color.G", "Mesh.Item.Color.B"));
}

void ExternalServicesComponent::handleAddNodeFromFacetData(bv::JsonDocument& action)
{
    viewer::GeometryLook look;
    look.surfaceColor = colour(action, "Model.Item.Surface.Color");
    look.edgeColor = colour(action, "Model.Item.Edge.Color");
    viewer::GeometryOptions options;
    options.backFaceCulling = bv::json::getBool(action, "Model.Item.BackFace.Culling", false);
    options.offsetFactor = rawNumber(action, "Model.Item.OffsetFactor");
    options.manageParentVisibility = isJsonTrue(action, "Model.Item.ManageParentVis");
    options.manageChildVisibility = isJsonTrue(action, "Model.Item.ManageChildVis");
    options.showWhenSelected = isJsonTrue(action, "Model.Item.ShowWhenSelected");
    const std::vector<Geometry::Node> nodes = FacetArrays::readNodes(action, "Model.Item.Nodes");
    ViewerAPI::addNodeFromFacetData(raw(action, "Model.ID"), treeItem(action), look, options, nodes,
                                    FacetArrays::readTriangles(action, "Model.Item.Triangles", nodes.size()),
                                    FacetArrays::readEdges(action, "Model.Item.Edges"), {},
                                    bv::json::getString(action, "Model.Item.Errors"));
}

void ExternalServicesComponent::handleAddNodeFromDatabase(bv::JsonDocument& action)
{
    viewer::GeometryLook look;
    look.surfaceColor = colour(action, "Model.Item.Surface.Color");
    look.edgeColor = colour(action, "Model.Item.Edge.Color");
    look.materialType = bv::json::getString(action, "Model.Item.MaterialType");
    look.textureType = bv::json::getString(action, "Model.Item.Texture.Type");
    look.reflective = isJsonTrue(action, "Model.Item.Texture.Reflective");
    viewer::GeometryOptions options;
    options.isHidden = hidden(action);
    options.backFaceCulling = isJsonTrue(action, "Model.Item.BackFace.Culling");
    options.offsetFactor = rawNumber(action, "Model.Item.OffsetFactor");
    options.manageParentVisibility = isJsonTrue(action, "Model.Item.ManageParentVis");
    options.manageChildVisibility = isJsonTrue(action, "Model.Item.ManageChildVis");
    options.showWhenSelected = isJsonTrue(action, "Model.Item.ShowWhenSelected");

    std::vector<double> transformation = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (bv::json::exists(action, "Model.Item.Transformation"))
        transformation = bv::json::getDoubleVector(action, "Model.Item.Transformation");
    viewer::GeometryLabel label{{}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    if (bv::json::exists(action, "Model.Item.TextString"))
        label = {bv::json::getString(action, "Model.Item.TextString"),
                 bv::json::getDoubleVector(action, "Model.Item.TextPosition"),
                 bv::json::getDoubleVector(action, "Model.Item.TextNormal"),
                 bv::json::getDoubleVector(action, "Model.Item.TextDirU")};
    ViewerAPI::addNodeFromFacetDataBase(raw(action, "Model.ID"), treeItem(action), look, options,
                                        {raw(action, "Model.Item.ID"), raw(action, "Model.Item.Version")},
                                        transformation, label);
}

void ExternalServicesComponent::handleUpdateColor(bv::JsonDocument& action)
{
    viewer::GeometryLook look;
    look.surfaceColor = colour(action, "Model.Item.Surface.Color");
    look.edgeColor = colour(action, "Model.Item.Edge.Color");
    look.materialType = bv::json::getString(action, "Model.Item.MaterialType");
    look.textureType = bv::json::getString(action, "Model.Item.Texture.Type");
    look.reflective = isJsonTrue(action, "Model.Item.Texture.Reflective");
    viewer().updateObjectColor(raw(action, "Model.ID"), raw(action, "Model.Entity.ID"), look);
}

void ExternalServicesComponent::handleUpdateMeshColor(bv::JsonDocument& action)
{
    viewer().updateMeshColor(raw(action, "Model.ID"), raw(action, "Model.Entity.ID"),
                             colour(action, "Model.Item.Surface.Color"));
}

void ExternalServicesComponent::handleUpdateFacetsFromDatabase(bv::JsonDocument& action)
{
    viewer().updateObjectFacetsFromDataBase(raw(action, "Model.ID"), raw(action, "Model.Entity.ID"),
                                            {raw(action, "Model.Item.ID"), raw(action, "Model.Item.Version")});
}

void ExternalServicesComponent::handleRemoveShapes(bv::JsonDocument& action)
{
    viewer().removeShapes(raw(action, "Model.ID"), ids(action, "Model.Item.ID"));
}

void ExternalServicesComponent::handleSetShapeVisibility(bv::JsonDocument& action)
{
    viewer().setShapeVisibility(raw(action, "Model.ID"), ids(action, "Model.Item.ID.Visible"),
                                ids(action, "Model.Item.ID.Hidden"));
}

void ExternalServicesComponent::handleHideEntities(bv::JsonDocument& action)
{
    viewer().hideAllOtherEntities(raw(action, "Model.ID"), ids(action, "Model.Item.ID.Hidden"));
}

void ExternalServicesComponent::handleShowBranch(bv::JsonDocument& action)
{
    viewer().showBranch(raw(action, "Model.ID"), bv::json::getString(action, "Model.Item.Branch"));
}

void ExternalServicesComponent::handleHideBranch(bv::JsonDocument& action)
{
    viewer().hideBranch(raw(action, "Model.ID"), bv::json::getString(action, "Model.Item.Branch"));
}

void ExternalServicesComponent::handleTreeStateRecording(bv::JsonDocument& action)
{
    viewer().setTreeStateRecording(raw(action, "Model.ID"), isJsonTrue(action, "Model.Entity.State"));
}

void ExternalServicesComponent::handleCartesianMeshShowLines(bv::JsonDocument& action)
{
    ViewerAPI::visualizationCartesianMeshNodeShowLines(raw(action, "Model.ID"), raw(action, "UI.UID"),
                                                       isJsonTrue(action, "Mesh.ShowMeshLines"));
}

void ExternalServicesComponent::handleTetMeshShowEdges(bv::JsonDocument& action)
{
    ViewerAPI::visualizationTetMeshNodeTetEdges(raw(action, "Model.ID"), raw(action, "UI.UID"),
                                                isJsonTrue(action, "Model.Tet.DisplayEdges"));
}
