#include "library/device_menus_win.h"

#include <windows.h>

#include <cstdio>

#include "library/device_menus.h"
#include "model/messages.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"

namespace {

constexpr char kTooManyMenus[] = "Maximum library menus exceeded";
constexpr char kNoMenus[] = "Can not create library menus";
// The window list popup (View) gets the circuit window's item.
constexpr int kWindowListPopup = 3;

HWND Frame() { return static_cast<HWND>(MainWindowUi); }

// The Help popup made last time (0: none yet).
HMENU HelpMenu = nullptr;

// Takes a popup off the menu bar and destroys it with its own popups.
void RemovePopup(HMENU bar, HMENU popup)
{
    if (!popup) return;
    for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i)
        if (GetSubMenu(bar, i) == popup) RemoveMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
    DestroyMenu(popup);
}

// Only the two popups this builder owns go: the rest of the bar keeps its
// items and check marks.
void RemoveDeviceMenus(HMENU bar)
{
    if (DeviceMenuCount) RemovePopup(bar, static_cast<HMENU>(DeviceMenus[1]));
    RemovePopup(bar, HelpMenu);
    for (void*& menu : DeviceMenus) menu = nullptr;
    DeviceMenuCount = 0;
    HelpMenu = nullptr;
}

const char* Fail(const char* text)
{
    SetFrameCaption(IDS_PRODUCT_NAME);
    return text;
}

HMENU NewPopup()
{
    HMENU menu = CreatePopupMenu();
    if (menu) DeviceMenus[++DeviceMenuCount] = menu;
    return menu;
}

const char* AppendHotKeyItems(HMENU devices)
{
    DeviceMenuItem items[kDeviceMenuItemMax];
    const int count = ListDeviceMenuItems(items, kDeviceMenuItemMax);
    HMENU popup = nullptr;
    int popupNumber = 0;
    for (int i = 0; i < count; ++i) {
        if (items[i].popup != popupNumber) {
            if (DeviceMenuCount + 1 >= kMaxDeviceMenus) return kTooManyMenus;
            popup = NewPopup();
            if (!popup) return kNoMenus;
            popupNumber = items[i].popup;
            char name[24];
            std::snprintf(name, sizeof name, kHotkeysMenuFormat, popupNumber);
            AppendMenuA(devices, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), name);
        }
        AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(items[i].id), items[i].text);
        DeviceMenuNextId = items[i].id;
    }
    return nullptr;
}

bool AppendHelpMenu(HMENU bar)
{
    HelpMenu = CreatePopupMenu();
    if (!HelpMenu) return false;
    HelpTopicsMenuId = ++DeviceMenuNextId;
    AppendMenuA(HelpMenu, MF_STRING, static_cast<UINT_PTR>(HelpTopicsMenuId), kHelpTopicsItemText);
    ++DeviceMenuNextId;
    AppendMenuA(HelpMenu, MF_SEPARATOR, static_cast<UINT_PTR>(DeviceMenuNextId), nullptr);
    AboutMenuId = ++DeviceMenuNextId;
    AppendMenuA(HelpMenu, MF_STRING, static_cast<UINT_PTR>(AboutMenuId), kAboutItemText);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(HelpMenu), kHelpMenuText);
    return true;
}

}  // namespace

const char* BuildDeviceMenus()
{
    HMENU bar = Frame() ? GetMenu(Frame()) : nullptr;
    if (!bar) return Fail(kNoMenus);
    RemoveDeviceMenus(bar);
    DeviceMenuNextId = 0;
    HMENU devices = NewPopup();
    if (!devices) return Fail(kNoMenus);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(devices), kDevicesMenuText);
    AppendMenuA(devices, MF_STRING, 1, kLibraryItemText);
    HMENU macros = NewPopup();
    if (!macros) return Fail(kNoMenus);
    AppendMenuA(macros, MF_STRING, IDM_SAVE_ASCII_LIBRARY, kSaveAsciiItemText);
    AppendMenuA(macros, MF_STRING, IDM_CONVERT_ASCII_LIBRARY, kConvertAsciiItemText);
    AppendMenuA(devices, MF_POPUP, reinterpret_cast<UINT_PTR>(macros), kMacrosMenuText);
    if (const char* failure = AppendHotKeyItems(devices)) return Fail(failure);
    if (!AppendHelpMenu(bar)) return Fail(kNoMenus);
    HMENU windows = GetSubMenu(bar, kWindowListPopup);
    if (CircuitWindowOpen && windows && GetMenuState(windows, IDM_WINDOW_1, MF_BYCOMMAND) == 0xFFFFFFFFu) {
        AppendMenuA(windows, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(windows, MF_STRING, IDM_WINDOW_1, "&1 Circuit\tALT+1");
    }
    // Before the frame first shows, Wine would take DrawMenuBar's frame
    // change as the moment to apply WS_MAXIMIZE, sizing the client beyond
    // the window; the first show draws the bar anyway.
    if (IsWindowVisible(Frame())) DrawMenuBar(Frame());
    return nullptr;
}

void InstallDeviceMenus() { ModelNotices.BuildDeviceMenus = BuildDeviceMenus; }
