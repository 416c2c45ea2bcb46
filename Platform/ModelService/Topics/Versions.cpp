/*
 * Saves the project, moves between its versions and keeps the client's graph and modified mark in
 * step with the model state. Undo, redo and the client's own choice end in activate, which
 * switches the model first and then tells the client. m_selected links the version picked in the
 * graph with the property grid: describeSelected fills the grid from it, and editSelected writes
 * the edits back and sends the graph again.
 */
#include "ModelService/Topics/Versions.h"

#include "ModelService/Topics/Properties.h"
#include "ModelService/Topics/ToolBar.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"

namespace bv::modelService {

namespace {

constexpr char versionGroup[] = "Version";
constexpr char labelProperty[] = "Label";
constexpr char descriptionProperty[] = "Description";

} // namespace

Versions::Versions(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::SaveProject, this, &Versions::save);
    model.onClient(actions::modelSession::GetModifiedState, this, &Versions::isModified);
    model.onClient(actions::modelSession::ActivateVersion, this, &Versions::activateRequested);
    model.onClient(actions::modelSession::VersionSelected, this, &Versions::select);
    model.onClient(actions::modelSession::VersionDeselected, this, &Versions::deselect);
    model.onService(actions::modelSession::SetVersionLabel, this, &Versions::setLabel);

    ToolBar& toolBar = model.topic<ToolBar>();
    toolBar.add({"Project", "Save", "ProjectSave", "Save the changes that are in no version yet.",
                 [this] { saveAndReport(); }, "Ctrl+S"});
    toolBar.add({"Edit", "Undo", "Undo", "Go back to the previous version.", [this] { undo(); }, "Ctrl+Z",
                 [&model] { return model.state().isModified() || model.state().canUndo(); }});
    toolBar.add({"Edit", "Redo", "Redo", "Go on to the next version.", [this] { redo(); }, "Ctrl+Y",
                 [&model] { return model.state().canRedo(); }});
}

void Versions::saveAndReport()
{
    // Read before saving, because afterwards the two messages could not be told apart.
    const bool hadChanges = m_model.state().isModified();
    save();
    const std::string version = m_model.state().getModelStateVersion();
    m_model.client().print(hadChanges ? "The project is saved as version " + version + "."
                                      : "The project is saved: every change is in version " + version + " already.");
}

// Returns the graph's own entry, not a copy, so setLabel and editSelected change the graph in
// place. Throws for a name that the graph does not have.
VersionGraphVersionCfg& Versions::require(const std::string& version) const
{
    VersionGraphVersionCfg* const found = m_model.state().getVersionGraph().findVersion(version);
    if (!found)
        throw std::invalid_argument("The project has no version \"" + version + '"');
    return *found;
}

/// Changes that are in no version yet are the first to be undone.
void Versions::undo()
{
    const ModelState& state = m_model.state();
    const std::string current = state.getModelStateVersion();
    // With unsaved changes the undo does not move in the graph: activating the current version
    // again drops them. At version 5 with such changes, the first undo leaves 5 active and the
    // second goes to the version before it.
    if (state.isModified()) {
        activate(current);
        m_model.client().print("Undo: the changes that were in no version are dropped; version " + current +
                               " is active.");
        return;
    }
    const std::string previous = state.getPreviousVersion(current);
    if (previous.empty()) {
        m_model.client().print("Undo: version " + current + " is the first one; there is nothing to undo.");
        return;
    }
    activate(previous);
    m_model.client().print("Undo: version " + previous + " is active.");
}

void Versions::redo()
{
    const std::string current = m_model.state().getModelStateVersion();
    const std::string next = m_model.state().getNextVersion(current);
    if (next.empty()) {
        m_model.client().print("Redo: version " + current + " is the last one; there is nothing to redo.");
        return;
    }
    activate(next);
    m_model.client().print("Redo: version " + next + " is active.");
}

void Versions::activateRequested(const Request& request)
{
    const std::string version = request.text(keys::modelSession::Version);
    // A request for the version that is active already is skipped, unless there are unsaved
    // changes, which activating it drops.
    if (version != m_model.state().getModelStateVersion() || m_model.state().isModified())
        activate(version);
}

void Versions::activate(const std::string& version)
{
    m_model.activate(version);
    JsonDocument message = makeRequest(actions::modelSession::SetActiveVersion);
    sendWithActiveVersion(message);
}

void Versions::versionAdded()
{
    ModelState& state = m_model.state();
    const VersionGraphVersionCfg& version = require(state.getModelStateVersion());
    // The versions that another writer has stored meanwhile are shown as well.
    if (state.getVersionsTakenMeanwhile().empty())
        sendWithActiveVersion(
            makeRequest(actions::modelSession::AddAndActivateVersion).add(keys::model::Config, version));
    else
        sendGraph();
    // Version 1 of a named branch is the first one on it. Version 2 of that branch, or a version 1
    // without a branch name, prints nothing.
    if (version.getVersionNumber() == 1 && !version.getBranchName().empty()) {
        m_model.client().print("This change opens the branch " + version.getBranchName() + ". The versions after " +
                               version.getParentVersion() + " are kept.");
    }
}

void Versions::sendGraph()
{
    sendWithActiveVersion(makeRequest(actions::modelSession::SetVersionGraph)
                              .add(keys::model::Config, m_model.state().getVersionGraph()));
}

// Reads the version and the branch from the state at the time of the call, so activate must have
// switched the model before. The message is completed in place.
void Versions::sendWithActiveVersion(JsonDocument& message)
{
    m_model.client().send(message.add(keys::modelSession::ActiveVersion, m_model.state().getModelStateVersion())
                              .add(keys::modelSession::ActiveBranch, m_model.state().getActiveBranch()));
}

void Versions::setLabel(const Request& request)
{
    const std::string label = request.text(keys::modelSession::VersionLabel);
    VersionGraphVersionCfg& version = require(request.text(keys::modelSession::Version));
    version.setLabel(label);
    // Gets only the name and so stores what the entry holds at this moment; the label has to be
    // set before.
    m_model.state().updateVersionEntity(version.getName());
    sendGraph();
}

void Versions::select(const Request& request)
{
    // An unknown version throws here, before m_selected or the grid changes.
    m_selected = require(request.text(keys::modelSession::Version)).getName();
    m_model.topic<Properties>().refreshGrid();
}

void Versions::deselect()
{
    m_selected.clear();
    m_model.topic<Properties>().refreshGrid();
}

// m_selected must name a version of the graph, otherwise require throws. The name is read-only
// because versions are found by it; label and description come back to editSelected under the same
// property and group names.
PropertyGridCfg Versions::describeSelected() const
{
    const VersionGraphVersionCfg& version = require(m_selected);
    EntityProperties properties;
    const PropertyDefiner group(properties, versionGroup);
    group.addString("Name", version.getName()).setReadOnly(true);
    group.addString(labelProperty, version.getLabel());
    group.addString(descriptionProperty, version.getDescription());

    PropertyGridCfg grid;
    properties.addToConfiguration(nullptr, true, grid);
    return grid;
}

void Versions::editSelected(const EntityProperties& edited)
{
    VersionGraphVersionCfg& version = require(m_selected);
    const auto* label = edited.getProperty<EntityPropertiesString>(labelProperty, versionGroup);
    const auto* description = edited.getProperty<EntityPropertiesString>(descriptionProperty, versionGroup);
    // The version's entry holds both texts and must fit one stored document, far beyond any text that names a version.
    constexpr size_t mostBytes = 4 << 20;
    // Both sizes are checked before either text is set, so an oversized description cannot leave a
    // new label behind. The size counts bytes: 4 << 20 is 4,194,304, which is still accepted, and
    // one byte more is refused. A property that is missing from the edit is null and leaves its
    // text alone.
    for (const auto& [text, property] : {std::pair(label, labelProperty), std::pair(description, descriptionProperty)})
        if (text && text->getValue().size() > mostBytes)
            throw std::runtime_error("\"" + std::string(property) + "\" of the version " + version.getName() +
                                     " holds " + std::to_string(text->getValue().size()) +
                                     " bytes, more than the 4 MiB that it may hold; it keeps what it was.");
    // Kept as they were when the version cannot be stored, so that a refused text does not stay behind the graph.
    const std::string oldLabel = version.getLabel();
    const std::string oldDescription = version.getDescription();
    if (label)
        version.setLabel(label->getValue());
    if (description)
        version.setDescription(description->getValue());
    try {
        // Stores the entry as it stands in the graph, hence after the setters. If this throws,
        // both old texts return and sendGraph is skipped, so the client is not shown a text that
        // was refused.
        m_model.state().updateVersionEntity(m_selected);
    } catch (...) {
        version.setLabel(oldLabel);
        version.setDescription(oldDescription);
        throw;
    }
    sendGraph();
}

JsonDocument Versions::isModified() const
{
    JsonDocument reply;
    reply.add(keys::model::ResultBoolean, m_model.state().isModified());
    return reply;
}

void Versions::requestFinished()
{
    const bool modified = m_model.state().isModified();
    // The order of the conditions matters: while the client's model ID is 0, the exchange is not
    // reached, and the change is still reported later. With an ID, requests that end as false,
    // true, true, false send two messages, after the second and the fourth.
    if (m_model.client().getModelID() != 0 && std::exchange(m_isShownAsModified, modified) != modified) {
        m_model.client().send(
            makeRequest(actions::modelSession::SetModifiedState).add(keys::modelSession::ModifiedState, modified));
    }
}

} // namespace bv::modelService
