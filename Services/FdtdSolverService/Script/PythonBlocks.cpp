/*
 * Holds the Python text of the solver script as constants: some define helpers, others are
 * statements to be joined in order. They share the script's globals, among them np, Sim_Path,
 * ports, excitation_list, f_start and f_stop, which must exist before the code using them runs.
 * The first loop sets the amplitudes of each run and checks and normalises its results in a folder
 * run_N; the S-parameter and far-field loops go through the same list again and read those
 * folders. Fragments of one loop body depend on each other's four-space indentation, so a changed
 * indent breaks the joined script.
 */
#include "FdtdSolverService/Script/PythonBlocks.h"

namespace bv::fdtd::pythonBlocks {

// hasattr is false for a removed alias, so np.float and np.int are then bound to Python's own
// float and int, which is what the aliases stood for. Where NumPy still has them, nothing is
// replaced. The block needs np to be imported already and must run before any port code that reads
// the aliases; otherwise that code stops with an AttributeError. The change is made on the module
// object itself, so it reaches every module that uses NumPy in this process, not only the script's
// own code.
const char* const numpyAliases = R"py(
# The field solver's port classes still use the aliases that NumPy 1.24 removed.
if not hasattr(np, 'float'):
    np.float = float
if not hasattr(np, 'int'):
    np.int = int
)py";

// Writes tab-separated rows: x and y for real values, x, real and imaginary part for complex ones.
// NumPy's complex128 is a subclass of Python's complex and passes the isinstance test, but
// complex64 is not and would be written as a single column, so callers convert to complex128
// first. zip ends at the shorter input. The file name is relative to Sim_Path and may contain a
// folder such as run_1, which must exist. In the C++ text "\\n" must stay doubled: a real line
// break inside the quoted Python string would be a syntax error, while a real tab there is
// harmless.
const char* const saveXyData = "def save_xy_data(x, y, filename) :\n"
                               "\t\tfull_path = os.path.join(Sim_Path, filename)\n"
                               "\t\twith open(full_path, 'w', encoding = 'utf-8') as f :\n"
                               "\t\t\tfor xi, yi in zip(x, y) :\n"
                               "\t\t\t\tif isinstance(yi, complex) :\n"
                               "\t\t\t\t\tf.write(f'{xi}\t{yi.real}\t{yi.imag}\\n')\n"
                               "\t\t\t\telse :\n"
                               "\t\t\t\t\tf.write(f'{xi}\t{yi}\\n')\n\n";

// The factor is sqrt(0.5 * peak) / sqrt(total incident power), turned back by the reference port's
// phase. P_inc is an average power, so 1 W peak aims at 0.5 W: with 2 W incident the factor is
// 0.5. Probe tables are checked before CalcPort reads them. A single port may feed zero power at a
// frequency, but the sum may not, as it is divided by. An excitation lasting 10.5 steps needs
// int(10.5) + 1 = 11 rows in et. For dumps, "E_f=1e9_arg.vtr" leads to "E_f=1e9.norm"; the last
// "_f=" counts, so a dump's own name may contain one.
const char* const normalization = R"py(def require_spectrum_samples(port, run_path):
    """A run that ends after a step or two records too few samples of a port's voltage and current for any spectrum
    (openEMS's reader then fails on a table of one row or none). Says so, and what can leave it so short."""
    for name in list(port.U_filenames) + list(port.I_filenames):
        samples = np.loadtxt(os.path.join(str(run_path), name), comments='%', ndmin=2)
        if samples.shape[0] < 2:
            raise RunRefusal(f'The run in {os.path.basename(str(run_path))} recorded {samples.shape[0]} time '
                             f'sample(s) at port {int(port.number)}, too few for a spectrum: it ended within its '
                             f'first time steps (raise "Max. timesteps"), or its probe file {name} could not be '
                             f'written')


def require_whole_excitation(run_path, max_timesteps, duration):
    """Every spectrum of a run is taken against that of its excitation, which a run that ends before it has fed in the
    whole excitation, duration seconds long, does not have. openEMS writes the excitation signal of every time step
    that it ran to the file et."""
    path = os.path.join(str(run_path), 'et')
    if not os.path.isfile(path):
        return
    signal = np.loadtxt(path, comments='%', ndmin=2)
    ran = signal.shape[0]
    if ran < 2:
        return  # require_spectrum_samples says why
    # openEMS's own count: the steps that fit into the duration, and the one at time 0.
    needed = int(duration / (signal[1, 0] - signal[0, 0])) + 1
    if ran >= needed:
        return
    if ran >= max_timesteps:
        reason = f'"Max. timesteps" is {max_timesteps}; raise it to at least {needed}'
    else:
        reason = 'its "Energy stop level" ended it; lower that level'
    raise RunRefusal(f'The run in {os.path.basename(str(run_path))} ended after {ran} time steps, before the {needed} '
                     f'steps of its excitation had been fed in, so it has no spectrum to compare with: {reason}')


def warn_if_unsettled(run_path, max_timesteps):
    """A run that stops at its last time step, rather than at its energy stop level, has signals that are cut short,
    whose spectra ripple. openEMS writes the excitation only as long as it lasts, but the probes of the ports up to the
    last step that it ran, at a spacing of their own."""
    path = os.path.join(str(run_path), 'et')
    probes = sorted(Path(str(run_path)).glob('port_ut*'))
    if not os.path.isfile(path) or not probes:
        return
    excitation = np.loadtxt(path, comments='%', ndmin=2)
    samples = np.loadtxt(str(probes[0]), comments='%', ndmin=2)
    if excitation.shape[0] < 2 or samples.shape[0] < 2:
        return
    step = excitation[1, 0] - excitation[0, 0]
    if samples[-1, 0] + (samples[-1, 0] - samples[-2, 0]) >= (max_timesteps - 1) * step * (1 - 1e-9):
        print(f'WARNING: The run in {os.path.basename(str(run_path))} stopped at "Max. timesteps" ({max_timesteps}) '
              f'before the energy in the field had fallen to its "Energy stop level": its signals are cut short, '
              f'which makes their spectra ripple; raise "Max. timesteps" for results that have settled.')


def require_incident_power(power, frequencies, carrier, run_path, zero_allowed=False):
    """The fields of a run are scaled to the power that its excitation feeds in, which must be positive at every
    frequency that a field or far-field dump asks for. A waveguide carries none below the cut-off of its mode."""
    invalid = ~np.isfinite(power) | (power < 0.0) | ((power == 0.0) & (not zero_allowed))
    if not np.any(invalid):
        return
    listed = ', '.join(frequency_text(frequency) for frequency in frequencies[invalid][:6])
    more = f' and {np.count_nonzero(invalid) - 6} more' if np.count_nonzero(invalid) > 6 else ''
    raise RunRefusal(f'The run in {os.path.basename(str(run_path))} feeds no power into the field through {carrier} at '
                     f'{listed}{more}, a frequency of a field or far-field dump, so no field there can be scaled to '
                     f'1 W: no wave reaches the structure at that frequency (a waveguide carries none below the '
                     f'cut-off of its mode); ask the dumps for frequencies in the band from {frequency_text(f_start)} '
                     f'to {frequency_text(f_stop)}')


# Calculate complex normalization factors for one simulation run.
def calculate_normalization_factors(run_path, ports, excitation_settings, frequencies, peak_power_w=1.0,
                                    reference_port=None):
    """Factors that scale the fields of a run to a total incident peak power of peak_power_w (1 W peak is 0.5 W
    average) and to the phase of the reference port, by default the lowest-numbered active port."""
    frequencies = np.asarray(frequencies, dtype=float).ravel()
    if frequencies.size == 0:
        return np.array([], dtype=np.complex128)
    if not np.all(np.isfinite(frequencies)) or np.any(frequencies <= 0.0):
        raise ValueError("Frequencies must be finite and positive")
    if not np.isfinite(peak_power_w) or peak_power_w <= 0.0:
        raise ValueError("peak_power_w must be finite and positive")

    active_ports = sorted(number for number, amplitude in excitation_settings.items() if amplitude != 0.0)
    if not active_ports:
        raise ValueError("At least one port must be active")
    if reference_port is None:
        reference_port = active_ports[0]
    if reference_port not in active_ports:
        raise ValueError("reference_port must be an active port")

    total_power = np.zeros(frequencies.size)
    reference_voltage = None
    for number in active_ports:
        port = ports[number]
        require_spectrum_samples(port, run_path)
        port.CalcPort(str(run_path), frequencies, signal_type="pulse")
        power = np.asarray(port.P_inc, dtype=float).ravel()
        # Below the cut-off of its mode a guide's wave impedance is imaginary, and the power of its wave a rounding
        # error of either sign beside its apparent power |U| |I| / 2: the mode carries none.
        apparent = 0.5 * np.abs(np.asarray(port.uf_inc).ravel()) * np.abs(np.asarray(port.if_inc).ravel())
        power = np.where(np.abs(power) <= 1e-6 * apparent, 0.0, power)
        # One of several excited ports may feed nothing at a frequency where the others do.
        require_incident_power(power, frequencies, f'port {number}', run_path, zero_allowed=True)
        total_power = total_power + power
        if number == reference_port:
            reference_voltage = np.array(port.uf_inc, dtype=np.complex128).ravel()

    carrier = f'port {active_ports[0]}' if len(active_ports) == 1 else 'the excited ports together'
    require_incident_power(total_power, frequencies, carrier, run_path)
    require_incident_power(np.where(np.isfinite(reference_voltage) & (np.abs(reference_voltage) > 0.0), 1.0, 0.0),
                           frequencies, f'port {reference_port}', run_path)

    factors = (np.sqrt(0.5 * peak_power_w) / np.sqrt(total_power)
               * np.exp(-1j * np.angle(reference_voltage)))
    if not np.all(np.isfinite(factors)):
        raise ValueError("Normalization factors must be finite")
    return factors


# Define helper function writing normalization data for field dumps
def write_field_dump_norm_files(run_path, ports, excitation_settings, peak_power_w=1.0, reference_port=None):
    """Writes beside each frequency-domain field dump of the run its normalisation factor: magnitude and phase in
    radians, one per line. Returns the written paths."""
    phase_files = sorted(Path(run_path).glob("*_f=*_arg.vtr"))
    if not phase_files:
        return []
    targets = []
    for phase_file in phase_files:
        base = phase_file.name[:-len("_arg.vtr")]
        frequency = float(base[base.rfind("_f=") + 3:])
        targets.append((phase_file.with_name(base + ".norm"), frequency))

    frequencies = sorted(set(frequency for _, frequency in targets))
    factors = calculate_normalization_factors(run_path=run_path, ports=ports,
                                              excitation_settings=excitation_settings, frequencies=frequencies,
                                              peak_power_w=peak_power_w, reference_port=reference_port)
    factor_of = dict(zip(frequencies, factors))
    written = []
    for target, frequency in targets:
        factor = factor_of[frequency]
        with open(target, "w", encoding="ascii", newline="\n") as file:
            file.write(f"{abs(factor):.17e}\n{np.angle(factor):.17e}\n")
        written.append(str(target))
    return written


)py";

const char* const runRefusal = R"py(
class RunRefusal(Exception):
    """A set-up or a run that cannot give valid results, with the reason in the user's words: the service shows the
    text alone."""


def frequency_text(hertz):
    """A frequency in the SI unit that leaves between 1 and 1000 of it: 14.75 GHz."""
    for factor, unit in ((1e12, 'THz'), (1e9, 'GHz'), (1e6, 'MHz'), (1e3, 'kHz')):
        if abs(hertz) >= factor:
            return f'{hertz / factor:.4g} {unit}'
    return f'{hertz:.4g} Hz'

)py";

const char* const rectWaveguidePort = R"py(
from CSXCAD import CSPrimitives, CSProperties
from openEMS.ports import WaveguidePort


def material_copy(CSX):
    """The materials and metals of the structure with their shapes, in a structure of their own. CSXCAD's inside test
    needs an update of the shapes, and a second update of a shape read from a file undoes the first, so the
    structure that the solver updates is never updated here."""
    copy = ContinuousStructure()
    copy.GetGrid().SetDeltaUnit(CSX.GetGrid().GetDeltaUnit())
    for found in CSX.GetAllProperties():
        kind = found.GetType()
        if kind & CSProperties.MATERIAL:
            target = copy.AddMaterial(found.GetName(), **{name: float(found.GetMaterialProperty(name))
                                                        for name in ('epsilon', 'mue', 'kappa')})
        elif kind & CSProperties.METAL:
            target = copy.AddMetal(found.GetName())
        else:
            continue
        for shape in found.GetAllPrimitives():
            if shape.GetType() == CSPrimitives.POLYHEDRONREADER:
                filename = shape.GetFilename()
                reader = target.AddPolyhedronReader(filename.decode() if isinstance(filename, bytes) else filename,
                                                    priority=shape.GetPriority())
                reader.ReadFile()
            elif shape.GetType() == CSPrimitives.BOX:
                target.AddBox(shape.GetStart(), shape.GetStop(), priority=shape.GetPriority())
    copy.Update()
    return copy


def port_fillings(materials, grid, start, stop):
    """What fills the port, sampled at the middles of the mesh cells that it spans, at most 100 evenly chosen along
    each axis: a set of (relative permittivity, relative permeability, conductivity in S/m), with None for a metal."""
    samples = []
    for direction in range(3):
        low, high = sorted((float(start[direction]), float(stop[direction])))
        lines = np.asarray(grid.GetLines(direction), dtype=float)
        inside = lines[(lines >= low) & (lines <= high)]
        middles = 0.5 * (inside[1:] + inside[:-1])
        if middles.size > 100:
            middles = middles[np.linspace(0, middles.size - 1, 100).round().astype(int)]
        samples.append(middles if middles.size else np.array([0.5 * (low + high)]))
    fillings = set()
    for x in samples[0]:
        for y in samples[1]:
            for z in samples[2]:
                found = materials.GetPropertyByCoordPriority([x, y, z],
                                                             prop_type=CSProperties.MATERIAL | CSProperties.METAL)
                if found is None or not found.GetType() & CSProperties.MATERIAL:
                    fillings.add(None)
                else:
                    fillings.add(tuple(float(found.GetMaterialProperty(name)) for name in ('epsilon', 'mue', 'kappa')))
    return fillings


class FilledWaveguidePort(WaveguidePort):
    """A waveguide port in a uniform filling. Its mode propagates with beta = sqrt(mu_r eps_r k0^2 - kc^2), eps_r being
    complex, eps_r - j kappa / (omega eps0), in a conducting filling, and its wave impedance is Z = omega mu / beta;
    openEMS's own port takes both for vacuum, which splits a wave in a filled guide into a false reflection."""

    def __init__(self, CSX, port_nr, start, stop, direction, e_func, h_func, kc, filling, excite=0):
        super().__init__(CSX, port_nr, start, stop, direction, e_func, h_func, kc, excite=excite)
        self.permittivity, self.permeability, self.conductivity = filling

    def CalcPort(self, sim_path, freq, ref_impedance=None, ref_plane_shift=None, signal_type='pulse'):
        omega = 2.0 * np.pi * np.asarray(freq, dtype=float)
        k0 = omega / C0
        permittivity = self.permittivity - 1j * self.conductivity / (omega * EPS0)
        # The principal root: a wave that travels, and decays in a conducting filling, along the port's direction.
        self.beta = np.sqrt(self.permeability * permittivity * k0 ** 2 - self.kc ** 2 + 0j)
        self.ZL = omega * MUE0 * self.permeability / self.beta
        self.Z_ref = self.ZL if ref_impedance is None else ref_impedance
        self.ReadUIData(sim_path, freq, signal_type)
        if ref_plane_shift is not None:
            # The totals moved along the line by d: V(z + d) = V cos(beta d) - j Z I sin(beta d), and alike for I.
            shift = (ref_plane_shift - self.measplane_shift) * self.CSX.GetGrid().GetDeltaUnit()
            phase = self.beta * shift
            uf_tot = self.uf_tot * np.cos(phase) - 1j * self.if_tot * self.Z_ref * np.sin(phase)
            if_tot = self.if_tot * np.cos(phase) - 1j * self.uf_tot / self.Z_ref * np.sin(phase)
            self.uf_tot, self.if_tot = uf_tot, if_tot
        self.uf_inc = 0.5 * (self.uf_tot + self.if_tot * self.Z_ref)
        self.if_inc = 0.5 * (self.if_tot + self.uf_tot / self.Z_ref)
        self.uf_ref = self.uf_tot - self.uf_inc
        self.if_ref = self.if_inc - self.if_tot
        self.P_inc = 0.5 * np.real(self.uf_inc * np.conj(self.if_inc))
        self.P_ref = 0.5 * np.real(self.uf_ref * np.conj(self.if_ref))
        self.P_acc = 0.5 * np.real(self.uf_tot * np.conj(self.if_tot))


def describe_filling(filling):
    if filling is None:
        return 'a metal'
    permittivity, permeability, conductivity = filling
    return (f'relative permittivity {permittivity:.6g}, permeability {permeability:.6g}, '
            f'conductivity {conductivity:.6g} S/m')


# Define helper function adding a rectangular waveguide port
def add_rect_waveguide_port(FDTD, port_nr, start, stop, direction, a, b, mode_name, excite):
    """A TE mode of a rectangular waveguide, whose mode functions are measured from the corner of the port's cross
    section in both cross directions. a and b are the widths in metres along the first and second cross axis, which
    follow the port's axis in the order x, y, z: y and z for a port along x, z and x along y, x and y along z. The
    mode's first index counts half waves along the first cross axis."""
    if len(mode_name) != 4 or not mode_name.startswith('TE') or not mode_name[2:].isdigit():
        raise RunRefusal(f'Port {port_nr}: only TE modes of a rectangular waveguide are supported, not {mode_name}')
    m = int(mode_name[2])
    n = int(mode_name[3])
    # Integer coordinates would make integer arrays, in which the port's measurement plane cannot be placed.
    start = np.array(start, dtype=float)
    stop = np.array(stop, dtype=float)
    axis = 'xyz'.index(direction)
    first = (axis + 1) % 3
    second = (axis + 2) % 3
    kc = np.sqrt((m * np.pi / a) ** 2 + (n * np.pi / b) ** 2)
    CSX = FDTD.GetCSX()
    unit = CSX.GetGrid().GetDeltaUnit()
    a_drawing = a / unit
    b_drawing = b / unit

    # The port's mode is that of a guide filled uniformly, and it must carry power in the whole band.
    fillings = port_fillings(material_copy(CSX), CSX.GetGrid(), start, stop)
    if len(fillings) != 1 or None in fillings:
        found = ' and '.join(sorted(describe_filling(filling) for filling in fillings if filling) +
                             (['a metal'] if None in fillings else []))
        raise RunRefusal(f'Waveguide port {port_nr} does not lie in one material that fills the guide: its cells meet '
                         f'{found}. Its mode is that of a uniformly filled guide; place the port where one material '
                         f'fills the cross-section')
    filling = next(iter(fillings))
    cutoff = C0 * kc / (2 * np.pi * np.sqrt(filling[0] * filling[1]))
    if not cutoff < f_start:
        where = 'above' if cutoff > f_stop else 'within'
        raise RunRefusal(f'Mode {mode_name} of port {port_nr} is cut off below {frequency_text(cutoff)}, {where} the '
                         f'band {frequency_text(f_start)} to {frequency_text(f_stop)}. The first index of a mode '
                         f'counts half waves along {"xyz"[first]}, across {a_drawing:.6g} here, the second along '
                         f'{"xyz"[second]}, across {b_drawing:.6g}')

    u = '({}-({!r}))'.format('xyz'[first], float(min(start[first], stop[first])))
    v = '({}-({!r}))'.format('xyz'[second], float(min(start[second], stop[second])))
    cos_u = 'cos({!r}*{})'.format(m * np.pi / a_drawing, u)
    sin_u = 'sin({!r}*{})'.format(m * np.pi / a_drawing, u)
    cos_v = 'cos({!r}*{})'.format(n * np.pi / b_drawing, v)
    sin_v = 'sin({!r}*{})'.format(n * np.pi / b_drawing, v)
    e_func = [0, 0, 0]
    h_func = [0, 0, 0]
    if n > 0:
        e_func[first] = '{!r}*{}*{}'.format(n / b_drawing, cos_u, sin_v)
        h_func[second] = '{!r}*{}*{}'.format(n / b_drawing, cos_u, sin_v)
    if m > 0:
        e_func[second] = '{!r}*{}*{}'.format(-m / a_drawing, sin_u, cos_v)
        h_func[first] = '{!r}*{}*{}'.format(m / a_drawing, sin_u, cos_v)
    return FilledWaveguidePort(CSX, port_nr, start, stop, direction, e_func, h_func, kc, filling, excite=excite)


)py";

// Must run after the ports exist and before the first run changes an amplitude. np.array keeps the
// original vector apart from the property, so each run scales the original: amplitudes 0.5 and
// then 1 give 0.5 v and v, whereas scaling the current value would give 0.5 v twice, and one run
// at 0 would silence the port for good. Every number in ports needs exactly one excitation
// property of its name, also a port that is passive in some run, or the script stops. GetType
// returns bit flags, so the property kind is tested with "&" rather than by equality.
const char* const storeExcitations = "# Store the excitation properties and their original vectors\n"
                                     "port_excitations = {}\n\n"
                                     "for port_number in ports:\n"
                                     "    # A field dump that the user named alike shares the name.\n"
                                     "    properties = [\n"
                                     "        found for found in CSX.GetPropertiesByName(\n"
                                     "            f\"port_excite_{port_number}\"\n"
                                     "        )\n"
                                     "        if found.GetType() & CSProperties.EXCITATION\n"
                                     "    ]\n\n"
                                     "    if len(properties) != 1:\n"
                                     "        raise RuntimeError(\n"
                                     "            f\"Excitation property for port {port_number} not found\"\n"
                                     "        )\n\n"
                                     "    excitation_property = properties[0]\n\n"
                                     "    port_excitations[port_number] = {\n"
                                     "        \"property\": excitation_property,\n"
                                     "        \"base_vector\": np.array(\n"
                                     "            excitation_property.GetExcitation(),\n"
                                     "            dtype=float\n"
                                     "        )\n"
                                     "    }\n\n";

// The leading bracket closes the excitation_list that the text before it must have opened, with
// one dictionary of amplitudes by port number per run. The inner loop goes over all stored ports,
// not only those of the run: with {1: 1.0, 2: 0.5} followed by {1: 1.0}, port 2 must be set to 0
// in the second run, or it would go on radiating at 0.5. Counting from 1 names the folders run_1,
// run_2 and so on, and later loops rebuild these names from the same list, so its order must not
// change. An existing folder is reused, with its files left in place.
const char* const runLoopHead = "]\n\n"
                                "for run_index, excitation_settings in enumerate(\n"
                                "    excitation_list,\n"
                                "    start=1\n"
                                "):\n"
                                "    for port_number, data in port_excitations.items():\n"
                                "        amplitude = excitation_settings.get(\n"
                                "            port_number,\n"
                                "            0.0\n"
                                "        )\n\n"
                                "        data[\"property\"].SetExcitation(\n"
                                "            amplitude * data[\"base_vector\"]\n"
                                "        )\n\n"
                                "    run_path = os.path.join(\n"
                                "        Sim_Path,\n"
                                "        f\"run_{run_index}\"\n"
                                "    )\n\n"
                                "    os.makedirs(run_path, exist_ok=True)\n";

// Belongs in the loop body after runLoopHead, which sets run_path, creates the folder and scales
// the excitations. Written there, the XML holds the amplitudes of this very run; placed before
// SetExcitation it would describe the previous run, or the unscaled vectors in the first. Each run
// has its own file, so run_2/input.xml does not replace run_1/input.xml, although one CSX object
// serves both. The four leading spaces keep the call inside the loop; without them Python would
// end the loop here, and the indented fragments that follow would be a syntax error.
const char* const writeInputXml = "    CSX.Write2XML(\n"
                                  "        os.path.join(run_path, \"input.xml\")\n"
                                  "    )\n\n";

// Builds the text from the run's dictionary in its own order: {1: 1.0, 2: 0.5} reads "port 1, port
// 2: 0.5", and a listed port with amplitude 0 appears as "port 2: 0.0". np.isclose only shortens
// the display, so 1.000001 is shown like 1, while the excitation itself was set with the exact
// number. The neighbouring f-strings have no commas between them, so Python joins them into one
// argument of print; a comma would put a space at the start of the next line. "\\n" reaches Python
// as an escape, since a real line break would cut the string literal.
const char* const runBanner =
    "    excitation_text = \", \".join(\n"
    "        f\"port {port_number}\"\n"
    "        if np.isclose(amplitude, 1.0)\n"
    "        else f\"port {port_number}: {amplitude}\"\n"
    "        for port_number, amplitude in excitation_settings.items()\n"
    "    )\n\n"
    "    print(\n"
    "        f\"=================================================================================\\n\"\n"
    "        f\"Starting solver run {run_index} of \"\n"
    "        f\"{len(excitation_list)}: excitation {excitation_text}\\n\"\n"
    "        f\"=================================================================================\\n\"\n"
    "    )\n\n";

// The statement that runs the solver must have stored its return value in setup_status in the same
// pass of the loop; 0 and None both count as success. The check has to come before
// runNormalization, which would otherwise look for dumps and probe files that this run did not
// write, or find those left in a reused folder. Code 3 in the second run reads "could not set up
// the run in run_2, because it has no excitation signal (code 3)"; any other code gets the general
// reason from the dictionary's default. The exception also leaves the loop, so no further run is
// started.
const char* const runStatusCheck = R"py(    # The field solver says why above, in its own words, and returns a code; the files of a run come only after it.
    if setup_status:
        reason = {3: 'it has no excitation signal'}.get(setup_status, 'of the error that the solver printed above')
        raise RunRefusal(f'The field solver could not set up the run in {os.path.basename(run_path)}, because '
                         f'{reason} (code {setup_status}); nothing was computed')

)py";

// Runs once per pass, after the field solver has finished, because it searches run_path for the
// frequency-domain dumps and reads the port probes there. The factors depend on the run's own
// excitation and cannot be shared between runs. Without such dumps the helper returns before it
// computes any power, so a frequency without power refuses nothing here. With no reference port
// given, the lowest active number sets the phase: port 2 for {2: 1.0, 5: 0.5}. CalcPort leaves its
// results in the port objects at the dumps' frequencies; the S-parameter block therefore calls it
// again with its own.
const char* const runNormalization = "    write_field_dump_norm_files(\n"
                                     "        run_path = run_path,\n"
                                     "        ports = ports,\n"
                                     "        excitation_settings = excitation_settings,\n"
                                     "        peak_power_w = 1.0\n"
                                     "    )\n\n";

const char* const sParameters = R"py(### S-parameter postprocessing
freq = np.linspace(max(f_start, 1e-6 * f_stop), f_stop, f_samples)


def port_signals(port):
    """Total voltage and current over time, with their time axes. A microstrip port keeps only its probes: the middle
    voltage probe and the mean of the two current probes then stand for the totals at the measurement plane."""
    voltage = getattr(port, 'ut_tot', None)
    if voltage is None or np.isscalar(voltage):
        probes = port.u_data.ui_val
        voltage = probes[len(probes) // 2]
    current = getattr(port, 'it_tot', None)
    if current is None or np.isscalar(current):
        probes = port.i_data.ui_val
        current = np.mean(np.array(probes[:2]), axis=0)
    u_time = getattr(port, 'u_time', None)
    if u_time is None:
        u_time = port.u_data.ui_time[0]
    i_time = getattr(port, 'i_time', None)
    if i_time is None:
        i_time = port.i_data.ui_time[0]
    return u_time, voltage, i_time, current


def require_reference_impedance(number, reference):
    """An S-parameter is defined against a reference impedance of positive real part at every frequency. A microstrip
    port measures its own, which is no number where the voltage or current at its probes is zero."""
    unmeasured = ~np.isfinite(reference)
    if np.any(unmeasured):
        listed = ', '.join(frequency_text(frequency) for frequency in freq[unmeasured][:6])
        more = f' and {np.count_nonzero(unmeasured) - 6} more' if np.count_nonzero(unmeasured) > 6 else ''
        raise RunRefusal(f'Port {number} measures no reference impedance at {listed}{more}, where the voltage or the '
                         f'current at its probes is zero, so no S-parameter is defined there: the line at the port '
                         f'does not carry a wave; check that the port\'s box meets the strip and the ground plane, '
                         f'and that no metal fills it')
    if not np.all(reference.real > 0.0):
        lowest = int(np.argmin(reference.real))
        # Adding 0 makes a real part of -0 read as 0.
        real_part = reference.real[lowest] + 0.0
        raise RunRefusal(f'Port {number} has a reference impedance whose real part is {real_part:.6g} '
                         f'ohm at {frequency_text(freq[lowest])}, against which no S-parameter is defined: the line '
                         f'at the port does not carry a wave there; check the port\'s box and the strip and ground '
                         f'plane that it meets')


def is_short(port):
    """A lumped port of 0 ohm, in whose place the field solver puts metal. No wave is defined against it, so it has no
    S-parameter, but it loads the others as a short, and its voltage and current are those of the short."""
    return type(port).__name__ == 'LumpedPort' and port.R == 0


for run_index, excitation_settings in enumerate(excitation_list, start=1):
    active_ports = [number for number, amplitude in excitation_settings.items() if amplitude != 0.0]
    if len(active_ports) != 1:
        continue  # simultaneous excitations give no S-parameters
    input_port = active_ports[0]
    run_path = os.path.join(Sim_Path, f'run_{run_index}')

    for port in ports.values():
        port_number = int(port.number)
        class_name = type(port).__name__
        propagation_axis = None
        if class_name == 'MSLPort':
            propagation_axis = int(port.prop_ny)
        elif hasattr(port, 'exc_ny') and hasattr(port, 'kc'):
            propagation_axis = int(port.exc_ny)

        calc_port_arguments = {}
        if propagation_axis is not None:
            start = port.start[propagation_axis]
            stop = port.stop[propagation_axis]
            if start == stop:
                raise ValueError(f'Port {port_number}: cannot determine propagation direction because start and stop '
                                 f'are identical along the propagation axis.')
            direction = 1 if stop > start else -1
            lines = port.CSX.GetGrid().GetLines(propagation_axis)
            reference = np.min(lines) if direction == 1 else np.max(lines)
            calc_port_arguments['ref_plane_shift'] = direction * (reference - start)

        require_spectrum_samples(port, run_path)
        # A short's waves divide by its reference impedance of 0; only its totals are used.
        with np.errstate(divide='ignore', invalid='ignore') if is_short(port) else np.errstate():
            port.CalcPort(run_path, freq, **calc_port_arguments)

        u_time, voltage, i_time, current = port_signals(port)
        save_xy_data(u_time, voltage, f'run_{run_index}/port_u_{port_number}')
        save_xy_data(i_time, current, f'run_{run_index}/port_i_{port_number}')

        uf = np.asarray(port.uf_tot, dtype=np.complex128)
        jf = np.asarray(port.if_tot, dtype=np.complex128)
        impedance = np.full(uf.shape, np.nan + 1j * np.nan, dtype=np.complex128)
        np.divide(uf, jf, out=impedance, where=np.abs(jf) > 0.0)
        save_xy_data(freq, impedance, f'port_z_{port.number}')

    incident = np.asarray(ports[input_port].uf_inc, dtype=np.complex128)
    input_reference = np.asarray(ports[input_port].Z_ref, dtype=np.complex128) * np.ones(freq.shape)
    for output_port in sorted(number for number in ports if not is_short(ports[number])):
        output_reference = np.asarray(ports[output_port].Z_ref, dtype=np.complex128) * np.ones(freq.shape)
        # The set-up leaves only the impedance of a microstrip port, which is measured, to be found not positive.
        for number, reference in ((input_port, input_reference), (output_port, output_reference)):
            require_reference_impedance(number, reference)
        reflected = np.asarray(ports[output_port].uf_ref, dtype=np.complex128)
        # Where no wave is incident the S-parameter is undefined, and NaN says so to the reader of the file.
        s_parameter = np.full(reflected.shape, np.nan + 1j * np.nan, dtype=np.complex128)
        np.divide(reflected, incident, out=s_parameter, where=np.abs(incident) > 0.0)
        s_parameter = s_parameter * np.sqrt(input_reference.real / output_reference.real)
        save_xy_data(freq, s_parameter, f's{output_port},{input_port}')
)py";

// Each append adds one block of frequencies times thetas times phis rows: 2, 3 and 4 give 24. The
// "ij" grid has the shape of the field arrays, so ravel pairs every value with its angles. The
// block is stored only after all frequencies pass their checks, so a wrong shape leaves the table
// as it was. Duplicates are rows with equal frequency, theta and phi; for 'last' they are walked
// backwards, yet survivors keep their order. Rounding touches only the copied keys, not the saved
// values. _rows must change together with _blocks. Seventeen digits let a double be read back
// exactly.
const char* const farFieldTable = R"py(
import numpy as np


class FarFieldTable:
    """Far-field samples of one run: frequency, theta and phi, then magnitude and phase of both components and the
    total magnitude."""

    COLUMNS = ("Frequency", "Theta", "Phi", "Etheta_Abs", "Etheta_Phase", "Ephi_Abs", "Ephi_Phase", "Eabs")

    def __init__(self):
        self._blocks = []
        self._rows = 0

    def __len__(self):
        return self._rows

    def clear(self):
        self._blocks = []
        self._rows = 0

    def append(self, ff, frequencies, theta_deg, phi_deg, normalization_factors=None):
        frequencies = np.asarray(frequencies, dtype=np.float64).ravel()
        theta = np.asarray(theta_deg, dtype=np.float64).ravel()
        phi = np.asarray(phi_deg, dtype=np.float64).ravel()
        nf, nt, np_ = frequencies.size, theta.size, phi.size
        if normalization_factors is None:
            factors = np.ones(nf, dtype=np.complex128)
        else:
            factors = np.asarray(normalization_factors, dtype=np.complex128).ravel()
            if factors.size != nf:
                raise ValueError("One normalization factor per frequency is required.")
            if not np.all(np.isfinite(factors)):
                raise ValueError("Normalization factors must be finite.")
        if len(ff.E_theta) != nf or len(ff.E_phi) != nf:
            raise ValueError("Field count does not match frequency count.")
        if nf * nt * np_ == 0:
            return 0

        rows = []
        theta_grid, phi_grid = np.meshgrid(theta, phi, indexing="ij")
        for k in range(nf):
            et = np.asarray(ff.E_theta[k], dtype=np.complex128) * factors[k]
            ep = np.asarray(ff.E_phi[k], dtype=np.complex128) * factors[k]
            if et.shape != (nt, np_) or ep.shape != (nt, np_):
                raise ValueError(f"Frequency index {k}: expected shape {(nt, np_)}, "
                                 f"got E_theta={et.shape}, E_phi={ep.shape}.")
            block = np.column_stack([
                np.full(nt * np_, frequencies[k]), theta_grid.ravel(), phi_grid.ravel(),
                np.abs(et).ravel(), np.degrees(np.angle(et)).ravel(),
                np.abs(ep).ravel(), np.degrees(np.angle(ep)).ravel(),
                np.hypot(np.abs(et), np.abs(ep)).ravel()])
            rows.append(block)
        block = np.vstack(rows)
        self._blocks.append(block)
        self._rows += block.shape[0]
        return block.shape[0]

    def to_numpy(self):
        if not self._blocks:
            return np.empty((0, 8))
        return np.vstack(self._blocks)

    def remove_duplicates(self, keep='last', key_decimals=None):
        if keep not in ('first', 'last'):
            raise ValueError("keep must be 'first' or 'last'.")
        if key_decimals is not None and len(key_decimals) != 3:
            raise ValueError("key_decimals must contain three integers.")
        table = self.to_numpy()
        if table.shape[0] < 2:
            return 0
        keys = table[:, :3].copy()
        if key_decimals is not None:
            for column, decimals in enumerate(key_decimals):
                keys[:, column] = np.round(keys[:, column], int(decimals))
        order = range(table.shape[0]) if keep == 'first' else range(table.shape[0] - 1, -1, -1)
        seen = set()
        kept = np.zeros(table.shape[0], dtype=bool)
        for row in order:
            key = tuple(keys[row])
            if key not in seen:
                seen.add(key)
                kept[row] = True
        removed = int(table.shape[0] - np.count_nonzero(kept))
        self._blocks = [table[kept]]
        self._rows = int(np.count_nonzero(kept))
        return removed

    def save_csv(self, filename, delimiter=';', header=True):
        with open(filename, "w", encoding="utf-8", newline="") as file:
            if header:
                file.write(delimiter.join(self.COLUMNS) + "\n")
            for block in self._blocks:
                for row in block:
                    file.write(delimiter.join("%.17g" % value for value in row) + "\n")

    def save_txt(self, filename, header=True):
        self.save_csv(filename, delimiter="\t", header=header)
)py";

// Opens the second pass over the runs, so the field solver must have finished them all, and
// FarFieldTable and calculate_normalization_factors must be defined by then. The table is created
// inside the loop: one made before it would carry the rows of run_1 into run_2, where the
// duplicate removal would let the later run replace the earlier one. Unlike the S-parameter loop,
// this one also takes runs with several excited ports, since their total field is as valid as that
// of one. The leading line breaks separate it from the unindented or indented text before, and the
// body continues at four spaces.
const char* const farfieldLoopHead =
    "\n\nfor run_index, excitation_settings in enumerate(excitation_list, start=1):\n\n"
    "    run_path = os.path.join(Sim_Path, f'run_{run_index}')\n"
    "    far_fields = FarFieldTable()\n\n";

// Needs nf2ff, ff_freq, theta_deg and phi_deg set before it in the loop body, and can be repeated
// with other values, as append only adds rows. read_cached=False computes the transform anew, so a
// result left in a reused folder is not taken for this run's. At a radius of 1 m the far field,
// which falls as 1/r, equals r times E; at 10 m it is a tenth. The factors come in the order of
// ff_freq, which append relies on when it multiplies by index. With 0.125 W average incident, the
// factor is sqrt(0.5 / 0.125) = 2.
const char* const farfieldEvaluation = "\n    ff = nf2ff.CalcNF2FF(\n"
                                       "        run_path, ff_freq, theta_deg, phi_deg,\n"
                                       "        radius=1.0,\n"
                                       "        center=[0, 0, 0],\n"
                                       "        read_cached=False\n"
                                       "    )\n\n"
                                       "    norm_factors = calculate_normalization_factors(\n"
                                       "        run_path=run_path,\n"
                                       "        ports=ports,\n"
                                       "        excitation_settings=excitation_settings,\n"
                                       "        frequencies=ff_freq,\n"
                                       "        peak_power_w=1.0\n"
                                       "    )\n\n"
                                       "    far_fields.append(\n"
                                       "        ff, ff_freq, theta_deg, phi_deg,\n"
                                       "        normalization_factors=norm_factors\n"
                                       "    )\n\n";

// Comes once per run, after its last evaluation, because the table is written whole and replaces
// an older farfields.txt. Keys are compared to 0.001 Hz and 1e-9 degrees, so angles such as 0.1 +
// 0.2 and 0.3, which differ in their last bits, count as one direction. If one evaluation holds 10
// and 12 GHz and the next 12 and 14 GHz over the same 100 directions, 400 rows become 300, and
// those at 12 GHz come from the later one. A table without rows still gives a file with the header
// line alone. The columns are separated by tabs.
const char* const farfieldSave = "    far_fields.remove_duplicates(keep='last', key_decimals=(3, 9, 9))\n"
                                 "    far_fields.save_txt(os.path.join(run_path, 'farfields.txt'), header=True)\n\n";

} // namespace bv::fdtd::pythonBlocks
