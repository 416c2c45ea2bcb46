#pragma once

#include "BVGui/Types/PathBrowseMode.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace bv {

class LineEdit;
class PushButton;

/// A line for a path, with a button that opens the file dialog.
///
/// The object has no Qt parent, and deletes its widgets when it ends.
class BV_WIDGETS_EXPORT PathBrowseEdit : public QObject, public WidgetBase {
    Q_OBJECT

public:
    explicit PathBrowseEdit(PathBrowseMode mode, QWidget* parent = nullptr) : PathBrowseEdit(QString(), mode, parent) {}
    PathBrowseEdit(const QString& path, PathBrowseMode mode, QWidget* parent = nullptr);
    ~PathBrowseEdit() override;

    QWidget* getQWidget() override { return m_container; }
    const QWidget* getQWidget() const override { return m_container; }

    const QString& getPath() const { return m_path; }
    void setPath(const QString& path);

    /// Also sets the title that goes with the mode.
    void setBrowseMode(PathBrowseMode mode);
    PathBrowseMode getBrowseMode() const { return m_mode; }
    const QString& getBrowseTitle() const { return m_browseTitle; }
    void setBrowseTitle(const QString& title) { m_browseTitle = title; }
    const QString& getFileFilter() const { return m_fileFilter; }
    void setFileFilter(const QString& filter) { m_fileFilter = filter; }

    LineEdit* getLineEdit() const { return m_edit; }
    PushButton* getPushButton() const { return m_button; }

Q_SIGNALS:
    /// The user has typed or chosen another path.
    void pathChanged();

public Q_SLOTS:
    void slotBrowse();

private Q_SLOTS:
    void slotEditChanged();

private:
    QString askForPath() const;

    QString m_path;
    PathBrowseMode m_mode = PathBrowseMode::ReadFile;
    QPointer<QWidget> m_container;
    LineEdit* m_edit;
    PushButton* m_button;
    QString m_browseTitle;
    QString m_fileFilter;
};

} // namespace bv
