#pragma once

#include "BVModelEntities/Results/EntityResultBase.h"
#include "BVModelEntities/Results/ResultPart.h"

/// One quantity on an unstructured grid, as a VTK XML document.
class BV_MODEL_ENTITIES_EXPORT EntityResultUnstructuredMeshVtk : public DataEntity, public EntityResultBase {
public:
    BV_ENTITY_CLASS(EntityResultUnstructuredMeshVtk);
    using DataEntity::DataEntity;

    enum eQuantityType : int32_t { Scalar = 0, Vector = 1 };

    void setData(std::string quantityName, eQuantityType quantityType, std::unique_ptr<EntityBinaryData> document);
    /// Without a document, it empties the name and leaves the other arguments as they are.
    void getData(std::string& quantityName, eQuantityType& quantityType, std::vector<char>& document);

protected:
    void describeFields(StoredFields& fields) override;

private:
    std::string m_quantityName;
    eQuantityType m_quantityType = Scalar;
    ResultPart m_document;
};
