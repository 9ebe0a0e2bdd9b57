// The library's background thread on X11.  As the library ships it, it wakes
// every millisecond and asks the X server for news every ten, whether or not
// anything happened: a few per cent of a core while the game sits still.  The
// thread put in its place sleeps until the X server has something to say,
// the game has a frame to send, or a slow heartbeat comes round.
#ifndef VELMORA_SEGUNDO_PLANO_H
#define VELMORA_SEGUNDO_PLANO_H

// Before allegro_init: the library starts the quiet thread instead of its own.
void acalmar_segundo_plano(void);

// After a frame is copied to the screen: the thread sends it to the X server now.
void acordar_segundo_plano(void);

#endif
