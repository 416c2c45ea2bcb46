/*
 * Turns edits of the property grid into changes of entities, and the properties of entities into
 * the content of the grid. An edit is read from the request, checked against each target, tried on
 * copies for its expressions, written with a way back, and then passed to the entities and the
 * services registered for them. Handlers only mark the grid as stale; requestFinished fills and
 * sends it once, however often it was marked. Previews live on separate copies, which a real edit
 * or a new selection discards. While versions are selected, edits and grid concern those instead
 * of entities.
 */
#include "ModelService/Topics/Properties.h"

#include "ModelService/Topics/Selection.h"
#include "ModelService/Topics/Shapes.h"
#include "ModelService/Topics/Versions.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Guards/ValueRAII.h"
#include "BVCore/Json/JsonWholeValue.h"
#include "BVGui/Properties/PropertyEdits.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bv::modelService {

namespace {

using LoadMode = EntityProperties::LoadFromConfigMode;

// The text becomes the description of the saved version. One property "Width" on one entity Box
// gives: Changed "Width" of Box. Two properties on three entities give: Changed properties of 3
// items.
std::string describeEdit(const EntityProperties& edits, const Entities& targets)
{
    const auto edited = edits.getListOfAllProperties();
    return "Changed " + (edited.size() == 1 ? '"' + edited.front()->getName() + '"' : "properties") + " of " +
           (targets.size() == 1 ? targets.front()->getName() : std::to_string(targets.size()) + " items");
}

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

/// A typed value is taken whole or refused with the property's name: a choice must be one of the property's own
/// options, and a number must be finite and lie in the property's own range (the grid clamps, a script does not).
void refuseInvalidValue(const EntityPropertiesBase& edit, const EntityBase& entity)
{
    // The edit supplies only the value; options, range and the read-only mark come from the
    // entity's own property. An entity without that property is passed over, so a mixed selection
    // can take an edit that only some of its members know.
    const EntityPropertiesBase* const target = entity.getProperties().getProperty(edit.getName(), edit.getGroup());
    if (!target || target->getReadOnly() || edit.hasMultipleValues())
        return;
    const std::string name = quoted(edit.getName()) + " of " + quoted(entity.getName());
    if (const auto* choice = dynamic_cast<const EntityPropertiesSelection*>(&edit)) {
        const auto* current = dynamic_cast<const EntityPropertiesSelection*>(target);
        // Checked against the options of the stored property, not against those that came with the
        // edit, since a script could send any list along.
        if (current && !current->getAllowCustomValues() && !current->hasOption(choice->getValue())) {
            std::string options;
            for (const std::string& option : current->getOptionStrings())
                options += (options.empty() ? "" : ", ") + option;
            throw Refusal(quoted(choice->getValue()) + " is not a choice of " + name + "; choose one of " + options +
                          '.');
        }
    }
    // Serves real and integer properties alike. The casts at the calls give null when the edit or
    // the target is of another type, and then there is nothing to compare.
    const auto checkNumber = [&](const auto* number, const auto* current) {
        if (!number || !current)
            return;
        const double value = static_cast<double>(number->getValue());
        if (!std::isfinite(value))
            throw Refusal("The value of " + name + " is not a finite number.");
        // Compared in the property's own number type, with both bounds allowed: for a range of 1
        // to 10, 10 passes and 11 is refused.
        if (number->getValue() < current->getMin() || number->getValue() > current->getMax())
            throw Refusal(NumberText::toText(number->getValue()) + " lies outside the range of " + name + ", " +
                          NumberText::toText(current->getMin()) + " to " + NumberText::toText(current->getMax()) + '.');
    };
    // A length or a relative permittivity of 0 lies outside a range that excludes its least value.
    const auto* real = dynamic_cast<const EntityPropertiesDouble*>(&edit);
    const auto* currentReal = dynamic_cast<const EntityPropertiesDouble*>(target);
    // Runs before checkNumber, whose comparison would let an excluded bound pass. Infinity and NaN
    // are left to checkNumber, which has a message of its own for them.
    if (real && currentReal && std::isfinite(real->getValue()) && !currentReal->isInRange(real->getValue()))
        throw Refusal(NumberText::toText(real->getValue()) + " lies outside the range of " + name + ", " +
                      currentReal->describeRange() + '.');
    checkNumber(real, currentReal);
    checkNumber(dynamic_cast<const EntityPropertiesInteger*>(&edit),
                dynamic_cast<const EntityPropertiesInteger*>(target));
}

// Turns the exception into an answer, for callers that want to know the state without refusing
// anything. Exceptions of other types still pass through.
bool isUsable(EntityBase& entity)
{
    try {
        entity.refuseUnusableProperties();
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

} // namespace

Properties::Properties(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::SetProperties, this, &Properties::apply);
    model.onClient(actions::modelSession::PreviewProperties, this, &Properties::preview);
    model.onClient(actions::modelSession::ClearPreview, this, &Properties::clearPreview);
    model.onClient(actions::modelSession::DeleteProperty, this, &Properties::deleteProperty);
    model.onService(actions::model::UpdatePropertyGrid, this, &Properties::refreshGrid);
}

Entities Properties::filter(const Entities& entities)
{
    // Holds the whole input, so the result does not depend on the order in which entities are
    // erased. An ancestor hides its descendants even if it is dropped itself.
    const std::set<const EntityBase*> listed(entities.begin(), entities.end());
    Entities shown = entities;
    std::erase_if(shown, [&](const EntityBase* entity) {
        // Goes up to the root, not just to the parent. If A contains B and B contains C, and only
        // A and C are listed, C is dropped when A does not want its children considered.
        for (const EntityBase* ancestor = entity->getParent(); ancestor; ancestor = ancestor->getParent()) {
            if (listed.contains(ancestor) && !ancestor->considerChildrenForPropertyFilter())
                return true;
        }
        return !entity->considerForPropertyFilter();
    });
    return shown;
}

void Properties::selectionChanged()
{
    // The copies belong to the former selection. Loading a tree and clearing the preview come
    // through here too, so the originals are shown again in those cases.
    m_previews.clear();
    refreshGrid();
}

void Properties::requestFinished()
{
    // The mark is taken back before the model is looked at, so one set while no model is open is
    // dropped rather than kept for later.
    if (!std::exchange(m_isGridStale, false) || m_model.client().getModelID() == 0)
        return;

    const auto looking = m_model.tree().onlyLook();
    PropertyGridCfg grid;
    if (const Versions& versions = m_model.topic<Versions>(); !versions.getSelected().empty()) {
        grid = versions.describeSelected();
    } else {
        std::optional<EntityProperties> common;
        for (EntityBase* entity : filter(m_model.topic<Selection>().get())) {
            // Only the local pointer is redirected to the copy, which m_previews goes on owning.
            // The grid then shows the tried values and the set of properties that results from
            // them.
            if (const auto preview = m_previews.find(entity->getEntityID()); preview != m_previews.end())
                entity = preview->second.get();
            entity->propertiesAboutToBeShown();
            // The first entity supplies the starting set, and each later one is matched against
            // it. The optional tells "no entity so far" apart from a first entity without
            // properties.
            if (common)
                entity->getProperties().checkMatchingProperties(*common);
            else
                common = entity->getProperties();
        }
        if (common)
            common->addToConfiguration(&m_model.tree().getRoot(), true, grid);
    }
    // Sent even when no entity is left after filtering: the empty grid replaces what the client
    // showed for the former selection.
    m_model.client().send(makeRequest(actions::modelSession::FillPropertyGrid).add(keys::model::Config, grid));
}

Entities Properties::readTargets(const Request& request) const
{
    Entities entities;
    for (const UID id : request.ids(keys::model::IDList))
        entities.push_back(&m_model.tree().require(id));
    // The same filter as for the grid, so an edit reaches just the kinds of entities that the grid
    // stood for, whatever IDs the request lists.
    return filter(entities);
}

EntityProperties Properties::readEdits(const Request& request, LoadMode mode) const
{
    EntityProperties edits;
    PropertyGridCfg grid;
    try {
        // Looks at the raw JSON, before it is converted into grid records. Unreadable values from
        // either step become a Refusal, as with the other checks of an edit.
        refusePropertiesWithoutValues(request.object(keys::model::Config));
        grid = request.record<PropertyGridCfg>(keys::model::Config);
    } catch (const json::UnreadableValue& unreadable) {
        throw Refusal(unreadable.what());
    }
    edits.buildFromConfiguration(grid, &m_model.tree().getRoot(), mode);
    // Clears the update marks on the edits themselves. On entities such marks decide in update()
    // what counts as changed.
    edits.forceResetUpdateForAllProperties();
    return edits;
}

void Properties::apply(const Request& request)
{
    const EntityProperties edits = readEdits(request, LoadMode::ValuesOnly);
    if (Versions& versions = m_model.topic<Versions>(); !versions.getSelected().empty()) {
        // The versions take over the edit completely: no targets are read, and neither actions nor
        // events follow from here.
        versions.editSelected(edits);
        return;
    }
    const Entities targets = readTargets(request);
    const bool itemsVisible = request.flagOr(keys::modelSession::ItemsVisible, false);

    // Whatever comes of the edit, the grid must show what the entities hold.
    m_previews.clear();
    refreshGrid();
    // Every pair of edit and entity is checked before the first write, so a value that the last
    // entity refuses leaves the first one untouched as well.
    for (const EntityPropertiesBase* edit : edits.getListOfAllProperties())
        for (const EntityBase* entity : targets)
            refuseInvalidValue(*edit, *entity);
    const Parameters::Values values = evaluateEdits(targets, edits);

    const std::string description = describeEdit(edits, targets);
    // The order matters: the values are written first or refused together, then update() lets the
    // entities react to them, and only after that may actions run.
    takeOrRefuse(targets, &edits, values);
    const std::vector<UID> changed = update(targets, values);
    // The request is read a second time because the first reading took values only. The list of
    // changed entities is already fixed here, so an action alone leads to no announcement from
    // this method.
    applyActions(targets, readEdits(request, LoadMode::ActionsOnly));
    if (!changed.empty())
        announce(changed, itemsVisible, description);
}

/// An edit that leaves an entity with settings it cannot use, such as a range whose Max is not above its Min, is
/// refused, and every entity keeps the values it had. That holds for the entities that the edit reaches through the
/// expressions of their twins too. One stored so already takes other edits, and is refused when it is drawn.
void Properties::takeOrRefuse(const Entities& targets, const EntityProperties* edits, const Parameters::Values& values)
{
    Entities reached = targets;
    for (const auto& [id, twins] : values) {
        EntityBase& entity = m_model.tree().require(id);
        if (std::ranges::find(reached, &entity) == reached.end())
            reached.push_back(&entity);
    }

    std::vector<EntityProperties> before;
    std::vector<EntityBase*> checked;
    for (EntityBase* entity : reached) {
        // Has to be asked before anything is written. Only entities that were usable until now are
        // put on the list that can make the edit fail.
        if (isUsable(*entity))
            checked.push_back(entity);
        // Runs parallel to reached, one set for each entity at the same index; the way back below
        // relies on that.
        before.push_back(entity->getProperties());
    }
    if (edits) {
        for (EntityBase* entity : targets)
            entity->getProperties().readFromProperties(*edits, &m_model.tree().getRoot());
    }
    // Written after the edits, so where both concern the same property, the evaluated number
    // replaces the one that was sent.
    for (const auto& [id, twins] : values) {
        EntityBase& entity = m_model.tree().require(id);
        for (const auto& [key, value] : twins)
            entity.getProperties().require<EntityPropertiesDouble>(key).setValue(value);
    }
    // Checked only when all values are in place. Moving a range from 1 to 2 up to 5 to 6 in one
    // edit passes, although Min 5 with the old Max 2 would not.
    try {
        for (EntityBase* entity : checked)
            entity->refuseUnusableProperties();
    } catch (const std::invalid_argument& unusable) {
        // One unusable entity takes back the edit on all that were reached, including those that
        // passed the check or were not on the list.
        for (size_t index = 0; index < reached.size(); ++index)
            reached[index]->getProperties() = std::move(before[index]);
        throw Refusal(unusable.what());
    }
}

/// Tries the edits on copies, so that a faulty expression leaves everything as it was.
Parameters::Values Properties::evaluateEdits(const Entities& targets, const EntityProperties& edits) const
{
    Parameters::Expressions expressions;
    for (EntityBase* entity : targets) {
        EntityProperties draft = entity->getProperties();
        draft.readFromProperties(edits, nullptr);
        // Compares the stored properties with the draft. The expressions of all targets gather in
        // one collection, so that they are evaluated together in a single call.
        Parameters::collectUnevaluated(entity->getEntityID(), entity->getProperties(), draft, expressions);
    }
    return m_model.topic<Parameters>().evaluate(expressions);
}

/// An entry such as "< Load from Library >" is no value: choosing it asks the entity to do something.
void Properties::applyActions(const Entities& targets, const EntityProperties& actions)
{
    for (const EntityPropertiesBase* action : actions.getListOfAllProperties()) {
        for (EntityBase* entity : targets) {
            // Name and group must both match; members of a mixed selection without the entry are
            // not asked.
            if (entity->getProperties().propertyExists(action->getName(), action->getGroup()))
                entity->nonValuePropertyValueSelected(action);
        }
    }
}

std::vector<UID> Properties::update(Entities edited, const Parameters::Values& values)
{
    for (const auto& [id, twins] : values) {
        EntityBase& entity = m_model.tree().require(id);
        m_model.topic<Parameters>().entityPlaced(entity);
        // An entity may now be listed twice, as a target and through its twins. It is still
        // handled and reported once, because the first pass clears its update marks and the second
        // then skips it.
        edited.push_back(&entity);
    }

    std::vector<UID> changed;
    for (EntityBase* entity : edited) {
        if (!entity->getProperties().anyPropertyNeedsUpdate())
            continue;
        entity->setModified();
        // The other topics are told while the marks still show which properties changed, and
        // before the entity reacts. The marks may be cleared only after both steps.
        m_model.tellTopics(&Topic::propertiesEdited, *entity);
        entity->updateFromProperties();
        entity->getProperties().forceResetUpdateForAllProperties();
        changed.push_back(entity->getEntityID());
    }
    return changed;
}

void Properties::followExpressions(const Parameters::Expressions& expressions)
{
    try {
        const Parameters::Values values = m_model.topic<Parameters>().evaluate(expressions);
        // No targets and no edits: only evaluated values are written, with the same check and the
        // same way back as for an edit by the user.
        takeOrRefuse({}, nullptr, values);
        const std::vector<UID> changed = update({}, values);
        // Calls tellOwners directly instead of announce, so no version is committed here when no
        // service is connected for the entities.
        if (!changed.empty())
            tellOwners(changed, false, "Expressions evaluated");
    } catch (const Refusal& refusal) {
        // No edit of the user is being answered here, so the refusal is printed to the client
        // instead of being thrown on to the caller.
        m_model.client().print(refusal.what());
    }
}

JsonDocument Properties::createEvent(const Entities& entities, bool itemsVisible) const
{
    // All lists in the event are parallel: the same index in each stands for the same entity.
    std::vector<UID> ids, versions, brepVersions;
    for (EntityBase* entity : entities) {
        ids.push_back(entity->getEntityID());
        versions.push_back(entity->getEntityStorageVersion());
        brepVersions.push_back(m_model.topic<Shapes>().getBrepVersion(*entity));
    }
    JsonDocument event = makeRequest(actions::model::PropertyChanged);
    event.add(keys::model::IDList, ids)
        .add(keys::model::VersionList, versions)
        .add(keys::modelSession::BrepVersionList, brepVersions)
        .add(keys::modelSession::ItemsVisible, itemsVisible)
        .add(keys::model::EntityInfo, std::vector<EntityInformation>(entities.begin(), entities.end()));
    return event;
}

void Properties::announce(const std::vector<UID>& ids, bool itemsVisible, const std::string& description)
{
    // With owners, the commit is left to the work queued by tellOwners; committing here too would
    // save before the services have answered.
    if (!tellOwners(ids, itemsVisible, description))
        m_model.commit(description);
}

bool Properties::tellOwners(const std::vector<UID>& ids, bool itemsVisible, const std::string& description)
{
    // Comes first because createEvent reports storage versions, which the services need to read
    // the new state.
    m_model.store();
    std::map<std::string, Entities> byService;
    for (const UID id : ids) {
        EntityBase* const entity = m_model.tree().find(id);
        if (!entity)
            continue;
        const std::list<std::string> services = entity->getServicesForCallback(EntityBase::Properties);
        // The set removes repeated names, so an entity appears only once in the event of a
        // service. If A names S and T, and B names S, then S gets one event with A and B, and T
        // one with A.
        for (const std::string& service : std::set(services.begin(), services.end())) {
            if (m_model.events().isConnected(service))
                byService[service].push_back(entity);
        }
    }
    // Covers entities that name no service, services that are not connected, and IDs no longer in
    // the tree.
    if (byService.empty())
        return false;

    std::vector<ServiceEvents::Reply> replies;
    // All events are posted before any reply is waited for, so that the services can work at the
    // same time.
    for (const auto& [service, entities] : byService)
        replies.push_back(m_model.events().post(service, createEvent(entities, itemsVisible)));
    // Runs after this method has returned, hence the copies of the replies and the description.
    // Waiting happens outside model.run, and only the commit inside it.
    m_model.afterwards([&model = m_model, replies, description] {
        for (const ServiceEvents::Reply& reply : replies)
            reply.wait();
        model.run([&] { model.commit(description); });
    });
    return true;
}

void Properties::preview(const Request& request)
{
    const Entities targets = readTargets(request);
    const EntityProperties edits = readEdits(request, LoadMode::ValuesOnly);
    const ValueRAII<bool> muted(m_model.client().isMuted, true);
    for (const EntityBase* entity : targets) {
        // The copy is read from storage at the first preview and then reused, so tries add up: a
        // preview of one property followed by one of another shows both until the copies are
        // discarded.
        if (!m_previews.contains(entity->getEntityID())) {
            m_previews.emplace(entity->getEntityID(),
                               m_model.tree().read(entity->getEntityID(), entity->getEntityStorageVersion()));
        }
        EntityBase& copy = *m_previews.at(entity->getEntityID());
        copy.getProperties().readFromProperties(edits, &m_model.tree().getRoot());
        // Only an edit that changes which properties there are needs another grid.
        m_isGridStale |= copy.updateFromProperties();
        copy.getProperties().forceResetUpdateForAllProperties();
    }
}

void Properties::clearPreview()
{
    selectionChanged();
}

void Properties::deleteProperty(const Request& request)
{
    const std::string name = request.text(keys::model::EntityName);
    const std::string group = request.textOr(keys::modelSession::PropertyGroup);
    const Entities targets = readTargets(request);
    // A first pass that only checks: one protected property among the targets refuses the request
    // before any entity has lost its own.
    for (const EntityBase* entity : targets) {
        const EntityPropertiesBase* property = entity->getProperties().getProperty(name, group);
        if (property && property->getProtected())
            throw Refusal("The property \"" + name + "\" of \"" + entity->getName() + "\" cannot be deleted.");
    }

    for (EntityBase* entity : targets) {
        if (entity->getProperties().deleteProperty(name, group)) {
            // Goes with the property of the same name: deleting "Width" also deletes "#Width" in
            // the same group, if there is one. Entities without the property itself are not marked
            // as modified.
            entity->getProperties().deleteProperty('#' + name, group);
            entity->setModified();
        }
    }
    refreshGrid();
    m_model.commit("Deleted the property \"" + name + '"');
}

} // namespace bv::modelService
