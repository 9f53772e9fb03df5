// Fills the user-interface seam with the real Win32 calls.
#pragma once

void InstallWin32Seam();
