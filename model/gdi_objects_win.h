// GDI objects and device contexts that give themselves back on every way out
// of a scope: an owned pen, brush, font, bitmap or region is deleted, an
// object selected into a DC is replaced by the one it displaced, and a DC is
// released, deleted or its paint ended. Objects still live exactly as long
// as the drawing that made them.
//
// Every object made through these and every deletion is counted, and so is
// every DC taken and given back, so that a test can show that a paint
// leaves nothing behind (GetGuiResources always answers 0 under Wine).
#pragma once
#include <windows.h>

struct GdiTally {
    long objectsMade;
    long objectsDeleted;
    long dcsTaken;
    long dcsGiven;
};
inline GdiTally GdiCounts{0, 0, 0, 0};

// Takes a newly made object (null: none was made) into the count.
template <typename Handle>
Handle CountGdiObject(Handle made)
{
    if (made) ++GdiCounts.objectsMade;
    return made;
}
// Deletes an object that was counted when it was made.
inline void DeleteGdiObject(HGDIOBJ object)
{
    if (object && DeleteObject(object)) ++GdiCounts.objectsDeleted;
}

// A pen, brush, font, bitmap or region this scope made and deletes.
template <typename Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle made) : handle_(CountGdiObject(made)) {}
    ~GdiObject() { DeleteGdiObject(handle_); }
    GdiObject(GdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other) {
            DeleteGdiObject(handle_);
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    Handle handle_ = nullptr;
};
using OwnedPen = GdiObject<HPEN>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedFont = GdiObject<HFONT>;
using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedRegion = GdiObject<HRGN>;

// An object selected into a DC for this scope; the object it displaced goes
// back at the end. A null DC or object selects nothing. Declare it after the
// object it selects, so the object is deselected before it is deleted.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject()
    {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // False when the selection failed.
    explicit operator bool() const { return previous_ != nullptr; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The DC of a window (GetDC; a null window is the screen), released at the end.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window))
    {
        if (dc_) ++GdiCounts.dcsTaken;
    }
    ~WindowDc()
    {
        if (dc_ && ReleaseDC(window_, dc_)) ++GdiCounts.dcsGiven;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory DC compatible with another (CreateCompatibleDC), deleted at the end.
class MemoryDc {
public:
    explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like))
    {
        if (dc_) ++GdiCounts.dcsTaken;
    }
    ~MemoryDc()
    {
        if (dc_ && DeleteDC(dc_)) ++GdiCounts.dcsGiven;
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// The DC of a WM_PAINT (BeginPaint); the paint ends at the end.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_))
    {
        if (dc_) ++GdiCounts.dcsTaken;
    }
    ~PaintDc()
    {
        EndPaint(window_, &paint_);
        if (dc_) ++GdiCounts.dcsGiven;
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;

    HDC Get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};
