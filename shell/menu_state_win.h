// The menu and tool seam of the program: the frame's menu and GRIPBAR's
// tool bar.
#pragma once

void InstallWin32MenuSeam();
