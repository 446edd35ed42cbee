#include "platform/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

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

int SdlWindow::event_fd() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

double SdlWindow::next_frame_in(double max_seconds) const {
    if (!window_ || !needs_redraw()) return max_seconds;
    const uint64_t since = SDL_GetTicks64() - last_draw_ms_;
    if (since >= min_frame_ms_) return 0;
    return std::min(max_seconds, static_cast<double>(min_frame_ms_ - since) / 1000.0);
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

int SdlWindow::picture_col(int x) const {
    return static_cast<int>((static_cast<int64_t>(x) * picture_.w + Screen::kWidth - 1) /
                            Screen::kWidth);
}

void SdlWindow::draw_block(SDL_Surface* surface, const uint8_t* page, int y0, int y1, int x0,
                           int x1) {
    const int w = Screen::kWidth, h = screen_.height();
    const int bytes = surface->format->BytesPerPixel;
    const int px0 = picture_col(x0), px1 = picture_col(x1);
    if (px1 <= px0) return;
    const size_t row_bytes = static_cast<size_t>(px1 - px0) * bytes;
    // Whole multiples of the page's width scale each page pixel to the same number of picture
    // pixels: no per-pixel column lookup.
    const int times = picture_.w % w == 0 ? picture_.w / w : 0;
    const uint8_t* drawn = nullptr;  // the picture row last worked out, and its page row
    int drawn_row = -1;
    const int last = picture_row(y1);
    for (int dy = picture_row(y0); dy < last; ++dy) {
        const int row = static_cast<int>(static_cast<int64_t>(dy) * h / picture_.h);
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) +
                       static_cast<ptrdiff_t>(picture_.y + dy) * surface->pitch +
                       static_cast<ptrdiff_t>(picture_.x + px0) * bytes;
        // A page row shown on several picture rows is worked out once and copied.
        if (row == drawn_row) {
            std::memcpy(dst, drawn, row_bytes);
            continue;
        }
        const uint8_t* src = page + static_cast<ptrdiff_t>(row) * w;
        if (bytes == 4 && times == 2 && (x1 - x0) % 2 == 0) {
            // Two page pixels at a time: the four picture pixels they make, from one table.
            // Page pixels are colours 0-15, so a pair's index is its low byte with the high
            // byte's colour in the upper four bits.
            auto pair = [this](uint64_t two) { return pairs_[(two | two >> 4) & 0xFF].data(); };
            uint8_t* out = dst;
            int x = x0;
            for (; x + 8 <= x1; x += 8, out += 64) {
                uint64_t eight;
                std::memcpy(&eight, src + x, 8);
                std::memcpy(out, pair(eight & 0xFFFF), 16);
                std::memcpy(out + 16, pair(eight >> 16 & 0xFFFF), 16);
                std::memcpy(out + 32, pair(eight >> 32 & 0xFFFF), 16);
                std::memcpy(out + 48, pair(eight >> 48), 16);
            }
            for (; x < x1; x += 2, out += 16) {
                uint16_t two;
                std::memcpy(&two, src + x, 2);
                std::memcpy(out, pair(two), 16);
            }
        } else if (bytes == 4 && times > 0) {
            auto* out = reinterpret_cast<uint32_t*>(dst);
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < times; ++k) *out++ = native_[src[x] & 15];
        } else if (bytes == 4) {
            auto* out = reinterpret_cast<uint32_t*>(dst);
            for (int x = px0; x < px1; ++x) *out++ = native_[src[source_x_[x]] & 15];
        } else {
            for (int x = px0; x < px1; ++x)
                std::memcpy(dst + (x - px0) * bytes, &native_[src[source_x_[x]] & 15], bytes);
        }
        drawn = dst;
        drawn_row = row;
    }
}

namespace {

// The page is compared with what the window shows in blocks of this many columns; a frame draws
// the blocks that differ.
constexpr int kBlock = 32;
constexpr int kBlocks = Screen::kWidth / kBlock;
// Changed rows are gathered into bands of at most this many rows, so that a tall thin change (a
// course line) is sent as a column of small blocks, not as one wide box.
constexpr int kBandRows = 16;

// Bit b for every block of columns in which the two rows differ.
uint32_t changed_blocks(const uint8_t* a, const uint8_t* b) {
    uint32_t bits = 0;
    for (int i = 0; i < kBlocks; ++i)
        if (std::memcmp(a + i * kBlock, b + i * kBlock, kBlock) != 0) bits |= uint32_t{1} << i;
    return bits;
}

}  // namespace

void SdlWindow::redraw() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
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
        for (int i = 0; i < 256; ++i)
            pairs_[i] = {native_[i & 15], native_[i & 15], native_[i >> 4], native_[i >> 4]};
        source_x_.resize(static_cast<size_t>(std::max(pic.w, 0)));
        for (int x = 0; x < pic.w; ++x) source_x_[x] = x * w / pic.w;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        shown_.resize(static_cast<size_t>(w) * h);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // Rows the screen has not drawn on since the last frame are as shown.
    const uint64_t drawn_bands = screen_.take_drawn_bands(page);
    // Only the blocks that differ from what the window shows are drawn and sent: each band of
    // changed rows is cut to the runs of column blocks that changed in it.
    rects_.clear();
    rows_drawn_ = 0;
    pixels_drawn_ = 0;
    auto send = [&](int y0, int y1, uint32_t blocks) {
        for (int b = 0; b < kBlocks;) {
            if (!(blocks >> b & 1)) {
                ++b;
                continue;
            }
            int e = b + 1;
            while (e < kBlocks && (blocks >> e & 1)) ++e;
            const int x0 = b * kBlock, x1 = e * kBlock;
            draw_block(surface, src, y0, y1, x0, x1);
            for (int y = y0; y < y1; ++y)
                std::memcpy(shown_.data() + y * w + x0, src + y * w + x0,
                            static_cast<size_t>(x1 - x0));
            pixels_drawn_ += (y1 - y0) * (x1 - x0);
            const int top = picture_row(y0), bottom = picture_row(y1);
            const int left = picture_col(x0), right = picture_col(x1);
            if (bottom > top && right > left)
                rects_.push_back({pic.x + left, pic.y + top, right - left, bottom - top});
            b = e;
        }
    };
    const uint32_t all = (uint32_t{1} << kBlocks) - 1;
    int band = -1;  // first row of the open band
    uint32_t band_blocks = 0;
    for (int y = 0; y <= h; ++y) {
        uint32_t blocks = 0;
        if (y < h) {
            const uint8_t* now = src + y * w;
            const uint8_t* was = shown_.data() + y * w;
            if (whole)
                blocks = all;
            else if ((drawn_bands >> (y / Screen::kBandRows) & 1) != 0 &&
                     std::memcmp(now, was, w) != 0)
                blocks = changed_blocks(now, was);
        }
        if (band >= 0 && (blocks == 0 || y - band == kBandRows)) {
            send(band, y, band_blocks);
            band = -1;
        }
        if (blocks == 0) continue;
        if (band < 0) band = y, band_blocks = 0;
        band_blocks |= blocks;
        ++rows_drawn_;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (!rects_.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));

    dirty_ = false;
    drawn_generation_ = screen_.generation();
    drawn_page_ = page;
    drawn_palette_ = palette;
    last_draw_ms_ = SDL_GetTicks64();
    ++frames_;
}

}  // namespace qeva
