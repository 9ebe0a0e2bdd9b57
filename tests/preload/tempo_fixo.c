/* Preloaded into the game so that its deal, seeded from the clock, is known in
 * advance: time() answers the value of VELMORA_TEMPO instead of the clock. */
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

time_t time(time_t *t)
{
    const char *valor = getenv("VELMORA_TEMPO");
    time_t agora;
    if (valor != NULL && *valor != '\0') {
        agora = (time_t)strtoll(valor, NULL, 10);
    } else {
        /* Unset: behave like the real clock, so other callers are not misled. */
        struct timeval tv;
        gettimeofday(&tv, NULL);
        agora = tv.tv_sec;
    }
    if (t != NULL)
        *t = agora;
    return agora;
}
