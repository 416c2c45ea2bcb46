"""Fixtures and helpers that the Python tests and benchmarks share."""
