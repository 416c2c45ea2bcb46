/*
 * Holds the choices for importing CSV files as properties and translates the selection texts to
 * enum values and back. One table for each format supplies both the options on creation and the
 * lookup on reading, so the two cannot drift apart. Two of the text fields depend on a selection:
 * the pattern is visible only for "Regex" and the name base only for "Custom". That visibility is
 * set on creation and worked out again when one of these selections changes.
 */
#include "BVModelEntities/DataImport/EntityDatasetImporterCSV.h"

#include "BVCommunication/Actions/ProjectTree.h"
#include "BVCore/Text/EnumTexts.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVModelEntities/Setup/TriggerEntry.h"

BV_REGISTER_ENTITY(EntityDatasetImporterCSV);

namespace {

using Importer = EntityDatasetImporterCSV;

// These names serve for creating, updating and reading the properties, so a property is found only
// while all of these use the same constant.
constexpr char importerGroup[] = "Settings";
constexpr char classificationProperty[] = "Classification schema";
constexpr char fileSelectionProperty[] = "CSV file selection";
constexpr char filePatternProperty[] = "CSV regex pattern";
constexpr char metadataSelectionProperty[] = "Metadata selection";
constexpr char namingFormatProperty[] = "Naming format";
constexpr char nameBaseProperty[] = "Name base";
constexpr char interruptProperty[] = "Interrupt at warnings";

// The order of the entries is the order in which the options are offered. A new enum value needs
// an entry here, or it can be neither offered nor recognised.
constexpr auto consideredCSVByName = bv::makeEnumTexts<Importer::CSVSelectionFormat>(
    {{Importer::CSVSelectionFormat::All, "All"}, {Importer::CSVSelectionFormat::Regex, "Regex"}});
constexpr auto metadataIdentificationsByName = bv::makeEnumTexts<Importer::MetadataSelectionFormat>(
    {{Importer::MetadataSelectionFormat::None, "None"},
     {Importer::MetadataSelectionFormat::SameNameAsTable, "Same name as table"}});
// "Custom" is offered first, although the enum starts with TableName. The preselected option comes
// from `createProperties`, not from this order.
constexpr auto namingFormatByName = bv::makeEnumTexts<Importer::NamingFormat>(
    {{Importer::NamingFormat::Custom, "Custom"}, {Importer::NamingFormat::TableName, "Table name"}});

// Adds a selection that offers each text of the table, with the text of `initial` chosen.
template <class Format, size_t Size>
void addFormatSelection(const PropertyDefiner& group, const char* name, const bv::EnumTexts<Format, Size>& formats,
                        Format initial)
{
    std::vector<std::string> options;
    for (const auto& format : formats)
        options.emplace_back(format.text);
    // The result of `findText` is used without a check, so `initial` must have an entry in the
    // table.
    group.addSelection(name, options, std::string(*formats.findText(initial)));
}

} // namespace

EntityDatasetImporterCSV::EntityDatasetImporterCSV(bv::UID id, EntityBase* parent, EntityObserver* observer,
                                                   ModelState* modelState)
    : TopologyEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/BatchProcessing");
}

// The order of the steps matters: each dependent text field follows its selection, because its
// visibility is read back from that selection through the getter.
void EntityDatasetImporterCSV::createProperties(const std::string& containerName, bv::UID containerID)
{
    const PropertyDefiner settings(getProperties(), importerGroup, "default");
    settings.addEntityList(classificationProperty, containerName, containerID);
    addFormatSelection(settings, fileSelectionProperty, consideredCSVByName, CSVSelectionFormat::All);
    // The selection has just been created with "All", so the pattern starts hidden.
    settings.addString(filePatternProperty).setVisible(getCSVSelectionFormat() == CSVSelectionFormat::Regex);
    addFormatSelection(settings, metadataSelectionProperty, metadataIdentificationsByName,
                       MetadataSelectionFormat::None);
    addFormatSelection(settings, namingFormatProperty, namingFormatByName, NamingFormat::TableName);
    // Likewise hidden at first, since the naming starts with "Table name".
    settings.addString(nameBaseProperty).setVisible(getNamingFormat() == NamingFormat::Custom);
    settings.addBool(interruptProperty, true);
}

// Returns true only if one of the two selections that control other fields has changed. Changes to
// the remaining properties end at the early return.
bool EntityDatasetImporterCSV::updateFromProperties()
{
    EntityProperties& properties = getProperties();
    if (!properties.require(fileSelectionProperty).needsUpdate() &&
        !properties.require(namingFormatProperty).needsUpdate())
        return false;

    // Both fields are worked out again even if only one selection changed. Switching the files
    // from "All" to "Regex" shows the pattern, and the name base gets the visibility that its own
    // selection already asks for.
    properties.updateVisibility({filePatternProperty}, getCSVSelectionFormat() == CSVSelectionFormat::Regex);
    properties.updateVisibility({nameBaseProperty}, getNamingFormat() == NamingFormat::Custom);
    return true;
}

void EntityDatasetImporterCSV::addVisualizationNodes()
{
    bv::JsonDocument message = createViewerMessage(bv::actions::tree::AddSceneNode);
    sendToViewer(message);
}

// Adds the entry that starts the import, then lets the base class add its own, so "Run" is added
// ahead of those.
void EntityDatasetImporterCSV::fillContextMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu)
{
    bv::addTriggerEntry(menu, "Run", "Import Parameterized Data/Data Import/Execute CSV Refinement Engine");
    EntityBase::fillContextMenu(request, menu);
}

Importer::CSVSelectionFormat EntityDatasetImporterCSV::getCSVSelectionFormat() const
{
    // The fallback is the same value that `createProperties` preselects. The two other format
    // getters follow this pattern, so a changed default has to be changed in both places.
    return consideredCSVByName.findValue(getCSVSelectionFormatString()).value_or(CSVSelectionFormat::All);
}

Importer::MetadataSelectionFormat EntityDatasetImporterCSV::getMetadataSelectionFormat() const
{
    return metadataIdentificationsByName.findValue(getMetadataSelectionFormatString())
        .value_or(MetadataSelectionFormat::None);
}

Importer::NamingFormat EntityDatasetImporterCSV::getNamingFormat() const
{
    return namingFormatByName.findValue(getNamingFormatString()).value_or(NamingFormat::TableName);
}

std::string EntityDatasetImporterCSV::getCSVSelectionFormatString() const
{
    // Gives the text of the selection as it stands, without the fallback that the enum getter
    // applies.
    return PropertyHelper::getSelectionPropertyValue(this, fileSelectionProperty, importerGroup);
}

std::string EntityDatasetImporterCSV::getMetadataSelectionFormatString() const
{
    return PropertyHelper::getSelectionPropertyValue(this, metadataSelectionProperty, importerGroup);
}

std::string EntityDatasetImporterCSV::getNamingFormatString() const
{
    return PropertyHelper::getSelectionPropertyValue(this, namingFormatProperty, importerGroup);
}

std::string EntityDatasetImporterCSV::getCSVSelectionRegex() const
{
    // Returned whatever file selection is active, so check for the Regex format before using it.
    // The same holds for the name base and the Custom format.
    return PropertyHelper::getStringPropertyValue(this, filePatternProperty, importerGroup);
}

std::string EntityDatasetImporterCSV::getNamingBase() const
{
    return PropertyHelper::getStringPropertyValue(this, nameBaseProperty, importerGroup);
}

std::string EntityDatasetImporterCSV::getSelectedSeriesClassification() const
{
    return PropertyHelper::getEntityListPropertyValueName(this, classificationProperty, importerGroup);
}

bool EntityDatasetImporterCSV::interruptAtWarnings() const
{
    return PropertyHelper::getBoolPropertyValue(this, interruptProperty, importerGroup);
}
