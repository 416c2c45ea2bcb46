#include "BVCADEntities/Shapes/BoundaryFaces.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

namespace bv {

TopTools_IndexedDataMapOfShapeListOfShape mapBoundaryFaces(const TopoDS_Shape& shape)
{
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    const TopTools_ListOfShape none;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
        for (TopExp_Explorer edges(explorer.Current(), TopAbs_EDGE); edges.More(); edges.Next()) {
            const TopAbs_Orientation orientation = edges.Current().Orientation();
            if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED)
                continue;
            int index = faces.FindIndex(edges.Current());
            if (index == 0)
                index = faces.Add(edges.Current(), none);
            faces(index).Append(explorer.Current());
        }
    }
    for (TopExp_Explorer loose(shape, TopAbs_EDGE, TopAbs_FACE); loose.More(); loose.Next()) {
        if (faces.FindIndex(loose.Current()) == 0)
            faces.Add(loose.Current(), none);
    }
    return faces;
}

} // namespace bv
