/*
 * Merges the content of selected JSON files into the metadata of selected series and stores the
 * series. The selection is split by entity type, the files are combined into one document with
 * cleaned member names, and that document is merged into a copy of each series' metadata. Merging
 * is finished for all series before the first one is stored, so an error while merging leaves the
 * stored data as it was. The public entry catches exceptions and logs them for the user.
 */
#include "DatasetImportService/Metadata/MetadataExtender.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonMerge.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Text/String.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

#include <stdexcept>

namespace bv::datasetImport {

namespace {

// Takes any list of pointers to named entities, so files and series share it for the messages.
std::string joined(const auto& entities)
{
    std::list<std::string> names;
    for (const auto& entity : entities)
        names.push_back(entity->getName());
    return String::join(names, ", ");
}

} // namespace

// Walks the tree recursively and builds target from scratch, whatever it held before. Everything
// is made with the given allocator, which has to outlive target.
void MetadataExtender::copyWithCleanNames(const JsonValue& source, JsonValue& target, JsonAllocator& allocator)
{
    if (source.IsObject()) {
        target.SetObject();
        for (auto member = source.MemberBegin(); member != source.MemberEnd(); ++member) {
            // The length is passed along because a JSON name may contain a null character, at
            // which a plain C string would end. Such a character is then removed with the other
            // control characters.
            std::string name(member->name.GetString(), member->name.GetStringLength());
            String::removeControlCharacters(name);
            JsonValue value;
            copyWithCleanNames(member->value, value, allocator);
            json::addMember(target, name, std::move(value), allocator);
        }
    } else if (source.IsArray()) {
        target.SetArray();
        for (const JsonValue& element : source.GetArray()) {
            JsonValue value;
            copyWithCleanNames(element, value, allocator);
            target.PushBack(value, allocator);
        }
    } else {
        // Strings, numbers, booleans and null are copied unchanged: cleaning applies to names, and
        // a line break inside a text value stays.
        target.CopyFrom(source, allocator);
    }
}

void MetadataExtender::extendWithJsonFile(const std::list<EntityInformation>& selection) const
{
    // Exceptions end here, so a caller learns of a failure through the user log alone.
    try {
        extend(selection);
    } catch (const std::exception& failure) {
        LogDispatcher::instance().dispatchUserLog(failure.what(), "MetadataExtender::extendWithJsonFile", ERROR_LOG);
    }
}

// Entities of other types in the selection are ignored, as are entities that cannot be read and
// text files of another type than json. What counts is whether at least one file and one series
// remain.
void MetadataExtender::extend(const std::list<EntityInformation>& selection) const
{
    std::list<EntityInformation> fileInformation, seriesInformation;
    for (const EntityInformation& entity : selection) {
        if (entity.getEntityType() == EntityFileText::className())
            fileInformation.push_back(entity);
        else if (entity.getEntityType() == EntityMetadataSeries::className())
            seriesInformation.push_back(entity);
    }
    // Loads the documents of each group in one request, ahead of the single reads below.
    m_application.prefetchDocumentsFromStorage(fileInformation);
    m_application.prefetchDocumentsFromStorage(seriesInformation);

    std::list<std::unique_ptr<EntityFileText>> files;
    for (const EntityInformation& entity : fileInformation) {
        std::unique_ptr<EntityFileText> file = EntityAPI::read<EntityFileText>(entity);
        if (file && String::toLower(file->getFileType()) == "json")
            files.push_back(std::move(file));
    }
    std::list<std::unique_ptr<EntityMetadataSeries>> series;
    for (const EntityInformation& entity : seriesInformation) {
        if (std::unique_ptr<EntityMetadataSeries> read = EntityAPI::read<EntityMetadataSeries>(entity))
            series.push_back(std::move(read));
    }
    if (files.empty() || series.empty())
        throw std::runtime_error(
            "Extending a metadata series requires the selection of a json file and a series metadata");

    components::UiComponent* const ui = m_application.getUiComponent();
    if (ui)
        ui->displayMessage("Extending metadata series: \"" + joined(series) + "\" with json file(s): \"" +
                           joined(files) + "\"\n");

    // Collects the files in the order of the selection. When two of them hold the same member, the
    // later file wins.
    JsonDocument merged;
    for (const auto& file : files) {
        try {
            JsonDocument document;
            // A file that is no JSON object would contribute nothing, silently; the user is told instead.
            if (!document.fromJson(file->getText()) || !document.IsObject())
                throw std::runtime_error("the file holds no JSON object");
            JsonValue clean;
            // Built with the allocator of merged, because document and its memory are gone after
            // this iteration while merged is used for the series later.
            copyWithCleanNames(document, clean, merged.GetAllocator());
            json::mergeObjects(merged, clean, merged.GetAllocator());
        } catch (const std::exception& failure) {
            throw std::runtime_error("Failed to merge selected json files with " + file->getName() + ": " +
                                     failure.what());
        }
    }
    for (const auto& entity : series) {
        try {
            MetadataSeries& metadata = entity->getSeries();
            JsonDocument copy;
            // The merge works on a copy with its own allocator, so a failure halfway leaves the
            // metadata of the entity untouched. The finished copy is then moved in whole.
            copy.CopyFrom(metadata.getMetadata(), copy.GetAllocator());
            // Metadata that is no object, such as null for a series without any, has no members to
            // merge into and is replaced by an empty object.
            if (!copy.IsObject())
                copy.SetObject();
            json::mergeObjects(copy, merged, copy.GetAllocator());
            metadata.setMetadata(std::move(copy));
            entity->setModified();
        } catch (const std::exception& failure) {
            throw std::runtime_error("Failed to merge new metadata with existing metadata in series " +
                                     entity->getName() + ": " + failure.what());
        }
    }
    // One state gathers all series, so the model receives them as a single change with one
    // description.
    NewModelStateInfo state;
    for (const auto& entity : series) {
        entity->storeToDataBase();
        state.addTopologyEntity(*entity, false);
    }
    ModelServiceAPI::addEntitiesToModel(state, "Extended metadata of series metadata", true, true, true);
    if (ui)
        ui->displayMessage("Successfully extended series metadata.\n");
}

} // namespace bv::datasetImport
