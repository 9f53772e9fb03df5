// How long the data sequencer's patterns take, from 1 line to the largest:
// filling the dialog's list with the rows and reading them back, then a
// save and a read of a circuit that carries them. Prints the times; it
// measures, it never judges, and no test runs it.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/data_sequencer.h"
#include "model/circuit_reader.h"
#include "model/circuit_writer.h"
#include "model/device_kinds.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "shell/data_sequencer_dialogs_win.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/scripted_seam.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Fills nothing itself, so the list holds just what the timed calls put there.
INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

ObjList* LargestSequencer(int lines)
{
    ObjList* d = NewObject(AddTestLibEntry(kKindDataSequencer, "Data Seq", 10), 0, 0, 0);
    if (!d || !ResizePattern(d, lines)) return nullptr;
    for (int a = 1; a <= lines; ++a) d->DataBytes[a] = static_cast<unsigned char>(a * 31);
    return d;
}

void TimeList(ObjList* d, int lines, bool hex)
{
    const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "EDITDATASEQ", nullptr, Quiet, 0);
    if (!dialog) {
        std::printf("EDITDATASEQ could not be created\n");
        return;
    }
    // Copied first, because the read below writes over the same bytes it is checked against.
    const std::vector<unsigned char> shown(d->DataBytes, d->DataBytes + lines + 1);
    Clock::time_point start = Clock::now();
    FillSeqRows(dialog, d->DataBytes, 1, lines + 1, hex);
    const double fill = Seconds(start);
    start = Clock::now();
    // List rows count from 0 and pattern bytes from 1, hence the + 1: for 40 lines, rows 0 to 39
    // return to bytes 1 to 40.
    ReadSeqRows(dialog, 0, lines, d->DataBytes + 1);
    const double read = Seconds(start);
    const bool same = std::memcmp(shown.data(), d->DataBytes, shown.size()) == 0;
    std::printf("%s list of %d rows: fill %.4f s, read back %.4f s%s\n", hex ? "hex" : "binary", lines, fill, read,
                same ? "" : " (bytes differ)");
    DestroyWindow(dialog);
}

void TimeFile(int lines)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "FQSEQTIMING.CKT";
    // The save and the read are given no path of their own; both use this record.
    CopyString(CircuitFileRecord.path, path.c_str());
    Clock::time_point start = Clock::now();
    const char* error = SaveCircuit(nullptr);
    const double save = Seconds(start);
    start = Clock::now();
    ReadCircuit(nullptr, kReadReplace);
    const double read = Seconds(start);
    const ObjList* back = OLHead->Next;
    // The object list is circular, so a head that follows itself means it is empty. The state word
    // holds one more than the lines: 41 for 40.
    if (back == OLHead || StateWord(back, kSeqLinesWord) != lines + 1) std::printf("the read lost the sequencer\n");
    std::printf("circuit of %d lines: save %.4f s%s, read %.4f s\n", lines, save, error ? " (failed)" : "", read);
    DeleteFileA(path.c_str());
}

}  // namespace

int main()
{
    InstallScriptedSeam();
    InitCircuitLists();
    for (int lines : {1, 40, kSeqMaxLines / 4, kSeqMaxLines}) {
        ObjList* d = LargestSequencer(lines);
        if (!d) {
            std::printf("no sequencer of %d lines\n", lines);
            return 1;
        }
        TimeList(d, lines, true);
        TimeList(d, lines, false);
        // Comes last because the read replaces the circuit, after which d must not be used.
        TimeFile(lines);
        // Emptied between sizes, so that the next file carries one sequencer and its time belongs
        // to that size alone.
        FreeCircuitLists();
        InitCircuitLists();
    }
    return 0;
}
