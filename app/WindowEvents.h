#pragma once

#include <SDL.h>

namespace fw {

class Game;

// What a window's events mean to the game, the same on the desktop and in the browser.

// The automation's name of a key the game reacts to, or null.
const char* KeyName(SDL_Keycode key);
// Focus and pause as the system reports them: a window that loses focus saves; one that is
// minimised (or an app sent to the background) pauses and comes back with the time away applied.
void HandleLifecycleEvent(Game& game, const SDL_Event& e);
// A tap (the left button, or a finger as SDL reports it) or a key the game reacts to; true when
// the event was one, so a resting loop draws the next frame at once.
bool HandleInputEvent(Game& game, const SDL_Event& e);

}  // namespace fw
