#pragma once

#include "BVTerminal/Export.h"

#include "BVCommunication/MessageType.h"

#include <QJsonObject>
#include <QString>
#include <QTreeWidgetItem>

class Terminal;

/// An item of the terminal's request collection: a filter (folder) or a saved request. Its column-0 text is what the
/// user sees and edits; its name is the last text that passed the name check.
class BV_TERMINAL_EXPORT TerminalCollectionItem : public QTreeWidgetItem {
public:
    TerminalCollectionItem(Terminal* terminal, const QString& name);

    const QString& getName() const { return m_name; }
    void setName(const QString& name);
    QString getText() const { return text(0); }
    Terminal* getTerminal() const { return m_terminal; }

    /// False when the object is no item of this kind; messages go to the terminal's output.
    virtual bool setFromJsonObject(const QJsonObject& object) = 0;
    virtual void addToJsonObject(QJsonObject& object) const = 0;

    /// A new item owned by the caller, or null.
    static TerminalCollectionItem* createFromJsonObject(Terminal* terminal, const QJsonObject& object);

protected:
    /// Reports the first member that is missing or not of its type.
    bool hasMember(const QJsonObject& object, const QString& key, QJsonValue::Type type) const;

private:
    Terminal* m_terminal;
    QString m_name;
};

/// A folder of the collection: its tree children are its content.
class BV_TERMINAL_EXPORT TerminalCollectionFilter : public TerminalCollectionItem {
public:
    TerminalCollectionFilter(Terminal* terminal, const QString& name);

    /// Appends the stored children; those read before a broken element stay.
    bool setFromJsonObject(const QJsonObject& object) override;
    void addToJsonObject(QJsonObject& object) const override;
};

/// A request that can be applied to the terminal and sent again.
class BV_TERMINAL_EXPORT TerminalRequest : public TerminalCollectionItem {
public:
    TerminalRequest(Terminal* terminal, const QString& name);

    bool setFromJsonObject(const QJsonObject& object) override;
    void addToJsonObject(QJsonObject& object) const override;

    const QString& getUrl() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    const QString& getMessage() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    bv::MessageType getEndpoint() const { return m_endpoint; }
    void setEndpoint(bv::MessageType endpoint) { m_endpoint = endpoint; }

private:
    QString m_url;
    QString m_message;
    bv::MessageType m_endpoint = bv::MessageType::Execute;
};
