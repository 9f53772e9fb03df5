// A stand-in for the program's main frame, as ZEPHRAN and CVRT find it: a
// hidden window of class "ZORFERQUILL" that collects the completion
// commands the helper programs post to it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Starts the program with the arguments and pumps the stand-in's messages
// until a command with an id from first to last arrives (at most waitMs),
// then afterMs longer to see that no second one follows. Returns the ids in
// the order they came; empty when none came or the program did not start.
std::vector<WPARAM> RunAndCollectCompletions(const std::string& exe, const std::string& arguments, WORD first,
                                             WORD last, DWORD waitMs, DWORD afterMs);

// The path with '/' turned into '\'.
std::string WindowsPath(std::string path);
