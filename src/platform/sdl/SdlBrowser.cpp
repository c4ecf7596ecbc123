/*
 * Copies the address into a terminated string for SDL_OpenURL; a refusal is logged with SDL's
 * reason and returned as false.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include <iostream>
#include <string>

namespace platform::sdl {

bool SdlBrowser::openUrl(std::string_view url) {
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) == 0)
        return true;
    std::cerr << "cannot open " << address << " in the browser: " << SDL_GetError() << '\n';
    return false;
}

}  // namespace platform::sdl
