// Where every WM_COMMAND id goes: the command table (handler, help topic,
// whether the frame opens a dialog for it) and the fall-back rules of
// MainCommand for ids outside the table. Window-free: the Windows side
// (command_routing_win.cpp) carries the choice out.
#pragma once
#include "model/ui_seam.h"

// A command handler of MainCommand; it reports its own failures.
using CommandHandler = void (*)(UiHandle window, int id);

struct CommandEntry {
    int id;
    int helpTopic;          // 0: none; help then posts ZORHelpMessage
    CommandHandler handler; // null: the frame's own or a dialog command
    bool opensDialog;       // DoDialogCommand launches a dialog for it
};

// The entry of a command id from IDM_CONVERT_FAILED to IDM_TILE_WINDOWS, or
// null.
const CommandEntry* FindCommand(int id);
// The help topic of a menu command in help mode (Open to Tile Windows), 0
// none.
int MenuCommandHelpTopic(int id);
// One of the 32 commands that DoDialogCommand turns into a dialog.
bool IsDialogCommand(int id);

// What MainCommand does with one id.
enum class RouteKind {
    kHandler,        // run the table's handler
    kAbout,          // the tool-window library's About box
    kHelpTopics,     // the help contents
    kPlaceDevice,    // place the device of a menu item or a string id
    kPlaceLadders,   // the ladder, then the second ladder
    kWindowMenu,     // bring up the window named by the menu item
    kNothing,
};
struct CommandRoute {
    RouteKind kind;
    CommandHandler handler;  // for kHandler
    bool updateMenus;        // every command but Exit updates the menus
};

// The route of an id under the current state (device menu ids, the Help
// popup's ids, an analog run's results on screen).
CommandRoute ChooseCommandRoute(int id);
// The ids whose command places a device when no table entry takes them: the
// hot-key texts of the keyboard and the big bar, and the multimeter and
// ladder texts the big bar sends.
bool IsDevicePlacementId(int id);
