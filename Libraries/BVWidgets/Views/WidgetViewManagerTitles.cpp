#include "BVCore/Logging/Log.h"
#include "BVCore/Text/EntityName.h"
#include "BVWidgets/Views/WidgetViewManager.h"

#include <map>
#include <set>

namespace bv {
namespace {

/// The titles that a view can have, the shortest first.
std::list<std::string> titleCandidates(const WidgetViewBase& view)
{
    if (!view.getViewFlags().has(WidgetViewBase::NameAsTitle))
        return {view.getTitle()};

    const std::string& name = view.getEntityName();
    const std::string shortName = EntityName::getSubName(name).value_or(name);
    const std::string suffix = " - " + WidgetViewBase::toString(view.getViewType());
    if (shortName == name)
        return {name, name + suffix};
    return {shortName, shortName + suffix, name, name + suffix};
}

/// Views that want the same title move on to their next candidates, until each has a title to itself.
class TitleContest {
public:
    explicit TitleContest(const std::vector<WidgetView*>& views)
    {
        for (const WidgetView* view : views) {
            m_candidates.push_back(titleCandidates(view->getViewData()));
            m_claims[m_candidates.back().front()].insert(m_candidates.size() - 1);
        }
        while (m_next < views.size())
            settle(m_next++);
    }

    /// Null when the view has found none.
    const std::string* getTitle(size_t view) const
    {
        return m_candidates[view].empty() ? nullptr : &m_candidates[view].front();
    }

private:
    void settle(size_t view)
    {
        if (!getTitle(view))
            return;
        std::set<size_t> rivals = m_claims[*getTitle(view)];
        rivals.erase(view);

        for (const size_t rival : rivals) {
            if (m_candidates[rival].size() > 1)
                moveOn(rival);
            else if (m_candidates[view].size() == 1)
                return moveOn(view);
        }
        if (!rivals.empty() && m_candidates[view].size() > 1)
            moveOn(view);
    }

    void moveOn(size_t view)
    {
        m_claims[*getTitle(view)].erase(view);
        m_candidates[view].pop_front();
        if (const std::string* title = getTitle(view)) {
            std::set<size_t>& claimants = m_claims[*title];
            claimants.insert(view);
            m_next = std::min(m_next, *claimants.begin());
        }
    }

    std::vector<std::list<std::string>> m_candidates;
    std::map<std::string, std::set<size_t>> m_claims;
    size_t m_next = 0;
};

} // namespace

void WidgetViewManager::renameView(const std::string& name, const std::string& newName)
{
    if (name == newName)
        return;

    for (const ViewEntry& entry : m_views) {
        if (entry.view->getViewData().getEntityName() != name)
            continue;
        WidgetViewBase data = entry.view->getViewData();
        data.setEntityName(newName);
        entry.view->setViewData(data);
        entry.view->viewRenamed();
    }
    updateCentralViewTitles();
}

void WidgetViewManager::updateCentralViewTitles()
{
    std::vector<WidgetView*> views;
    for (const ViewEntry& entry : m_views) {
        if (entry.view->getViewData().getViewFlags().has(WidgetViewBase::ViewIsCentral))
            views.push_back(entry.view);
    }

    const TitleContest contest(views);
    for (size_t i = 0; i < views.size(); ++i) {
        WidgetViewBase data = views[i]->getViewData();
        const std::string* title = contest.getTitle(i);
        if (!title) {
            BV_LOG_WARNING("Failed to rename view title: No unique title found { \"ViewEntityName\": \"" +
                           data.getEntityName() + "\" }");
        } else if (*title != data.getTitle()) {
            data.setTitle(*title);
            views[i]->setViewData(data);
            views[i]->viewRenamed();
        }
    }
}

} // namespace bv
