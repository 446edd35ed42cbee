// The SDL window: shows the screen's display page at the 4:3 proportions of the monitors the
// layout was drawn for, and turns key presses into DOS key texts for the keyboard queue.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_keys.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace qeva {

class Keyboard;
class Screen;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 area centred in an output of w x h pixels (black bars fill the rest).
PixelRect letterbox_4x3(int w, int h);
// The window's first size: 1280 x 960, or the largest 4:3 size that fits, frame included, in a
// smaller usable desktop area (0 x 0 when unknown).
PixelRect initial_window_size(int usable_w, int usable_h);

class SdlWindow {
public:
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 960;

    // Opens the window on the video driver SDL chooses (SDL_VIDEODRIVER=dummy works headless).
    // Returns null and sets *error when there is no display or the window cannot be made.
    static std::unique_ptr<SdlWindow> open(const Screen& screen, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every pending window event without waiting: keys go into the keyboard queue, the
    // close button sets quit_requested(). Then redraws when the screen changed (at most about
    // 60 times a second).
    void pump(Keyboard& keyboard);
    // Waits up to max_seconds for a window event (held for the next pump). True when one came.
    bool wait(double max_seconds);
    // Redraws now when the display page, its palette or the window changed.
    void present();
    bool quit_requested() const { return quit_requested_; }
    // The descriptor the window's events arrive on (the X server connection), or -1 when the
    // video driver has none to offer: a wait on it wakes for keys and exposures at once.
    int event_fd() const;
    // Seconds until pump() would draw a pending change (0: now), or max_seconds when nothing
    // waits to be drawn.
    double next_frame_in(double max_seconds) const;
    // Size in pixels of the drawable area (the picture is letterbox_4x3 of it).
    PixelRect output_size() const;
    SDL_Window* sdl_window() const { return window_; }
    // Number of redraws so far, how many of the page's rows the last one drew (all of them
    // after a change of page, palette or window, else those with a change), and how many of the
    // page's pixels it drew (the changed rows cut to the blocks of columns that changed).
    uint64_t frames() const { return frames_; }
    int rows_drawn() const { return rows_drawn_; }
    int pixels_drawn() const { return pixels_drawn_; }

private:
    explicit SdlWindow(const Screen& screen);
    void handle(const SDL_Event& event, Keyboard& keyboard);
    bool needs_redraw() const;
    void redraw();
    // The first row of the picture that shows page row y or one below it (the picture's height
    // for y = the page's height).
    int picture_row(int y) const;
    // The first column of the picture that shows page column x or one right of it.
    int picture_col(int x) const;
    // Draws page rows [y0, y1) between page columns [x0, x1), scaled, into the letterboxed
    // picture on surface.
    void draw_block(SDL_Surface* surface, const uint8_t* page, int y0, int y1, int x0, int x1);

    const Screen& screen_;
    SdlKeyTranslator keys_;
    std::unique_ptr<SDL_Event> held_;  // the event wait() took, for the next pump
    bool holding_ = false;
    SDL_Window* window_ = nullptr;
    bool video_ = false;           // the video subsystem was started by this window
    bool dirty_ = true;            // exposed or resized since the last redraw
    bool quit_requested_ = false;
    uint64_t drawn_generation_ = 0;
    int drawn_page_ = -1;
    std::array<uint32_t, 16> drawn_palette_{};
    std::vector<uint8_t> shown_;   // the page's pixels as last drawn, to find the changed rows
    PixelRect picture_;            // where the picture sits on the window surface
    std::array<uint32_t, 16> native_{};  // the palette in the surface's pixel format
    // For two neighbouring page pixels a (low four bits) and b (high four), the four picture
    // pixels a a b b of a picture twice the page's width.
    std::array<std::array<uint32_t, 4>, 256> pairs_{};
    std::vector<int> source_x_;    // for each picture column, the page column shown there
    std::vector<SDL_Rect> rects_;  // the picture areas the frame sends
    uint64_t last_draw_ms_ = 0;
    uint64_t min_frame_ms_ = 15;
    uint64_t frames_ = 0;
    int rows_drawn_ = 0;
    int pixels_drawn_ = 0;
};

}  // namespace qeva
