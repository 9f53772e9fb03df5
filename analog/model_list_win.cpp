/*
 * Sends the rows to a list box; any failure code returns before the list is touched.
 */
#include "analog/model_list_win.h"

#include "analog/model_list.h"

int FillModelList(HWND dialog, int listId, const ObjLib* entry)
{
    ModelListRows rows;
    const int result = ReadModelListRows(dialog, entry, &rows);
    if (result) return result;
    const HWND list = GetDlgItem(dialog, listId);
    for (const std::string& row : rows.rows) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    // The message takes a pointer to the tab stop, so a local holds it.
    int tabStop = rows.tabStop;
    SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    return 0;
}
