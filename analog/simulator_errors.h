// What the simulator's error file says about the last run.
#pragma once

// 1: results without complaints; -1: results with warnings; 0: an error
// (the raw file is deleted) or no raw file. With offer set the user is told
// and may read the messages in NOTEPAD; declining to read warnings gives 1.
int CheckSimulatorErrors(int offer);
