/*
 * Holds the full history and shows a filtered view of it, with a search field and a mode box above
 * the graph. Changes of the search text, the mode or the active version end in updateCurrentGraph,
 * which filters m_config afresh and rebuilds the whole graph, while m_config itself keeps the
 * versions that are hidden. The current mode is stored nowhere but in the mode box, as text that
 * is translated back when needed.
 */
#include "BVWidgets/Versions/VersionGraphManager.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Controls/ComboBox.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Versions/VersionFilter.h"
#include "BVWidgets/Versions/VersionGraph.h"

#include <QBoxLayout>

#include <array>

namespace bv {

namespace {

// Indexed by ViewMode, so the order must be that of the enum. The same texts fill the mode box and
// are what stringToViewMode looks for.
constexpr std::array viewModeNames{"View All", "Compact View", "Compact View + Labeled", "Labeled Only", "Iterator"};

} // namespace

std::string VersionGraphManager::viewModeToString(ViewMode mode)
{
    if (mode >= 0 && mode < std::ssize(viewModeNames))
        return viewModeNames[mode];
    BV_LOG_ERROR("Unknown view mode (" << static_cast<int>(mode) << ")");
    return viewModeNames[ViewAll];
}

VersionGraphManager::ViewMode VersionGraphManager::stringToViewMode(const std::string& name)
{
    if (const auto found = std::find(viewModeNames.begin(), viewModeNames.end(), name); found != viewModeNames.end())
        return static_cast<ViewMode>(found - viewModeNames.begin());
    BV_LOG_ERROR("Unknown view mode \"" + name + '"');
    return ViewAll;
}

VersionGraphManager::VersionGraphManager(QWidget* parent)
    : QObject(parent), m_root(new QWidget(parent)), m_graph(new VersionGraph(m_root)), m_search(new LineEdit(m_root)),
      m_mode(new ComboBox(m_root))
{
    m_search->setPlaceholderText("Find...");
    m_search->setToolTip("Find version containing the text in its label or description (mode independent)");
    for (const char* name : viewModeNames)
        m_mode->addItem(name);
    // Set before the signals are connected, so that it does not start an update.
    m_mode->setCurrentIndex(Compact);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_search, 1);
    controls->addWidget(new Label("Mode:", m_root));
    controls->addWidget(m_mode);
    auto* layout = new QVBoxLayout(m_root);
    layout->addLayout(controls);
    layout->addWidget(m_graph, 1);

    connect(m_search, &QLineEdit::textChanged, this, &VersionGraphManager::updateCurrentGraph);
    connect(m_mode, &QComboBox::currentTextChanged, this, &VersionGraphManager::updateCurrentGraph);
}

VersionGraphManager::~VersionGraphManager()
{
    // Takes the graph, the search field and the mode box along, as they are its children.
    delete m_root;
}

void VersionGraphManager::setupConfig(VersionGraphCfg&& config)
{
    m_config = std::move(config);
    updateCurrentGraph();
}

void VersionGraphManager::activateVersion(const std::string& version, const std::string& branch)
{
    m_config.setActiveVersionName(version);
    m_config.setActiveBranchName(branch);
    updateCurrentGraph();
}

VersionGraphVersionCfg* VersionGraphManager::insertVersion(const ConstJsonObject& object)
{
    VersionGraphVersionCfg version;
    version.setFromJsonObject(object);
    if (!version.getName().empty())
        return &insertVersion(std::move(version));
    BV_LOG_ERROR("Invalid version configuration");
    return nullptr;
}

void VersionGraphManager::removeVersions(const std::list<std::string>& names)
{
    for (const std::string& name : names)
        m_config.removeVersion(name);
    // One rebuild serves all the removals.
    updateCurrentGraph();
}

VersionGraphManager::ViewMode VersionGraphManager::getCurrentViewMode() const
{
    return stringToViewMode(m_mode->currentText().toStdString());
}

void VersionGraphManager::setCurrentViewMode(ViewMode mode)
{
    // Without the blocker, a changed mode would update the graph twice. The explicit call also
    // covers a mode that is set again, for which the box sends no signal.
    const QSignalBlocker silence(m_mode);
    m_mode->setCurrentText(QString::fromStdString(viewModeToString(mode)));
    updateCurrentGraph();
}

void VersionGraphManager::updateCurrentGraph()
{
    // The filter lives for this statement only, well within the life of the m_config that it
    // refers to.
    m_graph->setupFromConfig(VersionFilter(m_config, getCurrentViewMode(), m_search->text()).apply());
}

} // namespace bv
