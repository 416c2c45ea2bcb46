#pragma once

namespace bv::fdtd::pythonBlocks {

/// The fixed parts of the generated script, each ending with a line break.

/// The aliases that the field solver's Python interface still uses although NumPy 1.24 removed them.
extern const char* const numpyAliases;
/// save_xy_data(x, y, filename): one line per sample below Sim_Path, x and the real value, or x, real and imaginary.
extern const char* const saveXyData;
/// RunRefusal, the exception whose text the service shows alone, and frequency_text for its messages.
extern const char* const runRefusal;
/// calculate_normalization_factors and write_field_dump_norm_files: scale fields to 1 W peak incident power.
extern const char* const normalization;
/// add_rect_waveguide_port: a rectangular waveguide port whose mode functions are measured from the port's own corner,
/// whose mode propagates in the material at the port, and which is refused when the mode is cut off in the band.
extern const char* const rectWaveguidePort;
/// Records the excitation of every port, so that each run can scale them.
extern const char* const storeExcitations;
/// The head of the loop over the runs, after excitation_list.
extern const char* const runLoopHead;
extern const char* const writeInputXml;
extern const char* const runBanner;
/// After FDTD.Run: a set-up that the field solver refused, which it reports only by the code that Run returns, ends the
/// script with the reason.
extern const char* const runStatusCheck;
extern const char* const runNormalization;
/// The S-parameters, port signals and impedances of every run that excites one port.
extern const char* const sParameters;
/// The class FarFieldTable, which collects far-field samples and writes them as a table.
extern const char* const farFieldTable;
extern const char* const farfieldLoopHead;
extern const char* const farfieldEvaluation;
extern const char* const farfieldSave;

} // namespace bv::fdtd::pythonBlocks
