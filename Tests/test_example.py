"""The first example, as "./run.sh --example" runs it: a spherical capacitor in metres and in millimetres."""

from bravine_testing.back_end import BackEnd
from bravine_testing.host import wait_until
from examples import capacitor


def test_the_capacitor_follows_its_closed_form_and_its_projects_stay(tmp_path):
    with BackEnd(tmp_path / "data") as back_end:
        account = back_end.client().register("example", "the example's password")
        lines = []
        results = capacitor.run(account, lines.append)
        assert [project for project, _ in results] == ["Spherical capacitor (m)", "Spherical capacitor (mm)"]
        for _, result in results:
            assert result["potential_error"] < 0.02
            assert result["field_error"] < 0.05
            # The colour scales of the pictures span the potential and the field, in volts per metre.
            (low, high, label), (_, strongest, field_label) = result["pictures"].values()
            assert label == "V" and abs(low) < 0.02 * capacitor.VOLTS and abs(high - capacitor.VOLTS) < 0.02 * capacitor.VOLTS
            assert field_label == "V/m"
            closed_form = capacitor.VOLTS * capacitor.BOUNDARY / (capacitor.BOUNDARY - capacitor.RADIUS)
            assert 0.6 * closed_form < strongest * capacitor.METRES[result["unit"]] < 1.1 * closed_form
        assert any("largest deviation of the potential" in line for line in lines)
        assert capacitor.free_name(account, "Spherical capacitor (m)") == "Spherical capacitor (m) 2"
        wait_until(lambda: not account.is_open("Spherical capacitor (mm)"))
