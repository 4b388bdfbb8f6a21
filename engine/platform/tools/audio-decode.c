/* Decodes one sound through SDL2_mixer exactly as the game loads it (Mix_LoadWAV_RW
 * into a chunk, device at 44.1 kHz, 16-bit stereo) and writes the chunk's samples to
 * standard output as raw interleaved signed 16-bit little-endian stereo.
 *
 *   SDL_AUDIODRIVER=dummy decode FILE > FILE.raw
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: decode FILE\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
        fprintf(stderr, "decode: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_Chunk *c = Mix_LoadWAV(argv[1]);
    if (!c) {
        fprintf(stderr, "%s: %s\n", argv[1], Mix_GetError());
        return 1;
    }
    int ok = fwrite(c->abuf, 1, c->alen, stdout) == c->alen;
    Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_Quit();
    return ok ? 0 : 1;
}
