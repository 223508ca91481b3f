"""Reads an .xls workbook with xlrd and prints what the tests compare, as JSON.

Usage: read_xls.py PATH DETAIL_ROWS
Rows 1..DETAIL_ROWS are listed cell by cell with their formats; the rows below are summed up.
"""
import json
import struct
import sys

import xlrd

from readback import cell_name, column_name, finished, summary_add, new_summary


def column_runs(book, sheet):
    """Columns of equal width and font, as [first, last, width in characters with margin, font]."""
    runs = []
    for col in sorted(sheet.colinfo_map):
        info = sheet.colinfo_map[col]
        run = [info.width / 256, book.font_list[book.xf_list[info.xf_index].font_index].height / 20]
        if runs and runs[-1][1] == col - 1 and runs[-1][2:] == run:
            runs[-1][1] = col
        else:
            runs.append([col, col] + run)
    return [[column_name(a), column_name(b), w, f] for a, b, w, f in runs]


def main():
    path, detail_rows = sys.argv[1], int(sys.argv[2])
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)

    def cell_format(row, col):
        xf = book.xf_list[sheet.cell_xf_index(row, col)]
        fill = None
        if xf.background.fill_pattern == 1:
            fill = "%02X%02X%02X" % book.colour_map[xf.background.pattern_colour_index]
        return {
            "font": book.font_list[xf.font_index].height / 20,
            "fill": fill,
            "borders": [xf.border.left_line_style, xf.border.right_line_style,
                        xf.border.top_line_style, xf.border.bottom_line_style],
            "align": ["general", "left", "center", "right"][xf.alignment.hor_align],
            "text_format": book.format_map[xf.format_key].format_str == "@",
        }

    cells, formats, summary = {}, {}, new_summary()
    for row in range(sheet.nrows):
        for col in range(sheet.row_len(row)):
            cell = sheet.cell(row, col)
            value = None
            if cell.ctype == xlrd.XL_CELL_NUMBER:
                value = ["number", cell.value]
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                value = ["text", cell.value]
            elif cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                value = ["other", str(cell.value)]
            if row < detail_rows:
                if value:
                    cells[cell_name(row, col)] = value
                formats[cell_name(row, col)] = cell_format(row, col)
            elif value:
                summary_add(summary, row, col, value, cell_format(row, col)["font"])

    # The filtered range from the name's own area reference: xlrd's area2d() cuts it to the
    # rows holding cells.
    autofilter = None
    for name in book.name_obj_list:
        if name.name == "_FilterDatabase" and name.raw_formula[0] == 0x3B:
            first_row, last_row, first_col, last_col = struct.unpack("<4H", name.raw_formula[3:11])
            autofilter = cell_name(first_row, first_col & 0xFF) + ":" + cell_name(last_row, last_col & 0xFF)

    print(json.dumps({
        "cells": cells,
        "formats": formats,
        "summary": finished(summary),
        "max_row": sheet.nrows,
        "merged": sorted(cell_name(r0, c0) + ":" + cell_name(r1 - 1, c1 - 1)
                         for r0, r1, c0, c1 in sheet.merged_cells),
        "columns": column_runs(book, sheet),
        "notes": {cell_name(r, c): note.text for (r, c), note in sheet.cell_note_map.items()},
        "autofilter": autofilter,
    }, ensure_ascii=False))


main()
