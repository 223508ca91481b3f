"""What the two readers share: cell names and the summary of the rows below the detail rows."""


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
    return {"numbers": 0, "texts": 0, "sum": 0.0, "weighted": 0.0, "fonts": []}


def summary_add(summary, row, col, value, font):
    """Counts the cell; numbers go into a plain and a position-weighted sum (exact for the
    tests' quarter values), and every font size met is listed once."""
    kind, v = value
    if kind == "number":
        summary["numbers"] += 1
        summary["sum"] += v
        summary["weighted"] += v * ((row * 31 + col) % 97 + 1)
    else:
        summary["texts"] += 1
    if font not in summary["fonts"]:
        summary["fonts"].append(font)
