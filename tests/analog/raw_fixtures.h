// Small raw result files for the reader's tests, built in memory.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>

// Little-endian doubles, as the binary form stores them.
inline std::string Doubles(std::initializer_list<double> values)
{
    std::string bytes;
    for (double v : values) {
        unsigned char b[8];
        std::memcpy(b, &v, 8);
        bytes.append(reinterpret_cast<const char*>(b), 8);
    }
    return bytes;
}

inline std::string RawHeader(const std::string& plotName, const std::string& flags, int variables, int points,
                             const std::string& variableLines)
{
    return "Title: test circuit\nDate: today\nPlotname: " + plotName + "\nFlags: " + flags +
           "\nNo. Variables: " + std::to_string(variables) + "\nNo. Points: " + std::to_string(points) +
           "\nVariables:\n" + variableLines;
}
