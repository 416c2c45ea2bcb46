#pragma once

#include "BVCore/Project/ProjectFilterData.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "BVWidgets/Headers/HeaderBase.h"
#include "BVWidgets/Trees/TreeWidget.h"
#include "BVWidgets/Trees/TreeWidgetItem.h"

#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <atomic>
#include <list>
#include <map>
#include <optional>
#include <thread>

namespace bv {

class ExtendedProjectInformation;
class Label;
class LineEdit;
class ProjectOverviewPreviewBox;
class ProjectOverviewWidget;

/// One project row; its check box mirrors the row's selection.
class ProjectOverviewEntry : public QObject, public TreeWidgetItem {
    Q_OBJECT

public:
    explicit ProjectOverviewEntry(const ProjectInformation& project);

    const ProjectInformation& getProjectInformation() const { return m_project; }

    /// Rows compare by the stored time in the column "Last Accessed", by text elsewhere.
    bool operator<(const QTreeWidgetItem& other) const override;

public Q_SLOTS:
    void updateSelectionState();
    void updateCheckState();

private:
    ProjectInformation m_project;
};

/// Group rows take the width of the whole tree.
class ProjectOverviewTree : public TreeWidget {
    Q_OBJECT

public:
    explicit ProjectOverviewTree(QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ProjectOverviewDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

/// Offers the values of the listed projects as filters of each column.
class ProjectOverviewHeader : public HeaderBase {
    Q_OBJECT

public:
    explicit ProjectOverviewHeader(ProjectOverviewWidget& overview);

    void setFilterOptions(const ProjectFilterData& options);
    ProjectFilterData createFilterData() const;

    HeaderFilter::Features getFilterFeatures(int logicalIndex) const override;
    QString getFilterTitle(int logicalIndex) const override;
    QStringList getFilterOptions(int logicalIndex) const override;

public Q_SLOTS:
    void sortOrderChangeRequest(int logicalIndex, Qt::SortOrder order) override;

protected:
    void filterHasChanged(const HeaderFilterState& filterState) override;

private:
    ProjectOverviewWidget& m_overview;
    std::map<int, QStringList> m_options;
};

/// The projects that the user may see, as a tree by project group or as a list, with a name filter, column filters
/// and a check box per row. It fetches them from the credential service with the client's login.
class ProjectOverviewWidget : public QSplitter, public WidgetBase {
    Q_OBJECT

public:
    enum ViewMode { Tree, List };
    enum Column {
        CheckColumn,
        GroupColumn,
        TypeColumn,
        NameColumn,
        TagsColumn,
        OwnerColumn,
        AccessColumn,
        LastAccessedColumn,
        ColumnCount
    };
    static constexpr int groupRole = Qt::UserRole;
    static constexpr int titleRole = Qt::UserRole + 10;
    static constexpr int timeRole = Qt::UserRole + 20;

    explicit ProjectOverviewWidget(QWidget* parent = nullptr);
    /// Stops the preview loader before anything else goes.
    ~ProjectOverviewWidget() override;

    QWidget* getQWidget() override { return this; }
    const QWidget* getQWidget() const override { return this; }

    std::list<ProjectInformation> getSelectedProjects() const;
    std::list<ProjectInformation> getAllProjects() const;
    QString getBasicFilterText() const;
    std::optional<ProjectInformation> getProjectInformationAt(int position) const;
    void setMultiSelectionEnabled(bool enabled);

    ViewMode getViewMode() const { return m_viewMode; }
    void setViewMode(ViewMode mode);
    static QString toString(ViewMode mode);
    static ViewMode viewModeFromString(const QString& text);

    void setProjectList(const std::list<ProjectInformation>& projects);

    ProjectOverviewTree* getTree() const { return m_tree; }
    ProjectOverviewHeader* getHeader() const { return m_header; }
    LineEdit* getNameFilter() const { return m_nameFilter; }
    QString getCountText() const;
    ProjectOverviewPreviewBox& getPreviewBox() const { return *m_previewBox; }
    /// Waits for a running preview loader, which reads in the database, to stop.
    void stopPreviewWorker();

Q_SIGNALS:
    void selectionChanged();
    void filterReturnPressed(const QString& text);
    void projectOpenRequested(const bv::ProjectInformation& project);

public Q_SLOTS:
    void clear();
    void refreshProjects();
    void updateFilterOptions();
    void sort(int logicalColumn, Qt::SortOrder order);
    void slotSelectionChanged();
    void slotItemChanged(QTreeWidgetItem* item, int column);
    void slotOpenRequested(QTreeWidgetItem* item, int column);
    void slotBasicFilterReturnPressed();
    void slotBasicFilterTextChanged();
    void slotWorkerFinished(const bv::ExtendedProjectInformation& project, uint64_t generation);

private:
    /// Loads the preview of the one selected project, or clears it.
    void showPreviewOfSelection();
    void addProjectEntry(ProjectOverviewEntry* entry);
    QTreeWidgetItem* getOrCreateGroupItem(const std::string& group);
    std::list<ProjectOverviewEntry*> getProjectEntries() const;
    void startPreviewWorker(const ProjectInformation& project);

    ViewMode m_viewMode = Tree;
    int m_sortColumn = LastAccessedColumn;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    bool m_limitReached = false;
    std::map<std::string, QTreeWidgetItem*> m_groups;
    LineEdit* m_nameFilter;
    ProjectOverviewTree* m_tree;
    ProjectOverviewHeader* m_header;
    Label* m_countLabel;
    QTimer m_refreshTimer;
    ProjectOverviewPreviewBox* m_previewBox;
    std::atomic<bool> m_previewRunning = false;
    std::thread m_previewThread;
    /// Counts the loaders started, so that a completion still queued from a stopped one is dropped.
    uint64_t m_previewGeneration = 0;
};

} // namespace bv
