#pragma once

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVModelEntities/Queries/PropertyBundleDataLakeQuery.h"

class StoredFields;

/// The member of an entity whose values lie in the data lake. It keeps the access configuration, with which readers
/// fetch them, in line with the query in its host's properties. The host's observer translates the one into the other.
class BV_MODEL_ENTITIES_EXPORT DataLakeSource {
public:
    struct Update {
        bool optionsChanged = false;
        bool queryChanged = false;
    };

    PropertyBundleDataLakeQuery& getBundle() { return m_bundle; }
    const PropertyBundleDataLakeQuery& getBundle() const { return m_bundle; }

    bv::DataLakeAccessCfg& getAccess() { return m_access; }
    const bv::DataLakeAccessCfg& getAccess() const { return m_access; }

    /// Shows a producer's query and locks it.
    void setStaticQuery(EntityBase& host, const DataLakeQueryCfg& query);

    /// Follows an edit of a host that has an observer. Throws when the properties describe no valid query.
    Update followProperties(EntityBase& host);

    /// Takes in what the project has gained since the host was stored. Does nothing unless a project is open.
    void refreshAfterLoading(EntityBase& host);

    /// Lists the access configuration, as JSON text.
    void describeFields(StoredFields& fields, bool isRequired = true);

private:
    MetadataCampaign getCampaign(EntityBase& host, std::string& collectionName) const;
    DataLakeQueryCfg readQuery(const EntityBase& host, const std::string& collectionName) const;

    PropertyBundleDataLakeQuery m_bundle;
    bv::DataLakeAccessCfg m_access;
    /// Empty after loading, so the first edit always renews the access configuration.
    DataLakeQueryCfg m_lastQuery;
};
