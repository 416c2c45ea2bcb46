/*
 * Computes the values of formulas that name parameters, and guards those parameters against
 * deletion or renaming while formulas use them. Two indexes lead from parameter names, and from
 * the words in formulas, to entity IDs; they are rebuilt when a tree is loaded and extended as
 * entities are placed. evaluate() uses them to widen a set of changed formulas to all that depend
 * on it, and Evaluation then works these out by recursion. Index entries may be outdated, so
 * findParameter() and findUses() compare them with the live tree.
 */
#include "ModelService/Topics/Parameters.h"

#include "ModelService/Topics/Expression.h"

#include "BVCore/Text/EntityName.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/Setup/EntityParameter.h"

#include <algorithm>
#include <cctype>

namespace bv::modelService {

/// Evaluates a set of expressions, each once. Parameters outside the set have the value that they hold.
class Parameters::Evaluation {
public:
    Evaluation(const Parameters& parameters, const Expressions& expressions)
        : m_parameters(parameters), m_expressions(expressions)
    {}

    Values run()
    {
        // The order does not matter: a formula that was already needed by an earlier one is found
        // in m_values.
        for (const auto& [id, expressions] : m_expressions) {
            for (const auto& [key, formula] : expressions)
                evaluate(m_parameters.m_model.tree().require(id), key, formula);
        }
        // Moves the results out, so an Evaluation can run only once.
        return std::move(m_values);
    }

private:
    double evaluate(const EntityBase& entity, const std::string& key, const std::string& formula)
    {
        // The reference survives the recursion below, which may add other entities: inserting into
        // a std::map does not move its elements.
        std::map<std::string, double>& known = m_values[entity.getEntityID()];
        if (const auto found = known.find(key); found != known.end())
            return found->second;
        try {
            // The right side is evaluated first, so the key appears in `known` only with its
            // finished value, and not at all after a throw.
            return known[key] =
                       Expression::evaluate(formula, [this](const std::string& name) { return valueOf(name); });
        } catch (const Expression::Error& error) {
            // Only an Expression::Error is caught. The Refusal for a parameter further down passes
            // through unchanged, so the message names the formula that is at fault and not the one
            // that led to it. The substr drops the "#" of the twin.
            throw Refusal("The expression \"" + formula + "\" for \"" +
                          EntityProperties::extractNameFromKey(key).substr(1) + "\" of \"" + entity.getName() +
                          "\" cannot be evaluated: " + error.what() + '.');
        }
    }

    double valueOf(const std::string& name)
    {
        const EntityParameter* const parameter = m_parameters.findParameter(name);
        if (!parameter)
            throw Expression::Error("there is no parameter \"" + name + '"');
        const auto changed = m_expressions.find(parameter->getEntityID());
        // Not affected by the change, so the value it holds still counts.
        if (changed == m_expressions.end())
            return parameter->getNumericValue();

        // With a = "b + 1" and b = "a * 2", evaluating a puts b and then a on the path; the next b
        // is found there, and the message reads "b -> a -> b". Without this check the recursion
        // would not end.
        if (const auto start = std::ranges::find(m_path, name); start != m_path.end()) {
            std::string circle;
            for (auto step = start; step != m_path.end(); ++step)
                circle += *step + " -> ";
            throw Refusal("A parameter cannot depend on itself: " + circle + name + '.');
        }
        m_path.push_back(name);
        // A parameter's entry is taken to have one expression, that of its value.
        const auto& [key, formula] = *changed->second.begin();
        const double value = evaluate(*parameter, key, formula);
        // Skipped when evaluate() throws, which does no harm because the whole Evaluation is then
        // given up.
        m_path.pop_back();
        return value;
    }

    const Parameters& m_parameters;
    const Expressions& m_expressions;
    Values m_values;
    /// The parameters that are being evaluated, each for the one before it.
    std::vector<std::string> m_path;
};

std::map<std::string, std::string> Parameters::getExpressions(EntityProperties& properties)
{
    std::map<std::string, std::string> expressions;
    // Starts from the doubles: "#width" is a twin if its group also has a text property "width".
    // Doubles without such a text are left out.
    for (const EntityPropertiesDouble* twin : properties.getListOfNumericalProperties()) {
        if (const auto* text =
                properties.getProperty<EntityPropertiesString>(twin->getName().substr(1), twin->getGroup()))
            expressions[EntityProperties::createKey(twin->getName(), twin->getGroup())] = text->getValue();
    }
    return expressions;
}

void Parameters::collectUnevaluated(UID id, EntityProperties& before, EntityProperties& after, Expressions& expressions)
{
    const std::map<std::string, std::string> former = getExpressions(before);
    for (const auto& [key, formula] : getExpressions(after)) {
        const auto found = former.find(key);
        // If "2 * a" became "3 * a" while the twin still holds the old value, the formula is
        // collected. If the twin changed as well, its value counts as already set. A formula with
        // no former counterpart is left out.
        if (found != former.end() && found->second != formula && after.require(key).hasSameValue(&before.require(key)))
            expressions[id][key] = formula;
    }
}

Parameters::Values Parameters::evaluate(const Expressions& changed) const
{
    Expressions affected = changed;
    std::vector<UID> open;
    for (const auto& [id, expressions] : changed)
        open.push_back(id);

    // Follows the dependencies outwards: if w uses radius and d uses w, a change of radius brings
    // in w, and w brings in d.
    while (!open.empty()) {
        const auto* const parameter = dynamic_cast<const EntityParameter*>(m_model.tree().find(open.back()));
        open.pop_back();
        // Formulas can name only parameters, so nothing depends on any other entity.
        if (!parameter)
            continue;
        for (auto& [id, uses] : findUses(parameter->getNameOnly())) {
            // Each entity is opened only once, so the loop ends even when parameters depend on
            // each other in a circle.
            if (!affected.contains(id))
                open.push_back(id);
            // merge() keeps keys that are already there. This matters because findUses() reads the
            // formulas still in the tree, and these must not replace the changed ones.
            affected[id].merge(uses);
        }
    }
    return Evaluation(*this, affected).run();
}

EntityParameter* Parameters::findParameter(const std::string& name) const
{
    if (const auto found = m_parametersByName.find(name); found != m_parametersByName.end()) {
        for (const UID id : found->second) {
            auto* const parameter = dynamic_cast<EntityParameter*>(m_model.tree().find(id));
            // After a renaming the old name still leads to this ID, so the present name is
            // compared.
            if (parameter && parameter->getNameOnly() == name)
                return parameter;
        }
    }
    return nullptr;
}

Parameters::Expressions Parameters::findUses(const std::string& word) const
{
    Expressions uses;
    const auto users = m_usersByWord.find(word);
    if (users == m_usersByWord.end())
        return uses;
    for (const UID id : users->second) {
        EntityBase* const entity = m_model.tree().find(id);
        if (!entity)
            continue;
        for (const auto& [key, formula] : getExpressions(entity->getProperties())) {
            // The formula may have changed since it was indexed. Whole words are compared, so "r"
            // does not occur in "radius".
            if (Expression::findWords(formula).contains(word))
                uses[id][key] = formula;
        }
    }
    return uses;
}

void Parameters::treeLoaded()
{
    // The IDs belong to the tree that was there before.
    m_parametersByName.clear();
    m_usersByWord.clear();
    for (EntityBase* entity : EntityTree::getSubtree(m_model.tree().getRoot()))
        entityPlaced(*entity);
}

void Parameters::entityPlaced(EntityBase& entity)
{
    if (dynamic_cast<EntityParameter*>(&entity))
        m_parametersByName[entity.getNameOnly()].insert(entity.getEntityID());
    // Words are indexed whether or not such a parameter exists, so one that is created later finds
    // its users at once. Placing an entity again adds nothing twice, as the IDs are in sets.
    for (const auto& [key, formula] : getExpressions(entity.getProperties())) {
        for (const std::string& word : Expression::findWords(formula))
            m_usersByWord[word].insert(entity.getEntityID());
    }
}

void Parameters::requireUnused(const EntityBase& parameter, const std::set<UID>& ignoredUsers, const char* verb) const
{
    for (const auto& [id, expressions] : findUses(parameter.getNameOnly())) {
        if (!ignoredUsers.contains(id)) {
            throw Refusal("The parameter \"" + parameter.getNameOnly() + "\" cannot be " + verb + ", because \"" +
                          m_model.tree().require(id).getName() + "\" uses it.");
        }
    }
}

void Parameters::checkDeletion(const Entities& entities)
{
    // Gathered first, so that a parameter can be deleted together with all its users, whatever
    // their order in the list.
    std::set<UID> leaving;
    for (const EntityBase* entity : entities)
        leaving.insert(entity->getEntityID());
    for (const EntityBase* entity : entities) {
        if (dynamic_cast<const EntityParameter*>(entity))
            requireUnused(*entity, leaving, "deleted");
    }
}

void Parameters::checkRenaming(EntityBase& entity, const std::string& newName)
{
    if (!dynamic_cast<EntityParameter*>(&entity))
        return;
    // Formulas know a parameter by this last part alone, so two folders cannot each have a
    // parameter of the same name.
    const std::string name = *EntityName::getSubName(newName);
    if (!Expression::isFreeName(name)) {
        throw Refusal("The name of a parameter has only letters, digits and \"_\", does not begin with a digit, and is "
                      "not that of a function or constant.");
    }
    if (findParameter(name))
        throw Refusal("There is already a parameter named \"" + name + "\".");
    // Circuits hand parameters to a simulator that reads names without regard to case: there "x" and "X" would be one
    // parameter, with the value of whichever came last.
    const auto folded = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    for (const auto& [other, ids] : m_parametersByName) {
        // Lets a parameter change the case of its own name, as from "x" to "X".
        const bool onlyThis = ids.size() == 1 && ids.contains(entity.getEntityID());
        if (!ids.empty() && !onlyThis && folded(other) == folded(name)) {
            throw Refusal("The parameter name \"" + name + "\" differs from that of the parameter \"" + other +
                          "\" only in case, and circuits read the two as one. Choose another name.");
        }
    }
    // Formulas are not rewritten, so a new name would leave its users with an unknown word. No
    // user is excused here, hence the empty set.
    requireUnused(entity, {}, "renamed");
}

} // namespace bv::modelService
