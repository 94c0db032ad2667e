/* The least a program must do to show a 640 x 350 picture in an SDL2 window on the software
 * path, as velmaro does: the yardstick for velmaro's own start to its first frame. It shows one
 * frame and ends. */
#include <SDL.h>
#include <stdint.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                        480, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, 640, 350)
                                  : NULL;
  if (!texture) return 1;
  void* pixels;
  int pitch;
  if (SDL_LockTexture(texture, NULL, &pixels, &pitch) == 0) {
    /* An opaque grey, as velmaro's pictures are opaque. */
    for (int y = 0; y < 350; ++y) {
      uint32_t* row = (uint32_t*)((uint8_t*)pixels + (size_t)y * pitch);
      for (int x = 0; x < 640; ++x) row[x] = 0xFF555555u;
    }
    SDL_UnlockTexture(texture);
  }
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, NULL, NULL);
  SDL_RenderPresent(renderer);
  SDL_PumpEvents();
  return 0;
}
