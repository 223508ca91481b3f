"""What the two readers share: cell names and the summary of the rows below the detail rows."""
import hashlib
import struct


def column_name(col):
    name = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(65 + rest) + name
    return name


def cell_name(row, col):
    return column_name(col) + str(row + 1)


def new_summary():
    return {"numbers": 0, "texts": 0, "sum": 0.0, "weighted": 0.0, "fonts": [], "digest": hashlib.sha256(),
            "last_row": {"row": 0, "cells": {}}}


def summary_add(summary, row, col, value, font):
    """Counts the cell; numbers go into a plain and a position-weighted sum (summed in row order,
    as the tests sum what they wrote), and into a digest of every number cell's row, column and
    value bits (both 32-bit, then the 64-bit value, little-endian); every font size met is listed once.
    The cells of the last row met are kept as they are, by name, with that row's number."""
    kind, v = value
    if kind == "number":
        summary["numbers"] += 1
        summary["sum"] += v
        summary["weighted"] += v * ((row * 31 + col) % 97 + 1)
        summary["digest"].update(struct.pack("<IId", row, col, v))
    else:
        summary["texts"] += 1
    if font not in summary["fonts"]:
        summary["fonts"].append(font)
    last = summary["last_row"]
    if last["row"] != row + 1:
        last["row"], last["cells"] = row + 1, {}
    last["cells"][cell_name(row, col)] = value


def finished(summary):
    """The summary as JSON holds it: the digest as hexadecimal SHA-256."""
    return dict(summary, digest=summary["digest"].hexdigest())
