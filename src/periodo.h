// The system timer's period, which decides how closely the frame clock's sleeps
// end on their time.
#ifndef VELMORA_PERIODO_H
#define VELMORA_PERIODO_H

// On Windows, asks for sleeps that end within a millisecond of their time: with
// the system's default tick of about 15.6 ms a 60 Hz frame would last one tick or
// two, unevenly.  Elsewhere sleeps are fine already and this does nothing.
void pedir_periodo_fino(void);

#endif
