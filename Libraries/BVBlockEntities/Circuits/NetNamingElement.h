#pragma once

#include "BVBlockEntities/Circuits/SuffixedCircuitElement.h"

/// An element with one pin, which gives the net at that pin a name that the user edits.
class BV_BLOCK_ENTITIES_EXPORT NetNamingElement : public SuffixedCircuitElement {
protected:
    NetNamingElement(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState, const Kind& kind,
                     const char* nameProperty)
        : SuffixedCircuitElement(id, parent, observer, modelState, kind), m_nameProperty(nameProperty)
    {}

    void createNameProperty(const std::string& group, const std::string& name);
    /// Without its property, the name is the entity name's suffix, or else the fallback.
    std::string getNetName(const std::string& fallback) const;
    /// Throws InvalidArgumentException for a name with "/", which would move the entity to another folder.
    void setNetName(const std::string& name);
    /// Follows an edit of the name, and is true if there was one. A name with "/" is reported and taken back.
    bool applyEditedName();

    void readSpecificDataFromDataBase(bv::bson::View document, EntityMap& entityMap) override;

private:
    const char* m_nameProperty;
    std::string m_acceptedName;
};
