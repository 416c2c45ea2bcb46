/*
 * Declares a template-method design for rounding and cutting edges: the base class's non-virtual
 * methods are shared, and its pure virtual ones mark where the two operations differ. A subclass
 * supplies its words, icons, selection action and algorithm, and adds no state of its own. The
 * algorithm takes a single number, a radius for a blend and a width for a chamfer, and hands its
 * outcome back through reference parameters.
 */
#pragma once

#include "BVCADEntities/Shapes/EntityBrep.h"
#include "GeometryModelerService/Shapes/ShapesBase.h"

#include <TopTools_ListOfShape.hxx>

#include <memory>

// A forward declaration is enough, since the history is passed here only as a reference to a
// unique_ptr. Code that creates or destroys one needs the full header.
class BRepTools_History;
class EntityBase;
class EntityProperties;

namespace bv::geometry {

/// One picked edge. Read back from the properties, it has no entity ID.
struct EdgesData {
    UID entityID = 0;
    std::string edgeName;
};

/// The workflow that blends and chamfers share: the pick of edges, the operation entity that takes the shape's place
/// with the shape as its child, and the rebuild that carries the face names through the algorithm.
class EdgesOperationBase : public ShapesBase {
public:
    explicit EdgesOperationBase(Application& application);
    virtual ~EdgesOperationBase() = default;

    void enterSelectionMode();
    void performOperation(const std::string& selectionInfo);

    /// Rebuilds an operation entity from its child.
    void updateShape(EntityBase* entity, TopoDS_Shape& shape, EntityBrep::FaceNameMap& faceNames);
    void buildShape(EntityGeometry& entity, const EntityBrep& base, TopoDS_Shape& shape,
                    EntityBrep::FaceNameMap& faceNames);

    virtual const char* getOperationVerb() const = 0;
    virtual const char* getShapeType() const = 0;

protected:
    // Names the number that runAlgorithm takes as its value, so the two overrides must agree on
    // the measure: "Blend radius" belongs to an algorithm that reads the value as a radius.
    virtual const char* getValueName() const = 0;
    virtual components::UiComponent::entitySelectionAction getSelectionAction() const = 0;
    virtual const char* getVisibleTreeIcon() const = 0;
    virtual const char* getHiddenTreeIcon() const = 0;
    // Base and edges are const input, while result, usedEdges and history are outputs beside the
    // returned bool. The unique_ptr leaves the caller as owner of the history.
    virtual bool runAlgorithm(double value, const TopoDS_Shape& base, const std::list<TopoDS_Shape>& edges,
                              TopoDS_Shape& result, TopTools_ListOfShape& usedEdges,
                              std::unique_ptr<BRepTools_History>& history) = 0;

    bool isOperationActive(const EntityGeometry& entity) const;

    static std::list<EdgesData> readEdgeList(const EntityProperties& properties);
    // Counterpart of readEdgeList. Both are static, so they depend on the given properties alone
    // and not on a particular operation object.
    static void writeEdgeList(const std::list<EdgesData>& edges, EntityProperties& properties);
};

class BlendEdges : public EdgesOperationBase {
public:
    using EdgesOperationBase::EdgesOperationBase;
    const char* getOperationVerb() const override { return "blend"; }
    const char* getShapeType() const override { return "BLEND_EDGES"; }

protected:
    const char* getValueName() const override { return "Blend radius"; }
    components::UiComponent::entitySelectionAction getSelectionAction() const override
    {
        return components::UiComponent::entitySelectionAction::BLEND_EDGE;
    }
    const char* getVisibleTreeIcon() const override { return "Default/BlendEdgesVisible"; }
    const char* getHiddenTreeIcon() const override { return "Default/BlendEdgesHidden"; }
    bool runAlgorithm(double value, const TopoDS_Shape& base, const std::list<TopoDS_Shape>& edges,
                      TopoDS_Shape& result, TopTools_ListOfShape& usedEdges,
                      std::unique_ptr<BRepTools_History>& history) override;
};

class ChamferEdges : public EdgesOperationBase {
public:
    using EdgesOperationBase::EdgesOperationBase;
    const char* getOperationVerb() const override { return "chamfer"; }
    const char* getShapeType() const override { return "CHAMFER_EDGES"; }

protected:
    const char* getValueName() const override { return "Chamfer width"; }
    components::UiComponent::entitySelectionAction getSelectionAction() const override
    {
        return components::UiComponent::entitySelectionAction::CHAMFER_EDGE;
    }
    const char* getVisibleTreeIcon() const override { return "Default/ChamferEdgesVisible"; }
    const char* getHiddenTreeIcon() const override { return "Default/ChamferEdgesHidden"; }
    bool runAlgorithm(double value, const TopoDS_Shape& base, const std::list<TopoDS_Shape>& edges,
                      TopoDS_Shape& result, TopTools_ListOfShape& usedEdges,
                      std::unique_ptr<BRepTools_History>& history) override;
};

} // namespace bv::geometry
