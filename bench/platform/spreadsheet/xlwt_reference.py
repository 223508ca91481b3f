"""Writes the cells of an .xls workbook again with xlwt and prints how long that took, in seconds.

Usage: xlwt_reference.py SOURCE TARGET
The source is read with xlrd first (not timed); then every text and number goes through xlwt
into a new workbook saved at TARGET.
"""
import sys
import time

import xlrd
import xlwt


def main():
    source, target = sys.argv[1], sys.argv[2]
    sheet = xlrd.open_workbook(source).sheet_by_index(0)
    cells = [(r, c, sheet.cell_value(r, c))
             for r in range(sheet.nrows) for c in range(sheet.row_len(r))
             if sheet.cell_type(r, c) in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_TEXT)]
    start = time.perf_counter()
    book = xlwt.Workbook(encoding="utf-8")
    out = book.add_sheet("Sheet1")
    for r, c, value in cells:
        out.write(r, c, value)
    book.save(target)
    print(time.perf_counter() - start)


main()
