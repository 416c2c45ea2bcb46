"""Chooses the two resistors of a voltage divider from the E24 series.

The output voltage of the unloaded divider is U_out = U_in * R2 / (R1 + R2). For every R1 of the series, the R2 of the
series that comes closest to the wanted ratio is taken, and the pair with the smallest error wins.
"""

import numpy as np

E24 = np.array([1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1])


def choose(u_in, u_out, decade=1e3):
    """The resistors in ohms, within one decade, and the output voltage that they give."""
    ratio = u_out / u_in
    values = np.concatenate([E24 * decade, E24 * decade * 10])
    r1, r2 = np.meshgrid(values, values, indexing="ij")
    error = np.abs(r2 / (r1 + r2) - ratio)
    best = np.unravel_index(np.argmin(error), error.shape)
    return float(r1[best]), float(r2[best]), float(u_in * r2[best] / (r1[best] + r2[best]))


if __name__ == "__main__":
    print(choose(12.0, 3.3))
