"""What the tests do as the user of the circuit simulator: draw circuits, set up solvers, run them and read curves."""

import numpy

PAGE = "Circuit Simulator"


def edit(session, name, values):
    """A function of time first, since it shows the properties of its arguments."""
    values = dict(values)
    if "TRAN" in values:
        session.edit(name, {"TRAN": values.pop("TRAN")})
        session.settle()
    if values:
        session.edit(name, values)
    session.settle()


class Drawing:
    """A circuit being drawn in its editor. Blocks are named by the model; wires join "block:connector" ends."""

    def __init__(self, session, name=None):
        self.session = session
        before = set(session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Circuits", "Recursive": False})
                     ["BaseTypes.List"])
        session.press(f"{PAGE}/Edit/Add Circuit")
        session.settle()
        (self.name,) = set(session.execute_as_service("Model", "Model.FolderItems.GetList",
                                           {"Folder": "Circuits", "Recursive": False})["BaseTypes.List"]) - before
        if name:
            session.ui.tree.rename(self.name, name)
            self.name = f"Circuits/{name}"
        self.editor = session.ui.editors.show(self.name)

    def add(self, kind, values=None, position=(0, 0)):
        """Returns the block's name, which some values change."""
        block = self.editor.drop(f"EntityBlockCircuit{kind}", position)
        if values:
            identifier = self.session.ui.tree[block].id
            edit(self.session, block, values)
            block = self.session.ui.tree.nodes[identifier].name
        return block

    def wire(self, origin, origin_pole, destination, destination_pole):
        [wire] = self.editor.connect(origin, origin_pole, destination, destination_pole)
        return wire

    def chain(self, *ends):
        """Wires each (block, pole) to the next."""
        for (a, pa), (b, pb) in zip(ends, ends[1:]):
            self.wire(a, pa, b, pb)


def add_solver(session, circuit, analysis, settings):
    before = set(session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Solvers", "Recursive": False})
                 ["BaseTypes.List"])
    session.press(f"{PAGE}/Edit/Add Solver")
    session.settle()
    (solver,) = set(session.execute_as_service("Model", "Model.FolderItems.GetList", {"Folder": "Solvers", "Recursive": False})
                    ["BaseTypes.List"]) - before
    session.edit(solver, {"Circuit": circuit, "Simulation Type": analysis})
    session.edit(solver, settings)
    session.settle()
    return solver


def run(session, *solvers, seconds=120):
    # A solver that ran before keeps its output until this run's output takes its place: the run has ended when each
    # solver has an output other than the one it had.
    tree = session.ui.tree

    def output(solver):
        node = tree[f"{solver}/Output"] if f"{solver}/Output" in tree else None
        return node and (node.id, node.version)

    before = {solver: output(solver) for solver in solvers}

    def ended():
        return all(output(solver) and output(solver) != before[solver] for solver in solvers)

    session.select(*solvers)
    session.settle()
    session.press(f"{PAGE}/Simulate/Run Simulation")
    session.wait_until(ended, seconds=seconds, what="the runs to end")
    session.wait_until_unlocked()
    session.settle()


def newest_series(client, account, solver):
    """The project's collection and the metadata document of the solver's last run."""
    short = solver.rpartition("/")[2]
    project = client.Projects[account.project(account.name)["Collection"]]
    documents = [document for document in project.find({"SchemaType": "EntityMetadataSeries"})
                 if document["SeriesName"].startswith(f"Dataset/{short}")]
    return project, max(documents, key=lambda document: document["Version"])


def series(back_end, account, solver):
    """The vectors of the solver's last run, by quantity name, each as (axis values, values) in point order, and the
    axis parameter's record."""
    with back_end.database() as client:
        project, newest = newest_series(client, account, solver)
        [axis] = newest["Parameters"]
        found = {}
        for quantity in newest["Quantities"]:
            points = list(client.Projects[project.name + ".results"].find(
                {"Series": newest["SeriesIndex"], "Quantity": quantity["uid"]}).sort("_id"))
            found[quantity["name"]] = ([point[str(axis["uid"])] for point in points],
                                       [point["Values"] for point in points])
    return found, axis


def pulse(initial, pulsed, delay="0", rise="1n", fall="1n", width="1", period="2"):
    return {"TRAN": "PULSE", "Pulse Initial value": initial, "Pulse Pulsed value": pulsed, "Delay time": delay,
            "Rise time": rise, "Fall time": fall, "Pulse width": width, "Period": period, "Number of Pulses": "0"}


def stored_texts(back_end, account):
    """Every result text that the project holds."""
    with back_end.database() as client:
        project = client.Projects[account.project(account.name)["Collection"]]
        return [document["textData"] for document in project.find({"SchemaType": "EntityResultTextData"})]


def divider(circuit, top_value="1k"):
    """A source of 1 V over two resistors; the net between them is labelled OUT. Returns the blocks."""
    source = circuit.add("VoltageSource", {"DC-Voltage": "1"})
    top = circuit.add("Resistor", {"Resistance": top_value})
    bottom = circuit.add("Resistor", {"Resistance": "1k"})
    ground = circuit.add("GND")
    circuit.chain((source, "positivePole"), (top, "positivePole"))
    circuit.chain((top, "negativePole"), (bottom, "positivePole"))
    circuit.chain((bottom, "negativePole"), (ground, "GNDPole"))
    circuit.chain((source, "negativePole"), (ground, "GNDPole"))
    return source, top, bottom


def vector(found, name):
    """A vector by its quantity name, whatever the case that ngspice gave the node. ngspice names the voltage of a
    labelled net by the label alone, and that of a numbered net "V(<number>)"."""
    keys = [key for key in found if key.lower() == name.lower()]
    assert len(keys) == 1, f"{name} is not one of {sorted(found)}"
    [key] = keys
    return numpy.array(found[key][0]), numpy.array(found[key][1])


def rc_low_pass(circuit, source_values, resistance="1k", capacity="1uF"):
    source = circuit.add("VoltageSource", source_values)
    resistor = circuit.add("Resistor", {"Resistance": resistance})
    capacitor = circuit.add("Capacitor", {"Capacity": capacity})
    ground = circuit.add("GND")
    label = circuit.add("Label", {"Label Name": "OUT"})
    circuit.wire(source, "positivePole", resistor, "positivePole")
    circuit.wire(resistor, "negativePole", capacitor, "positivePole")
    circuit.wire(capacitor, "positivePole", label, "flagPole")
    circuit.wire(capacitor, "negativePole", ground, "GNDPole")
    circuit.wire(source, "negativePole", ground, "GNDPole")


def terminal(circuit, name):
    return circuit.add("Terminal", {"Terminal Name": name})
