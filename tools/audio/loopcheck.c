/* Decodes looping sounds through SDL2_mixer exactly as the game loads them
 * (Mix_LoadWAV_RW into a chunk) and checks the loop seam.
 *
 *   loopcheck [-o] MASTER.wav DECODED.{mp3,wav} [[-o] MASTER DECODED ...]
 *
 * For each pair it prints the decoded length against the rendered master,
 * the offset at which the decoded audio best matches the master (leading
 * padding if positive), how well it matches, and the jump at the seam (last
 * frame to first frame) against the frame-to-frame steps inside the sound.
 * Exit status 1 if any check fails: a length or offset mismatch, or, for a
 * loop, a seam jump larger than 99.9 % of the sound's own steps (a click).
 * -o marks a sound that plays once: only its length and offset are checked.
 *
 * Run with SDL_AUDIODRIVER=dummy on a machine without a sound card. The
 * device is opened at 44.1 kHz, 16-bit stereo, the format the masters are in,
 * so no resampling hides or causes anything.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { RATE = 44100, CHANNELS = 2, SEARCH = 4096, PROBE = 16384 };

typedef struct {
    const Sint16 *s; /* interleaved stereo */
    long frames;
} Pcm;

/* Masters may be mono; SDL converts them to the device format like the game would. */
static Mix_Chunk *load(const char *path)
{
    Mix_Chunk *c = Mix_LoadWAV(path);
    if (!c)
        fprintf(stderr, "%s: %s\n", path, Mix_GetError());
    return c;
}

static Pcm pcm(const Mix_Chunk *c)
{
    Pcm p = {(const Sint16 *)c->abuf, (long)(c->alen / (2 * CHANNELS))};
    return p;
}

static double sample(Pcm p, long frame, int ch)
{
    return p.s[frame * CHANNELS + ch];
}

/* Mean absolute difference between decoded[lag ...] and master[0 ...] over PROBE frames. */
static double mismatch(Pcm master, Pcm decoded, long lag)
{
    double sum = 0;
    long n = 0;
    for (long i = 0; i < PROBE && i < master.frames; i++) {
        long j = i + lag;
        if (j < 0 || j >= decoded.frames)
            continue;
        for (int ch = 0; ch < CHANNELS; ch++)
            sum += fabs(sample(decoded, j, ch) - sample(master, i, ch));
        n += CHANNELS;
    }
    return n ? sum / n : 1e9;
}

static double level(Pcm p)
{
    double sum = 0;
    for (long i = 0; i < p.frames * CHANNELS; i++)
        sum += fabs((double)p.s[i]);
    return sum / (p.frames * CHANNELS);
}

/* Steps between neighbouring frames inside the sound (largest and 99.9th
 * percentile over both channels) and the step across the seam. */
static void steps(Pcm p, double *inner, double *p999, double *seam)
{
    static long histogram[65536];
    memset(histogram, 0, sizeof histogram);
    *inner = 0;
    *seam = 0;
    long count = 0;
    for (int ch = 0; ch < CHANNELS; ch++) {
        for (long i = 1; i < p.frames; i++) {
            double d = fabs(sample(p, i, ch) - sample(p, i - 1, ch));
            histogram[(int)d]++;
            count++;
            if (d > *inner)
                *inner = d;
        }
        double d = fabs(sample(p, 0, ch) - sample(p, p.frames - 1, ch));
        if (d > *seam)
            *seam = d;
    }
    long above = 0;
    int k = 65535;
    while (k > 0 && (above + histogram[k]) * 1000 <= count)
        above += histogram[k--];
    *p999 = k;
}

/* Frames at the start and end quieter than -60 dBFS: what a gap would look like. */
static void quiet_edges(Pcm p, long *head, long *tail)
{
    const double floor = 32768.0 / 1000.0;
    long i = 0;
    while (i < p.frames && fabs(sample(p, i, 0)) < floor && fabs(sample(p, i, 1)) < floor)
        i++;
    *head = i;
    long j = p.frames - 1;
    while (j >= 0 && fabs(sample(p, j, 0)) < floor && fabs(sample(p, j, 1)) < floor)
        j--;
    *tail = p.frames - 1 - j;
}

static int check(const char *master_path, const char *decoded_path, int once)
{
    Mix_Chunk *mc = load(master_path);
    Mix_Chunk *dc = load(decoded_path);
    if (!mc || !dc)
        return 1;
    Pcm master = pcm(mc), decoded = pcm(dc);

    long best_lag = 0;
    double best = 1e18;
    for (long lag = -SEARCH; lag <= SEARCH; lag++) {
        double m = mismatch(master, decoded, lag);
        if (m < best) {
            best = m;
            best_lag = lag;
        }
    }
    double inner, p999, seam, master_inner, master_p999, master_seam;
    steps(decoded, &inner, &p999, &seam);
    steps(master, &master_inner, &master_p999, &master_seam);
    long head, tail;
    quiet_edges(decoded, &head, &tail);
    double match_db = 20 * log10((best + 1e-9) / (level(master) + 1e-9));

    long extra = decoded.frames - master.frames;
    int bad = extra != 0 || best_lag != 0 || (!once && seam > p999);
    printf("%s%s\n", decoded_path, once ? " (plays once)" : "");
    printf("  frames: decoded %ld, master %ld, difference %+ld\n", decoded.frames, master.frames,
           extra);
    printf("  best alignment: offset %+ld frames (leading padding), residual %.1f dB below signal\n",
           best_lag, -match_db);
    if (!once)
        printf("  seam jump: %.0f (master %.0f); inner steps: 99.9th percentile %.0f, largest %.0f\n",
               seam, master_seam, p999, inner);
    printf("  frames under -60 dBFS: %ld at the start, %ld at the end\n", head, tail);
    printf("  %s\n", bad ? "PROBLEM" : once ? "length exact" : "seamless");
    Mix_FreeChunk(mc);
    Mix_FreeChunk(dc);
    return bad;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s [-o] MASTER DECODED [[-o] MASTER DECODED ...]\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO) < 0) {
        fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    if (Mix_OpenAudio(RATE, AUDIO_S16SYS, CHANNELS, 1024) < 0) {
        fprintf(stderr, "Mix_OpenAudio: %s\n", Mix_GetError());
        return 2;
    }
    const SDL_version *v = Mix_Linked_Version();
    printf("SDL2_mixer %d.%d.%d, device %d Hz, 16-bit, %d channels\n", v->major, v->minor,
           v->patch, RATE, CHANNELS);
    int failures = 0, checked = 0;
    for (int i = 1; i < argc;) {
        int once = strcmp(argv[i], "-o") == 0;
        i += once;
        if (i + 1 >= argc) {
            fprintf(stderr, "%s: a master without its decoded file\n", argv[i < argc ? i : argc - 1]);
            return 2;
        }
        failures += check(argv[i], argv[i + 1], once);
        checked++;
        i += 2;
    }
    printf("%d passed, %d failed\n", checked - failures, failures);
    Mix_CloseAudio();
    SDL_Quit();
    return failures ? 1 : 0;
}
