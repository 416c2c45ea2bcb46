/*
 * Puts a single property, which the dialog owns through a unique_ptr and which therefore makes it
 * impossible to copy, on top of the common dialog settings.
 */
#pragma once

#include "BVGui/Dialogs/DialogCfg.h"
#include "BVGui/Properties/Property.h"

namespace bv {

/// A dialog that asks for one value.
class BV_GUI_EXPORT OnePropertyDialogCfg : public DialogCfg {
public:
    explicit OnePropertyDialogCfg(std::unique_ptr<Property> property = nullptr) : m_property(std::move(property)) {}
    OnePropertyDialogCfg(std::string title, std::unique_ptr<Property> property)
        : DialogCfg(std::move(title)), m_property(std::move(property))
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// May be null.
    Property* getProperty() const { return m_property.get(); }
    // Destroys the property held before, so a pointer obtained earlier from getProperty() must no
    // longer be used.
    void setProperty(std::unique_ptr<Property> property) { m_property = std::move(property); }
    // Leaves the dialog without a property: getProperty() then returns null, and writing the
    // dialog logs an error.
    std::unique_ptr<Property> takeProperty() { return std::move(m_property); }

private:
    friend struct json::FieldTable<OnePropertyDialogCfg>;

    std::unique_ptr<Property> m_property;
};

} // namespace bv
