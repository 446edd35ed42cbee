/*
 * Finds out what the display can do by trying it. Each probe in detect_display runs inside trap:
 * require raises error 5 when display_supports says no, and the fallback then lowers the value
 * recorded in st.loop. The probes run in a fixed order because later ones are chosen by the
 * display_type that earlier ones left. They also set real modes, so the screen ends in the last
 * mode that worked.
 */
#include "control/display_detect.h"

#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

bool display_supports(DisplayKind kind, ModeTest test) {
    switch (test) {
        case ModeTest::Ega350: return kind == DisplayKind::Vga;
        case ModeTest::Ega200: return kind == DisplayKind::Vga || kind == DisplayKind::Ega;
        // 43 rows of 8-line cells need the 350-line mode.
        case ModeTest::Rows43: return kind == DisplayKind::Vga;
        case ModeTest::SecondPage: return kind != DisplayKind::Cga && kind != DisplayKind::Cga2;
        case ModeTest::Cga200x16: return kind != DisplayKind::Cga2;
    }
    // Reached only by a value outside the enumerators, which counts as not supported.
    return false;
}

namespace {

void require(const Station& st, ModeTest test) {
    if (!display_supports(st.loop.display_kind, test))
        raise(ErrorCode::IllegalFunctionCall, "display mode not available");
}

// A display trap: error 5 runs the fallback and start-up goes on; anything else goes to the
// general handler.
template <class Op, class Fallback>
void trap(Station& st, Platform& pf, Op op, Fallback fallback) {
    try {
        op();
    } catch (const QevaError& e) {
        if (e.code() == ErrorCode::IllegalFunctionCall) {
            fallback();
            return;
        }
        // The fallback is not run for other errors, so the value set before the trap stays as it
        // was.
        if (handle_error(st, pf, e) == Resume::Fatal) fatal_error(st, pf, e.number());
    }
}

}  // namespace

void detect_display(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
    Screen& s = pf.screen;
    lp.display_type = "VGA";
    lp.two_colour = false;
    // A CGA never gets to test these; it has neither.
    lp.tall_rows = 25;
    lp.second_page = 0;

    trap(st, pf, [&] {
        require(st, ModeTest::Ega350);
        s.set_mode(ScreenMode::Ega350x16);
        s.palette(6, 6);
    }, [&] { lp.display_type = "EGA"; });

    if (lp.display_type == "EGA") {
        trap(st, pf, [&] {
            require(st, ModeTest::Ega200);
            s.set_mode(ScreenMode::Cga200x16);
        }, [&] { lp.display_type = "CGA"; });
    }

    if (lp.display_type != "CGA") {
        lp.tall_rows = 43;
        trap(st, pf, [&] {
            require(st, ModeTest::Rows43);
            s.set_text_rows(43);
        }, [&] { lp.tall_rows = 25; });
        // The probe only asks whether 43 rows work, so the screen returns to 25 rows whichever way
        // it went.
        s.set_text_rows(25);
        s.palette(6, 6);
        lp.second_page = 1;
        trap(st, pf, [&] {
            require(st, ModeTest::SecondPage);
            s.set_pages(1, 1);
            s.set_pages(0, 0);
        }, [&] { lp.second_page = 0; });
        s.set_pages(0, 0);
    }

    // On a CGA no mode has been set yet, because require raised before each set_mode above.
    if (lp.display_type == "CGA") {
        trap(st, pf, [&] {
            require(st, ModeTest::Cga200x16);
            s.set_mode(ScreenMode::Cga200x16);
        }, [&] {
            lp.two_colour = true;
            s.set_mode(ScreenMode::Cga200x2);
        });
        s.set_text_rows(25);
    }
}

void capture_cursor_image(Station& st, Platform& pf) {
    pf.screen.circle(4, 3, 4, 14);
    st.loop.cursor_image = pf.screen.get(0, 0, 8, 6);
}

}  // namespace qeva
