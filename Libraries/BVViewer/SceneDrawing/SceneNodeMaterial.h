#pragma once

#include "BVViewer/Export.h"

#include <osg/Material>

#include <string>

namespace bv::viewer {

/// Turns the kind of surface that an entity names into its response to light.
class BV_VIEWER_EXPORT SceneNodeMaterial {
public:
    static constexpr char defaultKind[] = "Rough";

    /// The kinds are "Rough", "Plastic", "Polished" and "Metal". Another one is logged, and changes nothing.
    static void setMaterial(osg::Material& material, const std::string& kind, const osg::Vec4& color);
    static osg::ref_ptr<osg::Material> create(const std::string& kind, const osg::Vec4& color);
};

} // namespace bv::viewer
