// Application: the project's units, materials, parameters and history, as the connector exports them from the tool.
// The entities are read-only here, since the tool's project is their source.

#include "BVCore/Text/EncodingGuesser.h"
#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityParameter.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "CstLinkService/Application/Application.h"
#include "CstLinkService/Results/Result1DData.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace bv::cstLink {

namespace {

/// The connector's lines, one after the other. Past the end, every line is empty.
class LineSource {
public:
    // Keeps a reference only, so the text must outlive the source.
    explicit LineSource(const std::string& text) : m_text(text) {}

    // The line number goes up past the end too, so an error about a missing line names the place
    // where it should have been.
    std::string next()
    {
        ++m_line;
        return std::string(nextConnectorLine(m_text, m_position));
    }
    /// Of the line that `next` gave last, from 1.
    size_t lineNumber() const { return m_line; }

    bool atEnd() const { return m_position >= m_text.size(); }

private:
    const std::string& m_text;
    size_t m_position = 0;
    size_t m_line = 0;
};

/// A number as the tool's script prints it: its Basic writes the decimal separator of the user's locale and never
/// groups thousands, so a comma in a number without a full stop is its decimal point.
std::optional<double> readScriptNumber(std::string text)
{
    // "2,5" becomes "2.5". A text with two commas, or with a comma and a full stop, is passed on
    // unchanged rather than guessed at.
    if (const size_t comma = text.find(','); comma != std::string::npos &&
                                             text.find(',', comma + 1) == std::string::npos &&
                                             text.find('.') == std::string::npos)
        text[comma] = '.';
    return readConnectorNumber(text);
}

// Takes exactly one line, whatever it holds, and throws unless that line is three numbers and
// nothing else. The material and `what` serve the error message only.
std::array<double, 3> threeNumbers(LineSource& lines, const std::string& material, const char* what)
{
    const std::string line = lines.next();
    std::istringstream words(line);
    std::array<double, 3> numbers{};
    bool read = true;
    std::string word;
    // The loop goes on after a bad word; the flag remembers it, and the 0 put in its place never
    // reaches the caller.
    for (double& number : numbers) {
        const std::optional<double> value = words >> word ? readScriptNumber(word) : std::nullopt;
        read = read && value;
        number = value.value_or(0);
    }
    // The second condition tries to read a fourth word, so "1 2 3 4" is refused as well.
    if (!read || words >> word)
        throw std::runtime_error("Line " + std::to_string(lines.lineNumber()) + " of the materials (\"" + line +
                                 "\") should hold three numbers, the " + what + " of the material \"" + material +
                                 "\". No material of this request is stored.");
    return numbers;
}

// Reduces the three values of a line to the one number that the material's property holds. Three
// equal values give that value again, while 1, 1 and 5 give the root of 27 / 3, which is 3. The
// sign is lost.
double rootMeanSquare(const std::array<double, 3>& values)
{
    return std::sqrt((values[0] * values[0] + values[1] * values[1] + values[2] * values[2]) / 3);
}

// Null when the model has no entity of that name, so callers must check the result.
template <typename Entity>
std::unique_ptr<Entity> readByName(const std::string& name)
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(name, information))
        return nullptr;
    return EntityAPI::read<Entity>(information);
}

} // namespace

namespace {

// The entity has to be stored before it is added to the model, which is given the ID and the
// storage version that the entity has after storing.
void storeReadOnly(EntityBase& entity, components::ModelComponent& model)
{
    entity.getProperties().setAllPropertiesReadOnly();
    entity.storeToDataBase();
    model.addNewTopologyEntity(entity.getEntityID(), entity.getEntityStorageVersion(), false);
}

} // namespace

void Application::importUnits(const std::string& text)
{
    // The text has no names, only one unit per line, so this order is the format: the first line
    // is the unit of "Dimension", the last that of "Time".
    static constexpr const char* quantities[] = {"Dimension",   "Temperature", "Voltage",    "Current",   "Resistance",
                                                 "Conductance", "Capacitance", "Inductance", "Frequency", "Time"};
    const std::unique_ptr<EntityUnits> units = readByName<EntityUnits>("Units");
    if (!units)
        return;
    LineSource lines(text);
    bool changed = false;
    for (const char* quantity : quantities) {
        // Read before the property is looked up, so that a quantity without a property still uses
        // up its line and the later units stay with their quantities.
        const std::string unit = lines.next();
        auto* const property = units->getProperties().getProperty<EntityPropertiesSelection>(quantity);
        if (property && property->getValue() != unit) {
            changed = true;
            property->setValue(unit);
        }
    }
    // Units that are all the same as before cause no new version of the entity.
    if (changed)
        storeReadOnly(*units, requireModel());
}

// Maps full names such as "Materials/Copper" to the entities already in the model. The imports use
// it to find the entity to update, and deleteUnseen uses it to find those that the text no longer
// names.
std::map<std::string, EntityInformation> Application::existingOfType(const std::string& folder,
                                                                     const std::string& type) const
{
    std::map<std::string, EntityInformation> byName;
    const UIDList ids = ModelServiceAPI::getIDsOfFolderItemsOfType(folder, type, true);
    if (ids.empty())
        return byName;
    ModelServiceAPI::Entities existing;
    ModelServiceAPI::getEntityInformation(ids, existing);
    // One query for all documents, rather than one per record of the text.
    EntityAPI::prefetchEntities(existing);
    for (const EntityInformation& entity : existing)
        byName.emplace(entity.getEntityName(), entity);
    return byName;
}

// Compares full names, so `seen` must hold them with their folder. An empty `seen` deletes all the
// existing entities given.
void Application::deleteUnseen(const std::map<std::string, EntityInformation>& existing,
                               const std::set<std::string>& seen) const
{
    ModelServiceAPI::Names unseen;
    for (const auto& [name, entity] : existing) {
        if (!seen.contains(name))
            unseen.push_back(name);
    }
    if (!unseen.empty())
        ModelServiceAPI::deleteEntitiesFromModel(unseen, false);
}

// Brings "Materials" in line with the text in two passes: the first reads the records, the second
// updates or creates an entity for each. Existing materials that the text does not name are
// deleted at the end.
void Application::importMaterials(const std::string& text)
{
    components::ModelComponent& model = requireModel();
    const std::map<std::string, EntityInformation> existingMaterials = existingOfType("Materials", "EntityMaterial");
    struct Record {
        std::string name;
        std::array<double, 3> colour;
        bool normal;
        double permittivity = 1, permeability = 1, conductivity = 0;
    };
    // Every record is read before anything is stored, so that a damaged text fails the request and changes nothing.
    std::vector<Record> records;
    LineSource lines(text);
    // An empty name ends the list, and so does the end of the text, where the source gives empty
    // lines.
    for (std::string name = lines.next(); !name.empty(); name = lines.next()) {
        Record& record = records.emplace_back(Record{name, threeNumbers(lines, name, "colour"), false});
        record.normal = lines.next() == "Normal";
        // Only a "Normal" record has the three further lines. Reading them for another type would
        // take the next material's name for numbers; such a record keeps the defaults 1, 1 and 0.
        if (record.normal) {
            record.permittivity = rootMeanSquare(threeNumbers(lines, name, "relative permittivities"));
            record.permeability = rootMeanSquare(threeNumbers(lines, name, "relative permeabilities"));
            record.conductivity = rootMeanSquare(threeNumbers(lines, name, "conductivities"));
        }
    }
    std::set<std::string> seen;
    for (const auto& [name, colour, normal, permittivity, permeability, conductivity] : records) {
        // The colour is kept for names beginning with "$" too, although no entity is made for
        // them.
        m_materialColours[name] = colour;
        if (name.starts_with('$'))
            continue;

        const std::string fullName = "Materials/" + name;
        const auto stored = existingMaterials.find(fullName);
        // Null both for a name that is new and for an entity that could not be read; either way a
        // new material is created.
        std::unique_ptr<EntityMaterial> material =
            stored == existingMaterials.end() ? nullptr : EntityAPI::read<EntityMaterial>(stored->second);
        const bool existing = material != nullptr;
        if (!existing) {
            material = std::make_unique<EntityMaterial>(model.createEntityUID());
            material->setName(fullName);
            material->registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
            material->createProperties();
        }
        EntityProperties& properties = material->getProperties();
        if (auto* type = properties.getProperty<EntityPropertiesSelection>("Material type")) {
            type->setValue(normal ? "Volumetric" : "PEC");
            if (!existing)
                type->setNeedsUpdate();
        }
        const std::pair<const char*, double> values[] = {{"Permittivity (relative)", permittivity},
                                                         {"Permeability (relative)", permeability},
                                                         {"Conductivity", conductivity}};
        for (const auto& [property, value] : values) {
            if (auto* number = properties.getProperty<EntityPropertiesDouble>(property))
                number->setValue(value);
        }
        // Only names that existed before matter here, because deleteUnseen goes through the
        // existing ones and cannot touch a material created in this loop.
        if (existing)
            seen.insert(fullName);
        // An existing material whose properties did not change is not stored again, so repeating
        // an import adds no versions.
        if (!existing || properties.anyPropertyNeedsUpdate()) {
            material->updateFromProperties();
            storeReadOnly(*material, model);
        }
    }
    deleteUnseen(existingMaterials, seen);
}

// Works like the import of materials, but the text begins with a count, and each record has three
// lines: name, value and description. The value is kept twice, as the text that the tool gave and
// as a number.
void Application::importParameters(const std::string& text)
{
    components::ModelComponent& model = requireModel();
    const std::map<std::string, EntityInformation> existingParameters = existingOfType("Parameters", "EntityParameter");
    struct Record {
        std::string name, value, description;
        double number;
    };
    std::vector<Record> records;
    LineSource lines(text);
    const std::string countLine = lines.next();
    // An empty first line counts as no parameters, so an empty text deletes all existing ones; any
    // other text that is no count is an error.
    const std::optional<uint64_t> count = readWholeNumber<uint64_t>(String::trim(countLine));
    if (!count && !countLine.empty())
        throw std::runtime_error("The first line of the parameters (\"" + countLine +
                                 "\") should be their count. No parameter of this request is stored.");
    // A count beyond the records present ends with the text, rather than making nameless parameters. Every record is
    // read before anything is stored, so that a damaged text fails the request and changes nothing.
    for (uint64_t left = count.value_or(0); left > 0 && !lines.atEnd(); --left) {
        // Initialisers in braces are evaluated from left to right, so the first call gives the
        // name and the second the value. Parentheses would not guarantee that.
        Record record{lines.next(), lines.next(), "", 0};
        // Taken before the description is read, since the number would otherwise be that of the
        // description's line.
        const size_t valueLine = lines.lineNumber();
        record.description = lines.next();
        if (record.name.empty())
            continue;
        const std::optional<double> number = readScriptNumber(record.value);
        if (!number)
            throw std::runtime_error("Line " + std::to_string(valueLine) + " of the parameters gives the parameter \"" +
                                     record.name + "\" the value \"" + record.value +
                                     "\", which is no finite number. No parameter of this request is stored.");
        record.number = *number;
        records.push_back(std::move(record));
    }
    std::set<std::string> seen;
    for (const auto& [name, value, description, number] : records) {
        const std::string fullName = "Parameters/" + name;
        const auto stored = existingParameters.find(fullName);
        std::unique_ptr<EntityParameter> parameter =
            stored == existingParameters.end() ? nullptr : EntityAPI::read<EntityParameter>(stored->second);
        if (parameter) {
            seen.insert(fullName);
            EntityProperties& properties = parameter->getProperties();
            bool changed = false;
            // The texts are compared, not the numbers, so a change from "1.0" to "1.00" is stored
            // as well. The number is set along with the text to keep both in step.
            if (auto* stored = properties.getProperty<EntityPropertiesString>("Value");
                stored && stored->getValue() != value) {
                stored->setValue(value);
                if (auto* numeric = properties.getProperty<EntityPropertiesDouble>("#Value"))
                    numeric->setValue(number);
                changed = true;
            }
            if (auto* stored = properties.getProperty<EntityPropertiesString>("Description");
                stored && stored->getValue() != description) {
                stored->setValue(description);
                changed = true;
            }
            if (changed)
                storeReadOnly(*parameter, model);
            continue;
        }
        parameter = std::make_unique<EntityParameter>(model.createEntityUID());
        parameter->setName(fullName);
        parameter->createProperties();
        parameter->registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
        EntityProperties& properties = parameter->getProperties();
        // A parameter just created must have these properties, whereas for a stored one a missing
        // property is merely passed over.
        properties.require<EntityPropertiesString>("Value").setValue(value);
        properties.require<EntityPropertiesDouble>("#Value").setValue(number);
        properties.require<EntityPropertiesString>("Description").setValue(description);
        storeReadOnly(*parameter, model);
    }
    deleteUnseen(existingParameters, seen);
}

// Replaces the content of the one "History" entity, or creates it. The text itself lies in a
// separate data entity to which the file entity refers.
void Application::importHistory(const std::string& text)
{
    components::ModelComponent& model = requireModel();
    std::unique_ptr<EntityFileText> history = readByName<EntityFileText>("History");
    std::shared_ptr<EntityBinaryData> data = history ? history->getDataEntity() : nullptr;
    // If either half is missing, both are made anew, so the code below can rely on having the two.
    if (!history || !data) {
        history = std::make_unique<EntityFileText>(model.createEntityUID());
        history->setFileProperties("", "history", "txt");
        history->setName("History");
        data = std::make_shared<EntityBinaryData>(model.createEntityUID());
    }
    data->setData(text.data(), text.size());
    // The data entity is stored before the file entity is linked to it and stored in turn.
    data->storeToDataBase();
    history->setDataEntity(*data);
    // Guessed from the bytes of this text each time, as a new export may be encoded differently
    // from the last.
    history->setTextEncoding(EncodingGuesser()(text.data(), text.size()));
    history->getProperties().setAllPropertiesReadOnly();
    history->setTreeItemEditable(false);
    history->storeToDataBase();
    // The data entity is added with the file entity's ID as its parent, and only the file entity
    // is added as a topology entity.
    model.addNewDataEntity(data->getEntityID(), data->getEntityStorageVersion(), history->getEntityID());
    model.addNewTopologyEntity(history->getEntityID(), history->getEntityStorageVersion(), false);
}

} // namespace bv::cstLink
