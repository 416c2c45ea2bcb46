#include "BVToolkit/Shell/SettingsManager.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVToolkitAPI/APIInterface.h"
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

#include <QSettings>

namespace {

const std::vector<std::string> styleNames{"Bright", "Dark", "Blue"};
const std::string generalOwner = "General";

bool applyStyle(const std::string& name, bool blockSignals)
{
    auto& styles = bv::GlobalColorStyle::instance();
    if (!styles.hasStyle(name)) {
        return false;
    }
    const QSignalBlocker blocker(blockSignals ? &styles : nullptr);
    return styles.setCurrentStyle(name);
}

} // namespace

SettingsManager::SettingsManager(QObject* parent) : QObject(parent)
{
    updateGeneralSettings();
    auto& manager = bv::ApplicationPropertiesManager::instance();
    connect(&manager, &bv::ApplicationPropertiesManager::propertiesChanged, this,
            &SettingsManager::slotPropertiesChanged);
    connect(&manager, &bv::ApplicationPropertiesManager::propertyDeleteRequested, this,
            &SettingsManager::slotPropertyDeleteRequested);
}

const QString& SettingsManager::getCurrentExternalToolsPath() const
{
    return QStringLiteral(BV_TOOL_LIBRARY_SUFFIX) == ".bvtoold" ? m_libraryDebugPath : m_libraryPath;
}

void SettingsManager::updateGeneralSettings()
{
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    const std::string stored = settings->value("ColorStyle", "Bright").toString().toStdString();
    m_colorStyle.clear();
    for (const std::string& name : styleNames) {
        if (name != stored) {
            continue;
        }
        if (applyStyle(name, true)) {
            m_colorStyle = QString::fromStdString(name);
            break;
        }
        BV_LOG_WARNING("Style does not exist in the GlobalColorStyle: \"" + name + "\"");
    }
    if (m_colorStyle.isEmpty()) {
        BV_LOG_WARNING("Defaulting style");
        if (applyStyle("Bright", true)) {
            m_colorStyle = "Bright";
        } else {
            BV_LOG_ERROR("Default bright style does not exist");
        }
    }
    m_libraryPath = settings->value("ExternalToolsPath").toString();
    m_libraryDebugPath = settings->value("ExternalToolsDebugPath").toString();

    bv::PropertyGridCfg general;
    general.addRootGroup("Appearance")
        ->addProperty<bv::PropertyStringList>("Color Style", m_colorStyle.toStdString(), styleNames);
    bv::PropertyGroup* tools = general.addRootGroup("External Tools");
    tools->addProperty<bv::PropertyPath>("Library Path", m_libraryPath.toStdString(), bv::PathBrowseMode::Directory)
        ->setPropertyTip("Library path for external tools that will be loaded in the Release mode of the "
                         "BVToolkit.\nTools need to have the *.bvtool extension.");
    tools
        ->addProperty<bv::PropertyPath>("Library Debug Path", m_libraryDebugPath.toStdString(),
                                        bv::PathBrowseMode::Directory)
        ->setPropertyTip("Library path for external tools that will be loaded in the Debug mode of the "
                         "BVToolkit.\nTools need to have the *.bvtoold extension.");
    bv::ApplicationPropertiesManager::instance().add(generalOwner, general);
}

bool SettingsManager::showDialog()
{
    const bool accepted = bv::ApplicationPropertiesManager::instance().showDialog() == bv::Dialog::Ok;
    updateGeneralSettings();
    return accepted;
}

void SettingsManager::slotPropertiesChanged(const std::string& owner, const std::list<const bv::Property*>& properties)
{
    for (const bv::Property* property : properties) {
        const std::string path = property->getPropertyPath();
        BV_LOG_INFO("Property change { \"Owner\": \"" + owner + "\", \"Property\": \"" + path + "\" }");
        if (owner == generalOwner) {
            generalSettingsChanged(path, property);
        }
    }
}

void SettingsManager::slotPropertyDeleteRequested(const std::string&, const bv::Property*)
{}

void SettingsManager::generalSettingsChanged(const std::string& propertyPath, const bv::Property* property)
{
    const bool isLibraryPath = propertyPath == "External Tools/Library Path";
    const bool isDebugPath = propertyPath == "External Tools/Library Debug Path";
    if (propertyPath != "Appearance/Color Style" && !isLibraryPath && !isDebugPath) {
        return;
    }
    const auto settings = bvtoolkit::api::getGlobalInterface()->createSettingsInstance();
    if (!isLibraryPath && !isDebugPath) {
        const auto* style = dynamic_cast<const bv::PropertyStringList*>(property);
        if (!style) {
            BV_LOG_ERROR("Invalid property { \"Property\": \"" + propertyPath + "\" }");
            return;
        }
        if (applyStyle(style->getCurrent(), false)) {
            m_colorStyle = QString::fromStdString(style->getCurrent());
        }
        settings->setValue("ColorStyle", QString::fromStdString(style->getCurrent()));
        return;
    }
    const auto* path = dynamic_cast<const bv::PropertyPath*>(property);
    if (!path) {
        BV_LOG_ERROR("Invalid property { \"Property\": \"" + propertyPath + "\" }");
        return;
    }
    (isDebugPath ? m_libraryDebugPath : m_libraryPath) = QString::fromStdString(path->getPath());
    settings->setValue(isDebugPath ? "ExternalToolsDebugPath" : "ExternalToolsPath",
                       QString::fromStdString(path->getPath()));
    BV_LOG_WARNING("Please restart the BVToolkit to apply the changes.");
}
