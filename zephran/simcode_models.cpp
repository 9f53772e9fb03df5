/*
 * Rewrites a SimCode model line as a line for the code model that its code item names. The items
 * are read first, then a table tells which parameters of that model take the delay and which the
 * load. For each of the two, one value is picked from three and given to every parameter listed.
 * The circuit-wide options must be read beforehand, because they decide wherever the model makes
 * no choice of its own.
 */
#include "zephran/simcode_models.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "zephran/text_words.h"

namespace {

// The delay and load parameters of each code model the parts use.
struct CodeModel {
    const char* name;
    const char* delays;  // blank-separated parameter names
    const char* loads;
};

// Names stay in lower case here: the code item is lowered before the lookup, which compares
// exactly.
constexpr CodeModel kCodeModels[] = {
    {"d_and", "rise_delay fall_delay", "input_load"},
    {"d_nand", "rise_delay fall_delay", "input_load"},
    {"d_or", "rise_delay fall_delay", "input_load"},
    {"d_nor", "rise_delay fall_delay", "input_load"},
    {"d_xor", "rise_delay fall_delay", "input_load"},
    {"d_xnor", "rise_delay fall_delay", "input_load"},
    {"d_buffer", "rise_delay fall_delay", "input_load"},
    {"d_inverter", "rise_delay fall_delay", "input_load"},
    {"d_open_c", "open_delay fall_delay", "input_load"},
    {"d_tristate", "delay", "input_load enable_load"},
    {"d_dff", "clk_delay set_delay reset_delay rise_delay fall_delay", "data_load clk_load set_load reset_load"},
    {"d_jkff", "clk_delay set_delay reset_delay rise_delay fall_delay", "jk_load clk_load set_load reset_load"},
    {"d_srff", "clk_delay set_delay reset_delay rise_delay fall_delay", "sr_load clk_load set_load reset_load"},
    {"d_dlatch", "data_delay enable_delay set_delay reset_delay rise_delay fall_delay",
     "data_load enable_load set_load reset_load"},
};

const CodeModel* FindCodeModel(const std::string& name)
{
    for (const CodeModel& m : kCodeModels)
        if (name == m.name) return &m;
    return nullptr;
}

// The items "key=value" between the parentheses of the model.
struct Items {
    std::string code;
    std::string tp, ld;        // "min,typ,max"
    // -1 means that the model makes no choice, so the circuit's option decides.
    int tpChoice = -1, ldChoice = -1;  // the device's 0 (min) or 2 (max); other digits typical
};

Items ReadItems(const std::string& body)
{
    Items items;
    std::istringstream in(body);
    std::string word;
    // Items end at blanks, so a triple must be written without any: "tp=1, 2, 3" would leave only
    // "1,", which Pick rejects.
    while (in >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Lower(word.substr(0, equals)), value = word.substr(equals + 1);
        // A single digit is a choice and anything else is the triple, so both can share a key:
        // "tp=5n,10n,15n tp=2" keeps the triple and sets the choice to 2. A repeated item of the
        // same kind replaces the earlier one.
        const bool choice = value.size() == 1 && value[0] >= '0' && value[0] <= '9';
        if (key == "code") items.code = Lower(value);
        else if (key == "tp" && choice) items.tpChoice = value[0] - '0';
        else if (key == "ld" && choice) items.ldChoice = value[0] - '0';
        else if (key == "tp") items.tp = value;
        else if (key == "ld") items.ld = value;
    }
    return items;
}

// 0 minimum, 1 typical, 2 maximum: the device's choice, else the option.
int Column(int deviceChoice, int option)
{
    if (deviceChoice == 0 || deviceChoice == 2) return deviceChoice;
    // Another digit, such as 1, forces typical even when the circuit's option asks for minimum or
    // maximum.
    if (deviceChoice >= 0) return 1;
    // Options count from 1 and columns from 0: option 3 gives column 2, while 0 or a number out of
    // range gives 1.
    return option >= 1 && option <= 3 ? option - 1 : 1;
}

std::string Pick(const std::string& triple, int column)
{
    std::vector<std::string> values;
    std::string value;
    std::istringstream in(triple);
    while (std::getline(in, value, ',')) values.push_back(value);
    // Demanding exactly three values also keeps the index in range. "5n,10n,15n" with column 2
    // gives "15n"; a missing or incomplete triple gives an empty string, and AddParameters then
    // leaves the parameters out.
    if (values.size() != 3) return std::string();
    return values[static_cast<size_t>(column)];
}

// Each name gets the same value: "rise_delay fall_delay" with 10n appends " rise_delay=10n
// fall_delay=10n". The leading blank is trimmed by the caller.
void AddParameters(std::string* out, const char* names, const std::string& value)
{
    if (value.empty()) return;
    std::istringstream in(names);
    std::string name;
    while (in >> name) *out += " " + name + "=" + value;
}

// The key must be in lower case, like the line. Blanks around the equals sign do no harm:
// "tpmntymx = 3" gives 3. Without a number the result is 0, the same as no option.
int OptionValue(const std::string& lowerLine, const char* key)
{
    const size_t at = lowerLine.find(key);
    if (at == std::string::npos) return 0;
    const size_t equals = lowerLine.find('=', at);
    return equals == std::string::npos ? 0 : std::atoi(lowerLine.c_str() + equals + 1);
}

}  // namespace

DigitalTimingOptions ReadDigitalTimingOptions(const std::vector<std::string>& lines)
{
    DigitalTimingOptions options;
    for (const std::string& line : lines) {
        const std::string t = Lower(Trim(line));
        // Four letters are enough to accept .opt, .option and .options. When several lines set the
        // same option, the last one counts.
        if (t.compare(0, 4, ".opt") != 0) continue;
        if (t.find("tpmntymx") != std::string::npos) options.tp = OptionValue(t, "tpmntymx");
        if (t.find("ldmntymx") != std::string::npos) options.ld = OptionValue(t, "ldmntymx");
    }
    return options;
}

bool MapSimCodeModel(const std::string& line, const DigitalTimingOptions& options, std::string* out,
                     std::string* problem)
{
    std::istringstream in(line);
    std::string keyword, name;
    if (!(in >> keyword >> name) || Lower(keyword) != ".model") return false;
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);
    if (Lower(rest.substr(0, 8)) != "xsimcode") return false;
    // Without a closing parenthesis the body runs to the end of the line.
    const size_t open = rest.find('('), close = rest.rfind(')');
    const std::string body =
        open == std::string::npos ? std::string() : rest.substr(open + 1, close == std::string::npos || close < open ? std::string::npos : close - open - 1);
    const Items items = ReadItems(body);
    const CodeModel* model = FindCodeModel(items.code);
    // The result is still true, since the line was a SimCode model; the caller has to look at
    // problem, and out stays untouched.
    if (!model) {
        *problem = items.code.empty() ? "the SimCode model " + name + " names no code model"
                                      : "the SimCode model " + name + " names the unknown code model " + items.code;
        return true;
    }
    *out = ".model " + name + " " + model->name + "(";
    std::string parameters;
    AddParameters(&parameters, model->delays, Pick(items.tp, Column(items.tpChoice, options.tp)));
    AddParameters(&parameters, model->loads, Pick(items.ld, Column(items.ldChoice, options.ld)));
    *out += Trim(parameters) + ")";
    return true;
}
