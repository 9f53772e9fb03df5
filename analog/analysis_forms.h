// The rules of the analog settings dialogs, apart from their windows: the
// corrections an Analog Analyses form opens with, its total AC points, its
// checks and long-run questions; the ".OPTIONS" line of the options dialog
// and its supply fields; and the SPICE data text of a run-time test point.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "analog/model_params.h"
#include "model/circuit_settings.h"

// The first check a form fails: a message id and the control it is shown
// on; message 0 when the form passes.
struct FormProblem {
    int message;
    int field;
};

// ---- Analog Analyses ---------------------------------------------------------

// Puts the values a form cannot show right: the transient's stop after its
// start, a step and maximum step inside the run, at least three AC points,
// a start frequency above 0 and a stop frequency above the start.
void CorrectAnalysesForm(AnalysisSettingsRecord& form);
// The points an AC sweep runs: per decade or octave over the range, or
// the count itself for a linear sweep (sweepType 0 linear, 1 decade, 2
// octave, any other none: 0). 0 when start is not above 0; at most 65535.
unsigned AcTotalPoints(long points, double start, double stop, int sweepType);
// A source designation as the form reads it: at most 7 characters, and
// only when it begins with a letter or digit (else empty).
std::string SourceFieldText(const char* typed);
// The checks of OK over the analyses the form selects (its Analyses bits).
FormProblem CheckAnalysesForm(const AnalysisSettingsRecord& form);
// The long-run questions OK asks in turn, each with its point count: AC by
// the total field, the primary and secondary DC sweep, the transient.
struct LongRun {
    int message;
    int field;
    float count;
};
constexpr int kLongRunLimit = 5000;
int LongRuns(const AnalysisSettingsRecord& form, unsigned acTotal, LongRun* runs, int capacity);

// ---- Analog Options ------------------------------------------------------

// The words of an options text without the keyword and the integration
// method: whether it selects Gear, and the rest joined by blanks.
std::string OptionWordsOf(const char* optionsText, bool* gear);
// The ".OPTIONS" line of the form: the method (Gear with its order) and
// the option words, CR LF after; empty when it holds no option.
std::string BuildOptionsText(bool gear, int gearOrder, const std::string& optionWords);
// The option words the options rows give (those that differ from their
// defaults, then the words the rows do not know), continued on a new
// ".OPTIONS" line past 66 characters, each line ending CR LF.
std::string OptionItemsText(const ParamList& rows);
// 0 for a Gear order from 1 to 6, else the message that refuses it.
int CheckGearOrder(long order);
// A supply field as it is kept: trimmed, at most 31 characters, a number
// rewritten in engineering notation with the unit V, a bus name as typed.
std::string SupplyFieldText(const char* typed);
// Keeps the typed supply text in stored when it differs from the stored
// one (blanks around either do not count); true when it changed.
bool StoreSupplyField(const char* typed, char* stored, size_t size);

// ---- Run-time test points --------------------------------------------------

// The analyses of a run-time test point, in the order of its lines.
enum TestPointAnalysis { kTestPointAc, kTestPointAcDb, kTestPointDc, kTestPointTran, kTestPointAnalysisCount };
struct TestPointForm {
    bool combine;
    bool selected[kTestPointAnalysisCount];
    float minimum[kTestPointAnalysisCount];
    float maximum[kTestPointAnalysisCount];
    float offset[kTestPointAnalysisCount];
};
// The word each analysis is written with ("AC", "AC(dB)", "DC", "TRAN").
const char* TestPointWord(int analysis);
// Reads a test point's SPICE data text over the form; a missing MIN or
// MAX keeps the form's, a missing offset is 0.
void ReadTestPointText(const char* text, TestPointForm* form);
// The SPICE data text of the form, or the first problem: no analysis
// selected (on no field), or a MIN not below its MAX (on its field).
FormProblem BuildTestPointText(const TestPointForm& form, std::string* text);
// The analyses ("AC ", "DC ", "TRAN ") the form needs and the settings'
// analysis bits lack; empty when none.
std::string MissingTestPointAnalyses(const TestPointForm& form, int analysisBits);

// The one-character label of a run-time test point after its dialog: its
// label's first character when that is a letter or digit, else the first
// letter no other run-time test point's label begins with.
struct ObjList;
char TestPointLabelLetter(const ObjList* testPoint);
// A run-time test point: a test point device whose state word 10 is set.
bool IsRunTimeTestPoint(const ObjList* device);

// ---- Value Window ------------------------------------------------------------

// The reading the Value Window dialog opens with (0 DC, 1 DC average, 2 AC
// RMS): the meter mode's while the analyses run a transient, which the
// average and the RMS are taken over; else DC.
int ValueWindowOpeningChoice(int analyses, int meterMode);

// The meter mode of the form's choice as the low three bits of
// MeterMode: DC average 1, AC RMS 2, DC 0; the other bits kept.
int MeterModeWith(int meterMode, int chosen);
