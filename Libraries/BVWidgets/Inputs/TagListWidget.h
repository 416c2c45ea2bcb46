#pragma once

#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QFrame>

namespace bv {

class ComboBox;
class FlowLayout;
class TagListEntry;

/// Edits a list of distinct tags. Return in the combo box below them adds one, and every tag also becomes an option.
class BV_WIDGETS_EXPORT TagListWidget : public QFrame, public WidgetBase {
    Q_OBJECT

public:
    explicit TagListWidget(QWidget* parent = nullptr);

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    void addTag(const QString& tag);
    QStringList getTags() const;

    /// Both drop the options as well, and signal once.
    void setTags(const QStringList& tags);
    void clear();

    void addOption(const QString& option);
    void addOptions(const QStringList& options);

    /// Whether the user may type tags that are no option.
    bool isEditable() const;
    void setEditable(bool editable);

    QString getPlaceholderText() const;
    void setPlaceholderText(const QString& text);

Q_SIGNALS:
    void tagsChanged();

public Q_SLOTS:
    /// The tag stays an option.
    void removeTag(const QString& tag);

private Q_SLOTS:
    void slotAddTagFromInput();

private:
    void discard(TagListEntry* entry);

    FlowLayout* m_tagLayout;
    ComboBox* m_input;
    QList<TagListEntry*> m_entries;
};

} // namespace bv
