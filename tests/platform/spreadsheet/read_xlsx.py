"""Reads an .xlsx workbook with openpyxl and prints what the tests compare, as JSON.

Usage: read_xlsx.py PATH DETAIL_ROWS
Rows 1..DETAIL_ROWS are listed cell by cell with their formats; the rows below are summed up.
"""
import json
import sys

import openpyxl

from readback import cell_name, column_name, finished, summary_add, new_summary

BORDER = {None: 0, "thin": 1}
ALIGN = {None: "general", "general": "general", "left": "left", "center": "center", "right": "right"}


def main():
    path, detail_rows = sys.argv[1], int(sys.argv[2])
    sheet = openpyxl.load_workbook(path).worksheets[0]

    def cell_format(cell):
        fill = cell.fill.fgColor.rgb[2:] if cell.fill.fill_type == "solid" else None
        b = cell.border
        return {
            "font": cell.font.sz,
            "fill": fill,
            "borders": [BORDER[b.left.style], BORDER[b.right.style], BORDER[b.top.style], BORDER[b.bottom.style]],
            "align": ALIGN[cell.alignment.horizontal],
            "text_format": cell.number_format == "@",
        }

    cells, formats, summary = {}, {}, new_summary()
    for row_cells in sheet.iter_rows():
        for cell in row_cells:
            row, col = cell.row - 1, cell.column - 1
            value = None
            if isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool):
                value = ["number", float(cell.value)]
            elif isinstance(cell.value, str):
                value = ["text", cell.value]
            elif cell.value is not None:
                value = ["other", str(cell.value)]
            if row < detail_rows:
                if value:
                    cells[cell_name(row, col)] = value
                formats[cell_name(row, col)] = cell_format(cell)
            elif value:
                summary_add(summary, row, col, value, cell.font.sz)

    print(json.dumps({
        "cells": cells,
        "formats": formats,
        "summary": finished(summary),
        "max_row": sheet.max_row,
        "merged": sorted(str(r) for r in sheet.merged_cells.ranges),
        "columns": [[column_name(d.min - 1), column_name(d.max - 1), d.width if d.customWidth else None, d.font.sz]
                    for d in sorted(sheet.column_dimensions.values(), key=lambda d: d.min)],
        "notes": {c.coordinate: c.comment.text for row in sheet.iter_rows() for c in row if c.comment},
        "autofilter": sheet.auto_filter.ref,
    }, ensure_ascii=False))


main()
