/*
 * Finds deployed pictures by name and keeps them for reuse, and checks once whether the plug-ins
 * that the scene depends on can be loaded. Since a texture is shared through the cache, a caller
 * that changes its wrapping or filters changes it for the other users of that name too.
 */
#include "BVViewer/SceneDrawing/Textures.h"

#include "BVCore/Logging/Log.h"
#include "BVSystem/Machine/OperatingSystem.h"

#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <filesystem>
#include <map>

namespace bv::viewer {
namespace {

std::vector<std::string> getTextureFolders()
{
    const std::string deployment = OperatingSystem::getCurrentExecutableDirectory();
    // Both spellings are listed because they are different folders on a case-sensitive file
    // system. The first folder that has the picture wins.
    std::vector folders{deployment + "/Icons/Textures/", deployment + "/icons/Textures/"};
    if (const std::string root = OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT"); !root.empty())
        folders.push_back(root + "/Assets/Icons/Textures/");
    return folders;
}

} // namespace

// Only textures that were found enter the cache, so a missing name is searched for again at the
// next call. The check of the name gives the length 3 explicitly, or the text would end before its
// null character.
osg::ref_ptr<osg::Texture2D> getTexture(const std::string& name)
{
    // Never destroyed: at exit, the managers of the textures' OpenGL objects may have ended already.
    static auto& cache = *new std::map<std::string, osg::ref_ptr<osg::Texture2D>>;
    if (const auto cached = cache.find(name); cached != cache.end())
        return cached->second;

    // The name is a property of an entity, and must not lead out of the folder.
    if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return nullptr;

    for (const std::string& folder : getTextureFolders()) {
        const std::string path = folder + name + ".jpg";
        // With an error code, a folder that cannot be read counts as a miss instead of throwing. A
        // file that exists but cannot be decoded still yields a texture, one without an image.
        if (std::error_code error; std::filesystem::exists(path, error))
            return cache[name] = new osg::Texture2D(osgDB::readRefImageFile(path));
    }
    return nullptr;
}

bool checkScenePlugins()
{
    static const bool complete = [] {
        bool allFound = true;
        // The loop goes on after a miss, so that one run logs every missing extension.
        for (const char* extension : {"jpg", "ttf", "osgb"}) {
            if (!osgDB::Registry::instance()->getReaderWriterForExtension(extension)) {
                BV_LOG_ERROR("OpenSceneGraph has no plug-in that reads \"" << extension << "\" files");
                allFound = false;
            }
        }
        if (!osgDB::Registry::instance()->getObjectWrapperManager()->findWrapper("osg::Geometry")) {
            BV_LOG_ERROR("OpenSceneGraph has no serializers, without which results cannot be shown");
            allFound = false;
        }
        return allFound;
    }();
    return complete;
}

} // namespace bv::viewer
