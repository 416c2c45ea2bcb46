#include "BVCore/DataLake/DataLakeAccessCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

namespace {

/// A map is stored as an array of objects, each with one key and one value.
struct MapKeys {
    const char* array;
    const char* key;
    const char* value;
};

constexpr char collectionNameKey[] = "CollectionNameBase";
constexpr MapKeys queryKeys{"CollectionQueryMap", "Collection", "Query"};
constexpr MapKeys metadataKeys{"SeriesMetadataMap", "Series", "Data"};
constexpr MapKeys parameterKeys{"FieldDecodersParam", "Field", "Decoder"};
constexpr MapKeys quantityKeys{"FieldDecodersQuant", "Field", "Decoder"};
constexpr MapKeys seriesKeys{"FieldDecodersSer", "Field", "Decoder"};
constexpr MapKeys parameterTransformerKeys{"ValueTransformersParam", "Field", "Transformer"};
constexpr MapKeys quantityTransformerKeys{"ValueTransformersQuant", "Field", "Transformer"};

template <typename Value>
void writeMap(json::Writer& writer, const MapKeys& keys, const std::map<std::string, Value>& map)
{
    writer.addObjects(keys.array, map, [&keys](json::Writer& entry, const auto& pair) {
        entry.add(keys.key, pair.first).add(keys.value, pair.second);
    });
}

/// Of entries with the same key, the first holds.
template <typename Value>
void readMap(const ConstJsonObject& object, const MapKeys& keys, std::map<std::string, Value>& map)
{
    map.clear();
    for (const ConstJsonObject& entry : json::getObjectList(object, keys.array)) {
        if constexpr (std::is_same_v<Value, JsonDocument>)
            map.emplace(json::getString(entry, keys.key), JsonDocument::of(json::find(entry, keys.value)));
        else
            map.emplace(json::getString(entry, keys.key), json::get<Value>(entry, keys.value));
    }
}

/// A map in the table, stored under its array's key.
template <const MapKeys& keys, typename Owner, typename Map>
constexpr auto mapField(Map Owner::*member)
{
    return json::CustomField{keys.array, member,
                             [](json::Writer& writer, const char*, const Map& map) { writeMap(writer, keys, map); },
                             [](const ConstJsonObject& object, const char*, Map& map) { readMap(object, keys, map); }};
}

/// Decoders of one kind, stored by field and found again by their labels.
template <const MapKeys& keys, typename Owner, typename Decoders>
constexpr auto decodersField(Decoders Owner::*member)
{
    return json::CustomField{
        keys.array, member,
        [](json::Writer& writer, const char*, const Decoders& decoders) { writeMap(writer, keys, decoders.byField); },
        [](const ConstJsonObject& object, const char*, Decoders& decoders) {
            // Of two decoders with one label, the later entry holds, as when they are added one after the other. Of
            // two entries for one field the first holds, and only the labels of the decoders that are kept are found.
            decoders.byField.clear();
            decoders.byLabel.clear();
            for (const ConstJsonObject& entry : json::getObjectList(object, keys.array)) {
                const auto [stored, entered] = decoders.byField.emplace(json::getString(entry, keys.key),
                                                                        json::get<DataPointDecoder>(entry, keys.value));
                if (entered)
                    decoders.byLabel[stored->second.getLabel()] = &stored->second;
            }
        }};
}

} // namespace

template <>
struct json::FieldTable<DataLakeAccessCfg> {
    using Access = DataLakeAccessCfg;
    static constexpr std::tuple fields{Field{collectionNameKey, &Access::m_collectionName},
                                       mapField<queryKeys>(&Access::m_queries),
                                       mapField<metadataKeys>(&Access::m_seriesMetadata),
                                       decodersField<parameterKeys>(&Access::m_parameters),
                                       decodersField<quantityKeys>(&Access::m_quantities),
                                       decodersField<seriesKeys>(&Access::m_series),
                                       mapField<parameterTransformerKeys>(&Access::m_parameterTransformers),
                                       mapField<quantityTransformerKeys>(&Access::m_quantityTransformers)};
};

DataLakeAccessCfg::Decoders::Decoders(const Decoders& other)
{
    std::map<const DataPointDecoder*, const DataPointDecoder*> copies;
    for (const auto& [field, decoder] : other.byField)
        copies[&decoder] = &(byField[field] = decoder);
    for (const auto& [label, decoder] : other.byLabel)
        byLabel[label] = copies.at(decoder);
}

void DataLakeAccessCfg::Decoders::add(const DataPointDecoder& decoder)
{
    byLabel[decoder.getLabel()] = &(byField[decoder.getFieldName()] = decoder);
}

DataLakeAccessCfg::OptionalDecoder DataLakeAccessCfg::Decoders::find(const std::string& field) const
{
    const auto found = byField.find(field);
    return found != byField.end() ? OptionalDecoder(found->second) : std::nullopt;
}

DataLakeAccessCfg::OptionalDecoder DataLakeAccessCfg::Decoders::findByLabel(const std::string& label) const
{
    const auto found = byLabel.find(label);
    return found != byLabel.end() ? OptionalDecoder(*found->second) : std::nullopt;
}

void DataLakeAccessCfg::addSeriesMetadata(const std::string& series, JsonDocument metadata)
{
    m_seriesMetadata.insert_or_assign(series, std::move(metadata));
}

DataLakeAccessCfg::OptionalDecoder DataLakeAccessCfg::getFieldDecoderParameterByLabel(const std::string& label) const
{
    return m_parameters.findByLabel(label);
}

DataLakeAccessCfg::OptionalDecoder DataLakeAccessCfg::getFieldDecoderQuantityByLabel(const std::string& label) const
{
    return m_quantities.findByLabel(label);
}

ValueProcessing& DataLakeAccessCfg::addParameterValueTransformer(const std::string& field, ValueProcessing chain)
{
    return m_parameterTransformers.insert_or_assign(field, std::move(chain)).first->second;
}

bool DataLakeAccessCfg::hasParameterValueTransformer(const std::string& field) const
{
    return m_parameterTransformers.contains(field);
}

const ValueProcessing& DataLakeAccessCfg::getParameterValueTransformer(const std::string& field) const
{
    return m_parameterTransformers.at(field);
}

void DataLakeAccessCfg::addQuantityValueTransformer(const std::string& field, std::list<ValueProcessing> chains)
{
    m_quantityTransformers.insert_or_assign(field, std::move(chains));
}

bool DataLakeAccessCfg::hasQuantityValueTransformer(const std::string& field) const
{
    return m_quantityTransformers.contains(field);
}

const std::list<ValueProcessing>& DataLakeAccessCfg::getQuantityValueTransformer(const std::string& field) const
{
    return m_quantityTransformers.at(field);
}

void DataLakeAccessCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DataLakeAccessCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
