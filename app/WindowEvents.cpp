/*
 * Turns SDL events into calls on the game: app and window changes become pause or focus notices,
 * clicks and named keys become taps and key presses.
 */
#include "WindowEvents.h"

#include "lifecycle/Game.h"
#include "lifecycle/Initialization.h"

namespace fw {

const char* KeyName(SDL_Keycode key) {
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // SDL numbers the digit keys consecutively, so SDLK_7 - SDLK_0 picks index 7; keypad digits
    // have other codes and end as null.
    if (key >= SDLK_0 && key <= SDLK_9) return digits[key - SDLK_0];
    if (key == SDLK_SPACE) return "space";
    if (key == SDLK_ESCAPE) return "escape";
    if (key == SDLK_RETURN) return "return";
    return nullptr;
}

void HandleLifecycleEvent(Game& game, const SDL_Event& e) {
    Initialization& init = *game.initialization;
    if (e.type == SDL_APP_WILLENTERBACKGROUND) init.OnApplicationPause(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) init.OnApplicationPause(false);
    // SDL_Event is a union: e.window holds meaningful data only for this type, so every other
    // event must leave here.
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: init.OnApplicationFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: init.OnApplicationFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: init.OnApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: init.OnApplicationPause(false); break;
        default: break;
    }
}

bool HandleInputEvent(Game& game, const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        game.Tap({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        return true;
    }
    // Repeats from a held key are dropped, so holding it gives one KeyDown; unnamed keys fall
    // through to false.
    if (e.type == SDL_KEYDOWN && !e.key.repeat)
        if (const char* name = KeyName(e.key.keysym.sym)) {
            game.KeyDown(name);
            return true;
        }
    return false;
}

}  // namespace fw
