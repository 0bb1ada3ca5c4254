/* The sprite benchmark (assets/scenes/BenchSprites.json) as a bare SDL2 program, to measure the
 * engine against: the same window, pictures, motion and text, nothing else.
 *   sdl_reference SPRITES_DIR FONT_FILE FRAMES [COUNT [uncapped]]   (bench/compare runs it)
 * COUNT pictures (default 60) in the grid of src/core/SpinCrowd.hpp; "uncapped": without vsync. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Exits with 2 for bad arguments and 1 when SDL, the font or a picture fails to load. FRAMES that
   atol reads as 0 skips the loop and still exits with 0. */
int main(int argc, char** argv) {
    if (argc < 4) return fprintf(stderr, "usage: sdl_reference SPRITES_DIR FONT_FILE FRAMES [COUNT [uncapped]]\n"), 2;
    const long frames = atol(argv[3]);
    const int count = argc > 4 ? atoi(argv[4]) : 60;
    const int vsync = !(argc > 5 && strcmp(argv[5], "uncapped") == 0);
    if (count <= 0) return fprintf(stderr, "sdl_reference: COUNT must be at least 1\n"), 2;
    /* Picks the grid whose cells come out nearly square on 720 x 1280. For 60 pictures:
       sqrt(33.75) is about 5.8, so 6 columns and 10 rows; the cell is min(120, 128) = 120 and the
       side 102.4. */
    const int columns = (int)ceil(sqrt(count * 720.0 / 1280.0));
    const int rows = (count + columns - 1) / columns;
    const float cell = fminf(720.0f / (float)columns, 1280.0f / (float)rows);
    const float side = 128.0f * 0.8f * cell / 120.0f;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return fprintf(stderr, "%s\n", SDL_GetError()), 1;
    /* SDL reads this hint when a texture is created, so it has to be set before the pictures load. */
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("sdl_reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0))
               : NULL;
    TTF_Font* font = TTF_OpenFont(argv[2], 40);
    if (!renderer || !font) return fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    SDL_Texture* pictures[10];
    for (int i = 0; i < 10; ++i) {
        char file[4096];
        snprintf(file, sizeof file, "%s/shape%d.png", argv[1], i);
        if (!(pictures[i] = IMG_LoadTexture(renderer, file))) return fprintf(stderr, "%s\n", IMG_GetError()), 1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    for (long frame = 1; frame <= frames; ++frame) {
        /* A quit moves the counter to the last frame, so this pass is still drawn and then the
           loop ends. */
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) frame = frames;
        /* The angle follows the clock, not the frame count, so the turning speed is the same with
           and without vsync. */
        const double t = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
        SDL_SetRenderDrawColor(renderer, 242, 217, 230, 255);
        SDL_RenderClear(renderer);
        for (int k = 0; k < count; ++k) { /* 128 px pictures at 0.8 cell / 120, 1 rad/s counter-clockwise */
            /* Integer division gives the row. With 6 columns and a cell of 120, k = 7 is column 1,
               row 1, centred at (180, 200); half the side is taken off because the rectangle
               starts at its top left corner. */
            const SDL_FRect at = {cell * ((float)(k % columns) + 0.5f) - side / 2,
                                  cell * (float)(k / columns) + 80.0f * cell / 120.0f - side / 2, side, side};
            /* SDL turns clockwise in degrees, hence the minus sign and the conversion; 0.1 * k
               gives neighbours different angles. */
            SDL_RenderCopyExF(renderer, pictures[k % 10], NULL, &at, -(0.1 * k + t) * 180.0 / M_PI, NULL,
                              SDL_FLIP_NONE);
        }
        char line[32];
        snprintf(line, sizeof line, "Quiltora %ld", frame);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line, (SDL_Color){58, 42, 48, 255});
        SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, surface);
        /* The surface supplies the text's size here, so it is freed only after the copy. */
        SDL_RenderCopy(renderer, text, NULL, &(SDL_Rect){200, 1200, surface->w, surface->h});
        SDL_DestroyTexture(text);
        SDL_FreeSurface(surface);
        SDL_RenderPresent(renderer);
        /* Flushed at once, since piped output would otherwise sit in the buffer until exit. */
        if (frame == 1) printf("first frame presented\n"), fflush(stdout);
    }
    /* Textures go before the renderer that owns them, and the renderer before its window. */
    for (int i = 0; i < 10; ++i) SDL_DestroyTexture(pictures[i]);
    TTF_CloseFont(font), SDL_DestroyRenderer(renderer), SDL_DestroyWindow(window), TTF_Quit(), SDL_Quit();
    return 0;
}
