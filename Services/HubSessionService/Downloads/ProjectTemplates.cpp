#include "HubSessionService/Downloads/ProjectTemplates.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/Mongo/Database.h"

namespace bv::hubSession {
namespace {

struct BuiltInTemplate {
    const char* projectType;
    const char* brief;
    const char* title;
    const char* description;
};

constexpr BuiltInTemplate BuiltInTemplates[] = {
    {"Hierarchical", "", "Hierarchical project",
     "Create a complex project structure with child projects and documents."},
    {"3D Simulation", "", "3D Simulation project", "Create, import, export and modify 3D geometries. Run simulations."},
    {"Data Pipeline", "", "Data pipeline project", "Create automations."},
    {"CST Studio Suite", "", "CST Studio Suite Project", "Import and export projects from CST Studio Suite."},
    {"LT Spice", "", "LT Spice Project", "Import and export projects from LT Spice."},
    {"Pyrit", "", "Pyrit Project",
     "Create, import, export and modify 3D geometries. Run simulations using the Pyrit solver."},
    {"Circuit Simulation", "", "Circuit Simulation Project",
     "Create and modify electrical circuits. Run circuit simulations."},
    {"Development", "All Bravine services", "Development Project",
     "Run all services provided by Bravine in one session."}};

/// All other actions of the hub wait meanwhile, and the driver's own limits are far longer.
constexpr char ShortTimeLimits[] = "&serverSelectionTimeoutMS=10000&connectTimeoutMS=10000&socketTimeoutMS=10000";

std::optional<mongo::Client> connectToDatabase(const std::string& url, const std::string& user,
                                               const std::string& password)
{
    try {
        const mongo::Client client(DataStorageAPI::ConnectionAPI::getMongoURL(url, user, password) + ShortTimeLimits);
        if (client.getDatabase(DataStorageAPI::c_projectsDatabase).hasCollection("Catalog"))
            return client;
        BV_LOG_ERROR("Projects/Catalog collection does not exist");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
    return std::nullopt;
}

/// A description is stored as the JSON of a styled text, or as plain text.
StyledTextBuilder readDescription(const std::string& text)
{
    if (JsonDocument styled; text.starts_with('{') && styled.fromJson(text))
        return StyledTextBuilder(styled.getConstObject());
    return StyledTextBuilder() << text;
}

ProjectTemplateInformation readTemplate(const std::string& name, bson::View information)
{
    const auto getText = [&](const char* key, const char* fallback) {
        return information[key].is(bson::Type::String) ? information[key].getString() : fallback;
    };
    ProjectTemplateInformation result;
    result.setName(name);
    result.setProjectType(getText("ProjectType", "Development"));
    result.setDescription(readDescription(getText("Description", "")));
    result.setBriefDescription(getText("BriefDescription", ""));
    return result;
}

} // namespace

std::list<ProjectTemplateInformation> getBuiltInProjectTemplates()
{
    std::list<ProjectTemplateInformation> templates;
    for (const BuiltInTemplate& builtIn : BuiltInTemplates) {
        ProjectTemplateInformation& entry = templates.emplace_back();
        entry.setName(builtIn.projectType);
        entry.setProjectType(builtIn.projectType);
        entry.setBriefDescription(builtIn.brief);
        entry.setDescription(StyledTextBuilder() << StyledText::SizeHeader1 << builtIn.title << StyledText::SizeRegular
                                                 << builtIn.description);
        entry.setIsDefault(true);
    }
    return templates;
}

std::list<ProjectTemplateInformation> getCustomProjectTemplates(const std::string& databaseUrl, const std::string& user,
                                                                const std::string& password)
{
    const std::optional<mongo::Client> client = connectToDatabase(databaseUrl, user, password);
    if (!client)
        return {};

    std::list<ProjectTemplateInformation> templates;
    const mongo::Database database = client->getDatabase("ProjectTemplates");
    for (const std::string& name : database.listCollectionNames()) {
        try {
            if (const auto information = database.getCollection(name).findOne(bson::document("Information", "")))
                templates.push_back(readTemplate(name, *information));
            else
                BV_LOG_ERROR("Grabbing template collection \"" + name + "\" failed");
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Any request for template collection \"" + name + "\" failed: " + error.what());
        }
    }
    return templates;
}

} // namespace bv::hubSession
