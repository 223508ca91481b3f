#pragma once
// The spreadsheet automation server, as the program drives it:
//
//   auto excel = excel::CreateObject("Excel.Application");   // nullptr: no server installed
//   excel->DisplayAlerts = false;
//   excel->Workbooks().Add();
//   auto sheet = excel->ActiveSheet();
//   sheet->Cells().Font.Size = 10;
//   sheet->Cells(1, 1).Value = "title";
//   sheet->Range("H1:K1").MergeCells = true;
//   sheet->Range("H1:K2").HorizontalAlignment = excel::xlRight;
//   sheet->Columns("B:AY").ColumnWidth = 5;
//   sheet->Range(sheet->Cells(7, 1), sheet->Cells(20007, 51)).Value = buffer;  // excel::TextArray or ValueArray
//   sheet->Cells(7, 1).AutoFilter(1);
//   excel->ActiveWorkbook()->SaveAs(path, excel::xlExcel8);
//   excel->ActiveWorkbook()->Close();
//   excel->Quit();
//
// Every failing call throws excel::Error; excel::Attempt makes calls and tells their failure as an
// os::Status, so that nothing thrown leaves this layer.
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/cell_array.h"
#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
