// The frame clock's time and sleep on the desktop systems, whose threads
// sleep as they should.
#include "plataforma/plataforma.h"

#include <chrono>
#include <thread>

namespace {

typedef std::chrono::steady_clock sistema;

}  // namespace

int64_t agora_do_relogio(void)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sistema::now().time_since_epoch()).count();
}

void dormir_ate(int64_t instante, int)
{
    // A desktop program at rest sleeps tick by tick: its library's thread takes the input.
    std::this_thread::sleep_until(
        sistema::time_point(std::chrono::duration_cast<sistema::duration>(std::chrono::nanoseconds(instante))));
}
