/*
 * Runs SdlWindow on SDL's dummy video driver and checks what it shows and which keys it delivers.
 * The tests draw on a Screen, let present or pump bring it to the window, and read the window
 * surface back or look at the counters of frames, rows and pixels. Input goes the other way:
 * events are pushed into SDL's queue, pump moves them to the Keyboard, and keys() empties that.
 * The size calculations are tested first, without a window.
 */
#include "platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/env_guard.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qeva {
namespace {

// The largest 4:3 area that fits is centred. In 1920 x 1080 the height decides: 1080 * 4 / 3 =
// 1440, with (1920 - 1440) / 2 = 240 on each side. In 641 x 480 the one spare column halves to 0,
// so the picture stays at the left edge.
TEST(Letterbox, FourByThreeAreaCentred) {
    struct Case {
        int w, h;
        PixelRect r;
    } cases[] = {
        {1280, 960, {0, 0, 1280, 960}},   {1920, 1080, {240, 0, 1440, 1080}},
        {800, 1000, {0, 200, 800, 600}},  {640, 480, {0, 0, 640, 480}},
        {0, 0, {0, 0, 0, 0}},             {641, 480, {0, 0, 640, 480}},
    };
    for (const auto& c : cases) EXPECT_EQ(letterbox_4x3(c.w, c.h), c.r) << c.w << "x" << c.h;
}

// A desktop size of 0 x 0 gives the full 1280 x 960, and a tiny one still gives 320 x 240. Sizes
// in between stay exactly 4:3: 916 x 687 is 229 times 4 x 3.
TEST(InitialWindowSize, TwiceTheWidthUnlessTheDesktopIsSmaller) {
    struct Case {
        int uw, uh, w, h;
    } cases[] = {
        {0, 0, 1280, 960}, {1920, 1050, 1280, 960}, {2560, 1400, 1280, 960},
        {1366, 728, 916, 687}, {1024, 768, 968, 726}, {100, 100, 320, 240},
    };
    for (const auto& c : cases) {
        PixelRect r = initial_window_size(c.uw, c.uh);
        EXPECT_EQ(r.w, c.w) << c.uw << "x" << c.uh;
        EXPECT_EQ(r.h, c.h) << c.uw << "x" << c.uh;
    }
}

class SdlWindowTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the driver setting is in place before SDL is started
    // and stays until the window is gone. The screen and the keyboard outlive the window for the
    // same reason.
    EnvGuard driver{"SDL_VIDEODRIVER", "dummy"};
    Screen screen;
    Keyboard keyboard;
    std::unique_ptr<SdlWindow> window;

    void SetUp() override {
        std::string error;
        window = SdlWindow::open(screen, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it.
        ASSERT_TRUE(window) << error;
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error, so anything but 1 fails.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Press and release, with the text input the desktop sends between them, if any.
    void push_key(int sym, int mod = 0, const char* text = nullptr) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = static_cast<Uint16>(mod);
        push(e);
        if (text) push_text(text);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
    }
    void push_text(const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event was zeroed and the last byte is not written, so the text stays terminated even
        // when it has to be cut.
        std::strncpy(e.text.text, t, sizeof e.text.text - 1);
        push(e);
    }
    void push_window_event(int what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        push(e);
    }
    // Empties the keyboard, so a second call returns just the keys that arrived in between. Pushed
    // events show up here after a pump.
    std::vector<std::string> keys() {
        std::vector<std::string> out;
        while (keyboard.pending()) out.push_back(keyboard.inkey());
        return out;
    }
};

TEST_F(SdlWindowTest, OpensAtFourByThree) {
    PixelRect out = window->output_size();
    EXPECT_GT(out.w, 0);
    EXPECT_LE(out.w, SdlWindow::kDefaultWidth);
    // Multiplying both sides avoids a division, which could hide a size that is off by a pixel.
    EXPECT_EQ(out.w * 3, out.h * 4);
}

TEST_F(SdlWindowTest, RedrawsOnlyWhenSomethingChanged) {
    window->present();
    EXPECT_EQ(window->frames(), 1u);
    window->present();
    EXPECT_EQ(window->frames(), 1u) << "nothing changed";
    screen.pset(10, 10, 14);
    window->present();
    EXPECT_EQ(window->frames(), 2u) << "new screen content";
    screen.palette(0, 1);
    window->present();
    EXPECT_EQ(window->frames(), 3u) << "new background colour";
    push_window_event(SDL_WINDOWEVENT_EXPOSED);
    // Here pump has to draw the frame by itself; the delay lets the next frame fall due first.
    SDL_Delay(20);
    window->pump(keyboard);
    EXPECT_EQ(window->frames(), 4u) << "exposed";
    screen.set_mode(ScreenMode::Cga200x16);
    window->present();
    EXPECT_EQ(window->frames(), 5u) << "200-line mode";
}

// An idle wait may last until the next frame is due: none while nothing waits to be drawn.
TEST_F(SdlWindowTest, TellsWhenTheNextFrameIsDue) {
    window->present();
    // The argument is the longest wait the caller would accept, and it comes back unchanged when
    // nothing waits to be drawn.
    EXPECT_EQ(window->next_frame_in(0.5), 0.5) << "nothing to draw";
    screen.pset(3, 3, 14);
    const double due = window->next_frame_in(0.5);
    EXPECT_GE(due, 0.0);
    EXPECT_LE(due, 0.1) << "a change waits no longer than a frame";
    // 120 ms is longer than the 0.1 s allowed above, so the frame is overdue and the wait must be
    // exactly 0.
    SDL_Delay(120);
    EXPECT_EQ(window->next_frame_in(0.5), 0.0);
    window->pump(keyboard);
    EXPECT_EQ(window->next_frame_in(0.5), 0.5);
    EXPECT_EQ(window->event_fd(), -1) << "the dummy driver has no connection to wait on";
}

// Reads one pixel of what the window shows, as 0xRRGGBB.
uint32_t shown_pixel(SDL_Window* w, int x, int y) {
    // Rows are found through the pitch, which may be larger than width times bytes per pixel.
    // SDL_GetRGB then turns the surface's own format into 8-bit channels, so the result can be
    // compared with Screen::rgb.
    SDL_Surface* s = SDL_GetWindowSurface(w);
    EXPECT_TRUE(s) << SDL_GetError();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0xDEAD;
    const int bytes = s->format->BytesPerPixel;
    uint32_t p = 0;
    std::memcpy(&p, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * bytes, bytes);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

TEST_F(SdlWindowTest, PictureFillsAFourByThreeAreaBetweenBlackBars) {
    SDL_SetWindowSize(window->sdl_window(), 1600, 960);
    push_window_event(SDL_WINDOWEVENT_SIZE_CHANGED);
    const PixelRect out = window->output_size();
    ASSERT_EQ(out.w, 1600);
    ASSERT_EQ(out.h, 960);
    screen.fill_box(0, 0, 639, 349, 1);     // blue everywhere
    screen.fill_box(0, 0, 0, 0, 14);        // yellow top-left pixel
    screen.fill_box(639, 349, 639, 349, 15);  // white bottom-right pixel
    window->present();
    const PixelRect pic = letterbox_4x3(1600, 960);  // 1280 x 960 from x = 160
    EXPECT_EQ(shown_pixel(window->sdl_window(), 10, 480), 0u) << "left bar";
    EXPECT_EQ(shown_pixel(window->sdl_window(), 1590, 480), 0u) << "right bar";
    EXPECT_EQ(shown_pixel(window->sdl_window(), pic.x, 0), screen.rgb(14));
    EXPECT_EQ(shown_pixel(window->sdl_window(), pic.x + 1, 1), screen.rgb(14)) << "scaled 2x";
    EXPECT_EQ(shown_pixel(window->sdl_window(), pic.x + 2, 3), screen.rgb(1));
    EXPECT_EQ(shown_pixel(window->sdl_window(), pic.x + pic.w - 1, pic.h - 1), screen.rgb(15));
    EXPECT_EQ(shown_pixel(window->sdl_window(), pic.x + pic.w / 2, pic.h / 2), screen.rgb(1));
}

// A frame sends only the rows that changed; the rest of the picture stays as it was.
TEST_F(SdlWindowTest, AFrameDrawsOnlyTheChangedRows) {
    screen.fill_box(0, 0, 639, 349, 1);
    window->present();
    EXPECT_EQ(window->rows_drawn(), 350);
    const PixelRect pic = letterbox_4x3(window->output_size().w, window->output_size().h);
    auto at = [&](int x, int y) {  // the picture pixel showing page pixel (x, y)
        // Rounds up to get the first picture pixel that belongs to the page pixel. In a picture
        // 960 high, row 100 gives (96000 + 349) / 350 = 275; rounding down would give 274, which
        // still shows row 99.
        return shown_pixel(window->sdl_window(), pic.x + (x * pic.w + 639) / 640,
                           pic.y + (y * pic.h + 349) / 350);
    };
    screen.pset(5, 100, 14);
    screen.pset(600, 101, 14);
    screen.pset(320, 340, 12);
    window->present();
    EXPECT_EQ(window->rows_drawn(), 3);
    EXPECT_EQ(at(5, 100), screen.rgb(14));
    EXPECT_EQ(at(600, 101), screen.rgb(14));
    EXPECT_EQ(at(320, 340), screen.rgb(12));
    EXPECT_EQ(at(6, 100), screen.rgb(1));
    EXPECT_EQ(at(320, 339), screen.rgb(1));

    // Rows 100 and 101 make one band with the blocks of both changes; row 340 its own.
    EXPECT_EQ(window->pixels_drawn(), (2 * 2 + 1) * 32) << "changes cut to blocks of columns";

    // The pixel gets its old colour again, but the window still shows the yellow one, so the row
    // has to be sent once more.
    screen.pset(5, 100, 1);  // back as it was
    window->present();
    EXPECT_EQ(window->rows_drawn(), 1);
    EXPECT_EQ(at(5, 100), screen.rgb(1));
    screen.palette(1, 2);  // a new colour shows everywhere: a whole frame
    window->present();
    EXPECT_EQ(window->rows_drawn(), 350);
    EXPECT_EQ(at(320, 200), screen.rgb(1));
}

// After any run of changes the window shows every page pixel, in any window size: the blocks a
// frame leaves alone are those that were already right.
TEST_F(SdlWindowTest, FramesOfChangedBlocksKeepThePictureRight) {
    uint32_t seed = 12345;
    auto next = [&](int n) {
        // A small generator of its own: unsigned arithmetic wraps, and the shift drops the lowest
        // bits, which repeat after a few steps.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    // The sizes give different scales. In 1000 x 700 the height limits the picture to about 933
    // columns, so page pixels do not all get the same width and block edges fall between round
    // numbers.
    for (const auto& [w, h] : {std::pair{1280, 960}, {800, 600}, {1000, 700}, {640, 480}}) {
        SDL_SetWindowSize(window->sdl_window(), w, h);
        push_window_event(SDL_WINDOWEVENT_SIZE_CHANGED);
        window->pump(keyboard);
        SDL_Delay(20);
        for (int round = 0; round < 6; ++round) {
            // Counts down to 0 inclusive, so each round makes one to six changes before the frame.
            for (int k = next(6); k >= 0; --k) {
                const int x = next(640), y = next(350);
                switch (next(4)) {
                    case 0: screen.pset(x, y, next(16)); break;
                    case 1: screen.line(x, y, next(640), next(350), next(16)); break;
                    case 2: screen.fill_box(x, y, x + next(40), y + next(40), next(16)); break;
                    default: screen.print_at(next(25) + 1, next(80) + 1, "Qeva", next(16)); break;
                }
            }
            window->present();
            const PixelRect out = window->output_size();
            const PixelRect pic = letterbox_4x3(out.w, out.h);
            const uint8_t* page = screen.page_pixels(screen.display_page());
            int wrong = 0;
            // Every third line is read, at full width, which is enough to meet each page row at
            // scales where a row is three lines high.
            for (int py = 0; py < pic.h; py += 3)
                for (int px = 0; px < pic.w; ++px) {
                    // Maps a picture pixel back to its page pixel by whole-number division. At
                    // width 800 the last column, 799, gives 799 * 640 / 800 = 639, so the result
                    // stays on the page.
                    const int sx = px * 640 / pic.w, sy = py * 350 / pic.h;
                    if (shown_pixel(window->sdl_window(), pic.x + px, pic.y + py) !=
                        screen.rgb(page[sy * 640 + sx]))
                        ++wrong;
                }
            // Wrong pixels are counted and checked once per frame, so one bad block gives one
            // message instead of thousands.
            EXPECT_EQ(wrong, 0) << w << "x" << h << " round " << round;
        }
    }
}

TEST_F(SdlWindowTest, PumpTurnsKeyEventsIntoDosKeys) {
    push_key(SDLK_UP);
    push_key(SDLK_PAGEDOWN, KMOD_LCTRL);
    push_key(SDLK_x, KMOD_LALT, "x");  // the desktop may send the text as well
    push_key(SDLK_q, 0, "q");
    push_key(SDLK_RETURN);
    push_key(SDLK_F10);
    window->pump(keyboard);
    // Each press must give exactly one key. Alt+X arrives as an extended key and its text is
    // dropped, while the plain q comes through once although both a key event and a text event
    // were sent.
    EXPECT_EQ(keys(), (std::vector<std::string>{keys::ext(keys::kUp), keys::ext(118),
                                                keys::ext(45), "q", "\r", keys::ext(68)}));
    EXPECT_FALSE(window->quit_requested());
}

TEST_F(SdlWindowTest, CloseButtonRequestsQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    window->pump(keyboard);
    EXPECT_TRUE(window->quit_requested());
}

// Closing one window is a different SDL event from SDL_QUIT, so each has to set the request by
// itself.
TEST_F(SdlWindowTest, WindowCloseEventRequestsQuit) {
    push_window_event(SDL_WINDOWEVENT_CLOSE);
    window->pump(keyboard);
    EXPECT_TRUE(window->quit_requested());
}

TEST_F(SdlWindowTest, WaitReturnsOnAnEventAndLeavesItForPump) {
    // Clears events left from opening the window; any of them would end the wait below at once.
    window->pump(keyboard);
    EXPECT_FALSE(window->wait(0.02));
    push_text("z");
    // The wait must leave the event in the queue, or the z would be missing after the pump.
    EXPECT_TRUE(window->wait(1));
    window->pump(keyboard);
    EXPECT_EQ(keys(), std::vector<std::string>{"z"});
}

}  // namespace
}  // namespace qeva
