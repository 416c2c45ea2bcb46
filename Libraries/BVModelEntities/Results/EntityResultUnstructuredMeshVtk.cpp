/*
 * Keeps one named quantity with its VTK document in a single binary part. `setData` replaces the
 * document through the part, which also marks the entity modified.
 */
#include "BVModelEntities/Results/EntityResultUnstructuredMeshVtk.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"

BV_REGISTER_ENTITY(EntityResultUnstructuredMeshVtk);

void EntityResultUnstructuredMeshVtk::setData(std::string quantityName, eQuantityType quantityType,
                                              std::unique_ptr<EntityBinaryData> document)
{
    m_quantityName = std::move(quantityName);
    m_quantityType = quantityType;
    m_document.replace(*this, std::move(document));
}

void EntityResultUnstructuredMeshVtk::getData(std::string& quantityName, eQuantityType& quantityType,
                                              std::vector<char>& document)
{
    // The name is emptied first because an empty name is how the caller learns that there is no
    // document.
    quantityName.clear();
    // Null also covers a document that is referred to but cannot be found, so both cases look
    // alike to the caller.
    if (const std::vector<char>* bytes = m_document.findBytes(*this)) {
        quantityName = m_quantityName;
        quantityType = m_quantityType;
        document = *bytes;
    }
}

void EntityResultUnstructuredMeshVtk::describeFields(StoredFields& fields)
{
    fields.required("quantityName", m_quantityName).required("quantityType", m_quantityType);
    fields.reference("vtkDataID", "vtkDataVersion", m_document);
    describeResultType(fields);
}
