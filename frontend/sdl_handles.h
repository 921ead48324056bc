#pragma once
// Owning wrappers for the SDL and SDL_ttf objects the player holds, so every exit path frees them.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace frontend {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

struct TtfFontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

struct SdlAudioStreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using SdlAudioStreamPtr = std::unique_ptr<SDL_AudioStream, SdlAudioStreamDeleter>;

struct SdlWavDeleter {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
using SdlWavPtr = std::unique_ptr<Uint8, SdlWavDeleter>;

struct SdlGlContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
// SDL_GLContext is a plain void pointer.
using SdlGlContextPtr = std::unique_ptr<void, SdlGlContextDeleter>;

}  // namespace frontend
