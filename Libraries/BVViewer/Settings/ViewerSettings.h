#pragma once

#include "BVCore/Color/Color.h"
#include "BVViewer/Export.h"

#include <string>

namespace osg {
class Drawable;
}

namespace bv::viewer {

/// What the user can set about all viewers of the process. For the GUI thread only.
struct BV_VIEWER_EXPORT ViewerSettings {
    static constexpr char workingPlaneStylePlane[] = "Plane only";
    static constexpr char workingPlaneStyleGrid[] = "Grid only";
    static constexpr char workingPlaneStylePlaneGrid[] = "Plane and grid";
    static constexpr char edgeColorModeSameAsGeometry[] = "Same as geometry";
    static constexpr char edgeColorModeCustom[] = "Custom";
    static constexpr char edgeColorModeNoColor[] = "No Color";

    static ViewerSettings& instance();

    /// Has the drawable use display lists or vertex buffers as set. Every drawable that the viewer builds gets this.
    void applyTo(osg::Drawable& drawable) const;

    std::string workingPlaneStyle = workingPlaneStyleGrid;
    Color workingPlanePlaneColor{153, 153, 153, 31};
    Color workingPlaneGridColor{166, 166, 166};
    bool workingPlaneAutoGridResolution = true;
    int workingPlaneGridLineWidth = 1;
    int workingPlaneWideGridLineWidth = 2;
    float workingPlaneGridResolution = 1;
    int workingPlaneHighlightGridLine = 5;
    bool workingPlaneAutoSize = true;
    int workingPlaneDefaultSize = 10;
    int workingPlaneSize = 10;

    bool dimensionSnapping = true;
    double snapSize = 0.5;
    bool angleSnapping = true;
    /// In degrees.
    double snapAngleSize = 5;

    Color axisCrossColorX{255, 0, 0};
    Color axisCrossColorY{0, 255, 0};
    Color axisCrossColorZ{0, 0, 255};
    Color axisCrossCenterColor{127, 127, 127};
    int axisCrossLineWidth = 3;
    bool axisCrossNegativeVisible = true;
    bool axisCrossKeepAtFront = false;

    bool autoBackgroundColor = true;
    Color viewBackgroundColor{255, 255, 255};
    Color viewForegroundColor{0, 0, 0};
    std::string edgeColorMode = edgeColorModeSameAsGeometry;
    double selectionTransparency = 0.85;
    Color highlightColor{255, 0, 0};
    double highlightLineWidth = 2;
    Color geometryEdgeColor{125, 125, 125};
    std::string lightSourceDistance = "Medium";

    Color meshEdgeColor{255, 255, 255};

    bool useDisplayLists = false;
    bool useVertexBufferObjects = true;

    bool cutplaneSolid = true;
    bool cutplaneUseObjectColor = true;
    Color cutplaneColor{255, 0, 0};
    Color cutplaneOutlineColor{0, 255, 0};
    double cutplaneOutlineWidth = 2;
    bool cutplaneHatching = true;
};

} // namespace bv::viewer
