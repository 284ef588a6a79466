/*
 * Translates SDL's key codes to the program's own by searching a short table of runs, in each of
 * which both sides count up together.
 */
#include "platform/desktop/key_codes.hpp"

#include "platform/input_events.hpp"

#include <SDL_keyboard.h>

namespace tamblor::platform::key {

int fromSdl(SDL_Keycode sdlKey) {
    struct Run {
        SDL_Keycode first;
        int code;
        int count = 1;
    };
    // SDL numbers keypad 1 to 9 before 0, so the 0 needs a row of its own. Left and right
    // modifiers share one code.
    static constexpr Run RUNS[] = {
        {SDLK_a, 'A', 26},
        {SDLK_0, '0', 10},
        {SDLK_F1, F1, 12},
        {SDLK_KP_1, NUMPAD_0 + 1, 9},
        {SDLK_KP_0, NUMPAD_0},
        {SDLK_KP_PLUS, NUMPAD_ADD},
        {SDLK_KP_MINUS, NUMPAD_SUBTRACT},
        {SDLK_KP_ENTER, ENTER},
        {SDLK_RETURN, ENTER},
        {SDLK_BACKSPACE, BACKSPACE},
        {SDLK_TAB, TAB},
        {SDLK_ESCAPE, ESCAPE},
        {SDLK_SPACE, SPACE},
        {SDLK_LSHIFT, SHIFT},
        {SDLK_RSHIFT, SHIFT},
        {SDLK_LCTRL, CONTROL},
        {SDLK_RCTRL, CONTROL},
        {SDLK_LALT, ALT},
        {SDLK_RALT, ALT},
        {SDLK_PAGEUP, PAGE_UP},
        {SDLK_PAGEDOWN, PAGE_DOWN},
        {SDLK_END, END},
        {SDLK_HOME, HOME},
        {SDLK_LEFT, LEFT},
        {SDLK_UP, UP},
        {SDLK_RIGHT, RIGHT},
        {SDLK_DOWN, DOWN},
        {SDLK_INSERT, INSERT},
        {SDLK_DELETE, DELETE},
    };
    for (const Run& run : RUNS) {
        if (sdlKey >= run.first && sdlKey < run.first + run.count) {
            // `SDLK_c` lies 2 after `SDLK_a`, so it gives 'A' + 2, which is 'C'.
            return run.code + (sdlKey - run.first);
        }
    }
    return 0;
}

int named(const std::string& name) {
    // SDL gives `SDLK_UNKNOWN` for a name it does not know; no run holds it, so the result is 0.
    return fromSdl(SDL_GetKeyFromName(name.c_str()));
}

} // namespace tamblor::platform::key
