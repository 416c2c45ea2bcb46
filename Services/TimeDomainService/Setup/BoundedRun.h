#pragma once

namespace bv::fittd {

class SimulationRun;

/// Steps the run (`SimulationRun::run`) in a copy of the service's process, under the bounds of a run (ForkedWork):
/// a run that would take more memory or processor time than a run may, or that crashes, ends the copy and not the
/// service. The copy sends the run's progress while it steps, and at its end the samples and sums of every sink, which
/// take the place of the sinks' own; the run is then as `SimulationRun::run` leaves it.
///
/// Throws RunFailure, with nothing of the run in its sinks, for a run that diverged, that reached a bound ("the time
/// stepping needed more processor time than a run may use, 60 s (BRAVINE_RUN_CPU_SECONDS); ..."), that ended
/// otherwise without results, or that was stopped because the service shuts down.
void runBounded(SimulationRun& run);

/// Ends the copy that steps now, and every later one at once: for a service that shuts down.
void cancelBoundedRuns();

} // namespace bv::fittd
