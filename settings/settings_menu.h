#pragma once
#include "platform/win/common_dialog.h"
#include "settings/elm327_info.h"

// The settings import and export entries of a channel panel's file menu. Each asks for a file
// with the panel's save-file dialog, which keeps its options from one use to the next, and
// remembers the chosen file's folder in t_setting_file_path for the next time.

// Exports the settings into the chosen workbook.
void menu_file_export_excel_Click(win::CommonDialog& CommonDialog1, ELM327_Info& device);

// Settings are not exported as CSV: the entry only remembers the chosen folder.
void menu_file_export_csv_Click(win::CommonDialog& CommonDialog1, ELM327_Info& device);

// Settings cannot be read back from a file: a chosen workbook or CSV file only sets the folder,
// and every chosen file ends in a message that the import failed.
void menu_file_import_Click(win::CommonDialog& CommonDialog1, ELM327_Info& device);
