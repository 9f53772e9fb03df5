/*
 * Defines the simulation's shared variables and look-up tables. Each start value set in
 * SetSimulatorStartValues for a variable defined here also stands in its definition, so a change
 * must be made in both places.
 */
#include "digital/digital_state.h"

#include "model/circuit_settings.h"
#include "model/records.h"

const int SlotMapTable[34] = {15, 16, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 1,  2, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16};
// The offset makes -1 a valid index. Three slots behind slot 2 is SlotMap[-1], row 15; 13 slots
// ahead of slot 16 is SlotMap[29], row 13.
const int* const SlotMap = SlotMapTable + 1;
int CurrentSlot = 1;
int NowRow = 1, BeforeRow = 1, WriteRow = 1, PrevWriteRow = 1;

const int NotTable[3] = {1, 0, 2};
const int IdentityTable[3] = {0, 1, 2};

int SimTickCount = 0;
int WaveColumn = 0;
int WaveColumnWidth = 10;
int WaveSampleIndex = 1;
int WaveDrawnColumn = 0;
int WaveXMagnification = 8;
unsigned char BreakHit = 0, BreakArmed = 0;
unsigned char BreakAndCondition = 1;
int BreakLevelMode = 1;
TraceBuffer* NextTraceBuffer = nullptr;
TraceBuffer* ProbeTraceBuffer = nullptr;
int ForcedNode = 0;
unsigned char ForcedNodeValue = 0;

int SimRunning = 0;
int SimStepsLeft = -1;
int SimResetDone = 0;
int SimStepSize = 1;
unsigned char SimStepUnitCycles = 0;
int SimPaceCounter = 0;
ObjList* ClickedDevice = nullptr;
int ButtonReleased = 0;

void SetSimulatorStartValues()
{
    CurrentSlot = 1;
    NowRow = BeforeRow = WriteRow = PrevWriteRow = 1;
    SimTickCount = 0;
    WaveColumn = 0;
    // StoreDigitalOptions recomputes the width only when the magnification changes, so this value
    // has to suit the start magnification set below.
    WaveColumnWidth = 10;
    WaveSampleIndex = 1;
    WaveDrawnColumn = 0;
    WaveXMagnification = 8;
    BreakHit = BreakArmed = 0;
    BreakAndCondition = 1;
    BreakLevelMode = 1;
    NextTraceBuffer = nullptr;
    ProbeTraceBuffer = nullptr;
    ForcedNode = 0;
    ForcedNodeValue = 0;
    SimRunning = 0;
    SimStepsLeft = -1;
    SimResetDone = 0;
    // The speed belongs to the circuit settings but gets its start value here with the rest.
    SimSpeed = 30;
    SimStepSize = 1;
    SimStepUnitCycles = 0;
    SimPaceCounter = 0;
    ClickedDevice = nullptr;
    ButtonReleased = 0;
}
