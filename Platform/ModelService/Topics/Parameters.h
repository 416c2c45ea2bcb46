#pragma once

#include "ModelService/Core/Model.h"

class EntityParameter;

namespace bv::modelService {

/// Evaluates expressions with the project's parameters, and knows who uses which parameter.
///
/// An expression is a text property with a twin: a double of the same name with "#" in front, which holds its value.
/// A parameter is known in expressions by the last part of its name.
class Parameters : public Topic {
public:
    /// For each entity, by the key of the twin.
    using Expressions = std::map<UID, std::map<std::string, std::string>>;
    using Values = std::map<UID, std::map<std::string, double>>;

    using Topic::Topic;

    /// Adds the expressions that read differently now while their twins have stayed the same.
    static void collectUnevaluated(UID id, EntityProperties& before, EntityProperties& after, Expressions& expressions);

    /// The values that twins would get if the expressions were set: their own and all that depend on them. It changes
    /// nothing, and throws a Refusal when one of them is faulty or circular.
    Values evaluate(const Expressions& changed) const;

    void treeLoaded() override;
    void entityPlaced(EntityBase& entity) override;
    void checkDeletion(const Entities& entities) override;
    void checkRenaming(EntityBase& entity, const std::string& newName) override;

private:
    class Evaluation;

    static std::map<std::string, std::string> getExpressions(EntityProperties& properties);
    EntityParameter* findParameter(const std::string& name) const;
    /// The expressions in which the word occurs.
    Expressions findUses(const std::string& word) const;
    void requireUnused(const EntityBase& parameter, const std::set<UID>& ignoredUsers, const char* verb) const;

    // Both only grow, so each entry is checked against the tree when it is used.
    std::map<std::string, std::set<UID>> m_parametersByName;
    std::map<std::string, std::set<UID>> m_usersByWord;
};

} // namespace bv::modelService
