/*
 * Shows the screen's display page in a window, scaled to 4:3 with black bars, and passes key
 * events on to the keyboard queue. The caller alternates wait, which may take one event and hold
 * it, with pump, which handles that event and the queued ones and then redraws if something
 * changed and the frame interval has passed. redraw keeps a copy of the page as last drawn and
 * compares against it, so that an ordinary frame touches only the rows that differ.
 */
#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qeva {

namespace {

// The palette as shown now, compared with the last drawn one so that a remapped colour is noticed
// although the page's pixels are the same.
std::array<uint32_t, 16> palette_of(const Screen& screen) {
    std::array<uint32_t, 16> p{};
    for (int i = 0; i < 16; ++i) p[i] = 0xFF000000u | (screen.rgb(i) & 0xFFFFFFu);
    return p;
}

}  // namespace

PixelRect letterbox_4x3(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    PixelRect r;
    // Cross-multiplied to compare w/h with 4/3 in whole numbers, in 64 bits against overflow. A
    // 1920 x 1080 area is too wide: height 1080, width 1440, bars of 240 at each side. A 1000 x
    // 1000 area gives 1000 x 750 with 125 above and below.
    if (static_cast<int64_t>(w) * 3 > static_cast<int64_t>(h) * 4) {
        r.h = h;
        r.w = static_cast<int>(static_cast<int64_t>(h) * 4 / 3);
    } else {
        r.w = w;
        r.h = static_cast<int>(static_cast<int64_t>(w) * 3 / 4);
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

PixelRect initial_window_size(int usable_w, int usable_h) {
    PixelRect r{0, 0, SdlWindow::kDefaultWidth, SdlWindow::kDefaultHeight};
    if (usable_w <= 0 || usable_h <= 0) return r;
    // Room for the window's frame and title bar; whole multiples of 4 x 3.
    PixelRect fit = letterbox_4x3(usable_w - 16, usable_h - 40);
    // Only ever shrinks the default. A usable 1366 x 728 leaves 1350 x 688, which fits 917 x 688;
    // if that is narrower than the default, the width is cut to 916 and the height becomes 687.
    // The floor of 320 x 240 is also the window's minimum size.
    if (fit.w < r.w) {
        r.w = std::max(fit.w / 4 * 4, 320);
        r.h = r.w * 3 / 4;
    }
    return r;
}

// The constructor reports failure by leaving window_ null. The SDL error is copied before the
// half-built object is destroyed, as its clean-up calls SDL again; error may be null.
std::unique_ptr<SdlWindow> SdlWindow::open(const Screen& screen, std::string* error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow(screen));
    if (!w->window_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return w;
}

SdlWindow::SdlWindow(const Screen& screen) : screen_(screen), held_(new SDL_Event{}) {
    // A 640 x 350 picture scaled up needs no graphics card: it is drawn straight onto the
    // window's own surface, which keeps the GL stack (about 90 MB resident) out of the program
    // and lets a frame send only the rows that changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    video_ = true;
    SDL_Rect usable{};
    PixelRect size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                         ? initial_window_size(usable.w, usable.h)
                         : initial_window_size(0, 0);
    window_ = SDL_CreateWindow("qeva", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                               size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return;
    // Drawing depends on the surface, so a window that cannot supply one counts as not opened.
    if (!SDL_GetWindowSurface(window_)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Frames go out no faster than the display shows them.
    SDL_DisplayMode mode{};
    // At 60 Hz this gives 16 ms; rates above 250 Hz are held at 4 ms. Without a known rate the
    // member keeps its initial value.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        min_frame_ms_ = std::max<uint64_t>(1000 / static_cast<uint64_t>(mode.refresh_rate), 4);
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::handle(const SDL_Event& e, Keyboard& keyboard) {
    switch (e.type) {
        case SDL_QUIT: quit_requested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_requested_ = true; break;
                // Any of these can leave the window's content lost or at the wrong size, so the
                // next redraw must draw everything.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: dirty_ = true; break;
                default: break;
            }
            break;
        default: keys_.handle(e, keyboard); break;
    }
}

void SdlWindow::pump(Keyboard& keyboard) {
    // The held event was taken off the queue first, so it is handled before the rest to keep
    // keystrokes in order.
    if (holding_) {
        holding_ = false;
        handle(*held_, keyboard);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, keyboard);
    // A frame that comes too early is not lost: needs_redraw stays true and a later pump draws it.
    if (window_ && needs_redraw() && SDL_GetTicks64() - last_draw_ms_ >= min_frame_ms_) redraw();
}

bool SdlWindow::wait(double max_seconds) {
    // A second wait before pump returns at once; otherwise it would overwrite the event still
    // held.
    if (holding_) return true;
    // The event is taken and held: waiting with no event to fill loses it in some SDL versions.
    double ms = std::ceil(std::clamp(max_seconds, 0.0, 86400.0) * 1000);
    holding_ = SDL_WaitEventTimeout(held_.get(), static_cast<int>(ms)) == 1;
    return holding_;
}

// Unlike pump, draws without regard to the frame interval.
void SdlWindow::present() {
    if (window_ && needs_redraw()) redraw();
}

PixelRect SdlWindow::output_size() const {
    // Asked for afresh each time, because SDL replaces the surface when the window changes size.
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface) return {};
    return {0, 0, surface->w, surface->h};
}

// The size test catches a change of screen height, such as 350 to 200 lines, and the very first
// frame when nothing has been shown.
bool SdlWindow::needs_redraw() const {
    return dirty_ || screen_.generation() != drawn_generation_ ||
           screen_.display_page() != drawn_page_ ||
           shown_.size() != static_cast<size_t>(Screen::kWidth * screen_.height()) ||
           palette_of(screen_) != drawn_palette_;
}

// First picture row that shows page row y or a later one, rounded up to match the rounding down in
// draw_rows. With 350 lines on 480 rows, page row 1 starts at (480 + 349) / 350 = 2; rows 0 and 1
// both show page row 0.
int SdlWindow::picture_row(int y) const {
    const int h = screen_.height();
    return static_cast<int>((static_cast<int64_t>(y) * picture_.h + h - 1) / h);
}

void SdlWindow::draw_rows(SDL_Surface* surface, const uint8_t* page, int y0, int y1) {
    const int w = Screen::kWidth, h = screen_.height();
    const int bytes = surface->format->BytesPerPixel;
    const int last = picture_row(y1);
    for (int dy = picture_row(y0); dy < last; ++dy) {
        // The division must come before the multiplication by w, so that src lands on the start of
        // a page row.
        const uint8_t* src = page + static_cast<int64_t>(dy) * h / picture_.h * w;
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) +
                       static_cast<ptrdiff_t>(picture_.y + dy) * surface->pitch +
                       static_cast<ptrdiff_t>(picture_.x) * bytes;
        if (bytes == 4) {
            auto* out = reinterpret_cast<uint32_t*>(dst);
            for (int x = 0; x < picture_.w; ++x) out[x] = native_[src[source_x_[x]] & 15];
        } else {
            // Copies just the pixel's own bytes, so the next pixel is not overwritten.
            for (int x = 0; x < picture_.w; ++x)
                std::memcpy(dst + x * bytes, &native_[src[source_x_[x]] & 15], bytes);
        }
    }
}

void SdlWindow::redraw() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Leaves the drawn state untouched, so needs_redraw still asks for this frame next time.
    if (!surface || surface->format->BytesPerPixel > 4) return;
    const int w = Screen::kWidth, h = screen_.height();
    const int page = screen_.display_page();
    const uint8_t* src = screen_.page_pixels(page);
    const auto palette = palette_of(screen_);
    const PixelRect pic = letterbox_4x3(surface->w, surface->h);
    const bool whole = dirty_ || page != drawn_page_ || palette != drawn_palette_ ||
                       !(pic == picture_) || shown_.size() != static_cast<size_t>(w * h);
    if (whole) {
        picture_ = pic;
        for (int i = 0; i < 16; ++i)
            native_[i] = SDL_MapRGB(surface->format, (palette[i] >> 16) & 255,
                                    (palette[i] >> 8) & 255, palette[i] & 255);
        source_x_.resize(static_cast<size_t>(std::max(pic.w, 0)));
        // Source column for each picture column, worked out once per layout: at width 960, column
        // 3 reads 3 * 640 / 960 = 2.
        for (int x = 0; x < pic.w; ++x) source_x_[x] = x * w / pic.w;
        // Blacks out the bars and the old picture alike, which is why every row has to be drawn
        // again afterwards.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        shown_.resize(static_cast<size_t>(w) * h);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // Only the bands of rows that differ from what the window shows are drawn and sent.
    std::vector<SDL_Rect> bands;
    rows_drawn_ = 0;
    auto changed = [&](int row) {
        // When whole is set the comparison is skipped, as shown_ may hold rows of another page or
        // height.
        return whole || std::memcmp(src + row * w, shown_.data() + row * w, w) != 0;
    };
    for (int y = 0; y < h;) {
        if (!changed(y)) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < h && changed(end)) ++end;
        draw_rows(surface, src, y, end);
        std::memcpy(shown_.data() + y * w, src + y * w, static_cast<size_t>(end - y) * w);
        const int top = picture_row(y), bottom = picture_row(end);
        // In a picture lower than the page some page rows get no picture row: with 240 rows for
        // 350 lines, page row 3 spans 3 to 3 and there is nothing to send.
        if (bottom > top) bands.push_back({pic.x, pic.y + top, pic.w, bottom - top});
        rows_drawn_ += end - y;
        y = end;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // The full update also sends the bars, which no band covers.
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (!bands.empty())
        SDL_UpdateWindowSurfaceRects(window_, bands.data(), static_cast<int>(bands.size()));

    dirty_ = false;
    drawn_generation_ = screen_.generation();
    drawn_page_ = page;
    drawn_palette_ = palette;
    last_draw_ms_ = SDL_GetTicks64();
    ++frames_;
}

}  // namespace qeva
