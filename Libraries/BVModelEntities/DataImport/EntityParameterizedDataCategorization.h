#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"

#include <string>

/// A node of the tree into which imported data are sorted. It can be neither stored nor read without a category.
class BV_MODEL_ENTITIES_EXPORT EntityParameterizedDataCategorization : public EntityContainer {
public:
    BV_ENTITY_CLASS(EntityParameterizedDataCategorization);

    enum class DataCategorie : int32_t { ResearchMetadata, MeasurementSeriesMetadata, Quantity, Parameter, NotSet };

    explicit EntityParameterizedDataCategorization(bv::UID id = 0, EntityBase* parent = nullptr,
                                                   EntityObserver* observer = nullptr,
                                                   ModelState* modelState = nullptr);

    /// The stored name; empty for `NotSet`.
    static std::string GetStringDataCategorization(DataCategorie category);

    /// Selects the category, unless it is `NotSet`. The entity has no properties.
    void CreateProperties(DataCategorie category);
    DataCategorie GetSelectedDataCategorie() const { return m_category; }

    /// The lock is shown in the tree. The entity itself refuses nothing on its account.
    bool getIsLocked() const { return m_isLocked; }
    void setLock(bool locked);

    bool considerForPropertyFilter() const override { return true; }
    bool considerChildrenForPropertyFilter() const override { return false; }
    void addVisualizationNodes() override;

protected:
    void describeFields(StoredFields& fields) override;

private:
    bool m_isLocked = false;
    DataCategorie m_category = DataCategorie::NotSet;
};
