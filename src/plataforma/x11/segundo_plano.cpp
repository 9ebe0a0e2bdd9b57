// The library's background thread on X11, replaced by a quiet one: it sleeps
// until the X server has something to say, the game has a frame to send, or
// a slow heartbeat comes round.
#include "plataforma/plataforma.h"

#include <allegro.h>
#include <xalleg.h>

#ifndef ALLEGRO_HAVE_LIBPTHREAD
#error "the quiet thread takes the place of the library's pthread background manager"
#endif

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace {

// For what another thread's Xlib call may leave in the queue: while anything
// moves, every frame sent wakes the thread anyway.
const int BATIDA_MS = 250;
const int ESPERA_DISPLAY_MS = 10;
const int MAXIMO_FUNCOES = 16;

pthread_t fio;
std::atomic<bool> vivo(false);
// The library's own rules: the handlers run with this held, and not while
// "interrupts" are disabled.
pthread_mutex_t trava = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t liberado = PTHREAD_COND_INITIALIZER;
int bloqueios = 0;
bg_func funcoes[MAXIMO_FUNCOES];

// Written to wake the thread: a frame to send, or the end.
int aviso[2] = {-1, -1};

void esvaziar_aviso(void)
{
    char lixo[64];
    while (read(aviso[0], lixo, sizeof lixo) > 0)
        ;
}

void *correr(void *)
{
    // Signals are the main thread's to take, as with the library's own thread.
    sigset_t todos;
    sigfillset(&todos);
    pthread_sigmask(SIG_BLOCK, &todos, NULL);
    while (vivo.load()) {
        struct pollfd fds[2];
        int n = 0;
        fds[n++] = {aviso[0], POLLIN, 0};
        Display *d = _xwin.display;
        if (d != NULL)
            fds[n++] = {ConnectionNumber(d), POLLIN, 0};
        // Until the library has opened its display, look for it often.
        int espera = d != NULL ? BATIDA_MS : ESPERA_DISPLAY_MS;
        if (poll(fds, n, espera) < 0 && errno != EINTR)
            usleep(espera * 1000);
        esvaziar_aviso();
        pthread_mutex_lock(&trava);
        while (bloqueios > 0)
            pthread_cond_wait(&liberado, &trava);
        // The library's handler sends what is pending and reads what has come.
        for (int i = 0; i < MAXIMO_FUNCOES; i++)
            if (funcoes[i] != NULL)
                funcoes[i](1);
        pthread_mutex_unlock(&trava);
    }
    return NULL;
}

int iniciar(void)
{
    if (pipe(aviso) != 0)
        return -1;
    for (int k = 0; k < 2; k++) {
        fcntl(aviso[k], F_SETFL, fcntl(aviso[k], F_GETFL) | O_NONBLOCK);
        fcntl(aviso[k], F_SETFD, FD_CLOEXEC);
    }
    vivo.store(true);
    if (pthread_create(&fio, NULL, correr, NULL) != 0) {
        vivo.store(false);
        close(aviso[0]);
        close(aviso[1]);
        aviso[0] = aviso[1] = -1;
        return -1;
    }
    return 0;
}

void terminar(void)
{
    if (!vivo.load())
        return;
    vivo.store(false);
    acordar_segundo_plano();
    pthread_join(fio, NULL);
    close(aviso[0]);
    close(aviso[1]);
    aviso[0] = aviso[1] = -1;
}

int registrar(bg_func f)
{
    pthread_mutex_lock(&trava);
    int livre = -1;
    for (int i = 0; i < MAXIMO_FUNCOES && livre < 0; i++)
        if (funcoes[i] == NULL)
            livre = i;
    if (livre >= 0)
        funcoes[livre] = f;
    pthread_mutex_unlock(&trava);
    return livre >= 0 ? 0 : -1;
}

int desregistrar(bg_func f)
{
    // Once this has the lock, the handler is not running and will not run again.
    pthread_mutex_lock(&trava);
    for (int i = 0; i < MAXIMO_FUNCOES; i++)
        if (funcoes[i] == f)
            funcoes[i] = NULL;
    pthread_mutex_unlock(&trava);
    return 0;
}

void habilitar(void)
{
    pthread_mutex_lock(&trava);
    if (--bloqueios == 0)
        pthread_cond_signal(&liberado);
    pthread_mutex_unlock(&trava);
}

void desabilitar(void)
{
    pthread_mutex_lock(&trava);
    bloqueios++;
    pthread_mutex_unlock(&trava);
}

int desabilitado(void)
{
    pthread_mutex_lock(&trava);
    int d = bloqueios > 0;
    pthread_mutex_unlock(&trava);
    return d;
}

}  // namespace

void acalmar_segundo_plano(void)
{
    // The library's X11 port takes its background manager from this exported
    // record when it starts; the record's layout is that of Allegro 4.4.
    _bg_man_pthreads.init = iniciar;
    _bg_man_pthreads.exit = terminar;
    _bg_man_pthreads.register_func = registrar;
    _bg_man_pthreads.unregister_func = desregistrar;
    _bg_man_pthreads.enable_interrupts = habilitar;
    _bg_man_pthreads.disable_interrupts = desabilitar;
    _bg_man_pthreads.interrupts_disabled = desabilitado;
}

// The library's own flush, under its lock: it sends what Xlib holds and waits
// for the X server to have it.  Not in its public headers.
extern "C" void _xwin_flush_buffers(void);

void enviar_agora(void)
{
    if (_xwin.display != NULL)
        _xwin_flush_buffers();
}

void acordar_segundo_plano(void)
{
    if (aviso[1] >= 0) {
        char c = 1;
        ssize_t r = write(aviso[1], &c, 1);
        (void)r;  // a full pipe already wakes the thread
    }
}
