#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

namespace bv {

class ProjectCompareConfig;

/// A comparison of two projects or versions: its two sides, and what is compared. All of it lives in read-only
/// properties, so call `createProperties` on a new one first.
class BV_MODEL_ENTITIES_EXPORT EntityProjectCompare : public TopologyEntity {
public:
    BV_ENTITY_CLASS(EntityProjectCompare);

    explicit EntityProjectCompare(UID id = invalidUID, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                  ModelState* modelState = nullptr);

    void createProperties();
    /// Sets the compared side and the three switches.
    void setPropertiesFromConfig(const ProjectCompareConfig& config);
    bool updateFromProperties() override;

    std::string getBaseProject() const;
    void setBaseProject(const std::string& name);
    std::string getBaseVersion() const;
    void setBaseVersion(const std::string& version);
    std::string getCompareProject() const;
    void setCompareProject(const std::string& name);
    std::string getCompareVersion() const;
    void setCompareVersion(const std::string& version);

    bool getCompareProperties() const;
    void setCompareProperties(bool compare);
    bool getCompareContent() const;
    void setCompareContent(bool compare);
    bool getCompareResults() const;
    void setCompareResults(bool compare);
};

} // namespace bv
