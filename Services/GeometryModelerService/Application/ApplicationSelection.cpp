/*
 * Takes requests of the client about picks and names, reads their JSON fields and passes the
 * values to the tool in charge. A finished pick arrives with an action text, which alone decides
 * the tool; the pick data goes on as unparsed text. The other handlers forward a rubberband
 * drawing, the name of a coordinate system or the name of a parent group. Absent text fields are
 * read with an empty default, so the tools must cope with empty strings.
 */
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Modeller.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "GeometryModelerService/Application/Application.h"
#include "GeometryModelerService/Booleans/ShapeBooleans.h"
#include "GeometryModelerService/CoordinateSystems/CoordinateSystemManager.h"
#include "GeometryModelerService/Edges/EdgeOperations.h"
#include "GeometryModelerService/Primitives/PrimitiveShapes.h"
#include "GeometryModelerService/Repair/SimplifyRemoveFaces.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"
#include "GeometryModelerService/Transforms/ShapeTransforms.h"

namespace bv::geometry {

// Only the transforms and the Booleans receive the options. A tool is fetched inside its own
// branch, so a pick makes no tool but the one it needs.
void Application::handleEntitiesSelected(JsonDocument& request)
{
    const std::string action = json::getString(request, keys::picks::Action, std::string());
    const std::string info = json::getString(request, keys::picks::Info, std::string());
    const auto names = json::getStringList(request, keys::ui::SelectionOptionNames, {});
    const auto values = json::getStringList(request, keys::ui::SelectionOptionValues, {});

    // Names and values pair by position; surplus entries of either list are ignored.
    std::map<std::string, std::string> options;
    // A name that occurs twice keeps its last value: names "a", "a" with values "1", "2" leave "a"
    // = "2".
    for (auto name = names.begin(), value = values.begin(); name != names.end() && value != values.end();
         ++name, ++value)
        options[*name] = *value;

    // These texts must match what the modes send when they start a selection. The three Boolean
    // ones also go on as the shape type, which ShapeBooleans looks up in its own table.
    if (action == "TRANSFORM")
        getShapeTransforms().transformGeometries(info, options);
    else if (action == "TRANSFORM_LOCALCOORDINATESYSTEM")
        getShapeTransforms().transformCoordinateSystem(info, options);
    else if (action == "BOOLEAN_ADD" || action == "BOOLEAN_SUBTRACT" || action == "BOOLEAN_INTERSECT")
        getShapeBooleans().performOperation(action, info, options);
    else if (action == "REMOVE_FACE")
        getSimplifyRemoveFaces().performOperation(info);
    else if (action == "CHAMFER_EDGE")
        getChamferEdges().performOperation(info);
    else if (action == "BLEND_EDGE")
        getBlendEdges().performOperation(info);
    else if (action == "ALIGN_LCS_FACE")
        getCoordinateSystemManager().alignFaceSelected(info);
    else if (action == "ALIGN_LCS_EDGE")
        getCoordinateSystemManager().alignEdgeSelected(info);
    else
        BV_LOG_ERROR("Unsupported selection action \"" << action << "\" received.");
}

void Application::createGeometryFromRubberbandData(JsonDocument& request)
{
    getPrimitiveShapes().createFromRubberbandJson(
        json::getString(request, keys::ui::RubberbandNote, std::string()),
        json::getString(request, keys::modeller::RubberbandPoints, std::string()),
        readNumbers(request, keys::modeller::RubberbandTransform));
}

void Application::activateCoordinateSystemByName(JsonDocument& request)
{
    getCoordinateSystemManager().setActiveCoordinateSystemName(
        json::getString(request, keys::modelSession::ObjectName, std::string()));
}

// The group is static in ShapesBase, so it is set without making a tool.
void Application::setLatestParentGroup(JsonDocument& request)
{
    ShapesBase::setLatestParentGroup(json::getString(request, keys::model::Name, std::string()));
}

} // namespace bv::geometry
