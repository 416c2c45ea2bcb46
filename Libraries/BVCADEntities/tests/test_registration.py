"""A program that names no CAD or block class still reaches all of them through the factory."""

import subprocess

from bravine_testing.sandbox import TESTS_FOLDER

CAD_CLASSES = {"EntityBrep", "EntityCableHarness", "EntityFaceAnnotation", "EntityFarfieldDump", "EntityFieldDump",
               "EntityGeometry", "EntityLumpedFDTDPort", "EntityMicrostripPort", "EntitySmartPart",
               "EntityWaveguidePort"}
CIRCUIT_ELEMENTS = {"BehavioralSource", "Capacitor", "Connector", "CurrentMeter", "Diode", "GND", "Inductor", "Label",
                    "Resistor", "Subcircuit", "Terminal", "TransmissionLine", "VoltageMeter", "VoltageSource"}
BLOCK_CLASSES = {"EntityBlockCircuit" + name for name in CIRCUIT_ELEMENTS} | {
    "EntityBlock" + name for name in ("DecoLabel", "Image", "Connection", "HierarchicalContainerItem",
                                      "HierarchicalDocumentItem", "HierarchicalProjectItem", "DatabaseAccess",
                                      "Display", "FileWriter", "Python", "Refinement", "Storage")}


def test_every_cad_and_block_class_is_made_by_its_name():
    output = subprocess.run([TESTS_FOLDER / "FactoryOnlyProbe"], stdout=subprocess.PIPE, encoding="utf-8",
                            check=True).stdout
    made = dict(line.split(" ") for line in output.splitlines())
    assert len(BLOCK_CLASSES) == 26
    for name in CAD_CLASSES | BLOCK_CLASSES:
        assert made.get(name) == name
