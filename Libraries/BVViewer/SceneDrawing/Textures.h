#pragma once

#include "BVViewer/Export.h"

#include <osg/Texture2D>

#include <string>

namespace bv::viewer {

/// The deployed picture "Textures/<name>.jpg". All users of a name share one texture. Null when there is no such file,
/// or when the name is not a plain one.
BV_VIEWER_EXPORT osg::ref_ptr<osg::Texture2D> getTexture(const std::string& name);

/// Logs each of OpenSceneGraph's plug-ins for textures, labels and result scenes that cannot be loaded. True when all
/// are there. Only the first call looks.
BV_VIEWER_EXPORT bool checkScenePlugins();

} // namespace bv::viewer
