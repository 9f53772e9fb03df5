// Turns the STRINGTABLE of an .rc file into a C++ table for the native
// build, so the native program shows the same texts as the Windows one.
// Each entry stands on one line as: id, comma, quoted text. Lines outside
// BEGIN/END and comments are skipped. The texts' escapes (\t, \r, \n, \\)
// are the same in both languages; a doubled quote becomes \".
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string id;
    std::string literal;
    int line;
};

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Converts the quoted rc text starting at quote into a C++ literal.
bool ConvertLiteral(const std::string& line, size_t quote, std::string* out)
{
    std::string literal = "\"";
    for (size_t i = quote + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
                literal += "\\\"";
                ++i;
                continue;
            }
            if (!Trim(line.substr(i + 1)).empty()) return false;
            *out = literal + "\"";
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= line.size()) return false;
            literal += c;
            literal += line[++i];
            continue;
        }
        literal += c;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: rc_strings_to_cpp STRINGS.rc OUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::vector<Entry> entries;
    bool inTable = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = Trim(line);
        if (text.empty() || text.rfind("//", 0) == 0) continue;
        if (text == "BEGIN") {
            inTable = true;
            continue;
        }
        if (text == "END") {
            inTable = false;
            continue;
        }
        if (!inTable) continue;
        const size_t comma = text.find(',');
        const size_t quote = text.find('"');
        Entry entry;
        if (comma == std::string::npos || quote == std::string::npos || quote < comma ||
            !ConvertLiteral(text, quote, &entry.literal)) {
            std::cerr << argv[1] << ":" << number << ": not an entry of the form: id, \"text\"\n";
            return 1;
        }
        entry.id = Trim(text.substr(0, comma));
        entry.line = number;
        entries.push_back(entry);
    }
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (entries[i].id == entries[j].id) {
                std::cerr << argv[1] << ":" << entries[i].line << ": " << entries[i].id << " given twice\n";
                return 1;
            }
    std::ofstream out(argv[2]);
    out << "// Generated from " << argv[1] << ". Do not edit.\n"
        << "#include \"model/string_table.h\"\n#include \"resources/resource_ids.h\"\n\n"
        << "extern const StringTableEntry kStringTable[] = {\n";
    for (const Entry& entry : entries) out << "    {" << entry.id << ", " << entry.literal << "},\n";
    out << "};\n"
        << "extern const size_t kStringTableSize = sizeof kStringTable / sizeof kStringTable[0];\n";
    return out ? 0 : 1;
}
