#pragma once

#include "BVCore/Types/UID.h"
#include "CstLinkService/Shapes/InformationRecord.h"

#include <list>
#include <string>
#include <vector>

namespace bv::toolLink {
class LinkApplication;
}

namespace bv::cstLink {

/// The record of what the connector has uploaded, kept in the model as the file entity "Files/Information". Each
/// commit reads it afresh when the upload begins; the imports change it; the commit's end stores it when it changed.
class InfoFileManager {
public:
    static constexpr char entityName[] = "Files/Information";

    void reset(toolLink::LinkApplication& application);
    /// Empties the record and fills it from the stored file, if there is one.
    void readInformation();
    /// Stores the record as a new version of the file and collects both entities for the commit, when it changed.
    void writeInformation();
    /// The entity names of the shapes removed since the record was read.
    void addDeletedShapeNames(std::list<std::string>& names) const;

    void setShapeHash(const std::string& shape, const std::string& hash);
    void removeShape(const std::string& shape);
    void clearResults();
    void setRunMetaHash(int32_t run, const std::string& hash);
    void setRunFileHash(int32_t run, const std::string& file, const std::string& hash);
    void setHarnessHash(const std::string& hash);

    const InformationRecord& getRecord() const { return m_record; }
    bool isChanged() const { return m_changed; }
    UID getDataID() const { return m_dataID; }
    UID getDataVersion() const { return m_dataVersion; }

private:
    toolLink::LinkApplication* m_application = nullptr;
    bool m_changed = false;
    InformationRecord m_record;
    std::vector<std::string> m_removedShapes;
    UID m_dataID = 0;
    UID m_dataVersion = 0;
};

/// "Geometry/" and the shape's name, whose parts the tool separates by "\".
std::string geometryEntityName(const std::string& shape);

} // namespace bv::cstLink
