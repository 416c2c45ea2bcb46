#include "BVToolkit/External/ExternalLibrary.h"

#include "BVToolkit/Registry/ToolManager.h"
#include "BVToolkit/Shell/SettingsManager.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVToolkitAPI/ToolLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <vector>

namespace {

/// The libraries that provided tools. They stay loaded and are never ended, since the tools run their code until the
/// process ends.
std::vector<ExternalLibrary*>& keptLibraries()
{
    static auto* kept = new std::vector<ExternalLibrary*>;
    return *kept;
}

void report(const QString& sender, bvtoolkit::APIInterface::LogType type, const QString& text)
{
    bvtoolkit::api::getGlobalInterface()->log(sender, type, text);
}

} // namespace

ExternalLibrary::~ExternalLibrary()
{
    if (m_module) {
        dlclose(m_module);
    }
}

bool ExternalLibrary::load(const QString& path)
{
    if (m_module) {
        report("External Library", bvtoolkit::APIInterface::Error, "Library already loaded");
        return false;
    }
    m_module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) {
        report("External Library", bvtoolkit::APIInterface::Error,
               "Failed to load library \"" + path + "\": " + QString::fromLocal8Bit(dlerror()));
        return false;
    }
    auto create = reinterpret_cast<bvtoolkit::CreateToolsFunction>(dlsym(m_module, "CreateTools"));
    if (!create) {
        report("External Library", bvtoolkit::APIInterface::Error,
               "Create tools function not found { \"Function\": \"CreateTools\", \"Library\": \"" + path + "\" }");
        dlclose(m_module);
        m_module = nullptr;
        return false;
    }
    create(m_tools);
    return true;
}

void ExternalLibraryManager::initialize(ToolManager* manager)
{
    SettingsManager* settings = manager->getSettingsManager();
    if (!settings) {
        report("External Library Manager", bvtoolkit::APIInterface::Error, "No settings manager set");
        return;
    }
    const QString folder = settings->getCurrentExternalToolsPath();
    if (folder.isEmpty()) {
        return;
    }
    const QDir directory(folder);
    if (!directory.exists()) {
        report("External Library Manager", bvtoolkit::APIInterface::Warning,
               "Library directory does not exist \"" + folder + "\"");
        return;
    }
    const QStringList names = directory.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString path = directory.absoluteFilePath(name);
        if (!path.endsWith(BV_TOOL_LIBRARY_SUFFIX, Qt::CaseSensitive)) {
            continue;
        }
        auto library = std::make_unique<ExternalLibrary>();
        if (!library->load(path) || library->getTools().empty()) {
            continue;
        }
        const auto tools = library->getTools();
        for (bvtoolkit::Tool* tool : tools) {
            tool->setToolIsExternal(true);
            if (!manager->addTool(tool)) {
                // A tool whose name is taken is not registered; the library stays loaded, so its code can end it.
                delete tool;
            }
        }
        report("External Library Manager", bvtoolkit::APIInterface::Information,
               "External library loaded with (" + QString::number(tools.size()) + ") tools. Library: \"" + name + "\"");
        // The tools run code of the library for the rest of the process.
        keptLibraries().push_back(library.release());
    }
}
