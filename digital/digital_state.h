// Global state of the digital simulation.
#pragma once
#include <cstdint>

struct ObjList;
struct TraceBuffer;

// ---- Node states and the time wheel -----------------------------------

// The node-state table: 17 rows (row 0 outside the time wheel, rows 1 to 16
// the wheel's slots), one column per node number, 0 low, 1 high, 2 floating.
// The table starts with columns for nodes 0 to 3800 and grows when a
// numbering hands out more nodes, so every reader uses NodeStateColumns.
constexpr int kNodeStateRows = 17;
constexpr int kMinNodeStateColumns = 3801;
extern unsigned char* NodeStates[kNodeStateRows];
extern int NodeStateColumns;

constexpr unsigned char kNodeLow = 0;
constexpr unsigned char kNodeHigh = 1;
constexpr unsigned char kNodeFloating = 2;

// The wheel's slots and the largest device delay: a delay of 13 still lands
// ahead of the row the preset retires, three slots behind the current one.
constexpr int kWheelSlots = 16;
constexpr int kMaxDeviceDelay = 13;

// Maps a slot number from -1 to 32 onto its row 1..16, so that every row
// selector is one look-up: SlotMap[-1] = 15, SlotMap[0] = 16, then 1..16
// twice. SlotMap points one entry into SlotMapTable.
extern const int SlotMapTable[34];
extern const int* const SlotMap;
// The wheel's current slot (1..16); it advances at the end of every tick
// and a reset leaves it alone.
extern int CurrentSlot;
// The row selectors of the device being evaluated: inputs are read in
// NowRow, edges and buses against BeforeRow, outputs go to WriteRow and held
// outputs come from PrevWriteRow.
extern int NowRow, BeforeRow, WriteRow, PrevWriteRow;

// NOT and pass-through of a node value that keep the floating state; only
// the values 0, 1 and 2 index them (NotValue and PassValue guard the rest).
extern const int NotTable[3];
extern const int IdentityTable[3];

// ---- Tick bookkeeping -------------------------------------------------

extern int SimTickCount;     // ticks since the last reset
extern int WaveColumn;       // 1..WaveColumnWidth; 0 right after a reset
extern int WaveColumnWidth;  // ticks between the waveform window's grid lines
extern int WaveSampleIndex;  // 1..2048, the trace sample written this tick
extern int WaveDrawnColumn;  // the WaveColumn of the last waveform scroll
extern int WaveXMagnification;
extern unsigned char BreakHit, BreakArmed;
// 1: every armed trace must meet its break condition; 0: any one does.
extern unsigned char BreakAndCondition;
extern int BreakLevelMode;
// The trace record the next trace probe in list order fills.
extern TraceBuffer* NextTraceBuffer;
// The trace named "Probe", or null.
extern TraceBuffer* ProbeTraceBuffer;
// A node the logic-probe click forces (0: none) and the value it forces.
extern int ForcedNode;
extern unsigned char ForcedNodeValue;

// ---- Run control ------------------------------------------------------

// 1 while the simulation runs freely.
extern int SimRunning;
// Ticks of a Step still to run; -1 when none is pending (also during a free
// run). The message loop keeps ticking while it is at least 1.
extern int SimStepsLeft;
// 1 once a reset was made since the last stop; Run and Step reset first
// while it is 0.
extern int SimResetDone;
// Digital options: speed 1..30, step size 1..100, step in cycles of ten.
// SimSpeed itself travels with the circuit and is declared with the shell's
// switches.
extern int SimStepSize;
extern unsigned char SimStepUnitCycles;
// Ticks since the last 1 ms pause at the speeds 20 to 29.
extern int SimPaceCounter;
// The push button pressed on the sheet while the simulation runs, and
// whether the mouse button has gone up since.
extern ObjList* ClickedDevice;
extern int ButtonReleased;

// Sets every start value above as the program has them at start-up (the
// same values their definitions give); the start-up calls it once.
void SetSimulatorStartValues();
