// MainCommand: the frame's and the circuit window's way to every command
// handler. It lives with the program, since the About box is the
// tool-window library's.
#include "gripbar/gripbar.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"
#include "shell/command_handlers.h"
#include "shell/command_routing.h"
#include "shell/command_routing_win.h"
#include "shell/device_placement.h"
#include "shell/menu_state.h"
#include "shell/plot_window_layout_win.h"
#include "shell/shell_state.h"
#include "shell/ui_utilities.h"

int MainCommand(HWND window, UINT, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // ZEPHRAN's completions carry the tag of the run they end.
    if (id >= IDM_SIM_NO_RESULTS && id <= IDM_SIM_RESULTS) SimCompletionTag = static_cast<long>(lParam);
    const CommandRoute route = ChooseCommandRoute(id);
    switch (route.kind) {
    case RouteKind::kHandler:
        route.handler(window, id);
        break;
    case RouteKind::kAbout:
        AboutGripBar(window, 0, "V5.04 32-bit");
        break;
    case RouteKind::kHelpTopics:
        ShowContextHelp(window, kHelpFinder, 0);
        break;
    case RouteKind::kPlaceDevice:
        PlaceLibraryDevice(id, nullptr, nullptr);
        break;
    case RouteKind::kPlaceLadders:
        PlaceLibraryDevice(IDS_DEVICE_LADDER, nullptr, nullptr);
        PlaceLibraryDevice(IDS_LADDER_SECOND, nullptr, nullptr);
        break;
    case RouteKind::kWindowMenu:
        WindowMenuCommand(id);
        break;
    case RouteKind::kNothing:
        break;
    }
    if (route.updateMenus) UpdateMenus();
    return 1;
}
