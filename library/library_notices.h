// The device library's slots of the model's notice table.
#pragma once

// Frees the class tree before the library entries it points at go, and
// builds it again once the libraries were read.
void InstallLibraryNotices();
