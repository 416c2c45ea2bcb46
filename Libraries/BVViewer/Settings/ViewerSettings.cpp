#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/Drawable>

namespace bv::viewer {

ViewerSettings& ViewerSettings::instance()
{
    static ViewerSettings settings;
    return settings;
}

void ViewerSettings::applyTo(osg::Drawable& drawable) const
{
    drawable.setUseDisplayList(useDisplayLists);
    drawable.setUseVertexBufferObjects(!useDisplayLists && useVertexBufferObjects);
}

} // namespace bv::viewer
