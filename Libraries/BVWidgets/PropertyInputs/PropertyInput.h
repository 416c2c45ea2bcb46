#pragma once

#include "BVGui/Properties/Property.h"
#include "BVWidgets/Base/WidgetBase.h"

#include <QObject>
#include <QVariant>
#include <memory>
#include <string>

namespace bv {

/// Edits one property. An input owns its widget, and may outlive the parent that it was given for it.
///
/// Only the user's edits are reported, and always from the event loop, so a receiver may delete the input.
class BV_WIDGETS_EXPORT PropertyInput : public QObject, public WidgetBase {
    Q_OBJECT

public:
    /// What is shown for a property that stands for several objects with different values.
    static constexpr const char* multipleValuesText = "...";

    virtual void addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator) = 0;
    virtual QVariant getCurrentValue() const = 0;
    virtual std::unique_ptr<Property> createPropertyConfiguration() const = 0;

    /// False for a property of another kind. Can be called again, and may then replace the widget.
    virtual bool setupFromConfiguration(const Property* configuration);

    virtual void focusPropertyInput();

    /// Why what is shown cannot be taken as the property's value, naming the property; empty while it can. A dialog
    /// that asks for the value is not confirmed while there is a reason.
    virtual QString getInputErrorText() const { return {}; }

    const std::string& getPropertyType() const { return m_propertyType; }

    PropertyBase& data() { return m_data; }
    const PropertyBase& data() const { return m_data; }
    void setData(const PropertyBase& data) { m_data = data; }

    /// Set by the first edit. Only the owner resets it.
    bool dataHasChanged() const { return m_dataHasChanged; }
    void setDataHasChanged(bool changed = true) { m_dataHasChanged = changed; }

    /// Ends an edit that is under way, and sends what is still to be reported now.
    void finishEditing();

Q_SIGNALS:
    void inputValueChanged();

public Q_SLOTS:
    void slotValueChanged();

protected:
    virtual void updateToolTip();

    /// The part of the widget that takes the focus and shows the tool tip.
    virtual QWidget* getEditor() { return getQWidget(); }

    QString determineToolTipToShow() const;

    bool hasMultipleValues() const { return m_data.getPropertyFlags().has(PropertyBase::HasMultipleValues); }
    bool isReadOnly() const { return m_data.getPropertyFlags().has(PropertyBase::IsReadOnly); }
    bool allowsCustomValues() const { return m_data.getPropertyFlags().has(PropertyBase::AllowCustomValues); }

    QString getTextToShow(const QString& value) const { return hasMultipleValues() ? multipleValuesText : value; }

    /// Whether confirming the text changes anything. Any text but the placeholder replaces multiple values.
    bool isNewText(const QString& text, const QString& current) const { return text != getTextToShow(current); }

    /// The first step of every setup. Null, with an error in the log, for a property of another kind.
    template <typename Kind>
    const Kind* beginSetup(const Property* configuration)
    {
        PropertyInput::setupFromConfiguration(configuration);
        const auto* property = dynamic_cast<const Kind*>(configuration);
        if (!property)
            logFailedCast();
        return property;
    }

    std::string qualify(const std::string& function) const { return metaObject()->className() + ("::" + function); }

private Q_SLOTS:
    void slotEmitValueChanged() { Q_EMIT inputValueChanged(); }

private:
    void logFailedCast() const;

    std::string m_propertyType;
    PropertyBase m_data;
    bool m_dataHasChanged = false;
};

} // namespace bv
