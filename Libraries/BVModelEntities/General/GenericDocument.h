#pragma once

#include "BVCore/Variable/Variable.h"

#include <list>
#include <map>
#include <vector>

/// Named fields, each with a list of values, and links to sub-documents that someone else owns.
class GenericDocument {
public:
    using Fields = std::map<std::string, std::list<bv::Variable>>;

    const std::string& getDocumentName() const { return m_name; }
    void setDocumentName(std::string name) { m_name = std::move(name); }

    const Fields& getFields() const { return m_fields; }
    /// Appends to the field, which is created also for an empty list.
    void insertInDocumentField(const std::string& fieldName, std::list<bv::Variable> values)
    {
        std::list<bv::Variable>& field = m_fields[fieldName];
        field.splice(field.end(), values);
    }

    const std::vector<const GenericDocument*>& getSubDocuments() const { return m_subDocuments; }
    void addSubDocument(const GenericDocument* document) { m_subDocuments.push_back(document); }
    void clearSubDocuments() { m_subDocuments.clear(); }

private:
    Fields m_fields;
    std::string m_name;
    std::vector<const GenericDocument*> m_subDocuments;
};

/// A document that is stored as BSON. The database takes every name as a key, so nothing sets it apart.
using GenericBsonDocument = GenericDocument;
