// A fresh, empty folder for the running test, named after it, below the
// test's working folder.
#pragma once
#include <string>
#include <vector>

std::string MakeScratchDir();

// The same, made the current folder, so tests can use short relative names.
std::string EnterScratchDir();

// The path of a file in the folder, with the separator of the build's system.
std::string ScratchPath(const std::string& dir, const std::string& name);

// The names of the files and folders in the folder, sorted.
std::vector<std::string> FolderNames(const std::string& dir);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
