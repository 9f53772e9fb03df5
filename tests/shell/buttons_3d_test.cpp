// The owner-drawn 3-D buttons, pixel by pixel in a 24-bit DIB section.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/buttons_3d_win.h"
#include "shell/shell_handles_win.h"
#include "tests/support/scripted_seam.h"

namespace {

// No frame colour equals this one, so a pixel still holding it was not drawn on. The three
// channels differ, which makes a mix-up of red and blue in At show as '?' in a picture.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A memory DC on a DIB section of width by height, filled with kUntouched.
class DibCanvas {
public:
    DibCanvas(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down: row 0 is the top row in memory, so At can go
        // straight to y * stride without turning the picture over.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        HBRUSH brush = CreateSolidBrush(kUntouched);
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    ~DibCanvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the DC gets its old
        // bitmap back first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const
    {
        // GDI may hold drawing calls in a batch. They must be finished before the bits are read
        // directly, or At could return the pixels from before the drawing.
        GdiFlush();
        // DIB rows are padded to a multiple of 4 bytes: at width 10 a row has 30 bytes of pixels
        // and takes (30 + 3) & ~3 = 32.
        const int stride = (width_ * 3 + 3) & ~3;
        const unsigned char* p = static_cast<const unsigned char*>(bits_) + y * stride + x * 3;
        // A 24-bit DIB stores each pixel as blue, green, red, the reverse of the argument order of
        // RGB.
        return RGB(p[2], p[1], p[0]);
    }
    // One letter per pixel: K black, W white, D dark grey, L light grey,
    // . untouched, ? anything else.
    std::vector<std::string> Picture() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                const COLORREF c = At(x, y);
                row += c == RGB(0, 0, 0) ? 'K' : c == RGB(255, 255, 255) ? 'W' : c == kFrameDarkGrey ? 'D'
                       : c == kFrameLightGrey ? 'L' : c == kUntouched ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    // The memory belongs to bitmap_ and goes with it in the destructor, so it is not freed
    // separately.
    void* bits_ = nullptr;
};

// The frame adds three pixels on each side of the face, so 4 by 2 fills the 10 by 8 canvas
// exactly. The dots in the middle show that the frame leaves the face itself alone.
TEST(Buttons3DTest, RaisedFrameAroundAFourByTwoFace)
{
    DibCanvas canvas(10, 8);
    Draw3DFrame(canvas.dc(), 0, 0, 4, 2, 0);
    const std::vector<std::string> expected = {
        ".KKKKKKKK.",
        "KWWWWWWWDK",
        "KWWWWWWDDK",
        "KWW....DDK",
        "KWW....DDK",
        "KWDDDDDDDK",
        "KDDDDDDDDK",
        ".KKKKKKKK.",
    };
    EXPECT_EQ(canvas.Picture(), expected);
}

// The canvas is larger than the 10 by 8 frame, which starts at x = 1, so a stroke outside it would
// show in columns 0 and 11 or in row 8. Inside, 5 by 3 pixels stay untouched, one more each way
// than the face.
TEST(Buttons3DTest, PressedFrameShadesTopAndLeftOnly)
{
    DibCanvas canvas(12, 9);
    Draw3DFrame(canvas.dc(), 1, 0, 4, 2, 1);
    const std::vector<std::string> expected = {
        "..KKKKKKKK..",
        ".KKKKKKKKKK.",
        ".KKDDDDDDDK.",
        ".KKDLLLLLLK.",
        ".KKDL.....K.",
        ".KKDL.....K.",
        ".KKDL.....K.",
        "..KKKKKKKK..",
        "............",
    };
    EXPECT_EQ(canvas.Picture(), expected);
}

// Fields not set here stay zero, hwndItem among them; a test that needs a window sets it
// afterwards.
DRAWITEMSTRUCT Item(HDC dc, RECT r, UINT state)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hDC = dc;
    item.rcItem = r;
    return item;
}

// The 10 by 8 item leaves a 4 by 2 face. Raised, it starts at (3, 3); pressed, at (4, 4), so
// column 8 and row 6 keep untouched pixels beside it.
TEST(Buttons3DTest, BlankFaceIsLightGreyAndMovesWhenPressed)
{
    DibCanvas up(10, 8), down(10, 8);
    DRAWITEMSTRUCT item = Item(up.dc(), RECT{0, 0, 10, 8}, 0);
    EXPECT_EQ(DrawButtonFaceImpl(&item, "", 0, 1), 1);
    item = Item(down.dc(), RECT{0, 0, 10, 8}, ODS_SELECTED);
    EXPECT_EQ(DrawButtonFaceImpl(&item, "", 0, 1), 1);
    const std::vector<std::string> raised = {
        ".KKKKKKKK.", "KWWWWWWWDK", "KWWWWWWDDK", "KWWLLLLDDK",
        "KWWLLLLDDK", "KWDDDDDDDK", "KDDDDDDDDK", ".KKKKKKKK.",
    };
    const std::vector<std::string> pressed = {
        ".KKKKKKKK.", "KKKKKKKKKK", "KKDDDDDDDK", "KKDLLLLLLK",
        "KKDLLLLL.K", "KKDLLLLL.K", "KKDL.....K", ".KKKKKKKK.",
    };
    EXPECT_EQ(up.Picture(), raised);
    EXPECT_EQ(down.Picture(), pressed);
}

// The same bitmap is drawn enabled and disabled, and the two canvases are compared pixel by pixel.
// "#17" is the Windows string form of the integer resource id 17.
TEST(Buttons3DTest, DisabledFaceGetsALightGreyCheckerboard)
{
    ProgramInstance = GetModuleHandleA(nullptr);
    const RECT r{0, 0, 40, 30};
    DibCanvas enabled(40, 30), disabled(40, 30);
    DRAWITEMSTRUCT item = Item(enabled.dc(), r, 0);
    ASSERT_EQ(DrawButtonFaceImpl(&item, "#17", 0, 0), 1);
    item = Item(disabled.dc(), r, ODS_DISABLED);
    ASSERT_EQ(DrawButtonFaceImpl(&item, "#17", 0, 0), 1);
    int differing = 0;
    // These bounds are the item less the three-pixel frame: a face of 34 by 24 out of 40 by 30.
    for (int y = 3; y < 27; ++y) {
        for (int x = 3; x < 37; ++x) {
            // (3, 3) and (4, 4) have even sums and turn grey, while (4, 3) has an odd one and must
            // keep the bitmap's colour.
            const bool grey = ((x - 3) + (y - 3)) % 2 == 0;  // from the face's first pixel
            if (grey) EXPECT_EQ(disabled.At(x, y), kFrameLightGrey) << x << "," << y;
            else EXPECT_EQ(disabled.At(x, y), enabled.At(x, y)) << x << "," << y;
            if (enabled.At(x, y) != disabled.At(x, y)) ++differing;
        }
    }
    EXPECT_GT(differing, 0);  // the bitmap is not light grey itself
    // The frame is the same in both.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(disabled.At(x, 0), enabled.At(x, 0));
}

TEST(Buttons3DTest, MissingBitmapSaysSoAndDrawsNoFrame)
{
    // The seam has to be in place before the drawing call, so that the message box is recorded for
    // the check below.
    ScriptedSeam& seam = InstallScriptedSeam();
    ProgramInstance = GetModuleHandleA(nullptr);
    DibCanvas canvas(10, 8);
    DRAWITEMSTRUCT item = Item(canvas.dc(), RECT{0, 0, 10, 8}, 0);
    EXPECT_EQ(DrawButtonFaceImpl(&item, "NOSUCHBITMAP", 0, 1), 0);
    const auto boxes = seam.CallsOf(SeamCall::kMessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot load bitmap  NOSUCHBITMAP");
    // A raised frame would make this pixel white.
    EXPECT_EQ(canvas.At(1, 1), kUntouched);
}

TEST(Buttons3DTest, OnlyButtonsTitledVrq3dButtonAreDrawn)
{
    // Neither window is shown; they exist to give the item a title to be recognised by.
    HWND plain = CreateWindowA("BUTTON", "OK", WS_POPUP, 0, 0, 10, 8, nullptr, nullptr, nullptr, nullptr);
    HWND bevel = CreateWindowA("BUTTON", "vrq3dbutton", WS_POPUP, 0, 0, 10, 8, nullptr, nullptr, nullptr, nullptr);
    DibCanvas canvas(10, 8);
    DRAWITEMSTRUCT item = Item(canvas.dc(), RECT{0, 0, 10, 8}, 0);
    item.hwndItem = plain;
    EXPECT_FALSE(Draw3DButtonImpl(nullptr, &item));
    EXPECT_EQ(canvas.At(1, 0), kUntouched);
    // The right title is not enough: with another control type the same window is refused, and
    // both conditions must hold.
    item.CtlType = ODT_STATIC;
    item.hwndItem = bevel;
    EXPECT_FALSE(Draw3DButtonImpl(nullptr, &item));
    item.CtlType = ODT_BUTTON;
    EXPECT_TRUE(Draw3DButtonImpl(nullptr, &item));
    EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(4, 4), kFrameLightGrey);
    DestroyWindow(plain);
    DestroyWindow(bevel);
}

}  // namespace
