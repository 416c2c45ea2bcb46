/*
 * Declares the net label, a one-pin element that adds a default name, a tree folder and a caption
 * to the naming logic of its base class.
 */
#pragma once

#include "BVBlockEntities/Circuits/NetNamingElement.h"

/// Names a net. All nets of a circuit whose labels have the same name are one.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitLabel : public NetNamingElement {
public:
    BV_ENTITY_CLASS(EntityBlockCircuitLabel);
    explicit EntityBlockCircuitLabel(bv::UID id = 0, EntityBase* parent = nullptr, EntityObserver* observer = nullptr,
                                     ModelState* modelState = nullptr);

    // The entity's own name is used only if there is neither a name property nor a suffix in
    // parentheses.
    std::string getLabelName() const { return getNetName(getNameOnly()); }
    bv::Connector getLeftConnector() const { return createPin(bv::pins::Label); }

    void createProperties() override;
    bool updateFromProperties() override;
    std::string getBlockFolderName() const override { return "Labels"; }

protected:
    std::optional<std::string> getCaption() const override { return getLabelName(); }

private:
    static const Kind kind;
};
