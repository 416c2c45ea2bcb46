/*
 * Merges the parameters and quantities of a campaign's series into one overview, stored by UID and
 * reachable by label through pointers. Adding a series leaves the overview alone; an update must
 * follow, either for the last series or in full, and the full one also sorts the values and drops
 * repeats. Reading JSON takes another path: the records carry no UIDs there, so the label maps are
 * rebuilt to point straight into the series. Copying therefore has to relink both kinds of
 * pointer.
 */
#include "BVCore/Metadata/MetadataCampaign.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Metadata/MemoryEstimate.h"
#include "BVCore/Text/String.h"

#include <algorithm>
#include <compare>

using namespace bv;

namespace {

/// An order that holds for every pair, unlike that of Variable: by kind first, and with a place for NaN.
bool isBefore(const Variable& left, const Variable& right)
{
    if (const auto kinds = left.getTypeName() <=> right.getTypeName(); kinds != 0)
        return kinds < 0;
    if (!left.isFloat() && !left.isDouble() && !left.isComplex())
        return left < right;

    // A plain < is false both ways for NaN, which would break the sort; std::weak_order gives NaN
    // a fixed place.
    const auto realParts = std::weak_order(left.toComplex().real(), right.toComplex().real());
    return (realParts != 0 ? realParts : std::weak_order(left.toComplex().imag(), right.toComplex().imag())) < 0;
}

/// Variable's equality also has an absolute tolerance, within which all values of a sweep in picofarads would be one.
bool isSame(const Variable& left, const Variable& right)
{
    if (left != right)
        return false;
    if (!left.isFloat() && !left.isDouble() && !left.isComplex())
        return true;

    const std::complex<double> first = left.toComplex();
    const std::complex<double> second = right.toComplex();
    // The tolerance scales with the larger magnitude: for doubles, 1e-12 and 2e-12 differ by
    // 1e-12, far above the allowed 2e-24, and stay apart. Exact equality is tested as well for
    // infinities, whose difference is NaN and would fail the comparison.
    const double tolerance = left.isFloat() ? 1e-6 : 1e-12;
    return first == second || std::abs(first - second) <= tolerance * std::max(std::abs(first), std::abs(second));
}

void addOnce(std::vector<std::string>& labels, const std::string& label)
{
    if (std::ranges::find(labels, label) == labels.end())
        labels.push_back(label);
}

template <typename Record>
void indexConsistently(std::map<std::string, Record*>& index, const std::string& label, Record& record,
                       const std::string& kind)
{
    // emplace keeps an entry that is already there, so the first record of a label stays indexed
    // and later ones are compared with it. Two parameters labelled f with the units Hz and GHz
    // throw.
    if (*index.emplace(label, &record).first->second != record) {
        throw std::runtime_error("Incosistent " + kind + " with the same label detected: " + label +
                                 ". Metadata throughout the entire campaign must have the same characteristics, if "
                                 "they have the same label.");
    }
}

} // namespace

// Copied label maps would still point into `other`, so they start empty and are filled with
// addresses from this object. The default moves need no such step, since lists and maps hand over
// their nodes without relocating them.
MetadataCampaign::MetadataCampaign(const MetadataCampaign& other)
    : Serializable(other), m_series(other.m_series), m_quantitiesByUID(other.m_quantitiesByUID),
      m_parametersByUID(other.m_parametersByUID), m_name(other.m_name), m_metadata(other.m_metadata)
{
    for (auto& [uid, quantity] : m_quantitiesByUID)
        m_quantitiesByLabel[quantity.quantityLabel] = &quantity;
    for (auto& [uid, parameter] : m_parametersByUID)
        m_parametersByLabel[parameter.parameterLabel] = &parameter;

    // Labels that were read from JSON have their records in the series only.
    for (MetadataSeries& series : m_series) {
        // emplace does not replace, so records of the overview take precedence. Labels unknown to
        // the other overview are skipped, which keeps those of series added but not yet merged out
        // of the copy's overview too.
        for (MetadataQuantity& quantity : series.m_quantities) {
            if (other.m_quantitiesByLabel.contains(quantity.quantityLabel))
                m_quantitiesByLabel.emplace(quantity.quantityLabel, &quantity);
        }
        for (MetadataParameter& parameter : series.m_parameters) {
            if (other.m_parametersByLabel.contains(parameter.parameterLabel))
                m_parametersByLabel.emplace(parameter.parameterLabel, &parameter);
        }
    }
}

void MetadataCampaign::updateMetadataOverview()
{
    // The records themselves stay, so pointers to them remain valid; without the clearing, merging
    // the series again would add their values a second time.
    for (auto& [uid, parameter] : m_parametersByUID)
        parameter.values.clear();
    for (MetadataSeries& series : m_series)
        updateMetadataOverview(series);
    for (auto& [uid, parameter] : m_parametersByUID) {
        // unique drops neighbours only, so the sort must come first: 3, 1, 3 becomes 1, 3, 3 and
        // then 1, 3.
        parameter.values.sort(isBefore);
        parameter.values.unique(isSame);
    }
}

void MetadataCampaign::updateMetadataOverviewFromLastAddedSeries()
{
    // Merging the same series twice appends its values twice, until a full update rebuilds them.
    if (!m_series.empty())
        updateMetadataOverview(m_series.back());
}

void MetadataCampaign::updateMetadataOverview(MetadataSeries& series)
{
    // Parameters go first, because the quantities below look up their labels by UID.
    for (const MetadataParameter& parameter : series.m_parameters) {
        // A new entry is copied with its values, so only a known one needs them appended; its
        // other fields stay as first merged.
        const auto [entry, isNew] = m_parametersByUID.try_emplace(parameter.parameterUID, parameter);
        MetadataParameter& merged = entry->second;
        if (isNew)
            m_parametersByLabel[parameter.parameterLabel] = &merged;
        else
            merged.values.insert(merged.values.end(), parameter.values.begin(), parameter.values.end());
    }

    for (MetadataQuantity& quantity : series.m_quantities) {
        const auto [entry, isNew] = m_quantitiesByUID.try_emplace(quantity.quantityUID, quantity);
        MetadataQuantity& merged = entry->second;
        if (isNew)
            m_quantitiesByLabel[quantity.quantityLabel] = &merged;

        // The labels are written back into the series' own quantity as well as the merged one.
        // UIDs without a known parameter are passed over, and addOnce keeps repeated updates from
        // doubling a label.
        for (const uint64_t uid : quantity.dependingParameterIds) {
            if (const auto parameter = m_parametersByUID.find(uid); parameter != m_parametersByUID.end()) {
                addOnce(quantity.dependingParameterLabels, parameter->second.parameterLabel);
                addOnce(merged.dependingParameterLabels, parameter->second.parameterLabel);
            }
        }
    }
}

void MetadataCampaign::reset()
{
    m_series.clear();
    m_quantitiesByLabel.clear();
    m_parametersByLabel.clear();
    m_quantitiesByUID.clear();
    m_parametersByUID.clear();
}

uint64_t MetadataCampaign::getMemSize() const
{
    constexpr uint64_t perRecord = 216;
    constexpr uint64_t perListNode = 16;
    constexpr uint64_t perMapNode = 32;
    constexpr uint64_t perLabel = 40;

    uint64_t size = 0;
    for (const MetadataSeries& series : m_series)
        size += perListNode + series.getMemSize();
    BV_USER_LOG_INFO("Series Mem in MB: " + String::numberToString(size / double(1 << 20), String::Decimal, 6));

    size += perRecord + estimateHeapSize(m_name) + estimateHeapSize(m_metadata);
    const auto addOverview = [&size](const auto& byUID, const auto& byLabel) {
        for (const auto& [uid, record] : byUID)
            size += perMapNode + record.getMemSize();
        // The records behind the pointers are left out here, as they belong to the UID maps or the
        // series.
        for (const auto& [label, record] : byLabel)
            size += perLabel + estimateHeapSize(label);
    };
    addOverview(m_quantitiesByUID, m_quantitiesByLabel);
    addOverview(m_parametersByUID, m_parametersByLabel);
    return size;
}

template <>
struct bv::json::FieldTable<MetadataCampaign> {
    static constexpr std::tuple fields{Field{"Name", &MetadataCampaign::m_name},
                                       Field{"series", &MetadataCampaign::m_series}};
};

void MetadataCampaign::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MetadataCampaign::setFromJsonObject(const ConstJsonObject& object)
{
    // The series are replaced only once all have been read, so that the overview never points into lost ones.
    json::readFields(object, *this);
    m_quantitiesByLabel = extractQuantity();
    m_parametersByLabel = extractParameter();
}

MetadataCampaign::ParametersByLabel MetadataCampaign::extractParameter()
{
    ParametersByLabel parameters;
    // Runs over the whole list, so series held before the read are checked against the new ones
    // too.
    for (MetadataSeries& series : m_series) {
        for (MetadataParameter& parameter : series.m_parameters)
            indexConsistently(parameters, parameter.parameterLabel, parameter, "parameter");
    }
    return parameters;
}

MetadataCampaign::QuantitiesByLabel MetadataCampaign::extractQuantity()
{
    QuantitiesByLabel quantities;
    for (MetadataSeries& series : m_series) {
        for (MetadataQuantity& quantity : series.m_quantities)
            indexConsistently(quantities, quantity.quantityLabel, quantity, "quantity");
    }
    return quantities;
}
