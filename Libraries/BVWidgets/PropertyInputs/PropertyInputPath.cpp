/*
 * Connects a path property with a line edit and its browse button. Setup translates the property's
 * filters, browse mode and read-only state for the edit; path changes are then reported through
 * the base class. The conversions read the path back from the edit, which is its only store.
 */
#include "BVWidgets/PropertyInputs/PropertyInputPath.h"

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Properties/PropertyPath.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Controls/PushButton.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"

namespace bv {

namespace {

const PropertyInputFactoryRegistrar<PropertyInputPath> pathInputRegistrar(PropertyPath::propertyTypeString());

} // namespace

// ReadFile holds only until setupFromConfiguration() applies the property's own browse mode.
PropertyInputPath::PropertyInputPath(QWidget* parent) : m_edit(PathBrowseMode::ReadFile, parent)
{
    connect(&m_edit, &PathBrowseEdit::pathChanged, this, &PropertyInput::slotValueChanged);
}

void PropertyInputPath::addPropertyInputValueToJson(JsonValue& object, const char* name, JsonAllocator& allocator)
{
    json::Writer(object, allocator).add(name, currentFile().toStdString());
}

QVariant PropertyInputPath::getCurrentValue() const
{
    return currentFile();
}

std::unique_ptr<Property> PropertyInputPath::createPropertyConfiguration() const
{
    auto property = std::make_unique<PropertyPath>(data());
    property->setBrowseMode(m_edit.getBrowseMode());
    property->setPath(currentFile().toStdString());
    return property;
}

bool PropertyInputPath::setupFromConfiguration(const Property* configuration)
{
    const auto* property = beginSetup<PropertyPath>(configuration);
    if (!property)
        return false;

    QStringList filters;
    // Builds the filter syntax of Qt's file dialogs: "Images" with "*.png" becomes "Images
    // (*.png)", and ";;" later separates the entries.
    for (const PropertyPath::FilterInfo& filter : property->getFilters())
        filters.append(QString::fromStdString(filter.text + " (" + filter.extension + ")"));

    m_edit.setBrowseMode(property->getBrowseMode());
    m_edit.setPath(getTextToShow(QString::fromStdString(property->getPath())));
    m_edit.setFileFilter(filters.join(";;"));
    // A read-only line still lets its path be selected and copied, whereas the button has to be
    // disabled.
    m_edit.getLineEdit()->setReadOnly(isReadOnly());
    m_edit.getPushButton()->setEnabled(!isReadOnly());
    updateToolTip();
    return true;
}

QWidget* PropertyInputPath::getEditor()
{
    return m_edit.getLineEdit();
}

} // namespace bv
