/*
 * Forms a property's row, with a title and an optional delete label in column 0 and the input that
 * holds the value in column 1. An edit or a delete request is sent as a temporary copy of the
 * property, placed in empty copies of its groups. For a property that groups its changes the row
 * also keeps the last accepted state, which acceptGroupedChange moves forward and
 * revertGroupedChange puts back into the input.
 */
#include "BVWidgets/PropertyGrid/PropertyGridItem.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyWithParents.h"
#include "BVWidgets/Controls/InteractiveLabel.h"
#include "BVWidgets/PropertyGrid/PropertyGridGroup.h"
#include "BVWidgets/PropertyGrid/RowIcon.h"
#include "BVWidgets/PropertyInputs/PropertyInputFactory.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Trees/TreeWidget.h"

#include <QHBoxLayout>

namespace bv {

PropertyGridItem::PropertyGridItem(QWidget* parent)
    : m_parentWidget(parent), m_titleWidget(new QWidget(parent)), m_titleLabel(new Label(m_titleWidget.get())),
      m_deleteLabel(new InteractiveLabel(m_titleWidget.get()))
{
    m_titleWidget->setObjectName("PropertyGridItemTitleLayout");
    m_titleLabel->setObjectName("PropertyGridItemTitleLabel");
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setIndent(6);
    m_deleteLabel->setObjectName("PropertyGridItemDeleteLabel");
    m_deleteLabel->hide();

    auto* layout = new QHBoxLayout(m_titleWidget.get());
    layout->setContentsMargins({});
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_deleteLabel);

    slotGlobalStyleChanged();
    connect(&GlobalColorStyle::instance(), &GlobalColorStyle::currentStyleChanged, this,
            &PropertyGridItem::slotGlobalStyleChanged);
    // Queued, because the receiver may refill the grid and so delete the label.
    connect(m_deleteLabel, &InteractiveLabel::mouseClicked, this, &PropertyGridItem::slotDeleteRequested,
            Qt::QueuedConnection);
}

PropertyGridItem::~PropertyGridItem() = default;

// Builds the title and the input without needing a tree; finishSetup places both later. The result
// tells whether the factory made an input.
bool PropertyGridItem::setupFromConfig(const Property* config)
{
    m_titleLabel->setText(QString::fromStdString(config->getPropertyTitle()));
    // The name column cuts long titles short; the tool tip gives the whole title, and the property's own tip below it.
    const QString tip = QString::fromStdString(config->getPropertyTip());
    m_titleLabel->setToolTip(tip.isEmpty() ? m_titleLabel->text() : m_titleLabel->text() + "\n" + tip);
    replaceInput(PropertyInputFactory::createInput(config, m_parentWidget));
    m_deleteLabel->setHidden(!getPropertyData().getPropertyFlags().has(PropertyBase::IsDeletable));
    // replaceInput has set this if the property groups its changes, from what the input makes of
    // it. The given property takes its place, so that a revert starts from the configuration
    // itself.
    if (m_acceptedProperty)
        m_acceptedProperty = config->createCopy();
    return m_input != nullptr;
}

void PropertyGridItem::finishSetup()
{
    auto* tree = dynamic_cast<TreeWidget*>(treeWidget());
    if (!tree) {
        BV_LOG_ERROR("Tree cast failed");
        return;
    }
    tree->setItemWidget(this, 0, m_titleWidget.get());
    if (m_input)
        tree->setItemWidget(this, 1, m_input->getQWidget());
    // Hiding has no effect on a row outside a tree, so it cannot be done in setupFromConfig.
    setHidden(getPropertyData().getPropertyFlags().has(PropertyBase::IsHidden));
}

void PropertyGridItem::setInput(std::unique_ptr<PropertyInput> input)
{
    auto* tree = dynamic_cast<TreeWidget*>(treeWidget());
    // Without a tree the row keeps its old input, and the one passed in is destroyed on return.
    if (!tree) {
        BV_LOG_ERROR("Tree cast failed");
        return;
    }
    replaceInput(std::move(input));
    // A null widget leaves the column empty.
    tree->setItemWidget(this, 1, m_input ? m_input->getQWidget() : nullptr);
}

std::string PropertyGridItem::getGroupName() const
{
    if (m_parentGroup)
        return m_parentGroup->getName();
    BV_LOG_ERROR("No parent group set");
    return {};
}

void PropertyGridItem::acceptGroupedChange()
{
    // An accepted property implies an input, as replaceInput sets the two together. Rows without
    // an edit are left as they are.
    if (m_acceptedProperty && m_input->dataHasChanged()) {
        const std::unique_ptr<Property> shown = m_input->createPropertyConfiguration();
        m_acceptedProperty->mergeWith(*shown, PropertyBase::MergeValues);
        // The merge takes over the values; this assignment copies the PropertyBase part alone.
        static_cast<PropertyBase&>(*m_acceptedProperty) = *shown;
    }
}

void PropertyGridItem::revertGroupedChange()
{
    if (m_acceptedProperty && m_input->dataHasChanged())
        m_input->setupFromConfiguration(m_acceptedProperty.get());
}

void PropertyGridItem::slotValueChanged()
{
    // The temporary lives until the signal returns, so a receiver that needs the property longer
    // must copy it.
    Q_EMIT inputValueChanged(createSignalProperty().get());
}

void PropertyGridItem::slotDeleteRequested()
{
    // The call is queued, so the input may have been taken away since the click.
    if (m_input)
        Q_EMIT deleteRequested(createSignalProperty().get());
}

void PropertyGridItem::slotGlobalStyleChanged()
{
    m_deleteLabel->setPixmap(getRowIcon(ColorStyleFileEntry::PropertyItemDeleteIcon));
}

PropertyWithParents PropertyGridItem::createSignalProperty() const
{
    std::unique_ptr<Property> property = m_input->createPropertyConfiguration();
    // Moving the pointer into a group leaves the object where it is, so this reference stays valid
    // while the chain lives.
    const Property& placed = *property;
    std::unique_ptr<PropertyGroup> chain;
    // Builds the groups from the inside out. For x in B in A, the first pass puts x into B, and
    // the second puts B into A. Without a parent group the property stays alone.
    for (const PropertyGridGroup* row = m_parentGroup; row; row = row->getParentPropertyGroup()) {
        std::unique_ptr<PropertyGroup> group = row->createConfiguration(false);
        if (chain)
            group->addChildGroup(std::move(chain));
        else
            group->addProperty(std::move(property));
        chain = std::move(group);
    }
    // The copy is made before the chain ends with this function.
    return placed.createCopyWithParents();
}

void PropertyGridItem::replaceInput(std::unique_ptr<PropertyInput> input)
{
    if (m_input) {
        // The input may be the one whose signal is being handled, so it is cut off from the row
        // now and deleted later from the event loop.
        m_input->disconnect(this);
        m_input.release()->deleteLater();
    }
    m_input = std::move(input);
    // Reset before the early return, so that no accepted property remains without an input.
    m_acceptedProperty.reset();
    if (!m_input)
        return;
    if (m_input->data().getPropertyFlags().has(PropertyBase::GroupChanges))
        m_acceptedProperty = m_input->createPropertyConfiguration();
    connect(m_input.get(), &PropertyInput::inputValueChanged, this, &PropertyGridItem::slotValueChanged);
}

} // namespace bv
