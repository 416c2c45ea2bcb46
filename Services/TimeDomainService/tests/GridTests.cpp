/*
 * Checks the solver's building blocks without running a simulation, against values that can be
 * worked out by hand: row padding and masks, the order in which volumes visit nodes, the Gaussian
 * pulse, and the complex arithmetic and step selection of the result pipeline.
 */
#include "TimeDomainService/Grid/CpuInfo.h"
#include "TimeDomainService/Grid/Grid3D.h"
#include "TimeDomainService/Ports/ExcitationPort.h"
#include "TimeDomainService/Results/ResultPipeline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv::fittd;

TEST(Grid, RowsArePaddedToWholeVectorsWithMasksAtTheirEnds)
{
    // Without AVX2 a request for 256 bits falls back to 64, and the masks are not checked.
    if (!CpuInfo::instance().canRunAvx2()) {
        EXPECT_EQ(GridAlignment(256, 10).alignment, 64);
        return;
    }
    // 256 bits hold 8 floats, so 10 nodes take 2 vectors, or 16 places, 6 of them padding.
    const GridAlignment alignment(256, 10);
    EXPECT_EQ(alignment.lanes, 8);
    EXPECT_EQ(alignment.vectorsPerRow, 2u);
    EXPECT_EQ(alignment.rowLength, 16u);
    EXPECT_EQ(alignment.padding, 6u);
    EXPECT_EQ(alignment.mask->full, 0xff);
    // Bit 0 is the lowest node of a vector. The first mask drops node 0; the last vector holds
    // nodes 8 and 9 and keeps only 8, as 9 ends the row.
    EXPECT_EQ(alignment.mask->first, 0xfe);
    EXPECT_EQ(alignment.mask->last, 0x01);
    EXPECT_THROW(alignment.mask->isFullLaneActive(8), std::runtime_error);

    // A row of one vector: the last node and the padding are off from the start.
    const IntrinsicMask single(1, 8, 2);
    // Six nodes and two padding lanes: lanes 0 to 4 stay on, and the first mask also drops lane 0.
    EXPECT_EQ(single.full, 0x1f);
    EXPECT_EQ(single.first, 0x1e);
    EXPECT_EQ(single.last, 0);
}

TEST(Grid, VolumesVisitTheirNodesInOrderAndSubvolumesNarrowToOne)
{
    const Grid3D small(2, 2, 2, 64);
    IGridIteratorVolume& volume = small.getVolume();
    volume.reset();
    // next() advances before it returns, so the starting node has to be taken from getCurrent().
    std::vector<uint64_t> visited{volume.getCurrent()};
    while (!volume.isLast())
        visited.push_back(volume.next());
    EXPECT_EQ(visited, (std::vector<uint64_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    const Grid3D grid(3, 3, 3, 64);
    GridIteratorSubvolume node(grid.getVolume());
    EXPECT_TRUE(node.setRangeX(1, 1) && node.setRangeY(1, 1) && node.setRangeZ(1, 1));
    EXPECT_EQ(node.getCount(), 1u);
    // Node (1, 1, 1) of a 3 x 3 x 3 grid is 1 + 3 * (1 + 3 * 1) = 13.
    EXPECT_EQ(node.getStart(), 13u);
    EXPECT_EQ(node.createLocalVolume()->getCount(), 1u);
    // A reversed range is refused and leaves the earlier one in place.
    EXPECT_FALSE(node.setRangeX(2, 1));
    EXPECT_EQ(node.getStart(), 13u);
}

TEST(Ports, GaussianPulseFillsItsBandAndPeaksAtItsDelay)
{
    PortSinusGaussian<float> port("Port", "Signal", 0, 0, {}, 1e9, 3e9);
    EXPECT_DOUBLE_EQ(port.centreFrequency, 2e9);
    // The spectrum falls to 1e-5 at 1 GHz from the centre: pi^2 * 1e18 / ln(1e5) = 8.57e17. The
    // delay, sqrt(ln(1e5) / 8.57e17) = 3.66 ns, likewise starts the envelope at 1e-5.
    EXPECT_NEAR(port.gaussianCoefficient / 8.57263e17, 1, 1e-5);
    EXPECT_NEAR(port.delay, 3.664678e-9, 1e-14);
    EXPECT_NEAR(port.getSignalValue(static_cast<float>(port.delay)), 1.0f, 1e-5f);
    EXPECT_LT(std::abs(port.getSignalValue(0)), 1e-5f);

    EXPECT_THROW(PortProperties("P", "E-Field", "W-Axis", "S"), std::invalid_argument);
    EXPECT_THROW(PortProperties("P", "D-Field", "X-Axis", "S"), std::invalid_argument);
}

TEST(ResultPipeline, TransformsAreSummedAndDividedByTheReferenceAsComplexNumbers)
{
    // The reference is 1 + 1j; a value of 2j divided by it is 1 + 1j.
    ResultSinkScalarComplexSum reference(1, 4);
    auto sample = std::make_unique<ResultContainerScalarComplex>(0);
    sample->values = {1, 1};
    reference.consume(std::move(sample));
    std::vector<double> values{0, 2};
    ResultPostProcessingComplexNormalization(reference).process(values, 1);
    EXPECT_DOUBLE_EQ(values[0], 1);
    EXPECT_DOUBLE_EQ(values[1], 1);

    // With f = 0 the transform is the plain sum.
    const Grid3D grid(1, 1, 1, 64);
    ResultFilterDFT dft(1, 3, 0, 1e-12);
    dft.setVolume(&grid.getVolume());
    ResultSinkScalarComplexSum sum(1, 3);
    for (const double value : {1.0, 2.0, 4.0}) {
        ResultContainerScalarComplex container(0);
        // The 5 fills the imaginary place, which the filter must overwrite; if it stayed, the
        // imaginary sum would be 15 instead of 0.
        container.values = {value, 5};
        dft.apply(0, container.values);
        auto owned = std::make_unique<ResultContainerScalarComplex>(container);
        sum.consume(std::move(owned));
    }
    EXPECT_DOUBLE_EQ(sum.sum->values[0], 7);
    EXPECT_DOUBLE_EQ(sum.sum->values[1], 0);

    const ExecutionBarrierFrequencyAndLast barrier(3, 10);
    std::vector<int> open;
    for (int k = 0; k <= 10; ++k)
        if (barrier.isExecutionStep(k))
            open.push_back(k);
    // Step 10 is no multiple of 3 and opens only because it is the last.
    EXPECT_EQ(open, (std::vector<int>{0, 3, 6, 9, 10}));
}
