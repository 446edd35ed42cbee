#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qeva {

namespace {

constexpr uint64_t kMinFrameMs = 15;

std::array<uint32_t, 16> palette_of(const Screen& screen) {
    std::array<uint32_t, 16> p{};
    for (int i = 0; i < 16; ++i) p[i] = 0xFF000000u | (screen.rgb(i) & 0xFFFFFFu);
    return p;
}

}  // namespace

PixelRect letterbox_4x3(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    PixelRect r;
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
    if (fit.w < r.w) {
        r.w = std::max(fit.w / 4 * 4, 320);
        r.h = r.w * 3 / 4;
    }
    return r;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Screen& screen, std::string* error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow(screen));
    if (!w->renderer_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return w;
}

SdlWindow::SdlWindow(const Screen& screen) : screen_(screen), held_(new SDL_Event{}) {
    // A 640 x 350 picture scaled up needs no graphics card: the software renderer onto a plain
    // window surface keeps the GL stack (about 90 MB resident) out of the program. The
    // environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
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
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // No vsync: presenting must never hold up the loop.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::handle(const SDL_Event& e, Keyboard& keyboard) {
    switch (e.type) {
        case SDL_QUIT: quit_requested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_requested_ = true; break;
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
    if (holding_) {
        holding_ = false;
        handle(*held_, keyboard);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, keyboard);
    if (renderer_ && needs_redraw() && SDL_GetTicks64() - last_draw_ms_ >= kMinFrameMs) redraw();
}

bool SdlWindow::wait(double max_seconds) {
    if (holding_) return true;
    // The event is taken and held: waiting with no event to fill loses it in some SDL versions.
    double ms = std::ceil(std::clamp(max_seconds, 0.0, 86400.0) * 1000);
    holding_ = SDL_WaitEventTimeout(held_.get(), static_cast<int>(ms)) == 1;
    return holding_;
}

void SdlWindow::present() {
    if (renderer_ && needs_redraw()) redraw();
}

PixelRect SdlWindow::output_size() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, w, h};
}

bool SdlWindow::needs_redraw() const {
    return dirty_ || screen_.generation() != drawn_generation_ ||
           screen_.display_page() != drawn_page_ || screen_.height() != texture_height_ ||
           palette_of(screen_) != drawn_palette_;
}

void SdlWindow::redraw() {
    const int w = Screen::kWidth, h = screen_.height();
    if (!texture_ || texture_height_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_height_ = 0;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        texture_height_ = h;
    }
    const auto palette = palette_of(screen_);
    const int page = screen_.display_page();
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &dst, &pitch) != 0) return;
    const uint8_t* src = screen_.page_pixels(page);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + y * pitch);
        for (int x = 0; x < w; ++x) row[x] = palette[src[y * w + x] & 15];
    }
    SDL_UnlockTexture(texture_);

    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const PixelRect r = letterbox_4x3(ow, oh);
    const SDL_Rect dest{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);

    dirty_ = false;
    drawn_generation_ = screen_.generation();
    drawn_page_ = page;
    drawn_palette_ = palette;
    last_draw_ms_ = SDL_GetTicks64();
    ++frames_;
}

}  // namespace qeva
