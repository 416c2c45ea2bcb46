/*
 * Builds one labelled record per stored document: first the configured fields, then the quantity's
 * label and its values, then the series label. Values are converted to JSON, checked against the
 * expected type and run through the configured processing chains, and complex numbers end up in
 * Cartesian form. Decoders and labels are cached by ID across documents. Each record grows in the
 * scratch allocator, which is cleared at the start of the next one, so only the final copy in the
 * caller's allocator lasts.
 */
#include "BVDataStorage/DataLake/ClearTextDecoder.h"

#include "BVCore/Metadata/MetadataSeries.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVDataStorage/Bson/Json.h"

using namespace bv;

namespace DataStorageAPI {

namespace {

DataPointDecoder require(DataLakeAccessCfg::OptionalDecoder decoder, const std::string& kind, const std::string& id)
{
    if (!decoder)
        throw std::runtime_error("The query found results of the unknown " + kind + " " + id + ".");
    return std::move(*decoder);
}

// Two dimensions give one key per matrix entry, so {2, 3} yields Values_0 to Values_5. Any other
// number of dimensions gives the single key "Values".
std::vector<std::string> getValueKeys(const std::vector<uint32_t>& dimensions)
{
    if (dimensions.size() != 2)
        return {"Values"};

    std::vector<std::string> keys;
    // Widened before multiplying, since the product of two 32-bit dimensions can exceed 32 bits.
    for (uint64_t index = 0; index < uint64_t{dimensions[0]} * dimensions[1]; ++index)
        keys.push_back("Values_" + std::to_string(index));
    return keys;
}

/// Finds members that are asked for in their stored order without starting over, which keeps large matrices linear.
class MemberFinder {
public:
    explicit MemberFinder(bson::View document) : m_document(document), m_next(document.begin()) {}

    // Moves forward from the last match and stays on the new one, so keys in stored order cost one
    // pass altogether. A key that is not found ahead uses up the iterator; from then on each call
    // searches the document from its start.
    bson::Element find(std::string_view key)
    {
        while (m_next != m_document.end() && m_next->getKey() != key)
            ++m_next;
        return m_next != m_document.end() ? *m_next : m_document[key];
    }

private:
    bson::View m_document;
    bson::View::Iterator m_next;
};

} // namespace

ClearTextDecoder::ClearTextDecoder(const DataLakeAccessCfg& access, JsonAllocator& allocator)
    : m_access(access), m_allocator(allocator)
{}

JsonValue ClearTextDecoder::createClearTextResult(bson::View document)
{
    // A growing object reserves room for 16 members, whereas its copy takes no more than it needs.
    m_scratch.Clear();
    JsonValue record(rapidjson::kObjectType);
    json::Writer writer(record, m_scratch);

    // A field that the document lacks is left out of the record, not written as null.
    for (const auto& [field, decoder] : m_access.getAllFieldDecoderParameter()) {
        if (const bson::Element stored = document[field]) {
            JsonValue value = bson::toJsonValue(stored, m_scratch);
            if (m_access.hasParameterValueTransformer(field))
                value = transform(std::move(value), m_access.getParameterValueTransformer(field));
            writer.add(decoder.getLabel(), std::move(value));
        }
    }

    const std::string quantityKey = MetadataQuantity::getFieldName();
    const Quantity& quantity = getQuantity(document[quantityKey].getInt64());
    writer.add(quantityKey, quantity.decoder.getLabel());
    MemberFinder values(document);
    for (const std::string& key : quantity.valueKeys) {
        // The only entry of a 1 x 1 matrix is stored without an index.
        const bson::Element stored = values.find(key);
        // In a larger matrix a missing entry stays missing and becomes null: if a 2 x 2 matrix
        // lacks Values_3, the record still has that key.
        writer.add(key, decodeValue(quantity, stored || quantity.valueKeys.size() > 1 ? stored : document["Values"]));
    }

    const std::string seriesKey = MetadataSeries::getFieldName();
    writer.add(seriesKey, getSeriesLabel(document[seriesKey].getInt64()));
    return JsonValue(record, m_allocator);
}

// The returned reference stays valid while further quantities are added, as std::map does not move
// its entries.
const ClearTextDecoder::Quantity& ClearTextDecoder::getQuantity(int64_t id)
{
    if (const auto known = m_quantities.find(id); known != m_quantities.end())
        return known->second;

    const std::string field = std::to_string(id);
    Quantity quantity;
    quantity.decoder = require(m_access.getFieldDecoderQuantity(field), "quantity", field);
    quantity.valueKeys = getValueKeys(quantity.decoder.getDimension());

    const TupleInstance& tuple = quantity.decoder.getTupleInstance();
    // A single value is checked against its element type, a tuple against the name of the whole
    // tuple type.
    quantity.expectedType = tuple.isSingle() ? tuple.getTupleElementDataTypes().at(0) : tuple.getTupleTypeName();
    // With one chain, front and back are the same, so it applies to both elements of a tuple; with
    // two, each element has its own.
    if (const auto& chains = m_access.getQuantityValueTransformer(field); !chains.empty()) {
        quantity.firstChain = chains.front();
        quantity.secondChain = chains.back();
    }
    return m_quantities.emplace(id, std::move(quantity)).first->second;
}

const std::string& ClearTextDecoder::getSeriesLabel(int64_t id)
{
    if (const auto known = m_seriesLabels.find(id); known != m_seriesLabels.end())
        return known->second;

    const std::string field = std::to_string(id);
    // The right side is evaluated before the map is touched, so an unknown series throws without
    // leaving an empty label in the cache.
    return m_seriesLabels[id] = require(m_access.getFieldDecoderSeries(field), "series", field).getLabel();
}

JsonValue ClearTextDecoder::decodeValue(const Quantity& quantity, const bson::Element& stored)
{
    JsonValue value = bson::toJsonValue(stored, m_scratch);
    // A wrong type is only noted, and decoding goes on with the value. The text gathers over all
    // documents of this decoder.
    if (!json::isOfType(value, quantity.expectedType)) {
        m_inconsistencies += "Data model inconsistency: Value for field '" + quantity.decoder.getLabel() +
                             "' has type '" + json::getTypeName(value) +
                             "' which is inconsistent with expected type '" + quantity.expectedType;
    }
    // Null takes this path even for tuples, because transform returns it unchanged while
    // toCartesian needs two numbers to work on.
    if (value.IsNull() || quantity.decoder.getTupleInstance().isSingle())
        return transform(std::move(value), quantity.firstChain);
    return toCartesian(value, quantity);
}

JsonValue ClearTextDecoder::transform(JsonValue value, const ValueProcessing& chain)
{
    // Returning early spares the value a round trip through the variable type.
    if (value.IsNull() || chain.isEmpty())
        return value;
    return VariableToJSONConverter()(chain.execute(JSONToVariableConverter()(value)), m_scratch);
}

JsonValue ClearTextDecoder::toCartesian(const JsonValue& tuple, const Quantity& quantity)
{
    // The complex type serves here as a plain pair of the stored elements, whatever their format.
    const std::complex<double> stored = JSONToVariableConverter()(tuple).getComplex();
    // The chains run on the elements as stored, before any conversion: for polar numbers they
    // change magnitude and angle, not the real and imaginary parts.
    const double first = quantity.firstChain.execute(stored.real()).toDouble();
    const double second = quantity.secondChain.execute(stored.imag()).toDouble();

    const std::string& format = quantity.decoder.getTupleInstance().getTupleFormatName();
    std::complex<double> number(first, second);
    // The angle is in degrees: magnitude 2 at 90 becomes about 0 + 2i. Cartesian pairs stay as
    // they are, and any other format throws.
    if (format == TupleDescriptionComplex::getFormatName(ComplexNumberFormat::Polar))
        number = ComplexNumberConversion::polarToCartesian({first, second, ComplexNumberFormat::Polar, "deg"});
    else if (format != TupleDescriptionComplex::getFormatName(ComplexNumberFormat::Cartesian))
        throw std::invalid_argument("Unknown complex number format: " + format);
    return VariableToJSONConverter()(number, m_scratch);
}

} // namespace DataStorageAPI
