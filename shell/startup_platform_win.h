// Fills the start-up's system steps with the Windows calls.
#pragma once

void InstallWin32StartupPlatform();
