/*
 * Turns a named kind of surface and a colour into the light response of an OpenSceneGraph
 * material, by one lookup in a fixed table. `create` fills a new material through `setMaterial`,
 * so for an unknown kind it returns one with the library's default values, not null.
 */
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"

#include "BVCore/Logging/Log.h"

#include <algorithm>

namespace bv::viewer {
namespace {

/// The shares of the surface colour in the reflected light.
struct MaterialKind {
    std::string_view name;
    float ambient;
    float diffuse;
    float specular;
    bool whiteHighlights;
    float shininess;
};

constexpr MaterialKind c_materialKinds[] = {
    {"Rough", 0.3f, 0.8f, 0.0f, false, 0},
    {"Plastic", 0.3f, 0.8f, 0.3f, false, 2},
    {"Polished", 0.3f, 0.9f, 0.7f, false, 10},
    {"Metal", 0.2f, 0.9f, 1.0f, true, 20},
};

} // namespace

void SceneNodeMaterial::setMaterial(osg::Material& material, const std::string& kind, const osg::Vec4& color)
{
    const auto* found = std::ranges::find(c_materialKinds, kind, &MaterialKind::name);
    if (found == std::end(c_materialKinds)) {
        BV_LOG_AS("SceneNodeMaterialFactory::createMaterial", WARNING_LOG, "Unknown material \"" << kind << "\"");
        return;
    }

    constexpr auto sides = osg::Material::FRONT_AND_BACK;
    material.setAmbient(sides, color * found->ambient);
    material.setDiffuse(sides, color * found->diffuse);
    // Red (1, 0, 0) as "Plastic" gives a highlight of (0.3, 0, 0), as "Metal" one of (1, 1, 1).
    material.setSpecular(sides, (found->whiteHighlights ? osg::Vec4(1, 1, 1, 1) : color) * found->specular);
    material.setShininess(sides, found->shininess);
    material.setColorMode(osg::Material::OFF);
    // The products above scaled the alpha along with the colour, to 0.3 for the ambient share of
    // an opaque "Plastic", so the real opacity has to be written last.
    material.setAlpha(sides, color.a());
}

osg::ref_ptr<osg::Material> SceneNodeMaterial::create(const std::string& kind, const osg::Vec4& color)
{
    const osg::ref_ptr material = new osg::Material;
    setMaterial(*material, kind, color);
    return material;
}

} // namespace bv::viewer
