/*
 * Keeps a service's user settings as one JSON text in a database and brings them together with
 * those the application creates. At synchronization the stored settings are merged into the
 * created ones and handed to a hook. When the user edits a setting, each change is applied, the
 * full set is created again and stored, and the UI gets it back if a change was taken up. Database
 * exceptions do not leave the load and store methods: they are caught, and callers see the
 * settings gathered so far or false.
 */
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "BVGui/Properties/PropertyEdits.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv {

namespace {

constexpr char SettingsDatabase[] = "UserSettings";
constexpr char SettingsDataKey[] = "Data";

/// None, with an error in the log, when a part of the login is missing.
std::optional<mongo::Collection> openUserSettings(const std::string& databaseUrl, const std::string& userName,
                                                  const std::string& userPassword, const std::string& userCollection)
{
    const std::pair<const std::string&, const char*> parts[] = {{databaseUrl, "DataBase URL not set"},
                                                                {userName, "User name not set"},
                                                                {userPassword, "User password not set"},
                                                                {userCollection, "User collection not set"}};
    // Only the first missing part is reported. If both the user name and the password are empty,
    // the log shows just "User name not set".
    for (const auto& [value, complaint] : parts) {
        if (value.empty()) {
            BV_LOG_ERROR(complaint);
            return {};
        }
    }
    DataStorageAPI::ConnectionAPI::establishConnection(databaseUrl, userName, userPassword);
    return DataStorageAPI::ConnectionAPI::getInstance().getCollection(SettingsDatabase, userCollection);
}

// Loading and storing share this filter, so they must agree on the name: a service called "Viewer"
// has its document under "ViewerSettings". Changing the suffix would leave settings saved earlier
// unfound.
bson::Document settingsFilter(const ServiceBase& service)
{
    return bson::document("SettingName", service.getServiceName() + "Settings");
}

} // namespace

void ApplicationBase::initializeDefaultTemplate()
{
    TemplateDefaultManager::getTemplateDefaultManager().loadDefaultTemplate();
}

PropertyGridCfg ApplicationBase::getSettingsFromDataBase(const std::string& databaseUrl, const std::string&,
                                                         const std::string& userName, const std::string& userPassword,
                                                         const std::string& userCollection) const
{
    PropertyGridCfg settings;
    catchAll(BV_FUNCTION_NAME, [&] {
        const auto collection = openUserSettings(databaseUrl, userName, userPassword, userCollection);
        // Without a collection no query is made. That case, a missing document and text that does
        // not parse all leave the settings empty, which synchronizeSettings takes as nothing
        // stored.
        const auto stored = collection ? collection->findOne(settingsFilter(*this)) : std::nullopt;
        if (JsonDocument data; stored && data.fromJson((*stored)[SettingsDataKey].getOr("")))
            settings.setFromJsonObject(data.getConstObject());
    });
    return settings;
}

bool ApplicationBase::storeSettingToDataBase(const PropertyGridCfg& settings, const std::string& databaseUrl,
                                             const std::string&, const std::string& userName,
                                             const std::string& userPassword, const std::string& userCollection) const
{
    bool isStored = false;
    catchAll(BV_FUNCTION_NAME, [&] {
        if (const auto collection = openUserSettings(databaseUrl, userName, userPassword, userCollection)) {
            // Only the data field is replaced, and other fields of the document survive. The
            // upsert creates the document on the first save.
            const bson::Document update = bson::document("$set", bson::document(SettingsDataKey, settings.toJson()));
            collection->updateOne(settingsFilter(*this), update, mongo::Upsert::Yes);
            // Reached only if updateOne has not thrown, so an exception on the way leaves the
            // result false.
            isStored = true;
        }
    });
    return isStored;
}

void ApplicationBase::synchronizeSettings()
{
    PropertyGridCfg settings = createSettings();
    // An application without settings never touches the database.
    if (settings.isEmpty())
        return;

    const PropertyGridCfg stored =
        getSettingsFromDataBase(m_databaseUrl, m_siteID, m_databaseUserName, m_databasePassword, m_userCollection);
    // With nothing stored, for instance on the first start, the created settings reach the hook
    // unchanged.
    if (!stored.isEmpty())
        settings.mergeWith(stored, PropertyBase::MergeValues | PropertyBase::MergeConfig | PropertyBase::AddMissing);
    settingsSynchronized(settings);
}

ReturnMessage ApplicationBase::handleSettingsItemChanged(JsonDocument& request)
{
    try {
        // The check comes before any change is applied, so one unreadable value refuses the whole
        // request and settingChanged sees none of it.
        refusePropertiesWithoutValues(json::getObject(request, keys::ui::Config));
    } catch (const json::UnreadableValue& unreadable) {
        return ReturnMessage::failed(unreadable.what());
    }
    const auto changes = json::get<PropertyGridCfg>(request, keys::ui::Config);
    if (changes.isEmpty())
        return ReturnMessage::ok();

    // Every property reaches settingChanged, even after one has returned true, because |= does not
    // short-circuit. Results of false, true, false give true.
    bool isAnyApplied = false;
    for (const Property* property : changes.getAllProperties())
        isAnyApplied |= settingChanged(property);

    // Created after the changes and stored in full, since the stored text is replaced as a whole
    // and saving only the changed properties would lose the others.
    const PropertyGridCfg settings = createSettings();
    if (settings.isEmpty())
        return ReturnMessage::ok();
    // If storing fails, what settingChanged did is not taken back, and the UI gets the failure
    // text instead of new settings.
    if (!storeSettingToDataBase(settings, m_databaseUrl, m_siteID, m_databaseUserName, m_databasePassword,
                                m_userCollection))
        return ReturnMessage::failed("Failed to store settings");

    if (isAnyApplied && isUiConnected())
        getUiComponent()->sendSettingsData(settings);
    return ReturnMessage::ok();
}

} // namespace bv
