/*
 * Shows projects as rows of a tree, either under group rows or flat, next to a preview of the one
 * selected project. A change of the name filter or of a column filter leads to refreshProjects,
 * which queries ProjectManagement and hands the result to setProjectList to rebuild all rows. Row
 * selection and check boxes are kept in step by two slots that block the tree's signals while they
 * write, so neither sets off the other. The preview is read on a thread of its own and comes back
 * through a queued call, which is dropped if a newer loader has started or the loader was stopped.
 */
#include "DesktopClient/Projects/ProjectOverviewWidget.h"

#include "BVCore/Logging/Log.h"
#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Style/ColorStyle.h"
#include "BVWidgets/Style/ColorStyleValue.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/ProjectOverviewPreviewBox.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <set>

namespace bv {

namespace {

// createFilterData compares against these three texts to turn the option back into an empty value,
// so the same constant must serve both for offering and for comparing.
constexpr char noGroupOption[] = "< No Group >";
constexpr char noTagsOption[] = "< No Tags >";
constexpr char noGroupsOption[] = "< No Groups >";

QString joinLines(const std::list<std::string>& texts)
{
    QStringList lines;
    for (const std::string& text : texts)
        lines << QString::fromStdString(text);
    return lines.join('\n');
}

QStringList toStringList(const std::list<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

// Used by drawRow for painting and by the delegate for the row height, so both agree on the size.
// A font set in pixels reports a point size of -1, hence the second branch: 9 pt becomes 11 pt, 12
// px becomes 14 px.
QFont groupFont(QFont font)
{
    font.setWeight(QFont::Bold);
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + 2);
    else
        font.setPixelSize(font.pixelSize() + 2);
    return font;
}

// Reads the role from column 0 only; a null item counts as no group row.
bool isGroupRow(const QTreeWidgetItem* item)
{
    return item && item->data(0, ProjectOverviewWidget::groupRole).toBool();
}

} // namespace

// Fills the row while it belongs to no tree yet, so setting the check state here emits no
// itemChanged.
ProjectOverviewEntry::ProjectOverviewEntry(const ProjectInformation& project) : m_project(project)
{
    using Overview = ProjectOverviewWidget;
    // The delegate asks for this role at the index of whichever column it measures, so it is set
    // in every column.
    for (int column = 0; column < Overview::ColumnCount; column++)
        setData(column, Overview::groupRole, false);
    setCheckState(Overview::CheckColumn, Qt::Unchecked);
    setText(Overview::GroupColumn, QString::fromStdString(project.getProjectGroup()));
    const QString type = QString::fromStdString(project.getProjectType());
    const QString typeIcon = "ProjectTemplates/" + type + ".png";
    // A type without a picture of its own gets the default project icon; the tool tip still names
    // the type.
    setIcon(Overview::TypeColumn,
            IconManager::fileExists(typeIcon) ? IconManager::getIcon(typeIcon) : IconManager::getDefaultProjectIcon());
    setToolTip(Overview::TypeColumn, type);
    setText(Overview::NameColumn, QString::fromStdString(project.getProjectName()));
    // The column cuts a long name short.
    setToolTip(Overview::NameColumn, text(Overview::NameColumn));
    setToolTip(Overview::GroupColumn, text(Overview::GroupColumn));
    // Tags, and user groups below, appear as an icon only, with the values in the tool tip, one
    // per line. A project without them leaves the cell empty.
    if (!project.getTags().empty()) {
        setIcon(Overview::TagsColumn, IconManager::getIcon("Tree/Tag.png"));
        setToolTip(Overview::TagsColumn, joinLines(project.getTags()));
    }
    setText(Overview::OwnerColumn, QString::fromStdString(project.getUserName()));
    setToolTip(Overview::OwnerColumn, text(Overview::OwnerColumn));
    if (!project.getUserGroups().empty()) {
        setIcon(Overview::AccessColumn, IconManager::getIcon("Tree/Groups.png"));
        setToolTip(Overview::AccessColumn, joinLines(project.getUserGroups()));
    }
    setText(Overview::LastAccessedColumn,
            QDateTime::fromMSecsSinceEpoch(project.getLastAccessTime()).toString(Qt::TextDate));
    // The displayed date starts with the name of the weekday, so as text a Friday would sort
    // before a Monday of an earlier week. The raw milliseconds are kept for operator<.
    setData(Overview::LastAccessedColumn, Overview::timeRole, qlonglong(project.getLastAccessTime()));
}

bool ProjectOverviewEntry::operator<(const QTreeWidgetItem& other) const
{
    // An entry outside a tree has no sort column and is compared by column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column == ProjectOverviewWidget::LastAccessedColumn)
        return data(column, ProjectOverviewWidget::timeRole).toLongLong() <
               other.data(column, ProjectOverviewWidget::timeRole).toLongLong();
    return QTreeWidgetItem::operator<(other);
}

// Carries the check box over to the selection; updateCheckState goes the other way. Both write
// only on a difference, and their callers in the widget block the tree's signals around them.
void ProjectOverviewEntry::updateSelectionState()
{
    const bool checked = checkState(ProjectOverviewWidget::CheckColumn) == Qt::Checked;
    if (isSelected() != checked)
        setSelected(checked);
}

void ProjectOverviewEntry::updateCheckState()
{
    const Qt::CheckState state = isSelected() ? Qt::Checked : Qt::Unchecked;
    if (checkState(ProjectOverviewWidget::CheckColumn) != state)
        setCheckState(ProjectOverviewWidget::CheckColumn, state);
}

ProjectOverviewTree::ProjectOverviewTree(QWidget* parent) : TreeWidget(parent)
{
    setItemDelegate(new ProjectOverviewDelegate(this));
}

// Paints a group row as one band across all columns instead of cell by cell; project rows go to
// the base class.
void ProjectOverviewTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QTreeWidgetItem* item = itemFromIndex(index);
    if (!isGroupRow(item)) {
        TreeWidget::drawRow(painter, option, index);
        return;
    }
    // Sections are looked up by visual position, because the leftmost column on screen need not be
    // logical column 0 once sections have been moved.
    const int first = header()->logicalIndex(0);
    const int last = header()->logicalIndex(header()->count() - 1);
    QRect rectangle = option.rect;
    rectangle.setLeft(columnViewportPosition(first));
    rectangle.setRight(columnViewportPosition(last) + columnWidth(last));

    const ColorStyle& style = GlobalColorStyle::instance().getCurrentStyle();
    painter->save();
    // The column positions follow horizontal scrolling, so the band can start left of the visible
    // area and is clipped to the viewport.
    painter->setClipRect(viewport()->rect());
    painter->fillRect(rectangle, style.getValue(ColorStyleValueEntry::HeaderBackground).toBrush());
    painter->setPen(QPen(style.getValue(ColorStyleValueEntry::HeaderForeground).toBrush(), 1));
    painter->setFont(groupFont(option.font));
    // The title starts past the indentation, which leaves room for the expand arrow: with an
    // indentation of 20 it begins 28 pixels from the left edge of the band.
    painter->drawText(rectangle.adjusted(8 + indentation(), 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      item->data(0, ProjectOverviewWidget::titleRole).toString());
    painter->restore();
    // Drawn last, since the filled band would otherwise cover the arrow.
    drawBranches(painter, QRect(0, rectangle.top(), indentation(), rectangle.height()), index);
}

QSize ProjectOverviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Width 0 keeps a group row from widening columns that size themselves to their contents;
    // drawRow paints the title across all of them anyway.
    if (index.data(ProjectOverviewWidget::groupRole).toBool())
        return {0, QFontMetrics(groupFont(option.font)).height() + 6};
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The check box column is made at least as wide as it is high.
    if (index.column() == ProjectOverviewWidget::CheckColumn)
        size.setWidth(std::max(size.width(), size.height()));
    return size;
}

ProjectOverviewHeader::ProjectOverviewHeader(ProjectOverviewWidget& overview)
    : HeaderBase(Qt::Horizontal, &overview), m_overview(overview)
{}

// Replaces the options of all columns at once. Group, tags and access get an extra entry for
// projects that have none.
void ProjectOverviewHeader::setFilterOptions(const ProjectFilterData& options)
{
    m_options.clear();
    m_options[ProjectOverviewWidget::GroupColumn] = toStringList(options.getProjectGroups()) << noGroupOption;
    m_options[ProjectOverviewWidget::NameColumn] = toStringList(options.getProjectNames());
    m_options[ProjectOverviewWidget::TypeColumn] = toStringList(options.getProjectTypes());
    m_options[ProjectOverviewWidget::TagsColumn] = toStringList(options.getTags()) << noTagsOption;
    m_options[ProjectOverviewWidget::OwnerColumn] = toStringList(options.getOwners());
    m_options[ProjectOverviewWidget::AccessColumn] = toStringList(options.getUserGroups()) << noGroupsOption;
}

// Translates the active column filters into the query that refreshProjects sends. Choosing "< No
// Group >" and a group "A", for example, yields the group values "" and "A". Columns without an
// active filter are left as ProjectFilterData creates them.
ProjectFilterData ProjectOverviewHeader::createFilterData() const
{
    ProjectFilterData filter;
    for (const auto& [column, options] : getFilterState().getActiveFilters()) {
        std::list<std::string> values;
        for (const QString& option : options)
            values.push_back(option == noGroupOption || option == noTagsOption || option == noGroupsOption
                                 ? std::string()
                                 : option.toStdString());
        switch (column) {
        case ProjectOverviewWidget::GroupColumn: filter.setProjectGroups(values); break;
        case ProjectOverviewWidget::TypeColumn: filter.setProjectTypes(values); break;
        case ProjectOverviewWidget::NameColumn: filter.setProjectNames(values); break;
        case ProjectOverviewWidget::TagsColumn: filter.setTags(values); break;
        case ProjectOverviewWidget::OwnerColumn: filter.setOwners(values); break;
        case ProjectOverviewWidget::AccessColumn: filter.setUserGroups(values); break;
        default: break;
        }
    }
    return filter;
}

// The check box column offers nothing, columns 1 to 6 sort and filter, and the last access time
// only sorts.
HeaderFilter::Features ProjectOverviewHeader::getFilterFeatures(int logicalIndex) const
{
    if (logicalIndex == ProjectOverviewWidget::LastAccessedColumn)
        return HeaderFilter::Sort;
    if (logicalIndex > ProjectOverviewWidget::CheckColumn && logicalIndex < ProjectOverviewWidget::LastAccessedColumn)
        return HeaderFilter::Sort | HeaderFilter::Filter;
    return {};
}

QString ProjectOverviewHeader::getFilterTitle(int logicalIndex) const
{
    // The order must follow the Column enum from GroupColumn on, as the index is the column less
    // one: NameColumn is 3 and takes titles[2], "Project Name".
    static const QStringList titles{"Project Group", "Project Type",  "Project Name", "Project Tags",
                                    "Project Owner", "Shared Groups", "Last Accessed"};
    if (logicalIndex < 1 || logicalIndex > 7) {
        BV_LOG_ERROR("Invalid column for filter (" << logicalIndex << ")");
        return {};
    }
    return titles[logicalIndex - 1];
}

QStringList ProjectOverviewHeader::getFilterOptions(int logicalIndex) const
{
    // A column without options, or a call before setFilterOptions, gives an empty list.
    const auto found = m_options.find(logicalIndex);
    return found == m_options.end() ? QStringList() : found->second;
}

void ProjectOverviewHeader::sortOrderChangeRequest(int logicalIndex, Qt::SortOrder order)
{
    m_overview.sort(logicalIndex, order);
}

// The refresh reads the filters back through createFilterData, so the state passed in is not
// handed on.
void ProjectOverviewHeader::filterHasChanged(const HeaderFilterState& filterState)
{
    HeaderBase::filterHasChanged(filterState);
    m_overview.refreshProjects();
}

// The header receives a reference to this widget while the widget is still being built; its
// constructor only stores it and passes the pointer to its base.
ProjectOverviewWidget::ProjectOverviewWidget(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_nameFilter(new LineEdit), m_tree(new ProjectOverviewTree),
      m_header(new ProjectOverviewHeader(*this)), m_countLabel(new Label("No projects found")),
      m_previewBox(new ProjectOverviewPreviewBox)
{
    auto* left = new QWidget;
    auto* layout = new QVBoxLayout(left);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new Label("Name Filter:"));
    m_nameFilter->setToolTip("Quickly filter projects that were fetched before. Extends the column filter.");
    filterRow->addWidget(m_nameFilter, 1);
    layout->addLayout(filterRow);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_countLabel, 0);
    addWidget(left);
    addWidget(m_previewBox);
    // The indexes are the order of the addWidget calls above: 0 is the list, 1 the preview.
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // The list gets the room; the preview keeps to the width of its picture and a little more.
    m_previewBox->setMaximumWidth(420);
    setChildrenCollapsible(false);

    m_tree->setObjectName("ProjectOverviewWidgetTree");
    m_tree->setIconSize(QSize(28, 28));
    // The columns have to exist before the loop below sets a resize mode for each section.
    m_tree->setColumnCount(ColumnCount);
    m_tree->setHeader(m_header);
    m_tree->setHeaderLabels({" ", "Group", "Type", "Name", "Tags", "Owner", "Access", "Last Accessed"});
    m_header->setDefaultHeaderFlags();
    // Otherwise the last column would compete with the name column for the spare width.
    m_header->setStretchLastSection(false);
    for (int column = 0; column < ColumnCount; column++)
        m_header->setSectionResizeMode(column,
                                       column == NameColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setRootIsDecorated(true);

    // Each change of the text restarts the timer, so typing "abc" quickly leads to one query, 500
    // ms after the last key.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(500);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ProjectOverviewWidget::refreshProjects);
    connect(m_nameFilter, &QLineEdit::textChanged, this, &ProjectOverviewWidget::slotBasicFilterTextChanged);
    connect(m_nameFilter, &QLineEdit::returnPressed, this, &ProjectOverviewWidget::slotBasicFilterReturnPressed);
    connect(m_tree, &QTreeWidget::itemChanged, this, &ProjectOverviewWidget::slotItemChanged);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &ProjectOverviewWidget::slotSelectionChanged);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &ProjectOverviewWidget::slotOpenRequested);
}

// Destroying a std::thread that is still joinable ends the program, and the loader uses members of
// this object, so it is joined first.
ProjectOverviewWidget::~ProjectOverviewWidget()
{
    stopPreviewWorker();
}

// Runs on the GUI thread and blocks it until the loader returns. The loader checks the flag
// between its reads, so the wait lasts at most for the read in progress. The loader never waits
// for the GUI thread, as its result is only queued, so the join cannot deadlock. Calling it
// without a loader does no harm.
void ProjectOverviewWidget::stopPreviewWorker()
{
    m_previewRunning = false;
    if (m_previewThread.joinable())
        m_previewThread.join();
}

void ProjectOverviewWidget::startPreviewWorker(const ProjectInformation& project)
{
    // A finished thread stays joinable until joined, and assigning to a joinable std::thread ends
    // the program.
    stopPreviewWorker();
    m_previewRunning = true;
    const uint64_t generation = ++m_previewGeneration;
    // Project and generation are captured by value: a rebuild of the list may delete the row while
    // the loader runs, and the member counter moves on with the next loader.
    m_previewThread = std::thread([this, project, generation] {
        if (!m_previewRunning)
            return;
        ExtendedProjectInformation preview(project);
        std::vector<char> image;
        // A failed read, here or of the description, just leaves that part unset; the rest is
        // still shown.
        if (ModelState::readProjectPreviewImage(project.getCollectionName(), image, ImageFileFormat::PNG))
            preview.setImageData(std::move(image), ImageFileFormat::PNG);
        if (!m_previewRunning)
            return;
        std::string description;
        DocumentSyntax syntax = DocumentSyntax::Plain;
        if (ModelState::readProjectDescription(project.getCollectionName(), description, syntax)) {
            preview.setDescription(std::move(description));
            preview.setDescriptionSyntax(syntax);
        }
        if (!m_previewRunning)
            return;
        // The record travels with the call, so no later loader can change it before it is shown.
        QMetaObject::invokeMethod(
            this, [this, preview, generation] { slotWorkerFinished(preview, generation); }, Qt::QueuedConnection);
    });
}

// Runs on the GUI thread. If loader 4 has queued its result and the user then picks another row,
// loader 5 raises the counter and result 4 is dropped. If the selection was cleared instead, the
// counter still matches, but the flag is false. The flag stays true after a loader ends normally,
// which lets its result through.
void ProjectOverviewWidget::slotWorkerFinished(const ExtendedProjectInformation& project, uint64_t generation)
{
    if (generation == m_previewGeneration && m_previewRunning)
        m_previewBox->setProject(project);
}

// The iterator visits top-level rows and children alike, those of collapsed groups included, so
// the result covers both view modes; the cast leaves out group rows.
std::list<ProjectOverviewEntry*> ProjectOverviewWidget::getProjectEntries() const
{
    std::list<ProjectOverviewEntry*> entries;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (auto* entry = dynamic_cast<ProjectOverviewEntry*>(*it))
            entries.push_back(entry);
    return entries;
}

std::list<ProjectInformation> ProjectOverviewWidget::getSelectedProjects() const
{
    std::list<ProjectInformation> selected;
    for (QTreeWidgetItem* item : m_tree->selectedItems())
        if (auto* entry = dynamic_cast<ProjectOverviewEntry*>(item))
            selected.push_back(entry->getProjectInformation());
    return selected;
}

std::list<ProjectInformation> ProjectOverviewWidget::getAllProjects() const
{
    std::list<ProjectInformation> projects;
    for (const ProjectOverviewEntry* entry : getProjectEntries())
        projects.push_back(entry->getProjectInformation());
    return projects;
}

QString ProjectOverviewWidget::getBasicFilterText() const
{
    return m_nameFilter->text();
}

QString ProjectOverviewWidget::getCountText() const
{
    return m_countLabel->text();
}

// Positions count projects in tree order and skip group rows: with two projects in the first
// group, position 2 is the first project of the second group. An invalid position is logged and
// gives nullopt.
std::optional<ProjectInformation> ProjectOverviewWidget::getProjectInformationAt(int position) const
{
    const std::list<ProjectOverviewEntry*> entries = getProjectEntries();
    if (position < 0 || position >= static_cast<int>(entries.size())) {
        BV_LOG_ERROR("Invalid project index: " << position);
        return std::nullopt;
    }
    return (*std::next(entries.begin(), position))->getProjectInformation();
}

void ProjectOverviewWidget::setMultiSelectionEnabled(bool enabled)
{
    m_tree->setSelectionMode(enabled ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QString ProjectOverviewWidget::toString(ViewMode mode)
{
    switch (mode) {
    case Tree: return "Tree";
    case List: return "List";
    }
    BV_LOG_ERROR("Invalid ViewMode (" << int(mode) << ")");
    return "Tree";
}

// Reverses toString. The comparison is case-sensitive, so "tree" is logged as invalid and falls
// back to Tree.
ProjectOverviewWidget::ViewMode ProjectOverviewWidget::viewModeFromString(const QString& text)
{
    if (text == "Tree")
        return Tree;
    if (text == "List")
        return List;
    BV_LOG_ERROR("Invalid ViewMode \"" << text.toStdString() << "\"");
    return Tree;
}

// Keeps one row per group name in m_groups; projects without a group share the row under the empty
// name.
QTreeWidgetItem* ProjectOverviewWidget::getOrCreateGroupItem(const std::string& group)
{
    if (const auto found = m_groups.find(group); found != m_groups.end())
        return found->second;
    auto* item = new TreeWidgetItem(0);
    for (int column = 0; column < ColumnCount; column++)
        item->setData(column, groupRole, true);
    item->setData(0, titleRole, group.empty() ? QString("< Ungrouped >") : QString::fromStdString(group));
    QFont font = item->font(0);
    font.setWeight(QFont::Bold);
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + 12);
    item->setFont(0, font);
    // Group rows cannot be selected, so a selection consists of project rows.
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    m_tree->addTopLevelItem(item);
    // Expanding has an effect only once the item is in the tree, so it follows addTopLevelItem.
    item->setExpanded(true);
    m_groups[group] = item;
    return item;
}

// Places the row according to m_viewMode, which must therefore be set before rows are added. The
// tree owns the entry from here on.
void ProjectOverviewWidget::addProjectEntry(ProjectOverviewEntry* entry)
{
    if (m_viewMode == List)
        m_tree->addTopLevelItem(entry);
    else
        getOrCreateGroupItem(entry->getProjectInformation().getProjectGroup())->addChild(entry);
}

// The tree deletes its items, so m_groups must be emptied with it, or getOrCreateGroupItem would
// return a deleted row.
void ProjectOverviewWidget::clear()
{
    m_groups.clear();
    m_tree->clear();
}

// Rebuilds all rows and carries over what the user had set: expanded groups by group name,
// selection by project name. Both are collected before clear deletes the old items.
void ProjectOverviewWidget::setProjectList(const std::list<ProjectInformation>& projects)
{
    stopPreviewWorker();
    std::set<std::string> expanded;
    for (const auto& [name, item] : m_groups)
        if (item->isExpanded())
            expanded.insert(name);
    const bool anyCollapsed =
        std::any_of(m_groups.begin(), m_groups.end(), [](const auto& group) { return !group.second->isExpanded(); });
    std::set<std::string> selected;
    for (const ProjectInformation& project : getSelectedProjects())
        selected.insert(project.getProjectName());

    // Sizing columns to their contents and sorting after every row would make a long list slow to build.
    const bool blocked = m_tree->blockSignals(true);
    // With sorting on, each inserted row would be sorted in at once; the former setting comes back
    // after the loop.
    const bool sorting = m_tree->isSortingEnabled();
    m_tree->setSortingEnabled(false);
    m_tree->setUpdatesEnabled(false);
    for (int column = 0; column < ColumnCount; column++)
        if (column != NameColumn)
            m_header->setSectionResizeMode(column, QHeaderView::Interactive);
    clear();
    for (const ProjectInformation& project : projects) {
        auto* entry = new ProjectOverviewEntry(project);
        addProjectEntry(entry);
        if (selected.contains(project.getProjectName())) {
            // Selecting works only for an item inside the tree, so the entry is added first. The
            // check box is set by hand because the tree's signals are blocked.
            entry->setSelected(true);
            entry->updateCheckState();
        }
    }
    // Every group comes back expanded unless the user had collapsed some and kept others open.
    if (anyCollapsed && !expanded.empty())
        for (const auto& [name, item] : m_groups)
            item->setExpanded(expanded.contains(name));
    for (int column = 0; column < ColumnCount; column++)
        if (column != NameColumn)
            m_header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_tree->setSortingEnabled(sorting);
    m_tree->setUpdatesEnabled(true);
    // Restores the earlier state rather than unblocking outright, so a caller that had blocked the
    // signals keeps them blocked.
    m_tree->blockSignals(blocked);
    if (m_sortColumn != -1)
        m_tree->sortItems(m_sortColumn, m_sortOrder);

    const size_t count = projects.size();
    if (count == 0)
        m_countLabel->setText("No projects found");
    else if (count == 1)
        m_countLabel->setText(m_limitReached ? "Showing the first project found" : "1 project found");
    else
        m_countLabel->setText(m_limitReached ? "Showing the first " + QString::number(count) + " projects"
                                             : QString::number(count) + " projects found");
    // Makes up for the selection signals blocked during the rebuild: it aligns the check boxes,
    // reloads the preview and tells listeners.
    slotSelectionChanged();
}

// Queries synchronously with the column filters and the name text together. The limit flag must be
// filled before setProjectList, which words the count label by it.
void ProjectOverviewWidget::refreshProjects()
{
    ProjectManagement projects(AppBase::instance().getLoginData());
    m_limitReached = false;
    std::list<ProjectInformation> found;
    projects.findProjects(m_header->createFilterData(), m_nameFilter->text().toStdString(), 1000, found,
                          m_limitReached);
    setProjectList(found);
}

void ProjectOverviewWidget::updateFilterOptions()
{
    ProjectManagement projects(AppBase::instance().getLoginData());
    m_header->setFilterOptions(projects.getProjectFilterData());
}

// Moves the existing rows between group rows and top level without a new query. The entries
// themselves are kept, so the pointers collected here stay valid.
void ProjectOverviewWidget::setViewMode(ViewMode mode)
{
    // Rows that move lose their selection, which the user expects to keep.
    std::list<ProjectOverviewEntry*> selected;
    for (QTreeWidgetItem* item : m_tree->selectedItems())
        if (auto* entry = dynamic_cast<ProjectOverviewEntry*>(item))
            selected.push_back(entry);
    const bool blocked = m_tree->blockSignals(true);
    m_viewMode = mode;
    if (mode == Tree) {
        std::list<ProjectOverviewEntry*> taken;
        // Going backwards keeps the remaining indexes valid while rows are taken out, and
        // push_front restores their order. Rows are re-added only afterwards, since that inserts
        // group rows at the same level.
        for (int index = m_tree->topLevelItemCount() - 1; index >= 0; index--) {
            QTreeWidgetItem* item = m_tree->topLevelItem(index);
            if (auto* entry = dynamic_cast<ProjectOverviewEntry*>(item)) {
                m_tree->takeTopLevelItem(index);
                taken.push_front(entry);
            } else {
                BV_LOG_ERROR("Invalid item found");
            }
        }
        for (ProjectOverviewEntry* entry : taken)
            addProjectEntry(entry);
        m_tree->setRootIsDecorated(true);
    } else if (mode == List) {
        for (const auto& [name, group] : m_groups) {
            // The children are taken out first, because deleting a group row would delete them
            // too.
            for (int index = group->childCount() - 1; index >= 0; index--) {
                QTreeWidgetItem* child = group->takeChild(index);
                if (dynamic_cast<ProjectOverviewEntry*>(child))
                    m_tree->addTopLevelItem(child);
                else
                    BV_LOG_ERROR("Invalid item found");
            }
            delete group;
        }
        m_groups.clear();
        m_tree->setRootIsDecorated(false);
    } else {
        BV_LOG_ERROR("Invalid ViewMode (" << int(mode) << ")");
        m_tree->setRootIsDecorated(true);
    }
    if (m_sortColumn != -1)
        m_tree->sortItems(m_sortColumn, m_sortOrder);
    // Signals are still blocked, so neither the preview nor listeners react; the selection ends up
    // as it was, and the check boxes were never touched.
    for (ProjectOverviewEntry* entry : selected)
        entry->setSelected(true);
    m_tree->blockSignals(blocked);
}

// Remembers the order, since setProjectList and setViewMode apply it again to their rows. Column
// -1 means no sorting and leaves the last order in place.
void ProjectOverviewWidget::sort(int logicalColumn, Qt::SortOrder order)
{
    if (logicalColumn == -1)
        return;
    m_sortColumn = logicalColumn;
    m_sortOrder = order;
    m_tree->sortItems(logicalColumn, order);
}

// Writing a check state would emit itemChanged and enter slotItemChanged for each row, hence the
// blocker. It ends before selectionChanged is emitted.
void ProjectOverviewWidget::slotSelectionChanged()
{
    {
        const QSignalBlocker blocker(m_tree);
        for (ProjectOverviewEntry* entry : getProjectEntries())
            entry->updateCheckState();
    }
    showPreviewOfSelection();
    Q_EMIT selectionChanged();
}

void ProjectOverviewWidget::showPreviewOfSelection()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    // Several selected rows count like none: the box is cleared and a running loader stopped.
    const auto* entry = selected.size() == 1 ? dynamic_cast<ProjectOverviewEntry*>(selected.front()) : nullptr;
    if (entry) {
        startPreviewWorker(entry->getProjectInformation());
    } else {
        m_previewBox->setProject({});
        stopPreviewWorker();
    }
}

// itemChanged reports a change of data in whichever column, so only the check box of a project row
// passes.
void ProjectOverviewWidget::slotItemChanged(QTreeWidgetItem* item, int column)
{
    auto* entry = dynamic_cast<ProjectOverviewEntry*>(item);
    if (column != CheckColumn || !entry)
        return;
    {
        const QSignalBlocker blocker(m_tree);
        entry->updateSelectionState();
    }
    // The check box selects without the tree's signal, so the preview follows here.
    showPreviewOfSelection();
    Q_EMIT selectionChanged();
}

// A double click on the check box only toggles it, and one on a group row has no project to open.
void ProjectOverviewWidget::slotOpenRequested(QTreeWidgetItem* item, int column)
{
    if (auto* entry = dynamic_cast<ProjectOverviewEntry*>(item); entry && column != CheckColumn)
        Q_EMIT projectOpenRequested(entry->getProjectInformation());
}

// Passes the text on without querying; an empty filter emits nothing.
void ProjectOverviewWidget::slotBasicFilterReturnPressed()
{
    if (!m_nameFilter->text().isEmpty())
        Q_EMIT filterReturnPressed(m_nameFilter->text());
}

void ProjectOverviewWidget::slotBasicFilterTextChanged()
{
    m_refreshTimer.start();
}

} // namespace bv
