/*
 * Works out the names of the curves and the axis titles from where the datasets differ and what
 * they have in common. `updateDatasetTitles` finds one dependency that tells the datasets apart,
 * composes a name for each from it and the curve's naming setting, and numbers names that still
 * coincide. `updateAxisTitles` goes the other way: it looks for labels and units that the datasets
 * share, writes them to `m_config`, and titles both plots from there.
 */
#include "BVCore/Metadata/MetadataQuantity.h"
#include "BVCore/Metadata/MetadataSeries.h"
#include "BVCore/Text/EntityName.h"
#include "BVWidgets/Plots/AbstractPlot.h"
#include "BVWidgets/Plots/PlotBase.h"

#include <map>

namespace bv {
namespace {

/// The label of the dependency that tells the datasets apart, preferably one that the description names.
std::optional<std::string> findDistinguishingLabel(const std::list<PlotDataset*>& datasets, const Plot1DCfg& plot)
{
    // The list must not be empty, which `updateDatasetTitles` ensures. With a single dataset the
    // loop does not run, and its own dependencies all count as differing.
    DatasetDependencyInfos differing = datasets.front()->getDependencyInfos();
    for (auto other = std::next(datasets.begin()); other != datasets.end(); ++other)
        differing = differing.findNonMatchingDependencies((*other)->getDependencyInfos(), true);
    if (!differing.hasDependencies())
        return std::nullopt;

    for (const DatasetDependencyInfo& dependency : differing.getDependencies()) {
        const auto& preferred = plot.getFixedDatasetLabelInfos();
        if (std::ranges::count(preferred, dependency.getLabel(), &Plot1DCfg::DependencyLabelInfo::label) > 0)
            return dependency.getLabel();
    }
    return differing.getFirstDependency().getLabel();
}

// A base name `Motor` with the series `Run 1`, told apart by `Speed` with value 3000, becomes
// `Motor, Run 1 (Speed = 3000)` under `NameSeries`. If the quantity tells the datasets apart, the
// brackets hold just its value.
std::string composeCurveName(const PlotDataset& dataset, const std::optional<std::string>& distinguishingLabel)
{
    using Naming = Plot1DCurveCfg::CurveNamingBehavior;
    const Plot1DCurveCfg& curve = dataset.getConfig();
    const Naming naming = curve.getNamingBehavior();
    std::string name = naming == Naming::Custom
                           ? curve.getTitle()
                           : EntityName::getSubName(curve.getEntityName()).value_or(curve.getEntityName());
    if (!distinguishingLabel)
        return name;

    const DatasetDependencyInfos& dependencies = dataset.getDependencyInfos();
    std::optional<DatasetDependencyInfo> difference;
    if (curve.getDisplayDependencyDifference())
        difference = dependencies.getDependency(*distinguishingLabel);

    const auto appendValueOf = [&](const std::string& label) {
        const auto dependency = dependencies.getDependency(label);
        // A value that will stand in the brackets is not put after the name as well.
        if (dependency && !(difference && label == *distinguishingLabel))
            name += ", " + dependency->getValue();
    };
    if (naming == Naming::NameSeries || naming == Naming::NameSeriesQuantity)
        appendValueOf(MetadataSeries::getFieldName());
    if (naming == Naming::NameQuantity || naming == Naming::NameSeriesQuantity)
        appendValueOf(MetadataQuantity::getFieldName());

    if (!difference)
        return name;
    const bool isQuantity = difference->getLabel() == MetadataQuantity::getFieldName();
    return name + " (" + (isQuantity ? "" : difference->getLabel() + " = ") + difference->getValue() + ")";
}

/// The text on which all candidates agree, or else an empty one.
class CommonText {
public:
    // Disagreement lasts: offering `V`, `A`, `A` leaves first `V`, then an empty text, and then an
    // empty text again, since that does not equal the second `A`.
    void offer(const std::string& candidate) { m_text = !m_text || *m_text == candidate ? candidate : std::string(); }
    std::string valueOr(const std::string& fallback) const { return m_text && !m_text->empty() ? *m_text : fallback; }

private:
    std::optional<std::string> m_text;
};

} // namespace

void PlotBase::updateDatasetTitles()
{
    const std::list<PlotDataset*> datasets = getAllDatasets();
    if (datasets.empty())
        return;

    const std::optional<std::string> label = findDistinguishingLabel(datasets, m_config);
    std::map<std::string, std::vector<PlotDataset*>> namesakes;
    for (PlotDataset* dataset : datasets)
        namesakes[composeCurveName(*dataset, label)].push_back(dataset);

    for (const auto& [name, group] : namesakes) {
        for (size_t i = 0; i < group.size(); ++i) {
            // Two curves named `Motor` become `Motor (curve 1)` and `Motor (curve 2)`, numbered in
            // the order of `getAllDatasets`; a name that occurs once stays bare.
            const std::string number = group.size() > 1 ? " (curve " + std::to_string(i + 1) + ")" : "";
            group[i]->setDisplayTitle(QString::fromStdString(name + number));
        }
    }
}

void PlotBase::updateAxisTitles(bool repaint)
{
    CommonText yLabel;
    CommonText yUnit;
    CommonText xUnit;
    bool anyComplex = false;
    for (const PlotDataset* dataset : getAllDatasets()) {
        anyComplex = anyComplex || dataset->dataIsComplex();
        xUnit.offer(dataset->getXAxisUnit());
        // Datasets without a quantity have no say in the y label and unit.
        if (const auto quantity = dataset->getDependencyInfos().getDependency(MetadataQuantity::getFieldName())) {
            yLabel.offer(quantity->getValue());
            yUnit.offer(quantity->getUnit());
        }
    }
    // Where the datasets disagree or offer nothing, the text already in the configuration stays.
    m_config.setDataLabelY(yLabel.valueOr(m_config.getDataLabelY()));
    m_config.setUnitLabelY(yUnit.valueOr(m_config.getUnitLabelY()));
    m_config.setUnitLabelX(xUnit.valueOr(m_config.getUnitLabelX()));

    for (AbstractPlot* plot : getPlots()) {
        plot->setPlotAxisTitle(AbstractPlotAxis::xBottom,
                               QString::fromStdString(m_config.getXAxisDisplayLabel(anyComplex)));
        plot->setPlotAxisTitle(AbstractPlotAxis::yLeft,
                               QString::fromStdString(m_config.getYAxisDisplayLabel(anyComplex)));
        if (repaint)
            plot->updateWholePlot();
    }
}

} // namespace bv
