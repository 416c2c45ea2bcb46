#pragma once

#include "BVWidgets/Base/OwnedWidget.h"
#include "BVWidgets/PropertyInputs/PropertyInput.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

namespace bv {

class InteractiveLabel;
class Label;
class PropertyGridGroup;

/// The row of one property. A property of a kind without an input shows only its title.
///
/// The property sent with a signal sits in empty copies of its groups, and ends when the signal returns.
class BV_WIDGETS_EXPORT PropertyGridItem : public QObject, public TreeWidgetItem {
    Q_OBJECT

public:
    explicit PropertyGridItem(QWidget* parent = nullptr);
    ~PropertyGridItem() override;

    /// False when there is no input for the property.
    virtual bool setupFromConfig(const Property* config);

    /// Puts the widgets into the tree, which must hold the row by now.
    void finishSetup();

    PropertyInput* getInput() const { return m_input.get(); }

    /// For a row that is in its tree.
    void setInput(std::unique_ptr<PropertyInput> input);

    /// Both are empty without an input.
    PropertyBase getPropertyData() const { return m_input ? m_input->data() : PropertyBase(); }
    std::string getPropertyType() const { return m_input ? m_input->getPropertyType() : std::string(); }

    std::string getGroupName() const;
    PropertyGridGroup* getParentPropertyGroup() const { return m_parentGroup; }
    void setParentPropertyGroup(PropertyGridGroup* group) { m_parentGroup = group; }

    /// The text of the tree item, which lies behind the label with the property's title.
    QString getTitle() const { return text(0); }
    void setTitle(const QString& title) { setText(0, title); }

    /// For a property whose changes are grouped: makes its value the one to return to, or returns to that one.
    void acceptGroupedChange();
    void revertGroupedChange();

Q_SIGNALS:
    void inputValueChanged(const bv::Property* property);
    void deleteRequested(const bv::Property* property);

private Q_SLOTS:
    void slotValueChanged();
    void slotDeleteRequested();
    void slotGlobalStyleChanged();

private:
    PropertyWithParents createSignalProperty() const;
    void replaceInput(std::unique_ptr<PropertyInput> input);

    QWidget* m_parentWidget;
    PropertyGridGroup* m_parentGroup = nullptr;
    OwnedWidget<QWidget> m_titleWidget;
    Label* m_titleLabel;
    InteractiveLabel* m_deleteLabel;
    std::unique_ptr<PropertyInput> m_input;

    /// Null unless the property's changes are grouped.
    std::unique_ptr<Property> m_acceptedProperty;
};

} // namespace bv
