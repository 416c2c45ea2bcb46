#pragma once

#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVModelEntities/PropertyBundles/PropertyBundle.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

class DataLakeQueryCfg;
class MetadataCampaign;
class MetadataQuantity;

/// The properties with which a user composes one query of the data lake: a project, a series and a quantity, and
/// conditions on parameters and on the series' free metadata. Series and quantity may be regular expressions.
///
/// The bundle has no state of its own. After an edit, and before it clears the update marks, a host calls
/// `updateOptions` and `updatePropertyVisibility` and then reads the query.
class BV_MODEL_ENTITIES_EXPORT PropertyBundleDataLakeQuery : public PropertyBundle {
public:
    using Comparisons = std::list<bv::ValueComparisonDescription>;

    static constexpr int maxParameterQueries = 40;
    static constexpr int maxMetadataQueries = 10;
    /// The matrix index of a quantity that is no matrix.
    static constexpr uint32_t noMatrixIndex = UINT32_MAX;

    static std::string getQuerySettingsGroupName();

    void setProperties(EntityBase* host) override;
    /// Shows as many conditions as the two counts ask for.
    bool updatePropertyVisibility(EntityBase* host) override;
    /// Offers what the campaign has for the user's choices. A new project selects its first series, that its first
    /// quantity, and that its parameters. True when the grid must be sent again. An invalid regular expression throws.
    bool updateOptions(EntityBase* host, const MetadataCampaign& campaign) const;

    /// Shows a stored query, and offers nothing else but its parameter options. Throws for a parameter outside those.
    void reset(EntityBase* host, const DataLakeQueryCfg& query) const;
    /// Leaves only the parameter conditions, the matrix entry and the order to the user.
    void lockAllProperties(EntityBase* host) const;

    std::string getSelectedProject(const EntityBase* host) const;
    std::string getSelectedSeries(const EntityBase* host) const;
    bv::ValueComparisonDescription getQuantityQuery(const EntityBase* host) const;
    Comparisons getParameterQueries(const EntityBase* host) const;
    Comparisons getMetadataQueries(const EntityBase* host) const;
    bool getOrderReproducible(const EntityBase* host) const;
    /// The entry's index, counted row by row from 0, and a label such as "12".
    std::pair<uint32_t, std::string> getMatrixIndex(const EntityBase* host) const;

    std::list<std::string> getParameterOptions(const EntityBase* host) const;
    std::list<std::string> getQuantityOptions(const EntityBase* host) const;
    /// The elements of the quantity's tuple in the chosen format.
    std::list<std::string> getTupleOptions(const EntityBase* host) const;
    std::string getTupleType(const EntityBase* host) const;
    bool tuplePropertiesAreVisible(const EntityBase* host) const;

private:
    using Texts = std::vector<std::string>;
    using Quantities = std::vector<const MetadataQuantity*>;

    static Texts getComparatorOptions();
    static std::string getFirstOrEmpty(const Texts& texts) { return texts.empty() ? std::string() : texts.front(); }
    static void setParameterVisible(EntityBase* host, const std::string& group, bool visible);
    static bool setTuplePropertyVisibility(EntityBase* host, bool visible);
    static bool setMatrixPropertyVisibility(EntityBase* host, bool visible);
    static void setMatrixDimension(EntityBase* host, uint32_t rows, uint32_t columns);
    static void setValueProperties(EntityBase* host, const std::string& group, const std::string& dataType,
                                   const std::string& unit);

    static void offerSeriesAndMetadata(EntityBase* host, const MetadataCampaign& campaign);
    static void offerQuantities(EntityBase* host, const MetadataCampaign& campaign);
    static void adaptToQuantity(EntityBase* host, const MetadataCampaign& campaign);
    static void offerParameters(EntityBase* host, const MetadataCampaign& campaign, const Texts& labels);
    static void adaptTupleProperties(EntityBase* host, const Quantities& quantities);
    static void adaptMatrixProperties(EntityBase* host, const Quantities& quantities);
    static bool offerTupleOptions(EntityBase* host, const std::string& typeName);
    static void describeParameter(EntityBase* host, const MetadataCampaign& campaign, const std::string& group);

    static void resetParameters(EntityBase* host, const DataLakeQueryCfg& query);
    static void resetQuantity(EntityBase* host, const bv::ValueComparisonDescription& quantity);
    static void resetMetadata(EntityBase* host, const Comparisons& conditions);
};
