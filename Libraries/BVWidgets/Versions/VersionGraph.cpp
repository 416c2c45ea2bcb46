/*
 * Draws a version history as rows of connected boxes and reports what the user selects or
 * double-clicks. setupFromConfig discards the old boxes, adds the branches row by row, marks the
 * line of the active branch and leaves the fitting of the view to the next paint. The boxes are
 * owned by m_branches, though they are also in the scene, and calls of back() rely on each entry
 * there having at least one box. A branch must come after the one that it forks from, as its
 * parent is looked up among the boxes already present.
 */
#include "BVWidgets/Versions/VersionGraph.h"

#include "BVCore/Logging/Log.h"

namespace bv {

namespace {

constexpr QMarginsF graphMargins(10.0, 10.0, 10.0, 10.0);

} // namespace

VersionGraph::VersionGraph(QWidget* parent) : GraphicsView(parent)
{
    setGraphicsViewFlags(ViewManagesSceneRect | IgnoreConnectionByUser);
    getGraphicsScene()->setMultiselectionEnabled(false);
    connect(getGraphicsScene(), &GraphicsScene::selectionChangeFinished, this, &VersionGraph::slotSelectionChanged);
    connect(getGraphicsScene(), &GraphicsScene::graphicsItemDoubleClicked, this,
            &VersionGraph::slotGraphicsItemDoubleClicked);
}

void VersionGraph::clear()
{
    // Deleting a selected box could otherwise make the scene report a changed selection, and
    // versionDeselected would go out in the middle of a rebuild.
    const QSignalBlocker silence(getGraphicsScene());
    m_branches.clear();
}

void VersionGraph::setupFromConfig(const VersionGraphCfg& config)
{
    // While an update is pending, the view has not yet been fitted to the present boxes, so the
    // earlier rectangle is kept. Otherwise a visible area of 800 by 600 is stored as 796 by 596.
    if (!m_branches.empty() && !m_viewportNeedsUpdate)
        m_lastViewportRect = getVisibleSceneRect().adjusted(2.0, 2.0, -2.0, -2.0);
    clear();
    m_activeVersion = config.getActiveVersionName();
    m_activeBranch = config.getActiveBranchName();

    int row = 0;
    for (const VersionGraphCfg::Branch& versions : config.getBranches())
        addBranch(versions, row++);
    // Has to wait for the branches, since it marks the connections that addBranch makes.
    if (!m_branches.empty())
        markActivePath();
    m_viewportNeedsUpdate = true;
    viewport()->update();
}

void VersionGraph::addBranch(const VersionGraphCfg::Branch& versions, int row)
{
    if (versions.empty()) {
        BV_LOG_ERROR("Empty branch stored");
        return;
    }
    const std::string name = versions.front().getBranchName();
    VersionGraphItem* parent = findExistingParentVersionOfBranchLeave(name);
    Branch& branch = m_branches[name];

    for (const VersionGraphVersionCfg& version : versions) {
        // Placed before it enters the scene, where each move would make Qt visit every item.
        auto item = std::make_unique<VersionGraphItem>(version, row, m_activeVersion, nullptr);
        // The order matters: the position follows from the parent's place and width, and
        // connectToParent puts the line into the scene only if the box has a scene by then.
        item->setParentVersionItem(parent);
        item->updateVersionPositionAndSize();
        getGraphicsScene()->addItem(item.get());
        item->setGraphicsScene(getGraphicsScene());
        item->connectToParent();
        parent = branch.emplace_back(std::move(item)).get();
    }
}

void VersionGraph::markActivePath()
{
    // A branch of which nothing is shown is stood in for by the one that it forks from.
    const Branch* branch = findBranch(m_activeBranch);
    auto node = VersionGraphVersionCfg::createBranchNodeFromBranch(m_activeBranch);
    for (; !branch && node.isValid(); node.setName(node.getBranchNodeName()))
        branch = findBranch(node.getBranchName());

    if (!branch) {
        BV_LOG_ERROR("Active branch \"" + m_activeBranch + "\" not found");
        return;
    }
    // The walk crosses into the branches forked from, as the parent of a branch's first box lies
    // in another branch. Each box marks the line that leads to it.
    for (VersionGraphItem* item = branch->back().get(); item; item = item->getParentVersionItem())
        item->setIsInActiveBranch();
}

const VersionGraph::Branch* VersionGraph::findBranch(const std::string& name) const
{
    const auto found = m_branches.find(name);
    return found == m_branches.end() ? nullptr : &found->second;
}

VersionGraphItem* VersionGraph::findVersion(const std::string& name) const
{
    if (const Branch* branch = findBranch(VersionGraphVersionCfg(name).getBranchName())) {
        for (const auto& item : *branch) {
            if (item->getVersionConfig().getName() == name)
                return item.get();
        }
    }
    return nullptr;
}

VersionGraphItem* VersionGraph::findExistingParentVersionOfBranchLeave(const std::string& branchName) const
{
    if (branchName.empty())
        return nullptr;
    auto node = VersionGraphVersionCfg::createBranchNodeFromBranch(branchName);
    // Uses the same rule as VersionFilter::findParentVersionInOtherBranches, and the two have to
    // agree: the parent is found here, while the mark for hidden versions in between comes from
    // the filter. With 1, 3 and 8 shown and a fork at 5, the box of 3 is taken.
    for (; !node.getName().empty(); node.setName(node.getBranchNodeName())) {
        const Branch* branch = findBranch(node.getBranchName());
        if (!branch)
            continue;
        const int64_t number = node.getVersionNumber();
        for (auto item = branch->rbegin(); item != branch->rend(); ++item) {
            if ((*item)->getVersionConfig().getVersionNumber() <= number)
                return item->get();
        }
    }
    return nullptr;
}

bool VersionGraph::isVersionEndOfBranch(const std::string& name) const
{
    const VersionGraphItem* item = findVersion(name);
    if (!item)
        BV_LOG_ERROR("Version \"" + name + "\" not found");
    return item && item == findBranch(item->getVersionConfig().getBranchName())->back().get();
}

void VersionGraph::selectVersion(const std::string& name)
{
    if (ignores(IgnoreSelectionOnReadOnly))
        return;
    VersionGraphItem* item = findVersion(name);
    if (!item)
        BV_LOG_ERROR("Version not found \"" + name + '"');
    else if (!item->isSelected())
        getGraphicsScene()->selectByUser(item, false);
}

void VersionGraph::slotSelectionChanged()
{
    if (ignores(IgnoreSelectionOnReadOnly))
        return;
    const std::list<GraphicsItem*> selection = getSelectedGraphicsItems();
    if (selection.empty())
        Q_EMIT versionDeselected();
    else if (selection.size() == 1)
        Q_EMIT versionSelected(std::string(selection.front()->getGraphicsItemName()));
    else
        BV_LOG_ERROR("Invalid selection");
}

void VersionGraph::slotGraphicsItemDoubleClicked(const GraphicsItem* item)
{
    // A copy of the name, because the receiver may rebuild the graph.
    if (!ignores(IgnoreActivationRequestOnReadOnly))
        Q_EMIT versionActivateRequest(std::string(item->getGraphicsItemName()));
}

void VersionGraph::paintEvent(QPaintEvent* event)
{
    // The flag is cleared before the work, so a repaint that the fitting asks for does not fit
    // again. Several calls of setupFromConfig before a paint lead to one fit.
    if (std::exchange(m_viewportNeedsUpdate, false))
        updateViewport();
    GraphicsView::paintEvent(event);
}

void VersionGraph::showEvent(QShowEvent* event)
{
    GraphicsView::showEvent(event);
    QMetaObject::invokeMethod(this, &VersionGraph::slotCenterOnActiveVersion, Qt::QueuedConnection);
}

void VersionGraph::updateViewport()
{
    QRectF rect = getGraphicsScene()->itemsBoundingRect().marginsAdded(graphMargins);
    // The rectangle grows to the right and down until it has at least the last viewed size. Boxes
    // spanning 300 by 130 give 320 by 150 with the margins, which becomes 796 by 596 if that was
    // viewed last.
    rect.setSize(rect.size().expandedTo(m_lastViewportRect.size()));
    setGraphicsSceneRect(rect);
    slotCenterOnActiveVersion();
}

// A null rectangle means that there is nothing to centre on, which slotCenterOnActiveVersion
// recognises by isValid.
QRectF VersionGraph::calculateFittedViewportRect() const
{
    if (m_activeVersion.empty())
        return {};
    const VersionGraphItem* active = findVersion(m_activeVersion);
    if (!active) {
        BV_LOG_ERROR("Version not found \"" + m_activeVersion + '"');
        return {};
    }

    QRectF rect = active->sceneBoundingRect();
    if (const VersionGraphItem* parent = active->getParentVersionItem())
        rect |= parent->sceneBoundingRect();
    for (const VersionGraphItem* child : active->getChildVersions())
        rect |= child->sceneBoundingRect();
    return rect.marginsAdded(graphMargins);
}

void VersionGraph::slotCenterOnActiveVersion()
{
    QRectF rect = calculateFittedViewportRect();
    if (!rect.isValid())
        return;

    // The view keeps the user's zoom, unless the neighbours would not fit.
    const QPointF center = rect.center();
    // Width and height are compared apart: 900 by 70 and a last size of 796 by 596 give 900 by
    // 596. setSize holds the top left corner, so the centre has to be restored afterwards.
    rect.setSize(rect.size().expandedTo(m_lastViewportRect.size()));
    rect.moveCenter(center);
    fitInView(rect, Qt::KeepAspectRatio);
    centerOn(center);
    ensureViewInBounds();
    m_lastViewportRect = rect;
}

} // namespace bv
