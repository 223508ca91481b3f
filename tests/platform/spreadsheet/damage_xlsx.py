"""Copies an .xlsx package with one part damaged, for the tests of the package check.

Usage: damage_xlsx.py SOURCE TARGET HOW PART
HOW: stored (every part kept whole, but stored rather than deflated), missing (the part left out),
empty (the part without its bytes), cut (the part without its last 20 bytes), last_row (the sheet
part without its last row).
"""
import sys
import zipfile

source, target, how, part = sys.argv[1:5]
method = zipfile.ZIP_STORED if how == "stored" else zipfile.ZIP_DEFLATED
with zipfile.ZipFile(source) as package, zipfile.ZipFile(target, "w", method) as copy:
    for info in package.infolist():
        data = package.read(info)
        if info.filename == part:
            if how == "missing":
                continue
            if how == "empty":
                data = b""
            elif how == "cut":
                data = data[:-20]
            elif how == "last_row":
                data = data[:data.rfind(b"<row ")] + data[data.index(b"</sheetData>"):]
        copy.writestr(info.filename, data)
