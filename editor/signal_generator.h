// The signal generator's waveform (kind 195): its state words, the
// parameter block P0..P19 in words 16 to 35, the SPICE template line and
// the range label the waveform dialogs write, and the checks of their
// fields. Everything here is window-free; the dialogs only move texts.
#pragma once
#include <cstddef>
#include <string>

struct ObjList;

// State words of a generator.
constexpr int kSigGenKindWord = 3, kSigGenUnitWord = 4, kPulseRiseEndWord = 5, kPulseFallStartWord = 6,
              kPwlCountWord = 7, kAcPhaseWord = 8, kSigGenParamWord = 16;
constexpr int kSigGenParamCount = 20;
// The waveform kinds of word 3.
constexpr int kWaveNone = 0, kWavePulse = 1, kWaveSine = 2, kWaveFm = 3, kWaveExponential = 4, kWavePwl = 5;
constexpr int kPwlPoints = 8;

// The working copy of words 16 to 35 while a generator's dialogs run, and
// the generator they edit.
extern float SigGenParams[kSigGenParamCount];
extern ObjList* SigGenDevice;

// Words 16 to 35 of the device into params and back; false when the
// device does not hold them.
bool ReadSigGenParams(const ObjList* device, float* params);
bool WriteSigGenParams(ObjList* device, const float* params);

// Clears all 20 parameters and sets the kind's defaults.
void SetSigGenDefaults(int kind, float* params);

// A parameter as the netlist line carries it: the short engineering form
// when it reads back as the same number, else one that does.
std::string SigGenParamText(float value);

// "b+offset/a+offset" and the unit letter, both in the compact form.
char* FormatRangeLabel(char* out, float a, float b, float offset, char unit);

// An engineering field: empty reads as 0; false for a text that is no
// number.
bool ReadEngField(const char* text, float* value);
// A whole number from low to high; false for anything else.
bool ReadWholeNumber(const char* text, long low, long high, long* value);

// The period check of a pulse: 0 or the message id.
int CheckPulseTimes(float rise, float fall, float width, float period);

// Stores a waveform of kind 1 to 4 from params (P1 is computed here):
// words 3, 4 and 16..35, the pulse picture, the SPICE line and the label.
void StoreWaveform(ObjList* device, int kind, char unit, float* params);

// The PWL file name check: 0 or the message id; the name is upper-cased.
int CheckPwlFileName(char* name);
// The points the PWL list takes from P2..P17, the largest time in *last;
// *badPoint is the index (0 to 7) of a point whose time falls below the one
// before it, else -1.
int CountPwlPoints(const float* params, float* last, int* badPoint);
// Stores a PWL waveform: the points of params, or the file (with its scale
// suffix already appended to the name) when one is given.
void StorePwlWaveform(ObjList* device, char unit, float* params, const char* file);

// The AC part of a generator's SPICE data, rewritten from P0 and the phase.
std::string RewriteAcPart(const char* spiceData, float magnitude, int phase);
