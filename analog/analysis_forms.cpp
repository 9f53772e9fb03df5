/*
 * Checks, corrects and converts what the analog dialogs hold, without touching a window. An
 * analyses form is corrected first, then checked, then searched for long runs, whose divisions
 * rely on steps the checks have accepted. The options and test point parts work in both
 * directions, splitting stored text into words for the form and building the text again from it. A
 * check yields a message id and the control it belongs to.
 */
#include "analog/analysis_forms.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "analog/analysis_lines.h"
#include "analog/raw_text.h"
#include "model/device_kinds.h"
#include "model/eng_numbers.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"

namespace {

constexpr FormProblem kNoProblem{0, 0};
constexpr size_t kFieldTextSize = 32;
constexpr size_t kDesignationLength = 7;
constexpr unsigned kMostAcPoints = 65535;

// The fields of one DC sweep.
struct SweepFields {
    const char* source;
    float start, stop, step;
    int sourceField, startField, stepField;
};

// Equal ends are refused first, so the two sign checks need only tell a rising sweep from a
// falling one. From 5 to 0 a step of -1 passes and 1 is refused; from 0 to 5 a step of 6 is
// refused because it exceeds the range of 5.
FormProblem CheckSweep(const SweepFields& s)
{
    if (!FindSourceByDesignation(s.source)) return {IDS_DC_SOURCE_UNKNOWN, s.sourceField};
    if (s.stop == s.start) return {IDS_DC_START_EQUALS_STOP, s.startField};
    if (s.stop > s.start && s.step <= 0) return {IDS_DC_STEP_POSITIVE, s.stepField};
    if (s.stop < s.start && s.step >= 0) return {IDS_DC_STEP_NEGATIVE, s.stepField};
    if (std::fabs(s.step) > std::fabs(s.stop - s.start)) return {IDS_STEP_RANGE, s.stepField};
    return kNoProblem;
}

SweepFields Primary(const AnalysisSettingsRecord& f)
{
    return {f.Sweep1Source, f.Sweep1Start, f.Sweep1Stop, f.Sweep1Step,
            IDC_ANALYSES_DC_SOURCE1, IDC_ANALYSES_DC_START1, IDC_ANALYSES_DC_STEP1};
}

SweepFields Secondary(const AnalysisSettingsRecord& f)
{
    return {f.Sweep2Source, f.Sweep2Start, f.Sweep2Stop, f.Sweep2Step,
            IDC_ANALYSES_DC_SOURCE2, IDC_ANALYSES_DC_START2, IDC_ANALYSES_DC_STEP2};
}

FormProblem CheckDc(const AnalysisSettingsRecord& f)
{
    if (!f.Sweep1Source[0]) return {IDS_NO_DC_SOURCE, IDC_ANALYSES_DC_SOURCE1};
    const FormProblem first = CheckSweep(Primary(f));
    if (first.message || !f.Sweep2Source[0]) return first;
    return CheckSweep(Secondary(f));
}

FormProblem CheckAc(const AnalysisSettingsRecord& f)
{
    if (f.AcPoints < 3) return {IDS_AC_POINTS_RANGE, IDC_ANALYSES_AC_POINTS};
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(f.AcStart > 0)) return {IDS_AC_START_RANGE, IDC_ANALYSES_AC_START};
    if (!(f.AcStop > f.AcStart)) return {IDS_AC_STOP_RANGE, IDC_ANALYSES_AC_STOP};
    return kNoProblem;
}

FormProblem CheckTransient(const AnalysisSettingsRecord& f)
{
    if (f.TranStart < 0) return {IDS_TRAN_START_RANGE, IDC_ANALYSES_TRAN_START};
    if (!(f.TranStop > f.TranStart)) return {IDS_TRAN_STOP_RANGE, IDC_ANALYSES_TRAN_STOP};
    // Both steps are measured against the run from start to stop: with 2 ms to 10 ms the run is 8
    // ms, so a step of 9 ms is refused although it is below the stop time.
    const float run = f.TranStop - f.TranStart;
    if (!(f.TranStep > 0) || f.TranStep > run) return {IDS_STEP_RANGE, IDC_ANALYSES_TRAN_STEP};
    if (!(f.TranMaxStep > 0) || f.TranMaxStep > run) return {IDS_MAX_STEP_RANGE, IDC_ANALYSES_TRAN_MAX_STEP};
    return kNoProblem;
}

std::string Trimmed(const char* text, size_t most)
{
    char buffer[kFieldTextSize];
    CopyString(buffer, sizeof buffer < most + 1 ? sizeof buffer : most + 1, text ? text : "");
    TrimSpaces(buffer);
    return buffer;
}

std::string Text(int id)
{
    char text[128];
    LoadStringText(id, text, sizeof text);
    return text;
}

bool IsKeyword(const char* word) { return word[0] == '*'; }

int AnalysisOfWord(const char* word)
{
    for (int a = 0; a < kTestPointAnalysisCount; ++a)
        if (word[0] == '*' && StrEqualNoCase(word + 1, TestPointWord(a))) return a;
    return -1;
}

std::vector<std::string> WordsOf(const char* text)
{
    std::vector<std::string> words;
    const char* p = text ? text : "";
    while (*p) {
        p += std::strspn(p, " \t\r\n");
        const size_t n = std::strcspn(p, " \t\r\n");
        if (n) words.emplace_back(p, n);
        p += n;
    }
    return words;
}

int MinField(int analysis)
{
    static const int kFields[kTestPointAnalysisCount] = {IDC_TEST_POINT_AC_MIN, IDC_TEST_POINT_AC_DB_MIN,
                                                         IDC_TEST_POINT_DC_MIN, IDC_TEST_POINT_TRAN_MIN};
    return kFields[analysis];
}

}  // namespace

// ---- Analog Analyses ---------------------------------------------------------

void CorrectAnalysesForm(AnalysisSettingsRecord& f)
{
    // The stop time is settled first because the step and maximum step depend on it. With start
    // and stop both 0 the stop becomes 1 us, a step of 0 becomes 0.1 us, and a maximum step of 0
    // takes that value.
    if (!(f.TranStart < f.TranStop)) f.TranStop = f.TranStart + 1e-6f;
    if (f.TranStep == 0 || f.TranStep > f.TranStop) f.TranStep = (f.TranStop - f.TranStart) * 0.1f;
    if (!(f.TranMaxStep > 0) || f.TranMaxStep > f.TranStop) f.TranMaxStep = f.TranStep;
    if (f.AcPoints < 3) f.AcPoints = 3;
    if (!(f.AcStart > 0)) f.AcStart = 1;
    if (!(f.AcStop > f.AcStart)) f.AcStop = f.AcStart + static_cast<float>(f.AcPoints);
}

unsigned AcTotalPoints(long points, double start, double stop, int sweepType)
{
    if (!(start > 0)) return 0;
    const double p = static_cast<double>(static_cast<unsigned long>(points) & 0xFFFFFFFFul);
    double count = 0;
    switch (sweepType) {
    case 0: count = p; break;
    case 1:
    case 2: {
        // t climbs from start by whole decades or octaves until it reaches stop, and stop / t then
        // gives the share of the last one, in linear rather than logarithmic measure. Ten points
        // per decade from 1 to 50 Hz end at t = 100 and k = 2, so 10 * (1 + 0.5) = 15, and the
        // decade sweep's extra 1 makes 16.
        const double factor = sweepType == 1 ? 10 : 2;
        double t = start;
        int k = 0;
        // t reaches infinity within a few thousand steps, so a huge stop ends.
        while (stop > t && k < 100000) {
            t *= factor;
            ++k;
        }
        // With stop not above start the loop never runs and k is 0, so the count is 0 or negative
        // and ends as 0 below.
        count = p * (k - 1 + stop / t);
        if (sweepType == 1 && count > 0) count += 1;
        break;
    }
    default: return 0;
    }
    if (!(count > 0)) return 0;
    if (count > 65536) return kMostAcPoints;
    return static_cast<unsigned>(count);
}

std::string SourceFieldText(const char* typed)
{
    if (!typed || !std::isalnum(static_cast<unsigned char>(typed[0]))) return "";
    return std::string(typed, strnlen(typed, kDesignationLength));
}

FormProblem CheckAnalysesForm(const AnalysisSettingsRecord& f)
{
    const uint32_t bits = static_cast<uint32_t>(f.Analyses);
    if (bits & kAnalysisDc) {
        const FormProblem p = CheckDc(f);
        if (p.message) return p;
    }
    if (bits & kAnalysisAc) {
        const FormProblem p = CheckAc(f);
        if (p.message) return p;
    }
    if (bits & kAnalysisTran) return CheckTransient(f);
    return kNoProblem;
}

int LongRuns(const AnalysisSettingsRecord& f, unsigned acTotal, LongRun* runs, int capacity)
{
    const uint32_t bits = static_cast<uint32_t>(f.Analyses);
    int n = 0;
    // A count must exceed the limit, so exactly 5000 raises no question, and questions beyond
    // capacity are dropped.
    auto add = [&](int message, int field, float count) {
        if (count > kLongRunLimit && n < capacity) runs[n++] = {message, field, count};
    };
    if (bits & kAnalysisAc) add(IDS_LONG_AC_RUN, IDC_ANALYSES_AC_POINTS, static_cast<float>(acTotal));
    if (bits & kAnalysisDc) {
        // A falling sweep has a negative span and a negative step, so the quotient is still
        // positive: from 10 to 0 by -0.001 is about 10000 points. The step must not be 0, which
        // CheckAnalysesForm refuses.
        add(IDS_LONG_DC_RUN, IDC_ANALYSES_DC_STEP1, (f.Sweep1Stop - f.Sweep1Start) / f.Sweep1Step);
        if (f.Sweep2Source[0])
            add(IDS_LONG_DC2_RUN, IDC_ANALYSES_DC_STEP2, (f.Sweep2Stop - f.Sweep2Start) / f.Sweep2Step);
    }
    // Divides the whole stop time, not the run after TranStart, so the time before the start
    // counts as well.
    if (bits & kAnalysisTran) add(IDS_LONG_TRAN_RUN, IDC_ANALYSES_TRAN_STEP, f.TranStop / f.TranStep);
    return n;
}

// ---- Analog Options ------------------------------------------------------

std::string OptionWordsOf(const char* optionsText, bool* gear)
{
    const std::string method = Text(IDS_OPTIONS_GEAR_METHOD);
    std::string rest;
    *gear = false;
    for (const std::string& word : WordsOf(optionsText)) {
        if (StrEqualNoCase(word.c_str(), method.c_str())) {
            *gear = true;
            continue;
        }
        // MAXORD is dropped with the keyword because BuildOptionsText writes it again from the
        // form's Gear order.
        if (StrEqualNoCase(word.c_str(), ".OPTIONS") || StrNICmp(word.c_str(), "MAXORD", 6)) continue;
        rest += word + " ";
    }
    return rest;
}

std::string BuildOptionsText(bool gear, int gearOrder, const std::string& optionWords)
{
    std::string text = Text(IDS_OPTIONS_KEYWORD);
    if (gear) {
        char order[32];
        std::snprintf(order, sizeof order, " MAXORD=%d ", gearOrder);
        text += Text(IDS_OPTIONS_GEAR_METHOD) + order;
    }
    text += optionWords;
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    text += "\r\n";
    // The keyword's 8 characters and CR LF make 10, so a line no longer than that holds no option
    // and becomes empty. Trimming before the line end was added keeps stray blanks out of this
    // count.
    return text.size() <= 10 ? "" : text;
}

std::string OptionItemsText(const ParamList& rows)
{
    std::string items = BuildModelText(rows, IDS_OPTIONS_KEYWORD, IDS_SPICE_OPTION_LAST, false);
    // After the insert the newline stands at at + 1, so the search resumes at at + 2; from an
    // earlier place it would find the same newline again.
    for (size_t at = items.find('\n'); at != std::string::npos; at = items.find('\n', at + 2)) items.insert(at, "\r");
    return items;
}

int CheckGearOrder(long order) { return order >= 1 && order <= 6 ? 0 : IDS_GEAR_ORDER_RANGE; }

std::string SupplyFieldText(const char* typed)
{
    const std::string text = Trimmed(typed, kFieldTextSize - 1);
    float value = 0;
    if (!ParseFloat(text.c_str(), &value)) return text;
    char formatted[kEngTextSize];
    FormatEngValue(value, formatted, 'V');
    TrimSpaces(formatted);
    return formatted;
}

bool StoreSupplyField(const char* typed, char* stored, size_t size)
{
    // The typed text is brought to its kept form before comparing, so entering a kept number in
    // another notation is no change.
    const std::string now = SupplyFieldText(typed);
    if (now == Trimmed(stored, kFieldTextSize - 1)) return false;
    CopyString(stored, size, now.c_str());
    return true;
}

// ---- Run-time test points --------------------------------------------------

const char* TestPointWord(int analysis)
{
    static const char* const kWords[kTestPointAnalysisCount] = {"AC", "AC(dB)", "DC", "TRAN"};
    return analysis >= 0 && analysis < kTestPointAnalysisCount ? kWords[analysis] : "";
}

// Sets combine and selected but never clears them, so the caller must clear the form for them to
// mirror the text. "*DC 0 5 *TRAN 1" selects DC with 0, 5 and offset 0, then TRAN with minimum 1,
// its maximum as it was and offset 0.
void ReadTestPointText(const char* text, TestPointForm* form)
{
    const std::vector<std::string> words = WordsOf(text);
    for (size_t i = 0; i < words.size(); ++i) {
        if (StrEqualNoCase(words[i].c_str(), "*Combine")) form->combine = true;
        const int a = AnalysisOfWord(words[i].c_str());
        if (a < 0) continue;
        form->selected[a] = true;
        form->offset[a] = 0;
        float* values[] = {&form->minimum[a], &form->maximum[a], &form->offset[a]};
        for (float* value : values) {
            // A keyword or the end of the text cuts the values short; ++i consumes each value, so
            // the outer loop resumes after the last one.
            if (i + 1 >= words.size() || IsKeyword(words[i + 1].c_str())) break;
            *value = static_cast<float>(ParseEngValue(words[++i].c_str()));
        }
    }
}

FormProblem BuildTestPointText(const TestPointForm& form, std::string* text)
{
    bool any = false;
    for (bool selected : form.selected) any = any || selected;
    if (!any) return {IDS_TEST_POINT_NO_ANALYSIS, 0};
    // Collected apart and stored only on success, so a refused form leaves *text as it was.
    std::string out = form.combine ? "*Combine\r\n" : "";
    for (int a = 0; a < kTestPointAnalysisCount; ++a) {
        if (!form.selected[a]) continue;
        if (!(form.minimum[a] < form.maximum[a])) return {IDS_TEST_POINT_MIN_MAX, MinField(a)};
        char low[kEngTextSize], high[kEngTextSize], line[128];
        std::snprintf(line, sizeof line, "*%s %s %s %g\r\n", TestPointWord(a), FormatEngValue(form.minimum[a], low, 2),
                      FormatEngValue(form.maximum[a], high, 2), static_cast<double>(form.offset[a]));
        out += line;
    }
    *text = out;
    return kNoProblem;
}

std::string MissingTestPointAnalyses(const TestPointForm& form, int analysisBits)
{
    const uint32_t bits = static_cast<uint32_t>(analysisBits);
    std::string missing;
    if ((form.selected[kTestPointAc] || form.selected[kTestPointAcDb]) && !(bits & kAnalysisAc)) missing += "AC ";
    if (form.selected[kTestPointDc] && !(bits & kAnalysisDc)) missing += "DC ";
    if (form.selected[kTestPointTran] && !(bits & kAnalysisTran)) missing += "TRAN ";
    return missing;
}

bool IsRunTimeTestPoint(const ObjList* device)
{
    // The word count is tested before State[10] is read, so a device holding fewer words gives
    // false.
    return device && device->Kind == kKindTestPoint && HeldStateWords(device) > 10 && device->State[10] != 0;
}

char TestPointLabelLetter(const ObjList* testPoint)
{
    const char first = GetLabelValue(testPoint)[0];
    if (std::isalnum(static_cast<unsigned char>(first))) return first;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Deleted devices and the test point itself do not block a letter. With other labels
        // beginning with A and c the result is B; with all 26 taken it falls back to Z, which is
        // then shared.
        bool used = false;
        for (const ObjList* d = OLHead ? OLHead->Next : nullptr; d && d != OLHead && !used; d = d->Next)
            used = d != testPoint && !(d->Flags & kFlagDeleted) && IsRunTimeTestPoint(d) &&
                   std::toupper(static_cast<unsigned char>(GetLabelValue(d)[0])) == letter;
        if (!used) return letter;
    }
    return 'Z';
}

// ---- Value Window ------------------------------------------------------------

int ValueWindowOpeningChoice(int analyses, int meterMode)
{
    const int mode = meterMode & 7;
    return (analyses & kAnalysisTran) && (mode == 1 || mode == 2) ? mode : 0;
}

// With meterMode 10 (binary 1010) and choice 1, clearing the low three bits leaves 8 and the
// result is 9.
int MeterModeWith(int meterMode, int chosen) { return (meterMode & ~7) | (chosen & 7); }
