#pragma once

#include "BVModelEntities/Entity/DataEntityReference.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Storage/DataBase.h"

/// The faces of a mesh by number. Each is an entity of its own, which the list owns and stores before itself.
template <class Face>
class BV_MODEL_ENTITIES_EXPORT MeshFaceList : public DataEntity {
public:
    using DataEntity::DataEntity;

    /// Null when there is no face with that number. The first call reads all faces with one query, and throws
    /// bv::ObjectNotFoundException when one of them is missing.
    Face* getFace(int number)
    {
        const auto found = m_faces.find(number);
        if (found == m_faces.end())
            return nullptr;
        if (!found->second.isLoaded())
            loadFaces();
        return found->second.getLoaded();
    }

    /// Replaces a face of the same number. A face without ID gets one when it is stored.
    Face* setFace(int number, std::unique_ptr<Face> face)
    {
        setModified();
        return &m_faces[number].adopt(*this, std::move(face));
    }

    /// Only those that are loaded.
    std::map<int, Face*> getAllFaces() const
    {
        std::map<int, Face*> faces;
        for (const auto& [number, face] : m_faces) {
            if (face.isLoaded())
                faces.emplace(number, face.getLoaded());
        }
        return faces;
    }

    /// In ascending order.
    std::vector<int> getFaceNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& [number, face] : m_faces)
            numbers.push_back(number);
        return numbers;
    }

    /// The documents of the faces that have been stored, in the order of their numbers.
    EntityVersions getStoredFaces() const
    {
        EntityVersions documents;
        for (const auto& [number, face] : m_faces) {
            if (const bv::UID version = face.getVersion(*this); version != bv::invalidUID)
                documents.emplace_back(face.getID(), version);
        }
        return documents;
    }

protected:
    void describeFields(StoredFields& fields) override
    {
        std::vector<int> numbers;
        std::vector<bv::UID> ids;
        std::vector<bv::UID> versions;
        for (auto& [number, face] : m_faces) {
            if (!fields.isReading() && !fields.isWriting())
                face.store(*this);
            numbers.push_back(number);
            ids.push_back(face.getID());
            versions.push_back(face.getVersion(*this));
        }
        fields.required("MeshFacesIndex", numbers).required("MeshFacesID", ids).required("MeshFacesVersion", versions);
        if (!fields.isReading())
            return;

        fields.sameLength(numbers, ids, versions);
        m_faces.clear();
        for (size_t index = 0; index < numbers.size(); ++index)
            m_faces[numbers[index]].refer(ids[index], versions[index]);
    }

private:
    void loadFaces()
    {
        EntityVersions documents;
        for (const auto& [number, face] : m_faces) {
            if (!face.isLoaded())
                documents.emplace_back(face.getID(), face.getVersion(*this));
        }
        DataBase::instance().prefetchDocumentsFromStorage(documents);
        for (auto& [number, face] : m_faces)
            face.load(*this);
    }

    std::map<int, DataEntityReference<Face>> m_faces;
};
