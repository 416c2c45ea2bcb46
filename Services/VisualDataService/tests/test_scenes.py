"""The pictures of a solved spherical capacitor, built by the visual data service in a real session and read back with
the scene library's own reader."""

import json

import numpy
import pytest
from electrostatics import SOLVER, ball, mesh, set_potential, solve
from headless.replies import Refused

VOLTS = 10.0


def scene(session, name):
    reply = session.execute_as_service("SceneProbe", "Probe.Scene", {"Name": name})
    return reply, numpy.array(reply.get("Points", [])).reshape(-1, 3)


def show(session, name, *settings):
    """Changes the picture's settings, one set after the other, and shows it as the client does when the item is
    switched on: the client asks for its picture, and the item stays on, so that later edits are of a shown item."""
    for values in settings:
        session.edit(name, values)
        session.settle()
    session.ui.tree[name].is_visible = True
    session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": session.ui.tree[name].id})
    session.settle()
    return json.loads(session.ui.tree[name].members["Model.Entities.ColorRamp"])


def test_the_potential_on_a_cut_and_the_field_as_arrows(session):
    a, b = 1.0, 3.0
    conductor = ball(session, a, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, b, 0.4 * a)
    solve(session)
    assert "ERROR" not in session.ui.output

    # Hidden pictures have no scene.
    potential = f"{SOLVER}/Results/Potential/Volume"
    assert scene(session, potential)[0]["Children"] == -1

    # The potential on the plane z = 0 is banded between the conductor's and the boundary's potential.
    ramp = show(session, potential, {"Type": "2D Contour"}, {"Normal": "Z", "Center Z": 0.0})
    assert ramp["Label"] == "V" and abs(ramp["Values"][0]) < 0.2 and abs(ramp["Values"][-1] - VOLTS) < 0.2
    reply, points = scene(session, potential)
    assert reply["Children"] == 2 and len(points) > 100
    assert numpy.abs(points[:, 2]).max() < 1e-6
    radii = numpy.linalg.norm(points, axis=1)
    assert radii.max() < b * 1.001 and radii.min() > a * 0.95

    # The field as arrows on the same plane.
    field = f"{SOLVER}/Results/E-Field"
    ramp = show(session, field, {"Type": "2D Arrows"},
                {"Normal": "Z", "Center Z": 0.0, "Max. Arrows": 200, "Arrow Type": "3D Flat"})
    assert ramp["Label"] == "V/m"
    # The largest field is that at the conductor, V a b / ((b - a) a^2), less the averaging over the cells.
    assert 0.6 * VOLTS * b / (b - a) < ramp["Values"][-1] < 1.1 * VOLTS * b / (b - a)
    reply, points = scene(session, field)
    assert reply["Children"] == 1 and len(points) > 200
    # The longest arrow is a tenth of the mesh's diagonal, and arrows are no wider than a fifth of their length.
    longest = 0.1 * 2 * b * numpy.sqrt(3)
    assert numpy.abs(points[:, 2]).max() < 0.2 * longest
    assert numpy.linalg.norm(points, axis=1).max() < b + 1.01 * longest
    assert "ERROR" not in session.ui.output

    # Arrows of length 0 or turned against the field are refused where they are asked for.
    with pytest.raises(Refused):
        session.edit(field, {"Arrow Scale": -1.0})
    assert f'-1 lies outside the range of "Arrow Scale" of "{field}", above 0.' in session.ui.messages.errors[-1]
    # A fixed range that falls is refused where it is typed, by name, and the range stays as it was.
    session.edit(field, {"Scaling Method": "Range"})
    kept = session.properties_of(field)
    kept = (kept["Min"], kept["Max"])
    with pytest.raises(Refused):
        session.edit(field, {"Min": 10.0, "Max": 5.0})
    assert (f'"Min" of {field} is 10 and "Max" 5; "Max" must lie above "Min", by a finite width.'
            in session.ui.messages.errors[-1])
    shown = session.properties_of(field)
    assert (shown["Min"], shown["Max"]) == kept


def test_a_picture_whose_result_is_gone_fails_alone(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, 3.0, 0.6)
    solve(session)

    # The stored values behind the conductor's surface potential are lost.
    lost = f"{SOLVER}/Results/Potential/Surface/Sphere"
    reply = session.execute_as_service("Model", "Model.Entities.GetInformationFromName", {"Model.Entities.NameList": [lost]})
    signed = [value - (1 << 64) if value >= 1 << 63 else value
              for value in (reply["Model.Entities.IDList"][0], reply["Model.Entities.VersionList"][0])]
    with session.account.database() as database:
        project = database.Projects[session.collection]
        picture = project.find_one({"EntityID": signed[0], "Version": signed[1]})
        assert project.delete_one({"EntityID": picture["sourceID"], "Version": picture["sourceVersion"]}).deleted_count

    session.act("Model", "Model.Entities.RequestUpdateVisEntity", {"Model.Entity.ID": session.ui.tree[lost].id})
    # The reason follows on the same line.
    session.wait_for_output("ERROR: Unable to create the data item. The result data cannot be read")
    assert scene(session, lost)[0]["Children"] == -1
    # The other pictures are still made.
    show(session, f"{SOLVER}/Results/Potential/Volume", {"Type": "Isosurface"}, {"Number Isosurfaces": 3})
    assert scene(session, f"{SOLVER}/Results/Potential/Volume")[0]["Children"] == 1
    assert session.ui.output.count("ERROR: Unable to create the data item.") == 1


def test_a_fixed_colour_range_starts_from_the_range_found_and_is_drawn_as_shown(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, 3.0, 0.6)
    solve(session)
    potential = f"{SOLVER}/Results/Potential/Volume"
    found = show(session, potential, {"Type": "2D Contour"}, {"Normal": "Z", "Center Z": 0.0})

    # Fixing the range keeps the colours: Min and Max are the range that was found, not 0 and 0.
    fixed = show(session, potential, {"Scaling Method": "Range"})
    shown = session.properties_of(potential)
    assert (shown["Min"], shown["Max"]) == pytest.approx((found["Values"][0], found["Values"][-1]), abs=1e-6)
    assert fixed["Values"] == pytest.approx(found["Values"], abs=1e-6)

    # A range whose Max is not above its Min cannot colour anything: it is refused by name, where it is typed or when
    # the picture is made, and the legend keeps telling the colours of the picture.
    for low, high in [(5.0, 1.0), (3.0, 3.0)]:
        before = len(session.ui.output)
        try:
            session.edit(potential, {"Min": low, "Max": high})
        except Refused as refusal:
            assert '"Max"' in str(refusal), refusal
            # Refused, the range is the one before, so the next edit is not refused for it again.
            kept = session.properties_of(potential)
            assert (kept["Min"], kept["Max"]) == (shown["Min"], shown["Max"]), (low, high)
            continue
        session.settle()
        ramp = show(session, potential)
        assert '"Max"' in session.ui.output[before:] and "ERROR: " in session.ui.output[before:], (low, high)
        assert ramp["Values"] == pytest.approx(fixed["Values"], abs=1e-6), (low, high)
        # The refusal is told once for each picture that was not made, and the picture shown stays.
        told = session.ui.output[before:]
        assert told.count('"Max" must lie above "Min"') == told.count("ERROR: ") > 0, told
        assert scene(session, potential)[0]["Children"] == 2, (low, high)


def test_arrows_point_along_the_field_with_finite_corners_or_their_scale_is_refused(session):
    a, b = 1.0, 3.0
    conductor = ball(session, a, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, b, 0.6)
    solve(session)
    field = f"{SOLVER}/Results/E-Field"
    show(session, field, {"Type": "2D Arrows"}, {"Normal": "Z", "Center Z": 0.0, "Max. Arrows": 200,
                                                 "Arrow Type": "3D Flat"})
    # The field points away from the charged ball, so no arrow reaches into it. A scale of -1 once drew every arrow
    # backwards, into the ball; one of 1e300 stored corners that are no numbers.
    for scale in (1.0, -1.0, 1e30, 1e300):
        try:
            show(session, field, {"Arrow Scale": scale})
        except Refused as refusal:
            # Arrows of 1e29 diagonals once hid all of the result.
            assert '"Arrow Scale"' in str(refusal) and scale != 1.0, refusal
            assert session.properties_of(field)["Arrow Scale"] == 1.0
            continue
        assert scale == 1.0
        reply = session.execute_as_service("SceneProbe", "Probe.Scene", {"Name": field})
        points = numpy.array([numpy.nan if value is None else value for value in reply["Points"]]).reshape(-1, 3)
        assert numpy.isfinite(points).all(), scale
        assert numpy.linalg.norm(points, axis=1).min() > 0.95 * a, scale


def test_a_cut_plane_that_misses_the_result_is_refused_by_its_name_and_the_picture_stays(session):
    conductor = ball(session, 1.0, "Materials/PEC")
    set_potential(session, conductor, VOLTS)
    mesh(session, 3.0, 0.6)
    solve(session)
    potential = f"{SOLVER}/Results/Potential/Volume"
    show(session, potential, {"Type": "2D Contour"}, {"Normal": "Z", "Center Z": 0.0})
    _, drawn = scene(session, potential)
    assert len(drawn) > 100 and numpy.abs(drawn[:, 2]).max() < 1e-6

    # The mesh reaches |z| <= 3: a plane beyond was drawn at z = 3, or empty below -3.
    for centre in (100.0, -100.0):
        before = len(session.ui.output)
        session.edit(potential, {"Center Z": centre})
        session.settle()
        told = session.ui.output[before:]
        assert (f'ERROR: Unable to create the data item. "Center Z" of {potential} is {centre:g}; the plane z = '
                f'{centre:g} misses the result, which reaches from z = -') in told, told
        assert told.count("ERROR: ") == 1, told
        _, kept = scene(session, potential)
        assert numpy.array_equal(kept, drawn), centre

    # A plane inside is drawn where it is asked for.
    show(session, potential, {"Center Z": 1.5})
    _, drawn = scene(session, potential)
    assert len(drawn) > 10 and numpy.abs(drawn[:, 2] - 1.5).max() < 1e-6
