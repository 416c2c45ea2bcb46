#pragma once

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Circuits/CircuitPins.h"

/// An element of a circuit. It can be turned and mirrored, and can take its behaviour from a circuit model.
///
/// Its values are the user's free text: whoever writes them into a netlist must check them.
class BV_BLOCK_ENTITIES_EXPORT EntityBlockCircuitElement : public bv::EntityBlock {
public:
    /// The letters with which the names of new elements begin, such as "R".
    virtual std::string getTypeAbbreviation() const { return m_kind->abbreviation; }
    /// The kind of element, such as "Resistor": its folder in "Circuit Models", and its "ElementType" on the shelf.
    virtual std::string getFolderName() const { return m_kind->folder; }

    /// The full name of the chosen model's entity, or empty.
    virtual std::string getCircuitModel() const;
    virtual void setCircuitModelFolder(bv::UID folderID);

    /// In degrees.
    double getRotation() const;
    bool getFlipHorizontal() const;
    bool getFlipVertical() const;

    std::unique_ptr<bv::GraphicsItemCfg> createBlockCfg() override;
    void createProperties() override;
    bool updateFromProperties() override;
    void nonValuePropertyValueSelected(const EntityPropertiesBase* property) override;

    ConnectionShape getDefaultConnectionShape() const override { return ConnectionShape::AutoXYLine; }
    bv::EntityName::NamingBehavior getNamingBehavior() const override { return {"", true, 1}; }
    std::string getBlockFolderName() const override { return {}; }

protected:
    /// What tells one class of elements from the others.
    struct Kind {
        const char* abbreviation;
        const char* folder;
        const char* icon;
        /// The item file is "Circuit/<symbol>.bv.json".
        const char* symbol;
        std::vector<const char*> pins = {bv::pins::Positive, bv::pins::Negative};
        /// Where it is not the abbreviation.
        const char* title = nullptr;
    };

    /// The kind must outlive the element.
    EntityBlockCircuitElement(bv::UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState,
                              const Kind& kind);

    static bv::Connector createPin(const std::string& name) { return {bv::ConnectorType::Bidirectional, name}; }

    virtual std::string getCollectionType() const { return "CircuitData"; }
    virtual std::string getCircuitModelFolder() const { return "Circuit Models"; }
    /// Searches the model to which the element belongs. A missing folder is logged and gives invalidUID.
    virtual bv::UID getCircuitModelFolderID();

    /// The text beside the symbol, if it has one.
    virtual std::optional<std::string> getCaption() const { return getNameOnly(); }
    bv::Transform getTransform() const;

    void createTransformProperties();
    /// Adds a text property to the group of the element's own values.
    void addElementValue(const std::string& name, const std::string& value);
    /// The value of a text or selection property.
    std::string getTextValue(std::string_view name, const std::string& fallback = {}) const;
    bool wasEdited(std::string_view propertyName) const;

private:
    std::string getModelContainerName() const { return getCircuitModelFolder() + '/' + getFolderName(); }

    const Kind* m_kind;
};
