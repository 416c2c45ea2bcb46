#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <TopTools_ListOfShape.hxx>

#include <map>
#include <vector>

class BRepAlgoAPI_BooleanOperation;

namespace bv::geometry {

/// A shape with its face names, as a Boolean step takes it.
struct NamedShape {
    const EntityBrep* brep;
    /// The full name of its body, for reports.
    std::string name;
};

/// Adds, subtracts and intersects bodies. The result is an operation entity that takes the base's name, has the base
/// and the tools as its children, and is built anew whenever one of them changes.
class ShapeBooleans : public ShapesBase {
public:
    explicit ShapeBooleans(Application& application);

    void enterAddMode(const std::list<EntityInformation>& selected);
    void enterSubtractMode(const std::list<EntityInformation>& selected);
    void enterIntersectMode(const std::list<EntityInformation>& selected);

    /// The reply of the viewer, with the base's name in the option "BaseShape".
    void performOperation(const std::string& shapeType, const std::string& selectionInfo,
                          const std::map<std::string, std::string>& options);

    /// False, with the reason, when a step fails or the type is none of the three; the outputs then stay.
    bool applyOperation(const std::string& shapeType, const NamedShape& base, const std::vector<NamedShape>& tools,
                        TopoDS_Shape& shape, std::string& visibleIcon, std::string& hiddenIcon,
                        EntityBrep::FaceNameMap& faceNames, std::string& failure);

    /// The short names under which the model service files the children of an operation: the last part of each name,
    /// made unique among them by "_1", "_2", ...
    static std::vector<std::string> childShortNames(const std::list<std::string>& children);

private:
    void enterMode(const std::list<EntityInformation>& selected, const char* shapeType, const char* verb,
                   components::UiComponent::entitySelectionAction action);

    bool runSteps(const std::string& shapeType, const NamedShape& base, const std::vector<NamedShape>& tools,
                  TopoDS_Shape& shape, EntityBrep::FaceNameMap& faceNames, std::string& failure);

    /// Face naming of one step: the faces of both arguments get "A:" or "B:" in front, and the result's faces take
    /// the names of those that they are or that they come from.
    void prefixInputFaceNames(const TopoDS_Shape& current, const EntityBrep::FaceNameMap& currentNames,
                              const TopoDS_Shape& tool, const EntityBrep::FaceNameMap& toolNames);
    EntityBrep::FaceNameMap collectResultFaceNames(BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& result,
                                                   const TopoDS_Shape& current, const TopoDS_Shape& tool);

    TopTools_ListOfShape m_argumentShapes;
    EntityBrep::FaceNameMap m_prefixedFaceNames;
};

} // namespace bv::geometry
