/*
 * Lists the entities of this project and of another one by name and works out the differences from
 * the two maps. The client's answer to the settings dialog starts compare(), which reads both
 * sides before it creates anything. Entities found on both sides are compared by properties and
 * text, and differences are just printed. Those found on one side become entries in a newly
 * numbered folder beside the settings used, and one commit closes the run.
 */
#include "ModelService/Topics/Comparison.h"

#include "ModelService/Core/ProjectType.h"
#include "ModelService/Topics/OtherProjects.h"
#include "ModelService/Topics/ToolBar.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Project/ProjectCompareConfig.h"
#include "BVCore/Text/EntityName.h"
#include "BVGui/Dialogs/DialogCfg.h"
#include "BVModelEntities/CollectionGuards/CrossCollectionRAII.h"
#include "BVModelEntities/Compare/EntityProjectCompare.h"
#include "BVModelEntities/Compare/EntityProjectCompareEntries.h"
#include "BVModelEntities/Interfaces/IVisualisationText.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv::modelService {

namespace {

// The dialog sends its settings back under this action, which the constructor binds to compare().
constexpr char compareAction[] = "Model.Comparison.Create";

bool isResult(const std::string& name)
{
    // The added slash lets the folder match as well as its content: "A/Results" is searched as
    // "A/Results/".
    return EntityName::isChildOf(name, folders::Dataset) || EntityName::isChildOf(name, "Plots") ||
           (name + '/').find("Results/") != std::string::npos;
}

// Looks up each own property on the other side by name and group. A property without a twin there
// counts as a difference.
bool haveSameProperties(const EntityProperties& own, const EntityProperties& other)
{
    const auto isMatched = [&](const EntityPropertiesBase* property) {
        const EntityPropertiesBase* const twin =
            other.getProperty(EntityProperties::createKey(property->getName(), property->getGroup()));
        // The IDs in a reference differ between projects.
        const auto* const reference = dynamic_cast<const EntityPropertiesEntityList*>(property);
        // A twin that is missing or of another type gives null here, and the comparison falls back
        // to the plain value test.
        const auto* const otherReference = dynamic_cast<const EntityPropertiesEntityList*>(twin);
        return reference && otherReference ? reference->getValueName() == otherReference->getValueName()
                                           : twin && property->hasSameValue(twin);
    };
    // With equal counts, checking one direction is enough: an extra property on the other side
    // would leave an own one unmatched or change the count.
    return own.getNumberOfProperties() == other.getNumberOfProperties() &&
           std::ranges::all_of(own.getListOfAllProperties(), isMatched);
}

} // namespace

Comparison::Comparison(Model& model) : Topic(model)
{
    model.onClient(compareAction, this, &Comparison::compare);
    model.topic<ToolBar>().add({"Project", "Compare", "ProjectCompare", "Compare with another project or version.",
                                [this] { askForSettings(); }});
}

void Comparison::askForSettings()
{
    DialogCfg dialog;
    dialog.setName("Compare Projects");
    dialog.setTitle("Compare Projects");
    Client& client = m_model.client();
    client.send(client.createDialogRequest(actions::modelSession::SetUpComparison, compareAction)
                    .add(keys::model::Config, dialog));
}

Comparison::Side Comparison::listEntities(EntityContainer& root, const ProjectCompareConfig& settings)
{
    Side side;
    // The map holds plain pointers into the given tree, so a Side is usable only as long as that
    // tree keeps its entities. Earlier comparisons are left out, or they would turn up as
    // differences themselves.
    for (EntityBase* entity : root.getAllChildren()) {
        if (!EntityName::isChildOf(entity->getName(), folders::Comparisons) &&
            (settings.getFlags().has(ProjectCompareConfig::CompareResults) || !isResult(entity->getName())))
            side[entity->getName()] = entity;
    }
    return side;
}

template <class Entry>
void Comparison::addEntries(const std::string& folder, const Side& having, const Side& lacking)
{
    for (const auto& [name, entity] : having) {
        const std::string parent = EntityName::getParentPath(name);
        // Only the top of a missing branch gets an entry. If the other side has "A" but not "A/B",
        // then "A/B" is entered and "A/B/C" is skipped because its parent is lacking too. A name
        // without a parent path is entered whenever it is lacking.
        if (lacking.contains(name) || (!parent.empty() && !lacking.contains(parent)))
            continue;
        auto entry = m_model.tree().create<Entry>(folder + '/' + name);
        entry->createProperties();
        entry->setCompareEntityType(entity->getClassName());
        m_model.tree().place(std::move(entry));
    }
}

void Comparison::reportDifferences(const Side& own, const Side& other, const std::string& otherCollection,
                                   const ProjectCompareConfig& settings)
{
    for (const auto& [name, entity] : own) {
        const auto found = other.find(name);
        if (found == other.end())
            continue;
        if (settings.getFlags().has(ProjectCompareConfig::CompareProperties) &&
            !haveSameProperties(entity->getProperties(), found->second->getProperties()))
            m_model.client().print("The properties of \"" + name + "\" differ.");

        auto* const text = dynamic_cast<IVisualisationText*>(entity);
        auto* const otherText = dynamic_cast<IVisualisationText*>(found->second);
        if (!text || !otherText || !settings.getFlags().has(ProjectCompareConfig::CompareData))
            continue;
        // The own text has to be read before the guard below switches to the other collection. The
        // guard ends with the loop pass, so the next entity is read from this project again.
        const std::string content = text->getText();
        const CrossCollectionRAII elsewhere(otherCollection);
        if (content != otherText->getText())
            m_model.client().print("The content of \"" + name + "\" differs.");
    }
}

void Comparison::compare(const Request& request)
{
    const auto settings = request.record<ProjectCompareConfig>(keys::model::Config);
    OtherProjects& projects = m_model.topic<OtherProjects>();
    EntityTree& tree = m_model.tree();
    const std::string collection = projects.findCollection(settings.getTargetProjectName());
    const Side other = listEntities(projects.read(collection, settings.getTargetProjectVersion()), settings);
    const Side own = listEntities(tree.getRoot(), settings);
    reportDifferences(own, other, collection, settings);

    // Each run gets its own numbered folder, so the results of earlier comparisons stay.
    const std::string folder = tree.makeNumbered(std::string(folders::Comparisons) + "/comparison");
    tree.ensureFolder(folder).setTreeItemEditable(true);
    auto comparison = tree.create<EntityProjectCompare>(folder + "/Settings");
    comparison->createProperties();
    comparison->setBaseProject(m_model.application().getProjectName());
    // This is the version that was compared, as the commit for the comparison itself comes last.
    comparison->setBaseVersion(m_model.state().getModelStateVersion());
    comparison->setPropertiesFromConfig(settings);
    tree.place(std::move(comparison));

    // The two calls mirror each other: "Missing" takes what this project has and the other lacks,
    // "New" what the other has and this one lacks.
    addEntries<EntityProjectCompareMissingEntitiy>(folder + "/Missing", own, other);
    addEntries<EntityProjectCompareNewEntity>(folder + "/New", other, own);
    m_model.commit("Compared with " + settings.getTargetProjectName());
}

} // namespace bv::modelService
