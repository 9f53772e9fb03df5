// The Devices and Help popups made on a frame with the program's menu:
// their items and ids, and a rebuild that leaves the rest of the menu bar,
// the circuit's window item and its check marks as they were.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "library/device_menus.h"
#include "library/device_menus_win.h"
#include "library/hot_keys.h"
#include "model/model_state.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kViewPopup = 3;

std::string ItemText(HMENU menu, int position)
{
    char text[80] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

int CountById(HMENU menu, UINT id)
{
    int count = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuItemID(menu, i) == id) ++count;
    return count;
}

class DeviceMenuBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = CreateWindowA("STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                              LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_MENU)), nullptr,
                              nullptr);
        ASSERT_NE(nullptr, frame);
        MainWindowUi = frame;
        popups = GetMenuItemCount(GetMenu(frame));
    }
    void TearDown() override
    {
        FreeHotKeys();
        CircuitWindowOpen = 0;
        MainWindowUi = nullptr;
        DestroyWindow(frame);
    }
    HWND frame = nullptr;
    int popups = 0;
};

TEST_F(DeviceMenuBar, PopupsHoldTheHotKeyItemsUnderTheirIds)
{
    ASSERT_EQ(nullptr, BuildDeviceMenus());
    HMENU bar = GetMenu(frame);
    ASSERT_EQ(popups + 2, GetMenuItemCount(bar));
    EXPECT_EQ("Devices", ItemText(bar, popups));
    EXPECT_EQ("Help", ItemText(bar, popups + 1));
    HMENU devices = GetSubMenu(bar, popups);
    ASSERT_EQ(5, GetMenuItemCount(devices));
    EXPECT_EQ("Library", ItemText(devices, 0));
    EXPECT_EQ(1u, GetMenuItemID(devices, 0));
    EXPECT_EQ("Macros", ItemText(devices, 1));
    const int sizes[] = {24, 24, 13};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ("Hotkeys" + std::to_string(k + 1), ItemText(devices, k + 2));
        EXPECT_EQ(sizes[k], GetMenuItemCount(GetSubMenu(devices, k + 2)));
    }
    HMENU first = GetSubMenu(devices, 2);
    EXPECT_EQ("Browse...\tX", ItemText(first, 0));
    EXPECT_EQ(1u, GetMenuItemID(first, 0));
    EXPECT_EQ(62, HelpTopicsMenuId);
    EXPECT_EQ(64, AboutMenuId);
    EXPECT_EQ(64, DeviceMenuNextId);
    HMENU macros = GetSubMenu(devices, 1);
    EXPECT_EQ(static_cast<UINT>(IDM_SAVE_ASCII_LIBRARY), GetMenuItemID(macros, 0));
    EXPECT_EQ(static_cast<UINT>(IDM_CONVERT_ASCII_LIBRARY), GetMenuItemID(macros, 1));
}

TEST_F(DeviceMenuBar, RebuildsKeepTheWindowItemAndTheChecks)
{
    CircuitWindowOpen = 1;
    ASSERT_EQ(nullptr, BuildDeviceMenus());
    HMENU bar = GetMenu(frame);
    HMENU view = GetSubMenu(bar, kViewPopup);
    EXPECT_EQ(1, CountById(view, IDM_WINDOW_1));
    CheckMenuItem(bar, IDM_DISPLAY_TOOLBAR, MF_BYCOMMAND | MF_CHECKED);
    HotKeyOverrides[HotKeySlot('q')] = _strdup("q");
    ASSERT_EQ(nullptr, BuildDeviceMenus());
    ASSERT_EQ(nullptr, BuildDeviceMenus());
    EXPECT_EQ(popups + 2, GetMenuItemCount(bar));
    EXPECT_EQ(1, CountById(view, IDM_WINDOW_1));
    EXPECT_TRUE(GetMenuState(bar, IDM_DISPLAY_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    HMENU devices = GetSubMenu(bar, popups);
    EXPECT_EQ(24, GetMenuItemCount(GetSubMenu(devices, 3)));
    EXPECT_EQ(12, GetMenuItemCount(GetSubMenu(devices, 4)));
    EXPECT_EQ(61, HelpTopicsMenuId);
}

}  // namespace
