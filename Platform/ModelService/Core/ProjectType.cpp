/*
 * Turns the name of a project type into a set of feature bits, and builds the first entities of a
 * new project from them. The folders come first; units, materials, the global coordinate system,
 * metadata and the diagram follow, each under a test of the same bits. What is placed through
 * addFixture is closed to deletion, while the materials are open to editing.
 */
#include "ModelService/Core/ProjectType.h"

#include "ModelService/Core/EntityTree.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"

namespace bv::modelService {

namespace {

/// An entity that services rely on, and that the user therefore cannot delete.
template <class T>
T& addFixture(EntityTree& tree, const std::string& name)
{
    // The mark is set before the tree takes ownership. The move leaves the local pointer empty, so
    // callers go on with the returned reference.
    std::unique_ptr<T> entity = tree.create<T>(name);
    entity->setDeletable(false);
    return static_cast<T&>(tree.place(std::move(entity)));
}

void addMaterial(EntityTree& tree, const std::string& name, const TemplateDefaultManager::Defaults& values)
{
    auto material = tree.create<EntityMaterial>(std::string(folders::Materials) + '/' + name);
    material->setTreeItemEditable(true);
    material->createProperties();

    // The type goes first, because it brings a mesh priority of its own.
    EntityProperties& properties = material->getProperties();
    if (const auto type = values.find(EntityMaterial::typeProperty); type != values.end()) {
        properties.require<EntityPropertiesSelection>(type->first).setValue(type->second.getString());
        // This lets the chosen type take effect before the numbers are written, so a number from
        // the values wins over one that the type brings.
        material->updateFromProperties();
    }
    for (const auto& [key, value] : values) {
        // The type is a selection, so this lookup passes over it, as it does over a key for which
        // the material has no number.
        if (auto* number = properties.getProperty<EntityPropertiesDouble>(key))
            number->setValue(value.getDouble(number->getValue()));
    }
    tree.place(std::move(material));
}

} // namespace

ProjectType ProjectType::named(const std::string& name)
{
    // With the values of Feature this is 0x1f. The type for an unknown name below becomes 0x7f,
    // which is all but ProjectDiagram.
    constexpr unsigned simulation = Shapes | Modelling | Parameters | Results | Pipelines;
    constexpr std::pair<std::string_view, unsigned> types[] = {
        {"3D Simulation", simulation},
        {"Pyrit", simulation},
        {"Data Pipeline", Results | Pipelines | TableImport},
        {"Circuit Simulation", Parameters | Results | Circuits},
        {"CST Studio Suite", Shapes | Parameters | Results},
        {"LT Spice", Results},
        {"Hierarchical", ProjectDiagram},
        {"File Management", 0},
    };
    for (const auto& [typeName, features] : types) {
        // The match is exact, so a known name in other letter case is treated as unknown.
        if (typeName == name)
            return ProjectType(features);
    }
    return ProjectType(simulation | TableImport | Circuits);
}

void ProjectType::furnish(EntityTree& tree) const
{
    // The folders go first, because entities below are placed on paths inside them. The features
    // agree: Modelling, for example, brings both the folder of the coordinate systems and the
    // global one in it.
    addFolders(tree);
    if (has(Shapes | Circuits))
        addFixture<EntityUnits>(tree, "Units").createProperties();
    if (has(Shapes))
        addMaterials(tree);
    if (has(Modelling)) {
        auto& global = addFixture<EntityCoordinateSystem>(tree, std::string(folders::CoordinateSystems) + "/Global");
        global.createProperties();
        // This locks the properties that exist by now, so createProperties has to come before it.
        global.getProperties().setAllPropertiesReadOnly();
        global.setGlobal(true);
        global.setActive(true);
    }
    if (has(Results))
        addFixture<EntityMetadataCampaign>(tree, std::string(folders::Dataset) + "/Campaign Metadata");
    if (has(TableImport)) {
        using Categorization = EntityParameterizedDataCategorization;
        addFixture<Categorization>(tree, std::string(sharedNames::TableContentClassification) + "/Campaign Metadata")
            .CreateProperties(Categorization::DataCategorie::ResearchMetadata);
    }
    if (has(ProjectDiagram)) {
        auto& scene = addFixture<EntityGraphicsScene>(tree, "Project");
        // DiagramEditing takes this key as the name of the scene's owner when the scene lists no
        // service for editing.
        scene.setGraphicsPickerKey("ProjectTreeService");
        scene.setTreeItemSelectChildren(false);
    }
}

void ProjectType::addFolders(EntityTree& tree) const
{
    constexpr std::pair<const char*, unsigned> rootFolders[] = {
        {folders::Geometry, Shapes},
        {folders::CoordinateSystems, Modelling},
        {folders::Materials, Shapes},
        {folders::Parameters, Parameters},
        {"Meshes", Modelling},
        {"Circuits", Circuits},
        {"Circuit Models", Circuits},
        {"Solvers", Modelling | Pipelines | Circuits},
        {"Data Processing", Pipelines},
        {sharedNames::PythonFolder, Pipelines},
        {sharedNames::PythonScriptsFolder, Pipelines},
        {sharedNames::PythonManifestsFolder, Pipelines},
        {folders::TextFiles, Pipelines},
        {sharedNames::TableContentClassification, TableImport},
        {folders::Dataset, Results},
        {"Plots", Pipelines},
    };
    // One shared feature is enough. "Circuit Simulation" is 0x4c and "Solvers" asks for 0x52; they
    // share 0x40, so the folder is made. That type also gets Parameters, Circuits, Circuit Models
    // and Dataset.
    for (const auto& [name, features] : rootFolders) {
        if (has(features))
            addFixture<EntityContainer>(tree, name);
    }
}

void ProjectType::addMaterials(EntityTree& tree) const
{
    TemplateDefaultManager& projectTemplate = TemplateDefaultManager::getTemplateDefaultManager();
    // A failed load is logged and does not stop the project from being made.
    if (const std::string errors = projectTemplate.loadDefaultMaterials(); !errors.empty())
        BV_LOG_ERROR(errors);
    for (const auto& [name, values] : projectTemplate.getDefaultMaterials())
        addMaterial(tree, name, values);

    // A type that has Shapes but not Modelling gets no substitute, and its materials folder stays
    // empty.
    if (projectTemplate.getDefaultMaterials().empty() && has(Modelling)) {
        const auto ofType = [](std::string type) {
            return TemplateDefaultManager::Defaults{{EntityMaterial::typeProperty, DefaultValue(std::move(type))}};
        };
        addMaterial(tree, "PEC", ofType(EntityMaterial::perfectConductorType));
        addMaterial(tree, "Vacuum", ofType(EntityMaterial::volumetricType));
    }
}

} // namespace bv::modelService
