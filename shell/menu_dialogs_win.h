// Fills the menu handlers' dialog table with the program's dialogs.
#pragma once

void InstallMenuDialogs();
