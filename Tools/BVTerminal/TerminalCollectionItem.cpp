/*
 * Builds the saved-request tree from JSON and writes it back. createFromJsonObject reads
 * "ItemType", makes a folder or a request, and lets that object fill itself; a folder calls the
 * same function for its children, so nesting is handled by recursion. Writing takes the same path
 * the other way through addToJsonObject. Problems are reported to the terminal given to each item,
 * and the results are plain booleans or null pointers.
 */
#include "BVTerminal/TerminalCollectionItem.h"

#include "BVTerminal/Terminal.h"
#include "BVWidgets/Style/IconManager.h"

#include <QJsonArray>

namespace {

// Replaces the default flags of a tree item, so dragging, dropping and check boxes are off while
// editing in place is on.
constexpr Qt::ItemFlags editableItemFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

// Supplies the word for the "is not a" message. The checks in this file ask for strings and
// arrays, so the default stands for strings.
QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Array: return "Array";
    case QJsonValue::Object: return "Object";
    default: return "String";
    }
}

} // namespace

TerminalCollectionItem::TerminalCollectionItem(Terminal* terminal, const QString& name) : m_terminal(terminal)
{
    setName(name);
}

void TerminalCollectionItem::setName(const QString& name)
{
    // The name is stored before the text, because setText on an item inside a tree emits
    // itemChanged, and a listener comparing the two then finds them equal.
    m_name = name;
    setText(0, name);
}

bool TerminalCollectionItem::hasMember(const QJsonObject& object, const QString& key, QJsonValue::Type type) const
{
    return Terminal::hasMember(m_terminal, object, key, type);
}

// Takes the terminal as an argument so that createFromJsonObject can check an object before any
// item exists. A member holding JSON null counts as present and fails the type check instead.
bool Terminal::hasMember(Terminal* terminal, const QJsonObject& object, const QString& key, QJsonValue::Type type)
{
    if (!object.contains(key)) {
        Terminal::say(terminal, bvtoolkit::APIInterface::Error, "JSON object member \"" + key + "\" is missing");
        return false;
    }
    if (object.value(key).type() != type) {
        Terminal::say(terminal, bvtoolkit::APIInterface::Error,
                      "JSON object member \"" + key + "\" is not a " + typeName(type));
        return false;
    }
    return true;
}

TerminalCollectionItem* TerminalCollectionItem::createFromJsonObject(Terminal* terminal, const QJsonObject& object)
{
    using enum bvtoolkit::APIInterface::LogType;
    if (!Terminal::hasMember(terminal, object, "ItemType", QJsonValue::String)) {
        return nullptr;
    }
    const QString type = object.value("ItemType").toString();
    // Until release() the item belongs to this function, so a failed fill destroys it together
    // with the children it had already read.
    std::unique_ptr<TerminalCollectionItem> item;
    if (type == "Filter") {
        item = std::make_unique<TerminalCollectionFilter>(terminal, QString());
    } else if (type == "Request") {
        item = std::make_unique<TerminalRequest>(terminal, QString());
    } else {
        Terminal::say(terminal, Error, "Unknown terminal collection item type");
        return nullptr;
    }
    if (!item->setFromJsonObject(object)) {
        Terminal::say(terminal, Error,
                      type == "Filter" ? "Creating empty terminal collection filter failed"
                                       : "Creating empty terminal collection request failed");
        return nullptr;
    }
    return item.release();
}

TerminalCollectionFilter::TerminalCollectionFilter(Terminal* terminal, const QString& name)
    : TerminalCollectionItem(terminal, name)
{
    setIcon(0, bv::IconManager::getIcon("Toolkit/Folder.png"));
    setFlags(editableItemFlags);
}

bool TerminalCollectionFilter::setFromJsonObject(const QJsonObject& object)
{
    using enum bvtoolkit::APIInterface::LogType;
    // The chain stops at the first failure, so a single message is reported. Nothing on the item
    // has changed by then.
    if (!hasMember(object, "ItemType", QJsonValue::String) || !hasMember(object, "ItemName", QJsonValue::String) ||
        !hasMember(object, "Childs", QJsonValue::Array)) {
        return false;
    }
    if (object.value("ItemType").toString() != "Filter") {
        return false;
    }
    setName(object.value("ItemName").toString());

    // An element that is no object ends the load, while an object that cannot become an item is
    // reported and skipped. With [A, {"ItemType":"Gadget"}, 7, B], A is added, the gadget is
    // skipped, 7 returns false and B is not read.
    for (const QJsonValue& element : object.value("Childs").toArray()) {
        if (!element.isObject()) {
            return false;
        }
        const QJsonObject child = element.toObject();
        // These branches choose a message and don't skip the element; createFromJsonObject below
        // makes the same checks and returns null.
        if (!child.contains("ItemType")) {
            Terminal::say(getTerminal(), Error, "Terminal collection item type member is missing");
        } else if (!child.value("ItemType").isString()) {
            Terminal::say(getTerminal(), Error, "Terminal collection item type member invalid type");
        } else if (const QString type = child.value("ItemType").toString(); type != "Filter" && type != "Request") {
            Terminal::say(getTerminal(), Error, "Unknown terminal colellection item");
        }
        // addChild takes ownership of the new item.
        if (TerminalCollectionItem* item = createFromJsonObject(getTerminal(), child)) {
            addChild(item);
        } else {
            Terminal::say(getTerminal(), Error, "Failed to create terminal collection item");
        }
    }
    return true;
}

void TerminalCollectionFilter::addToJsonObject(QJsonObject& object) const
{
    QJsonArray children;
    for (int i = 0; i < childCount(); ++i) {
        const auto* item = dynamic_cast<const TerminalCollectionItem*>(child(i));
        if (!item) {
            Terminal::say(getTerminal(), bvtoolkit::APIInterface::Error,
                          "Invalid treewidget item, cast to terminal collectio item failed");
            continue;
        }
        QJsonObject childObject;
        item->addToJsonObject(childObject);
        children.append(childObject);
    }
    object.insert("ItemType", "Filter");
    // Writes the visible text, not getName(). Loading passes it to setName, which makes both equal
    // again.
    object.insert("ItemName", getText());
    object.insert("Childs", children);
}

TerminalRequest::TerminalRequest(Terminal* terminal, const QString& name) : TerminalCollectionItem(terminal, name)
{
    setIcon(0, bv::IconManager::getIcon("Toolkit/Run.png"));
    setFlags(editableItemFlags);
}

bool TerminalRequest::setFromJsonObject(const QJsonObject& object)
{
    // All five members are checked before the first assignment, so an incomplete object leaves the
    // request unchanged.
    for (const char* key : {"ItemType", "ItemName", "URL", "Message", "Endpoint"}) {
        if (!hasMember(object, key, QJsonValue::String)) {
            return false;
        }
    }
    if (object.value("ItemType").toString() != "Request") {
        return false;
    }
    setName(object.value("ItemName").toString());
    m_url = object.value("URL").toString();
    m_message = object.value("Message").toString();
    // The endpoint is stored as text and must stay readable by this conversion, the counterpart of
    // bv::toString in addToJsonObject.
    m_endpoint = bv::stringToMessageTypeFlag(object.value("Endpoint").toString().toStdString());
    return true;
}

void TerminalRequest::addToJsonObject(QJsonObject& object) const
{
    object.insert("ItemType", "Request");
    object.insert("ItemName", getText());
    object.insert("URL", m_url);
    object.insert("Message", m_message);
    object.insert("Endpoint", QString::fromStdString(bv::toString(m_endpoint)));
}
